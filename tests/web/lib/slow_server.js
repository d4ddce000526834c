// A server for the built site on one slow line: every response, the page's and its service
// worker's alike, shares `bytesPerSecond` (a browser's own throttling would slow the page
// only). It counts the bodies it sends per path and answers If-Modified-Since with 304.
//
//   const server = await slowServer(root, 50000);   // about 0.4 Mbit/s
//   await game.page.goto(`${server.url}/site/`);
//   server.sent;                                    // Map: '/site/horse-riding.wasm' -> 1
//   await server.close();
'use strict';

const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');
const { once } = require('node:events');

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
const CHUNK = 8192;

async function slowServer(root, bytesPerSecond) {
  const sent = new Map();
  let lineFree = Date.now();  // when the shared line has sent everything asked of it so far
  const server = http.createServer(async (request, response) => {
    const address = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    let file = path.join(root, address);
    if (file.startsWith(root) && fs.existsSync(file) && fs.statSync(file).isDirectory()) {
      file = path.join(file, 'index.html');
    }
    if (!file.startsWith(root) || !fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    const stat = fs.statSync(file);
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'Last-Modified': stat.mtime.toUTCString(),
    };
    const since = Date.parse(request.headers['if-modified-since'] || '');
    if (Math.floor(stat.mtimeMs / 1000) * 1000 <= since) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    const body = fs.readFileSync(file);
    response.writeHead(200, { ...headers, 'Content-Length': body.length });
    sent.set(address, (sent.get(address) || 0) + 1);
    for (let at = 0; at < body.length && !response.destroyed; at += CHUNK) {
      const chunk = body.subarray(at, at + CHUNK);
      lineFree = Math.max(lineFree, Date.now()) + (chunk.length * 1000) / bytesPerSecond;
      await new Promise((resolve) => setTimeout(resolve, lineFree - Date.now()));
      if (!response.write(chunk)) await once(response, 'drain');
    }
    response.end();
  });
  server.listen(0, '127.0.0.1');
  await once(server, 'listening');
  return {
    url: `http://127.0.0.1:${server.address().port}`,
    sent,
    close: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  };
}

module.exports = { slowServer };
