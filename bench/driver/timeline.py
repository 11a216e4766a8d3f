"""tessvane's timeline marks (TESSVANE_TIMELINE=1) beside the driver's and the server's, as offsets
from a reference point: the launch for start-up, the click for game entry. Plain functions of
their arguments.

tessvane writes "timeline: <CLOCK_MONOTONIC seconds> <event>" into its log, maybe behind the
diagnostics sink's layer; the seconds are on the clock of the driver's time.monotonic().
"""

import re
import statistics

MARK = re.compile(r"timeline: (\d+\.\d+) (.*)$")


def marks(text):
    """(seconds, event) of every mark in a log's text, in the log's order."""
    found = []
    for line in text.splitlines():
        match = MARK.search(line)
        if match:
            found.append((float(match.group(1)), match.group(2).strip()))
    return found


def _nth(n):
    return "" if n == 1 else " (%d%s)" % (n, {2: "nd", 3: "rd"}.get(n, "th"))


def span(reference, end, program_marks, server_reports, first_event):
    """The events from `reference` (which is `first_event`, offset 0) to `end`, each as (name, offset
    in ms) in time order. A program mark counts once, at its first occurrence at or after the
    reference; the server's reports (page, time), a page's request or paint, count each time,
    numbered from the second on ("server: request:game (2nd)"), since a page asked for twice is
    worth seeing."""
    events = [(reference, first_event)]
    seen = set()
    for at, name in program_marks:
        if reference <= at <= end and name not in seen:
            seen.add(name)
            events.append((at, name))
    counts = {}
    for page, at in server_reports:
        if reference <= at <= end and page in ("login", "game", "request:login", "request:game"):
            name = ("server: " + page) if page.startswith("request:") else "server: paint " + page
            counts[name] = counts.get(name, 0) + 1
            events.append((at, name + _nth(counts[name])))
    # Stable: marks of one instant keep the order they were written in.
    events.sort(key=lambda event: event[0])
    return [(name, (at - reference) * 1000) for at, name in events]


def order(launches):
    """Every event name of the launches (lists of (name, offset)), in the order they first appear: a
    name new in a later launch goes right after the name that came before it there."""
    names = []
    for events in launches:
        previous = None
        for name, _ in events:
            if name not in names:
                names.insert(names.index(previous) + 1 if previous is not None else 0, name)
            previous = name
    return names


def summary(launches):
    """[(name, (median, min, max) of its offsets in ms, launches that had it)] over the launches."""
    rows = []
    for name in order(launches):
        offsets = [next(ms for n, ms in events if n == name) for events in launches if any(n == name for n, _ in events)]
        rows.append((name, (statistics.median(offsets), min(offsets), max(offsets)), len(offsets)))
    return rows
