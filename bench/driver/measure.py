"""What one launch of a program costs, measured as a player meets it; driver thread only.

Every wait has a deadline; a figure that could not be taken is None and the reason is in the
run's notes, so a broken program shows as a hole in the table, never as a fast one.
"""

import time

import xsession
from programs import idle_delta

ENTER = (455, 300)  # the demo login page's Enter button, in page coordinates
GAME_CLOSE_FROM_RIGHT = (20, 16)  # the game window's close button, from its top-right corner
GAME_BOSS_KEY_FROM_RIGHT = (200, 16)  # its boss key button (see tests/e2e/Session.cpp)
GAME_MINIMISE_FROM_RIGHT = (92, 16)  # its minimise button
LOGIN_WINDOW = {"tessvane": "^LoginBrowser$", "bare": "^bench-bare$", "bare-game": "^bench-bare$",
                "bare-new": "^bench-bare$", "chromium": "^Varnholt - Login"}
DEADLINE_S = 30
# The game page reports its frames every second or less; a busy page's reports come late, and one
# later than this is a page that stopped.
REPORT_LAG_S = 15
# Below this share of frames drawn the game was not animating (ended, paused) for part of the window.
DRAWN_AT_LEAST = 0.9


class Failed(Exception):
    pass


def _one_window(name, deadline_s=DEADLINE_S, owned=None):
    found = []

    def look():
        windows = [w for w in xsession.visible_windows(name) if owned is None or xsession.has_owner(w) == owned]
        found[:] = [g for g in map(xsession.geometry, windows[:1]) if g]
        return bool(found)

    if not xsession.wait_until(look, deadline_s, 0.02):
        raise Failed("no visible window named %s" % name)
    return found[0]


def _paint(paints, page, after, deadline_s=DEADLINE_S):
    painted = paints.wait_for(page, after, deadline_s)
    if painted is None:
        raise Failed("the %s page reported no paint within %d s" % (page, deadline_s))
    return painted


def start_up(program, paints, log):
    """Seconds from launch to the login page's first paint."""
    program.start(log)
    return _paint(paints, "login", program.launched) - program.launched


def settle_and_read_memory(program, painted_at, settle_s):
    time.sleep(max(0.0, painted_at + settle_s - time.monotonic()))
    return program.memory_kib()


def idle(program, seconds):
    """CPU seconds and context switches of the tree, and switches of the main thread, over `seconds`."""
    before, main_before = program.counters(), program.main_thread_switches()
    time.sleep(seconds)
    after, main_after = program.counters(), program.main_thread_switches()
    cpu, switches = idle_delta(before, after)
    return cpu, switches, main_after - main_before


def _page_origin(kind, window, paints):
    """Where the login page begins on the screen. chromium --app draws a bar of its own above the page
    inside its window; the login page's paint report gives its inner and outer sizes, and the bar is
    what the page lacks of the window's height (less a bottom border as wide as a side one, if any)."""
    x, y, _, _ = window
    if kind != "chromium":
        return x, y
    said = paints.last_said("login")
    try:
        inner, outer = ([int(v) for v in said[k].split("x")] for k in ("inner", "outer"))
    except (KeyError, ValueError):
        raise Failed("the login page's paint report gave no sizes: %s" % said)
    side = (outer[0] - inner[0]) // 2
    return x + side, y + outer[1] - inner[1] - side


def click_enter(kind, paints):
    window = _one_window(LOGIN_WINDOW[kind])
    x, y = _page_origin(kind, window, paints)
    return xsession.click(x + ENTER[0], y + ENTER[1])


def game_entry(program, paints):
    """From the Enter click to the game page's first paint (in the game window for tessvane, in a new
    window for bare-new, in place for the others), in seconds:
    (to the paint, to the request of the game page that painted, CPU time the tree spent meanwhile)."""
    before = program.counters()
    clicked = click_enter(program.kind, paints)
    painted = _paint(paints, "game", clicked)
    cpu, _ = idle_delta(before, program.counters())
    requested = paints.last_before("request:game", clicked, painted)
    return painted - clicked, requested and requested - clicked, cpu


def _game_window_shown():
    return bool([w for w in xsession.visible_windows("^Varnholt$") if xsession.has_owner(w)])


def _click_game_button(from_right):
    x, y, width, _ = _one_window("^Varnholt$", owned=True)
    xsession.click(x + width - from_right[0], y + from_right[1])


def _close_game_window():
    _click_game_button(GAME_CLOSE_FROM_RIGHT)
    if not xsession.wait_until(lambda: not _game_window_shown(), DEADLINE_S):
        raise Failed("the game window stayed after its close button")


def _cpu_over(program, seconds):
    before = program.cpu_seconds()
    time.sleep(seconds)
    return program.cpu_seconds() - before


