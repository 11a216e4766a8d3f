"""The benchmark's HTTP server: serves the demo portal and timestamps the pages' paint reports.

Runs its own threads; the driver thread reads the reports through wait_for(). The server owns
nothing but its socket. Every HTML page it serves reports its first frame after load (two
animation frames) to /__paint, and the report is stamped with time.monotonic() on arrival, so
all three programs are timed on the benchmark's clock; the report carries the page's inner and
outer size, from which the driver finds where a window's page begins. Requests for the two pages
are logged the same way, as "request:login" and "request:game". Within counting_frames(), the game
page also plays itself and reports its animation frames to /__frames every so often. Within
playing(GAME), the game page is that real game of the test pages (tests/pages/games/GAME.html, whose
libraries it serves under /lib/ as tests/pages/libraries.txt names them) instead of the demo game.
"""

import contextlib
import http.server
import os
import sys
import threading
import time
import urllib.parse

LOGIN_PATH = "/pc_game_qorm.php"
LOGIN_QUERY = "lm=qorm_8lweiduan&referer_param=qorm_8lweiduan"
GAME_PATH = "/game.html"
GAME_QUERY = "client=2&server=ironmarch&account="

PAINT_REPORT = (
    "<script>addEventListener('load',function(){requestAnimationFrame(function(){"
    "requestAnimationFrame(function(){fetch('/__paint?page=%s&inner='+innerWidth+'x'+innerHeight+"
    "'&outer='+outerWidth+'x'+outerHeight,{cache:'no-store'});});});});</script>"
)

# The demo game waits on a still scene until it is started and stops drawing when it ends: this
# starts it (R, then a press on the canvas, which also holds the ship at the pressed point) and
# starts it again whenever 30 frames pass undrawn. The point is where the seeded game lasts longest
# at the game browser's 1437 x 866 (over two minutes), so restarts are rare. A frame counts as drawn
# when the page filled anything on a canvas during it; the game fills its sky first on every draw.
# Each count goes with the time the page took it, on the wall clock ("at", ms) and on its own clock
# from its start ("clock", performance.now): a busy page's reports come late, and the driver places
# the counts by when they were taken. And with an id of the page's own, which tells a game page in a
# window that is going away (tessvane's login browser on its way back to the login page) from the
# one that stays.
FRAME_COUNTER = """<script>(function(){
var id=Math.random().toString(36).slice(2),frames=0,drawn=0,undrawn=0,filled=false;
var proto=CanvasRenderingContext2D.prototype,fill=proto.fillRect;
proto.fillRect=function(){filled=true;return fill.apply(this,arguments);};
function play(){
dispatchEvent(new KeyboardEvent('keydown',{key:'r'}));
var canvas=document.querySelector('canvas');
if(canvas)canvas.dispatchEvent(new MouseEvent('mousedown',{clientX:innerWidth-37,clientY:innerHeight-16,bubbles:true}));}
function count(){frames++;if(filled){drawn++;undrawn=0;}else if(++undrawn>=30){undrawn=0;play();}
filled=false;requestAnimationFrame(count);}
requestAnimationFrame(count);play();
setInterval(function(){fetch('/__frames?id='+id+'&frames='+frames+'&drawn='+drawn+'&width='+innerWidth+'&height='+innerHeight+
'&clock='+performance.now().toFixed(1)+'&at='+(performance.timeOrigin+performance.now()).toFixed(1),
{cache:'no-store'});},%d);})();</script>"""

# A real game counts its own frames (window.game.frames, see tests/pages): a frame counts as drawn when
# the game drew one since the last animation frame. Reported as FRAME_COUNTER's are, with the renderer
# the game chose (webgl, canvas, or none when the page has no WebGL).
REAL_GAME_COUNTER = """<script>(function(){
var id=Math.random().toString(36).slice(2),frames=0,drawn=0,seen=0;
function count(){frames++;var g=window.game;if(g&&g.frames!==seen){seen=g.frames;drawn++;}requestAnimationFrame(count);}
requestAnimationFrame(count);
setInterval(function(){var g=window.game||{};fetch('/__frames?id='+id+'&frames='+frames+'&drawn='+drawn+'&width='+innerWidth+
'&height='+innerHeight+'&renderer='+encodeURIComponent(g.renderer||'')+'&clock='+performance.now().toFixed(1)+
'&at='+(performance.timeOrigin+performance.now()).toFixed(1),{cache:'no-store'});},%d);})();</script>"""

# Served path -> (file in the demo folder, page name in the reports).
PAGES = {LOGIN_PATH: ("login.html", "login"), "/login.html": ("login.html", "login"), "/game.html": ("game.html", "game")}
TYPES = {".html": "text/html", ".css": "text/css", ".js": "text/javascript", ".png": "image/png", ".svg": "image/svg+xml"}


