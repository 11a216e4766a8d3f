"""The programs under test and what the kernel says about their process trees.

A Program is started, measured and stopped from the driver thread; it owns its session of
processes and its scratch folders and removes both when stopped. Each program runs in a session
of its own, so its tree is every process of that session, including helpers that leave their
parent (a crash handler that forks twice, say).
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import urllib.parse

import xsession

AS_ROOT = os.geteuid() == 0


def _read(path):
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return ""


def _live_session_of(pid):
    """The session of a live process; None for a zombie or a process that is gone."""
    stat = _read("/proc/%d/stat" % pid)
    # The command name may hold spaces and parentheses; the fields after it do not.
    fields = stat[stat.rfind(")") + 2:].split()
    return int(fields[3]) if len(fields) > 3 and fields[0] != "Z" else None


def _memory_of(pid):
    """(PSS, USS) of one process in KiB; (0, 0) once it is gone."""
    pss = uss = 0
    for line in _read("/proc/%d/smaps_rollup" % pid).splitlines():
        if line.startswith("Pss:"):
            pss += int(line.split()[1])
        elif line.startswith(("Private_Clean:", "Private_Dirty:")):
            uss += int(line.split()[1])
    return pss, uss


def _switches(status):
    # voluntary_ctxt_switches and nonvoluntary_ctxt_switches
    return sum(int(line.split()[1]) for line in status.splitlines() if "ctxt_switches:" in line)


class Program:
    """One launch of a program: `kind` names it in the results."""

    def __init__(self, kind, args, env, cache, settings=None):
        self.kind = kind
        self._args = args
        self._scratch = tempfile.mkdtemp(prefix="tessvane-bench-%s-" % kind)
        if settings:
            # The player's settings file, in the configuration folder that tessvane takes as its data folder.
            os.makedirs(self._path("config"))
            with open(os.path.join(self._path("config"), "tessvane.ini"), "w") as f:
                f.write(settings)
        # Configuration and data (the programs' profiles) are new each launch; the user's cache
        # (Mesa's compiled shaders, say) is the benchmark session's, as a player's machine keeps it.
        self._env = dict(os.environ, XDG_CONFIG_HOME=self._path("config"), XDG_CACHE_HOME=cache,
                         XDG_DATA_HOME=self._path("data"), **env)
        self._process = None
        self.launched = None

    def _path(self, name):
        return os.path.join(self._scratch, name)

    def args(self):
        return [a.replace("{scratch}", self._scratch) for a in self._args]

    def start(self, log):
        self.launched = time.monotonic()
        self._process = subprocess.Popen(self.args(), env=self._env, stdout=log, stderr=subprocess.STDOUT,
                                         stdin=subprocess.DEVNULL, start_new_session=True)

    @property
    def pid(self):
        return self._process.pid

    def tree(self):
        """Live processes of the program's session."""
        # Reaps the started process once it has ended, so that it leaves the tree.
        self._process.poll()
        pids = []
        for entry in os.listdir("/proc"):
            if entry.isdigit() and _live_session_of(int(entry)) == self.pid:
                pids.append(int(entry))
        return pids

    def memory_kib(self):
        """(PSS, USS) of the tree: proportional and private set sizes, summed over its processes."""
        pss = uss = 0
        for pid in self.tree():
            one = _memory_of(pid)
            pss, uss = pss + one[0], uss + one[1]
        return pss, uss

    def memory_by_type(self):
        """{process type: (processes, PSS, USS)} of the tree, the types as process_type() names them."""
        pids = self.tree()
        # The engine's helper may rewrite its command line as one string, its arguments joined by spaces.
        commands = {pid: re.split("[\0 ]", _read("/proc/%d/cmdline" % pid)) for pid in pids}
        parents = {}
        for pid in pids:
            stat = _read("/proc/%d/stat" % pid)
            fields = stat[stat.rfind(")") + 2:].split()
            parents[pid] = int(fields[1]) if len(fields) > 1 else None
        kinds = {}
        for pid in pids:
            kind = process_type(pid, self.pid, commands, parents) or _read("/proc/%d/comm" % pid).strip() or "?"
            pss, uss = _memory_of(pid)
            count, pss0, uss0 = kinds.get(kind, (0, 0, 0))
            kinds[kind] = (count + 1, pss0 + pss, uss0 + uss)
        return kinds

    def counters(self):
        """Per process: (CPU seconds, context switches), summed over its threads."""
        result = {}
        for pid in self.tree():
            cpu = switches = 0
            tasks = "/proc/%d/task" % pid
            for task in os.listdir(tasks) if os.path.isdir(tasks) else []:
                # schedstat's first field is the time on a CPU in nanoseconds, finer than stat's ticks.
                schedstat = _read("%s/%s/schedstat" % (tasks, task)).split()
                cpu += int(schedstat[0]) / 1e9 if schedstat else 0
                switches += _switches(_read("%s/%s/status" % (tasks, task)))
            result[pid] = (cpu, switches)
        return result

    def cpu_seconds(self):
        """CPU time of the tree: utime + stime of each process, which keep the time of its threads that
        have ended (summing its live threads' times would lose theirs)."""
        total = 0
        for pid in self.tree():
            stat = _read("/proc/%d/stat" % pid)
            fields = stat[stat.rfind(")") + 2:].split()
            total += int(fields[11]) + int(fields[12]) if len(fields) > 12 else 0
        return total / os.sysconf("SC_CLK_TCK")

    def main_thread_switches(self):
        return _switches(_read("/proc/%d/task/%d/status" % (self.pid, self.pid)))

    def running(self):
        return self._process is not None and self._process.poll() is None

    def stop(self):
        """SIGTERM to the whole session, SIGKILL to what is left after 5 s; removes the scratch folders."""
        for sig in (signal.SIGTERM, signal.SIGKILL):
            for pid in self.tree():
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
            if xsession.wait_until(lambda: not self.tree(), 5):
                break
        if self._process:
            self._process.wait()
        shutil.rmtree(self._scratch, ignore_errors=True)