def game_cpu(program, paints, log, seconds, settle_s):
    """CPU seconds of the tree over `seconds` while the demo game animates: shown, hidden by the boss key
    button and minimised by its button, each reading taken `settle_s` after the window got there."""
    start_up(program, paints, log)
    clicked = click_enter(program.kind, paints)
    _paint(paints, "game", clicked)
    time.sleep(settle_s)
    figures = {"shown": _cpu_over(program, seconds)}
    _click_game_button(GAME_BOSS_KEY_FROM_RIGHT)
    if not xsession.wait_until(lambda: not _game_window_shown(), DEADLINE_S):
        raise Failed("the game window stayed after the boss key")
    time.sleep(settle_s)
    figures["hidden"] = _cpu_over(program, seconds)
    xsession.key("ctrl+alt+b")
    if not xsession.wait_until(_game_window_shown, DEADLINE_S):
        raise Failed("the boss key's hot key did not bring the game back")
    time.sleep(settle_s)
    _click_game_button(GAME_MINIMISE_FROM_RIGHT)
    if not xsession.wait_until(lambda: not _game_window_shown(), DEADLINE_S):
        raise Failed("the game window stayed after its minimise button")
    time.sleep(settle_s)
    figures["minimised"] = _cpu_over(program, seconds)
    return figures


def round_trip(paints):
    """One login-to-game-and-back cycle of tessvane: seconds until the login page is back and painted."""
    begun = time.monotonic()
    clicked = click_enter("tessvane", paints)
    _paint(paints, "game", clicked)
    _close_game_window()
    _one_window(LOGIN_WINDOW["tessvane"])
    # The login page was reloaded when the game was entered; it paints once its window shows.
    _paint(paints, "login", clicked)
    return time.monotonic() - begun


def round_trips(program, paints, log, cycles, checkpoints, settle_s):
    """Cycle times; the tree's (PSS, USS) at the end of every cycle, and after each checkpoint cycle
    once `settle_s` has passed."""
    start_up(program, paints, log)
    times, every, settled = [], [], {}
    for cycle in range(1, cycles + 1):
        times.append(round_trip(paints))
        every.append(program.memory_kib())
        if cycle in checkpoints:
            time.sleep(settle_s)
            settled[cycle] = program.memory_kib()
    return times, every, settled


def _next_report(paints):
    """What the next frame report to arrive said."""
    report = paints.wait_for_report("frames", time.monotonic(), REPORT_LAG_S)
    if report is None:
        raise Failed("the game page reported no frame count within %d s" % REPORT_LAG_S)
    return report[1]


def _page_reports(paints, page):
    """The frame reports of the game page with the id `page`, in the order it made them: (when it made
    it on the driver's clock, frames, frames drawn, its size "WxH")."""
    # The page's time is the wall clock's; read at once, the two clocks' difference holds for seconds.
    offset = time.time() - time.monotonic()
    found = []
    for said in paints.all_said("frames"):
        if said.get("id") != page:
            continue
        try:
            found.append((float(said["at"]) / 1000 - offset, int(said["frames"]), int(said["drawn"]),
                          "%dx%d" % (int(said["width"]), int(said["height"]))))
        except (KeyError, ValueError):
            raise Failed("a frame report said %s" % said)
    return sorted(found)


def _counted_at(paints, page, moment):
    """(frames, frames drawn, page size) that the game page `page` had counted at `moment` (the
    driver's clock), from its reports made either side of it. A busy page's reports come late, so
    what counts is when the page made them, not when they came; waits for one made after `moment`."""
    end = time.monotonic() + REPORT_LAG_S
    while True:
        reports = _page_reports(paints, page)
        later = [r for r in reports if r[0] >= moment]
        if later:
            earlier = [r for r in reports if r[0] <= moment]
            if not earlier:
                raise Failed("the game page made its first frame report after the measuring began")
            a, b = earlier[-1], later[0]
            share = (moment - a[0]) / (b[0] - a[0]) if b[0] > a[0] else 0.0
            return a[1] + share * (b[1] - a[1]), a[2] + share * (b[2] - a[2]), b[3]
        left = end - time.monotonic()
        if left <= 0 or paints.wait_for_report("frames", time.monotonic(), left) is None:
            raise Failed("the game page made no frame report after the measuring within %d s" % REPORT_LAG_S)


def _animating(frames, drawn, seconds):
    """Failed unless the game drew throughout: some frames, nearly all of them drawn."""
    if frames <= 0:
        raise Failed("the game page ran no animation frame in %.1f s" % seconds)
    if drawn < DRAWN_AT_LEAST * frames:
        raise Failed("the game drew in %.0f of its %.0f frames: it was not animating" % (drawn, frames))


