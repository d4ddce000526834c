#!/usr/bin/env python3
"""Serves a built web site on 127.0.0.1, for playing and for the browser tests.

    serve.py SITE_DIR [PORT]     PORT 0 picks a free port

Prints "serving SITE_DIR at http://127.0.0.1:PORT/" once it listens (the test runner reads the
port from that line). Sends the MIME types browsers insist on (.wasm for streaming
compilation, .webmanifest, .data) and no-cache headers, so a rebuilt site is always fetched
anew (a file that has not changed is answered 304). As a real host does, it sends the FILE.br
or FILE.gz the build wrote beside a file to a browser that accepts that encoding. Any static
server can host the folder; this one is only for development.
"""
import email.utils
import functools
import http.server
import os
import sys
from pathlib import Path

# Preferred first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The encodings an Accept-Encoding header allows (those not given q=0)."""
    names = set()
    for part in (header or "").split(","):
        name, _, params = part.partition(";")
        quality = params.replace(" ", "").removeprefix("q=")
        try:
            if params and float(quality) == 0:
                continue
        except ValueError:
            pass
        if name.strip():
            names.add(name.strip().lower())
    return names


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
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
        for encoding, extension in ENCODINGS:
            if encoding in accepted and os.path.isfile(path) and os.path.isfile(path + extension):
                return self.send_encoded(path, path + extension, encoding)
        return super().send_head()

    def send_encoded(self, path, packed, encoding):
        # Dated by the plain file, so either form of it revalidates against the other.
        modified = int(os.stat(path).st_mtime)
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if modified <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.end_headers()
                    return None
            except (TypeError, ValueError, IndexError, OverflowError):
                pass
        body = open(packed, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
        self.send_header("Last-Modified", self.date_time_string(modified))
        self.end_headers()
        return body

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
