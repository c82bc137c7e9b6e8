#!/usr/bin/env python3
"""Serves build/web for a browser: `make serve` (127.0.0.1:8080), or HOST=0.0.0.0 make serve to let a
phone on the same network open http://THIS-MACHINE:8080/."""
import functools
import http.server
import os
import sys

root = sys.argv[1] if len(sys.argv) > 1 else "build/web"
host = os.environ.get("HOST", "127.0.0.1")
port = int(os.environ.get("PORT", "8080"))


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


if not os.path.isfile(os.path.join(root, "index.html")):
    sys.exit(f"serve: no {root}/index.html (run make web first)")
print(f"Saltwake on http://{host}:{port}/ (Ctrl-C stops)")
http.server.ThreadingHTTPServer((host, port), functools.partial(Handler, directory=root)).serve_forever()
