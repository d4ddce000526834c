#!/usr/bin/env python3
"""Serves a built web site on 127.0.0.1, for playing and for the browser tests.

    serve.py SITE_DIR [PORT]     PORT 0 picks a free port

Prints "serving SITE_DIR at http://127.0.0.1:PORT/" once it listens (the test runner reads the
port from that line). Sends the MIME types browsers insist on (.wasm for streaming
compilation, .webmanifest, .data) and no-cache headers, so a rebuilt site is always fetched
anew. Any static server can host the folder; this one is only for development.
"""
import functools
import http.server
import sys
from pathlib import Path


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".png": "image/png",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):  # errors only: a game load is dozens of requests
        if len(args) > 1 and str(args[1])[:1] in "45":
            sys.stderr.write("serve.py: %s\n" % (format % args))


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: serve.py SITE_DIR [PORT]")
    site = Path(sys.argv[1])
    if not (site / "index.html").is_file() and not any(site.glob("*/index.html")):
        sys.exit(f"serve.py: {site} holds no built site (index.html missing); build it first")
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8080
    handler = functools.partial(SiteHandler, directory=str(site))
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"serving {site} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
