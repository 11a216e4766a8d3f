"""What one launch of a program costs, measured as a player meets it; driver thread only.

Every wait has a deadline; a figure that could not be taken is None and the reason is in the
run's notes, so a broken program shows as a hole in the table, never as a fast one.
"""

import time

import xsession
from programs import idle_delta

ENTER = (455, 300)  # the demo login page's Enter button, in page coordinates
GAME_CLOSE_FROM_RIGHT = (20, 16)  # the game window's close button, from its top-right corner
GAME_BOSS_KEY_FROM_RIGHT = (164, 16)  # its boss key button
GAME_MINIMISE_FROM_RIGHT = (92, 16)  # its minimise button
LOGIN_WINDOW = {"tessvane": "^LoginBrowser$", "bare": "^bench-bare$", "bare-game": "^bench-bare$"}
DEADLINE_S = 30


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


def click_enter(kind, paints):
    x, y, _, _ = _one_window(LOGIN_WINDOW[kind])
    return xsession.click(x + ENTER[0], y + ENTER[1])


def game_entry(program, paints):
    """From the Enter click to the game page's first paint (in place, for the bare window), in seconds:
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
