"""A private X display for the benchmark (Xvfb and icewm) and real input and window queries on it.

Used from the driver thread; the XSession object owns both processes and stops them on exit.
"""

import os
import re
import shutil
import subprocess
import tempfile
import time

ICEWM_PREFERENCES = "TaskBarShowClock=0\nTaskBarShowCPUStatus=0\nTaskBarShowNetStatus=0\nTaskBarShowMEMStatus=0\n"


class XSession:
    """Xvfb at `width`x`height`x24 with icewm managing it; sets DISPLAY in os.environ while open."""

    def __init__(self, logs, width=1600, height=1000):
        self._logs = logs
        self._size = "%dx%dx24" % (width, height)
        self._home = tempfile.mkdtemp(prefix="tessvane-bench-x-")
        self._processes = []

    def __enter__(self):
        read_end, write_end = os.pipe()
        self._start("xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self._size, "-nolisten", "tcp", "-noreset"],
                    pass_fds=(write_end,))
        os.close(write_end)
        # Xvfb writes the number again whenever it resets; the pipe stays open for the session.
        self._display_fd = read_end
        number = os.read(read_end, 16).decode().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        os.environ["DISPLAY"] = ":" + number
        os.makedirs(os.path.join(self._home, ".icewm"))
        with open(os.path.join(self._home, ".icewm", "preferences"), "w") as f:
            f.write(ICEWM_PREFERENCES)
        # No key bindings of icewm's own: its defaults take Ctrl+Alt+B, the boss key's hot key.
        open(os.path.join(self._home, ".icewm", "keys"), "w").close()
        self._start("icewm", ["icewm"], env=dict(os.environ, HOME=self._home))
        if not wait_until(lambda: "_NET_SUPPORTING_WM_CHECK" in run(["xprop", "-root"]), 20):
            raise RuntimeError("icewm did not start on " + os.environ["DISPLAY"])
        return self

    def _start(self, name, args, **options):
        with open(os.path.join(self._logs, name + ".log"), "ab") as log:
            self._processes.append(subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT, **options))

    def __exit__(self, *exc):
        for process in reversed(self._processes):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        os.close(self._display_fd)
        shutil.rmtree(self._home, ignore_errors=True)


def run(args):
    """Standard output of a command, or "" when it fails."""
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return result.stdout if result.returncode == 0 else ""


def wait_until(condition, deadline_s, step_s=0.05):
    end = time.monotonic() + deadline_s
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(step_s)
    return False


def visible_windows(name):
    """Mapped windows whose name matches the regular expression `name`."""
    # xdotool dies of the X error when a window goes away during its walk; ask again then.
    for _ in range(3):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if result.returncode in (0, 1):
            return [int(w) for w in result.stdout.split()]
    return []


def geometry(window):
    """(x, y, width, height) of the window on the screen, or None when it is gone."""
    info = run(["xwininfo", "-id", str(window)])
    fields = [re.search(label + r"\s+(-?\d+)", info) for label in
              ("Absolute upper-left X:", "Absolute upper-left Y:", "Width:", "Height:")]
    return tuple(int(f.group(1)) for f in fields) if all(fields) else None


def has_owner(window):
    return "window id #" in run(["xprop", "-id", str(window), "WM_TRANSIENT_FOR"])


def _move_pointer(x, y):
    # xdotool's --sync waits for the pointer to move, and when it is already there gives up only
    # after 15 s; a click where the last one was (the same window at the same place) is common.
    where = dict(line.split("=", 1) for line in run(["xdotool", "getmouselocation", "--shell"]).split())
    if (where.get("X"), where.get("Y")) != (str(x), str(y)):
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y)], check=True)


def click(x, y):
    """A real left click at screen point (x, y), through XTEST; returns the time it was sent."""
    _move_pointer(x, y)
    sent = time.monotonic()
    subprocess.run(["xdotool", "click", "1"], check=True)
    return sent


def park_pointer():
    """Moves the pointer to the display's bottom-right corner, above icewm's task bar and off every
    window the benchmark opens, so no page sees it move or rest over it."""
    width, height = (int(v) for v in run(["xdotool", "getdisplaygeometry"]).split())
    _move_pointer(width - 2, height - 32)


def key(keys):
    """A real key press and release (xdotool key syntax, "ctrl+alt+b") on whatever has the keyboard."""
    subprocess.run(["xdotool", "key", keys], check=True)


def colour_at(x, y):
    """(r, g, b) the screen shows at (x, y), or None when it cannot be read."""
    text = run(["import", "-window", "root", "-crop", "1x1+%d+%d" % (x, y), "-depth", "8", "txt:-"])
    found = re.search(r"\((\d+),(\d+),(\d+)", text.split("\n", 1)[-1])
    return tuple(int(v) for v in found.groups()) if found else None