def _switch(arguments, name):
    return next((a[len(name) + 3:] for a in arguments if a.startswith("--%s=" % name)), None)


def process_type(pid, main_pid, commands, parents):
    """What an engine process is, from its command line's --type= and its parent's: "browser" for the
    started process; "zygote" or "zygote, unsandboxed" (--no-zygote-sandbox); a process a zygote forked
    keeps the zygote's command line, so it is named by its parent: "renderer" for the zygote's,
    "forked by the unsandboxed zygote" for the other's; else the --type= itself (gpu-process,
    utility). None for another process without the switch. `commands` are the tree's command lines
    as argument lists, `parents` its parent process ids, both by process id."""
    if pid == main_pid:
        return "browser"
    arguments = commands.get(pid, [])
    kind = _switch(arguments, "type")
    if kind != "zygote":
        return kind
    parent = commands.get(parents.get(pid))
    if parent is not None and _switch(parent, "type") == "zygote":
        return "forked by the unsandboxed zygote" if "--no-zygote-sandbox" in parent else "renderer"
    return "zygote, unsandboxed" if "--no-zygote-sandbox" in arguments else "zygote"


def idle_delta(before, after):
    """(CPU seconds, context switches) the tree spent between two counters() readings."""
    cpu = switches = 0
    for pid, (c, s) in after.items():
        c0, s0 = before.get(pid, (0, 0))
        cpu += c - c0
        switches += s - s0
    return cpu, switches


# The game browser's size in tessvane's game window, for the bare windows that show the game at it.
GAME_VIEW = "1437x866"
# chromium's --window-size is its window's, and an --app window draws a bar of 56 px above the page
# (chromium 156 under icewm): this window shows a 1437 x 866 page, as the game pages report.
CHROMIUM_GAME_WINDOW = "1437,922"


