"""The benchmark's HTTP server: serves the demo portal and timestamps the pages' paint reports.

Runs its own threads; the driver thread reads the reports through wait_for(). The server owns
nothing but its socket. Every HTML page it serves reports its first frame after load (two
animation frames) to /__paint, and the report is stamped with time.monotonic() on arrival, so
all three programs are timed on the benchmark's clock. Requests for the two pages are logged the
same way, as "request:login" and "request:game".
"""

import http.server
import os
import sys
import threading
import time
import urllib.parse

LOGIN_PATH = "/pc_game_qorm.php"
LOGIN_QUERY = "lm=qorm_8lweiduan&referer_param=qorm_8lweiduan"

PAINT_REPORT = (
    "<script>addEventListener('load',function(){requestAnimationFrame(function(){"
    "requestAnimationFrame(function(){fetch('/__paint?page=%s',{cache:'no-store'});});});});</script>"
)

# Served path -> (file in the demo folder, page name in the reports).
PAGES = {LOGIN_PATH: ("login.html", "login"), "/login.html": ("login.html", "login"), "/game.html": ("game.html", "game")}
TYPES = {".html": "text/html", ".css": "text/css", ".js": "text/javascript", ".png": "image/png", ".svg": "image/svg+xml"}


class PaintLog:
    """Paint reports as (page, monotonic time), in arrival order; safe across threads."""

    def __init__(self):
        self._reports = []
        self._changed = threading.Condition()

    def add(self, page):
        with self._changed:
            self._reports.append((page, time.monotonic()))
            self._changed.notify_all()

    def last_before(self, page, after, before):
        """The time of the last report of `page` stamped between `after` and `before`, or None."""
        with self._changed:
            found = [t for p, t in self._reports if p == page and after < t < before]
        return found[-1] if found else None

    def wait_for(self, page, after, deadline_s=30.0):
        """The time of the first report of `page` stamped after `after`; None when the deadline passes."""
        end = time.monotonic() + deadline_s
        with self._changed:
            while True:
                found = [t for p, t in self._reports if p == page and t > after]
                if found:
                    return found[0]
                left = end - time.monotonic()
                if left <= 0:
                    return None
                self._changed.wait(left)


class _Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        if url.path == "/__paint":
            page = urllib.parse.parse_qs(url.query).get("page", ["?"])[0]
            self.server.paints.add(page)
            return self._answer(204, b"", "text/plain")
        name, page = PAGES.get(url.path, (url.path.lstrip("/"), None))
        path = os.path.join(self.server.root, os.path.basename(name))
        if "/" in name or not os.path.isfile(path):
            return self._answer(404, b"not found", "text/plain")
        with open(path, "rb") as f:
            body = f.read()
        if page:
            self.server.paints.add("request:" + page)
            body = body.replace(b"</body>", (PAINT_REPORT % page).encode() + b"\n</body>", 1)
        self._answer(200, body, TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))

    def _answer(self, status, body, content_type):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        # Every run loads the page from the server, whatever a program's cache holds.
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class _Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A program that is stopped, or a page replaced mid-load, drops its connections.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class PaintServer:
    """Serves `root` (the demo portal) on 127.0.0.1:`port` from a thread of its own."""

    def __init__(self, root, port):
        self._httpd = _Server(("127.0.0.1", port), _Handler)
        self._httpd.root = root
        self._httpd.paints = PaintLog()
        self._thread = threading.Thread(target=self._httpd.serve_forever, daemon=True)
        self.port = port

    @property
    def paints(self):
        return self._httpd.paints

    def login_url(self):
        return "http://127.0.0.1:%d%s?%s" % (self.port, LOGIN_PATH, LOGIN_QUERY)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._httpd.shutdown()
        self._httpd.server_close()
