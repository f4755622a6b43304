#!/usr/bin/env python3
"""Serves the browser build (build/web) on 127.0.0.1 only.

    web/serve.py [--port 8642] [--dir build/web]

The game's types are sent with their proper MIME types (application/wasm is needed for the wasm
to compile while it streams), nothing is cached between reloads, and the page may be framed by
nobody. The build has no threads, so it needs no cross-origin isolation (COOP/COEP).
"""
import argparse
import functools
import http.server
import os
import sys


class GameHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.send_header("X-Frame-Options", "DENY")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("BR_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Serve the browser build on 127.0.0.1")
    parser.add_argument("--port", type=int, default=int(os.environ.get("BR_WEB_PORT", "8642")))
    parser.add_argument("--dir", default=os.path.join(here, "..", "build", "web"))
    args = parser.parse_args()
    folder = os.path.abspath(args.dir)
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit(f"serve: no index.html in {folder}; run `make web` first")
    handler = functools.partial(GameHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print(f"serve: http://127.0.0.1:{server.server_address[1]}/ ({folder})", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