class PaintLog:
    """Reports as (page, monotonic time, what the report said), in arrival order; safe across threads.
    "page" is "login" or "game" for a paint, "request:login" or "request:game" for a page request and
    "frames" for a frame count."""

    def __init__(self):
        self._reports = []
        self._changed = threading.Condition()

    def add(self, page, said=None):
        with self._changed:
            self._reports.append((page, time.monotonic(), said or {}))
            self._changed.notify_all()

    def last_before(self, page, after, before):
        """The time of the last report of `page` stamped between `after` and `before`, or None."""
        with self._changed:
            found = [t for p, t, _ in self._reports if p == page and after < t < before]
        return found[-1] if found else None

    def between(self, after, before):
        """Every report stamped between `after` and `before`, as (page, time), in arrival order."""
        with self._changed:
            return [(p, t) for p, t, _ in self._reports if after < t <= before]

    def last_said(self, page):
        """What the last report of `page` said; {} before there is one."""
        with self._changed:
            return next((s for p, _, s in reversed(self._reports) if p == page), {})

    def all_said(self, page):
        """What each report of `page` said, in arrival order."""
        with self._changed:
            return [s for p, _, s in self._reports if p == page]

    def wait_for(self, page, after, deadline_s=30.0):
        """The time of the first report of `page` stamped after `after`; None when the deadline passes."""
        report = self.wait_for_report(page, after, deadline_s)
        return report and report[0]

    def wait_for_report(self, page, after, deadline_s=30.0):
        """(time, what it said) of the first report of `page` stamped after `after`; None when the
        deadline passes."""
        end = time.monotonic() + deadline_s
        with self._changed:
            while True:
                found = [(t, s) for p, t, s in self._reports if p == page and t > after]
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
        if url.path in ("/__paint", "/__frames"):
            said = {k: v[0] for k, v in urllib.parse.parse_qs(url.query).items()}
            page = said.pop("page", "?") if url.path == "/__paint" else "frames"
            self.server.paints.add(page, said)
            return self._answer(204, b"", "text/plain")
        path, page = self._file(url.path)
        if not path or not os.path.isfile(path):
            return self._answer(404, b"not found", "text/plain")
        with open(path, "rb") as f:
            body = f.read()
        if page:
            self.server.paints.add("request:" + page)
            every_ms = self.server.frames_every_ms
            counter = REAL_GAME_COUNTER if self.server.game else FRAME_COUNTER
            scripts = PAINT_REPORT % page + ("\n" + counter % every_ms if page == "game" and every_ms else "")
            body = body.replace(b"</body>", scripts.encode() + b"\n</body>", 1)
        self._answer(200, body, TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))

    def _file(self, served):
        """(the file behind a served path or None, the page name of the reports or None)."""
        server = self.server
        if served.startswith("/lib/") and server.libraries:
            return server.libraries.get(served[len("/lib/"):]), None
        name, page = PAGES.get(served, (served.lstrip("/"), None))
        if page == "game" and server.game:
            return os.path.join(server.pages, "games", server.game + ".html"), page
        return (None if "/" in name else os.path.join(server.root, name)), page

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


def libraries(pages):
    """{name served under /lib/: its file} from the test pages' folder, as its libraries.txt says."""
    found = {}
    with open(os.path.join(pages, "libraries.txt")) as f:
        for line in f:
            fields = line.split()
            if len(fields) == 2 and not line.startswith("#"):
                found[fields[0]] = os.path.join(pages, fields[1])
    return found


class PaintServer:
    """Serves `root` (the demo portal) on a free port of 127.0.0.1 from a thread of its own, to the
    programs that ask it for its addresses and to those that take it as their proxy: whatever the
    host a request names, its path is the page. With `pages` (tests/pages, its npm packages installed),
    it can serve a real game as the game page (playing())."""

    def __init__(self, root, pages=None):
        self._httpd = _Server(("127.0.0.1", 0), _Handler)
        self._httpd.root = root
        self._httpd.pages = pages
        self._httpd.libraries = libraries(pages) if pages else {}
        self._httpd.game = None
        self._httpd.paints = PaintLog()
        self._httpd.frames_every_ms = None
        self._thread = threading.Thread(target=self._httpd.serve_forever, daemon=True)
        self.port = self._httpd.server_address[1]

    @property
    def paints(self):
        return self._httpd.paints

    @contextlib.contextmanager
    def counting_frames(self, every_ms=1000):
        """The game pages served meanwhile play themselves and report their frames every `every_ms`.
        Outside it the page is what the player gets, as the start-up, entry and hidden-game figures
        need it."""
        self._httpd.frames_every_ms = every_ms
        try:
            yield
        finally:
            self._httpd.frames_every_ms = None

    @contextlib.contextmanager
    def playing(self, game):
        """The game page served meanwhile is the real game `game` ("phaser", "pixi", "three"); None keeps
        the demo game."""
        self._httpd.game = game
        try:
            yield
        finally:
            self._httpd.game = None

    def login_url(self):
        return "http://127.0.0.1:%d%s?%s" % (self.port, LOGIN_PATH, LOGIN_QUERY)

    def game_url(self):
        """The address the login page's Enter goes to (login.js), with the realm it selects."""
        return "http://127.0.0.1:%d%s?%s" % (self.port, GAME_PATH, GAME_QUERY)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._httpd.shutdown()
        self._httpd.server_close()
