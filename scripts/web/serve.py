#!/usr/bin/env python3
"""Serves the web build's folder on 127.0.0.1: the right types, the compressed copies the
build made (gzip, chosen by the browser's Accept-Encoding), and no caching of the files that
name the build (the page, build.json, the service worker), so a new build is seen at once.

  scripts/web/serve.py FOLDER [--port N] [--link-mbit M --latency-ms L]

--link-mbit emulates a slower link for measuring: every response waits the latency first and
all of them share M megabits a second.
"""
import argparse
import http.server
import os
import sys
import threading
import time


class Link:
    """One shared link: bytes leave no faster than its rate, across all connections."""

    def __init__(self, mbit, latency_ms):
        self.rate = mbit * 1e6 / 8
        self.latency = latency_ms / 1000
        self.lock = threading.Lock()
        self.free_at = 0.0

    def send(self, n):
        with self.lock:
            start = max(time.monotonic(), self.free_at)
            self.free_at = start + n / self.rate
            wait = self.free_at - time.monotonic()
        if wait > 0:
            time.sleep(wait)


LINK = None

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".ttc": "font/collection",
}
FRESH = {"index.html", "build.json", "sw.js", "page.js"}


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        if os.environ.get("QB_SERVE_LOG"):
            sys.stderr.write("serve: " + fmt % args + "\n")

    def do_GET(self):
        self.send(head_only=False)

    def do_HEAD(self):
        self.send(head_only=True)

    def send(self, head_only):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if path.endswith("/"):
            path += "index.html"
        rel = os.path.normpath(path.lstrip("/"))
        if rel.startswith("..") or os.path.isabs(rel):
            self.send_error(404)
            return
        full = os.path.join(self.directory, rel)
        if not os.path.isfile(full):
            self.send_error(404)
            return
        encoding = None
        accepted = self.headers.get("Accept-Encoding", "")
        if "gzip" in accepted and os.path.isfile(full + ".gz"):
            full, encoding = full + ".gz", "gzip"
        size = os.path.getsize(full)
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(rel)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        name = os.path.basename(rel)
        self.send_header("Cache-Control", "no-cache" if name in FRESH else "public, max-age=3600")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if head_only:
            return
        if LINK:
            time.sleep(LINK.latency)
        with open(full, "rb") as f:
            while True:
                chunk = f.read(1 << 16)
                if not chunk:
                    break
                if LINK:
                    LINK.send(len(chunk))
                try:
                    self.wfile.write(chunk)
                except (BrokenPipeError, ConnectionResetError):
                    return


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("folder")
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("--link-mbit", type=float, default=0)
    ap.add_argument("--latency-ms", type=float, default=0)
    args = ap.parse_args()
    global LINK
    if args.link_mbit > 0:
        LINK = Link(args.link_mbit, args.latency_ms)
    folder = os.path.abspath(args.folder)

    def handler(*a, **kw):
        return Handler(*a, directory=folder, **kw)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print(f"Quillbar: serving {folder} at http://127.0.0.1:{server.server_port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
