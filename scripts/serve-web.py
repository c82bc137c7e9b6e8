#!/usr/bin/env python3
"""Serves build/web for a browser: `make serve` (127.0.0.1:8080), or HOST=0.0.0.0 make serve to let a
phone on the same network open http://THIS-MACHINE:8080/.

It serves the site as a good static host would: HTTP/1.1 with keep-alive, the precompressed .br or
.gz beside a file when the browser accepts it (Vary: Accept-Encoding), content-hashed files
cached for a year as immutable, everything else (index.html, the service worker) revalidated by
its ETag. PORT=0 picks a free port; the first line printed names the address."""
import email.utils
import http.server
import os
import re
import sys
import urllib.parse

root = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else "build/web")
host = os.environ.get("HOST", "127.0.0.1")
port = int(os.environ.get("PORT", "8080"))

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
         ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
         ".webmanifest": "application/manifest+json", ".png": "image/png", ".txt": "text/plain; charset=utf-8"}
# Files whose name carries their content's hash (saltwake.0123456789ab.wasm) never change.
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The content codings the Accept-Encoding header allows (q=0 refuses one)."""
    out = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        match = re.search(r"q=([0-9.]+)", params)
        if match:
            try:
                q = float(match.group(1))
            except ValueError:
                q = 0.0
        if name and q > 0:
            out.add(name.strip().lower())
    return out


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "saltwake-serve"

    def log_message(self, format, *args):
        if os.environ.get("SERVE_LOG"):
            super().log_message(format, *args)

    def resolve(self):
        """The served file for the request path, or None (outside the site, missing, a folder)."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith("/"):
            path += "index.html"
        full = os.path.realpath(os.path.join(root, path.lstrip("/")))
        if not full.startswith(root + os.sep) or not os.path.isfile(full):
            return None
        return full

    def send_file(self, head):
        full = self.resolve()
        if full is None:
            body = b"not found\n"
            self.send_response(404)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if not head:
                self.wfile.write(body)
            return
        name = os.path.basename(full)
        sent, coding = full, None
        allowed = accepted(self.headers.get("Accept-Encoding"))
        for token, suffix in ENCODINGS:
            if token in allowed and os.path.isfile(full + suffix):
                sent, coding = full + suffix, token
                break
        stat = os.stat(sent)
        etag = '"%x-%x%s"' % (stat.st_mtime_ns, stat.st_size, "-" + coding if coding else "")
        cache = "public, max-age=31536000, immutable" if HASHED.search(name) else "no-cache"
        if etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.send_header("Cache-Control", cache)
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(stat.st_size))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", cache)
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.end_headers()
        if head:
            return
        with open(sent, "rb") as f:
            while True:
                chunk = f.read(1 << 16)
                if not chunk:
                    break
                self.wfile.write(chunk)

    def do_GET(self):
        self.send_file(head=False)

    def do_HEAD(self):
        self.send_file(head=True)


if not os.path.isfile(os.path.join(root, "index.html")):
    sys.exit(f"serve: no {root}/index.html (run make web first)")
server = http.server.ThreadingHTTPServer((host, port), Handler)
server.daemon_threads = True
print(f"Saltwake on http://{host}:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