# What tessvane's engine layer chooses on a machine without a render node: Chromium composes in
# software, Qt Quick draws through its raster scene graph and Qt makes no OpenGL context. The
# floor's bare programs are given the same, so that they draw as tessvane draws there.
SOFTWARE_DRAWING = {"QT_QUICK_BACKEND": "software", "QT_XCB_GL_INTEGRATION": "none",
                    "QTWEBENGINE_CHROMIUM_FLAGS": "--disable-gpu"}


# The graphics paths a program can be given: tessvane through its settings file, chromium through the
# engine's switches that tessvane's choice hands to its own engine.
GRAPHICS_PATHS = ("software", "opengl")
CHROMIUM_GRAPHICS = {"software": ["--disable-gpu"], "opengl": ["--ignore-gpu-blocklist"]}


def make(kind, executables, url, cache, env=None, game_view=False, graphics=None):
    """The Program of `kind` ("tessvane", "bare", "bare-game", "bare-new", "bare-disk", "bare-software",
    "quick-software", "chromium") on the page `url`; `cache` is the XDG cache folder of the benchmark
    session, `env` more environment. "bare-game" is bare at the game browser's size; "bare-new" opens
    the game in a new window of that size (bench_bare --new-window); "bare-disk" keeps its page's
    data in a folder of the launch's own (bench_bare --profile), as tessvane keeps its data folder.
    "bare-software" is bare drawing as tessvane draws without a render node, "quick-software" the
    engine's Qt Quick view in a window of its own (bench_quick) drawing the same way. With
    `game_view`, bare and chromium show their page at the game browser's size; the two software
    kinds always do. tessvane always starts on its own login page. `graphics` ("software" or "opengl")
    names the graphics path of tessvane and chromium; None leaves each to its own choice."""
    # Without a session bus all of them fail the same quick way instead of timing out.
    env = dict(env or {}, DBUS_SESSION_BUS_ADDRESS="disabled:")
    # tessvane turns the engine's sandbox off by itself when run as root; the others are told.
    if AS_ROOT:
        env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
    if kind == "tessvane":
        # Its login host is the configuration's own: the server of `url` answers for it as its proxy.
        proxy = "--proxy-server=http://" + urllib.parse.urlsplit(url).netloc
        settings = "[Settings]\nGraphics=%s\n" % graphics if graphics else None
        return Program(kind, [executables["tessvane"]], dict(env, QTWEBENGINE_CHROMIUM_FLAGS=proxy), cache, settings)
    if kind == "bare":
        return Program(kind, [executables["bare"], url] + ([GAME_VIEW] if game_view else []), env, cache)
    if kind == "bare-game":
        return Program(kind, [executables["bare"], url, GAME_VIEW], env, cache)
    if kind == "bare-new":
        return Program(kind, [executables["bare"], "--new-window", url], env, cache)
    if kind == "bare-software":
        return Program(kind, [executables["bare"], url, GAME_VIEW], dict(env, **SOFTWARE_DRAWING), cache)
    if kind == "quick-software":
        return Program(kind, [executables["quick"], url, GAME_VIEW], dict(env, **SOFTWARE_DRAWING), cache)
    if kind == "bare-disk":
        return Program(kind, [executables["bare"], "--profile", "{scratch}/profile", url], env, cache)
    args = [executables["chromium"], "--user-data-dir={scratch}/profile", "--no-first-run",
            "--no-default-browser-check", "--disable-default-apps", "--password-store=basic",
            "--window-size=" + (CHROMIUM_GAME_WINDOW if game_view else "610,390"), "--app=" + url]
    if AS_ROOT:
        args.insert(1, "--no-sandbox")
    args[1:1] = CHROMIUM_GRAPHICS.get(graphics, [])
    return Program(kind, args, env, cache)