def _to_the_game(program, paints, log):
    """Starts the program and brings the animating game page up: tessvane through its login page's
    Enter, the others by starting on it. The pointer stays off the windows, where it cannot steer
    the game. Returns the time of the game page's paint."""
    xsession.park_pointer()
    program.start(log)
    shown = program.launched
    if program.kind == "tessvane":
        _paint(paints, "login", program.launched)
        shown = click_enter(program.kind, paints)
        xsession.park_pointer()
    return _paint(paints, "game", shown)


def play(program, paints, log, settle_s, seconds):
    """The game animating (the server's frame counter on): (frames per second, CPU seconds of the tree per
    frame, the page's size "WxH", the tree's PSS and USS in MiB at the end, what a real game draws with)
    over `seconds` from
    `settle_s` after the game page's paint; the frames are the page's own count. The memory is read
    after the CPU, so that reading it is not counted as playing."""
    _to_the_game(program, paints, log)
    time.sleep(settle_s)
    # The page that reports now is the one shown: a game page in a window on its way out (tessvane's
    # login browser, before it goes back to the login page) is gone by then.
    page = _next_report(paints)["id"]
    begun, cpu_before = time.monotonic(), program.cpu_seconds()
    time.sleep(seconds)
    ended, cpu_after = time.monotonic(), program.cpu_seconds()
    frames_before, drawn_before, _ = _counted_at(paints, page, begun)
    frames_after, drawn_after, size = _counted_at(paints, page, ended)
    frames = frames_after - frames_before
    _animating(frames, drawn_after - drawn_before, ended - begun)
    pss_kib, uss_kib = program.memory_kib()
    return (frames / (ended - begun), (cpu_after - cpu_before) / frames, size, pss_kib / 1024, uss_kib / 1024,
            _renderer(paints, page))


# The colour of a real game's band at the left of its canvas before any input (tests/pages), and
# the titles of its pages, by which chromium --app's window is found.
REAL_GAME_BAND = (30, 90, 60)
REAL_GAME_TITLES = {"phaser": "^Phaser game$", "pixi": "^PixiJS game$", "three": "^three.js game$"}


def real_game_on_screen(kind, game):
    """Whether the real game's band shows on the screen where its page is: a game page that counts
    its frames but does not reach the screen gives no figure."""
    if kind == "tessvane":
        x, y, width, height = _one_window("^Varnholt$", owned=True)
        x, y, width, height = x + 2, y + 32, width - 3, height - 34
    else:
        x, y, width, height = _one_window(REAL_GAME_TITLES[game])
    seen = xsession.colour_at(x + width // 10, y + height // 2)
    return seen is not None and all(abs(a - b) <= 4 for a, b in zip(seen, REAL_GAME_BAND))


def _renderer(paints, page):
    """What a real game page said it draws with (webgl, canvas, none); "" for the demo game."""
    said = [s for s in paints.all_said("frames") if s.get("id") == page]
    return said[-1].get("renderer", "") if said else ""


def long_run(program, paints, log, duration_s, sample_s, checkpoints_s, into):
    """tessvane entered into the demo game (the server's frame counter on) and left animating for
    `duration_s` from the game page's paint. Fills `into` as it goes, so a run that stops part-way
    keeps what it measured: "samples", (seconds, PSS KiB, USS KiB) of the tree every `sample_s` and at
    each of `checkpoints_s`; "by_type", {checkpoint: memory_by_type()}; "fps", the game page's frame
    rate by its own clock from its start to the end of the run."""
    shown = _to_the_game(program, paints, log)
    into.update(samples=[], by_type={})
    whole = [sample_s * k for k in range(1, int(duration_s / sample_s + 1e-9) + 1)]
    checkpoints_s = set(round(t, 6) for t in checkpoints_s)
    for at in sorted(set(round(t, 6) for t in whole) | checkpoints_s):
        time.sleep(max(0.0, shown + at - time.monotonic()))
        if not program.running():
            raise Failed("tessvane ended %.0f s into the game" % (time.monotonic() - shown))
        pss, uss = program.memory_kib()
        into["samples"].append((at, pss, uss))
        if at in checkpoints_s:
            into["by_type"][at] = program.memory_by_type()
    # The counts start with the page, as does its clock: the rate over the run is the last report's.
    last = _next_report(paints)
    try:
        frames, drawn, seconds = int(last["frames"]), int(last["drawn"]), float(last["clock"]) / 1000
    except (KeyError, ValueError):
        raise Failed("a frame report said %s" % last)
    _animating(frames, drawn, seconds)
    into["fps"] = frames / seconds
    return into


def timeline_launch(program, paints, log, settle_s):
    """One launch for the timelines, start-up and then game entry, `settle_s` apart: the driver's
    times of the launch, the login page's paint, the click and the game page's paint."""
    program.start(log)
    login = _paint(paints, "login", program.launched)
    time.sleep(settle_s)
    clicked = click_enter(program.kind, paints)
    return {"launched": program.launched, "login": login, "clicked": clicked, "game": _paint(paints, "game", clicked)}
