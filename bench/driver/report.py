"""Turns the samples of a run into the results table (Markdown) and the chart (PNG, gnuplot)."""

import os
import platform
import statistics
import subprocess

import programs
import timeline

KINDS = ("tessvane", "bare", "chromium")
HEADINGS = {"tessvane": "tessvane", "bare": "bare Qt WebEngine", "chromium": "chromium --app"}
# The names the ratio rows give each program.
SHORT = dict(HEADINGS, **{"bare-software": "bare drawing in software", "quick-software": "bare Qt Quick window"})

# key, label, unit, (bound on tessvane/bare or None, True when tessvane must also beat chromium)
FIGURES = [
    ("startup_ms", "start-up: launch to the login page's first paint", "ms", (1.10, True)),
    ("pss_mib", "memory: PSS of the process tree 5 s after that paint", "MiB", (1.10, True)),
    ("uss_mib", "memory: private (USS) of the process tree at the same moment", "MiB", (None, False)),
    ("idle_cpu_ms", "idle: CPU time of the tree over the idle period", "ms", (1.10, False)),
    ("idle_switches", "idle: context switches of the tree over the idle period", "", (None, False)),
    ("main_wakeups", "idle: context switches of the main thread over the idle period", "", (None, False)),
    ("entry_ms", "game entry: Enter click to the game page's first paint", "ms", (None, False)),
]


def spread(values):
    """(median, min, max) of the numbers present, or None when there are none."""
    present = [v for v in values if v is not None]
    return (statistics.median(present), min(present), max(present)) if present else None


def _cell(s, unit):
    if s is None:
        return "-"
    digits = 1 if unit == "MiB" or s[0] < 100 else 0
    return "%.*f (%.*f-%.*f)" % (digits, s[0], digits, s[1], digits, s[2])


def _ratio(a, b):
    return "%.2f" % (a[0] / b[0]) if a and b and b[0] else "-"


# Game entry: at most this many times the browser tab's in-place entry, and never slower than a bare
# new window.
ENTRY_TAB_FACTOR = 3


def _verdict(key, bound, stats, bare_new):
    mine, bare, chromium = (stats[k] for k in KINDS)
    if mine is None:
        return "no figure"
    if key == "entry_ms":
        met = chromium and bare_new and mine[0] <= ENTRY_TAB_FACTOR * chromium[0] and mine[0] <= bare_new[0]
        return "met" if met else "not met"
    factor, beat = bound
    if factor is None:
        return ""
    met = bare is not None and mine[0] <= factor * bare[0]
    if beat:
        met = met and chromium is not None and mine[0] < chromium[0]
    return "met" if met else "not met"


def table(results):
    samples = results["samples"]
    lines = ["| figure | %s | tessvane / bare | tessvane / chromium | target |" % " | ".join(HEADINGS[k] for k in KINDS),
             "|---|---|---|---|---|---|---|"]
    for key, label, unit, bound in FIGURES:
        stats = {k: spread(samples[k].get(key, [])) for k in KINDS}
        label = "%s (%s)" % (label, unit) if unit else label
        cells = [_cell(stats[k], unit) for k in KINDS]
        lines.append("| %s | %s | %s | %s | %s |" % (label, " | ".join(cells), _ratio(stats["tessvane"], stats["bare"]),
                                                     _ratio(stats["tessvane"], stats["chromium"]),
                                                     _verdict(key, bound, stats,
                                                              spread(samples.get("bare-new", {}).get(key, [])))))
    return "\n".join(lines)


# What a bare window that keeps its page's data on disk gives: every figure of the table but the entry.
DISK_KEYS = [key for key, *_ in FIGURES if key != "entry_ms"]
DISK_COLUMNS = [("tessvane", "tessvane"), ("bare", "bare"), ("bare-disk", "bare, data on disk")]


def disk_table(results):
    """tessvane against the bare window with and without a disk-backed profile: what keeping the
    player's data costs the engine by itself, and what is left for tessvane's own steps."""
    samples = results["samples"]
    lines = ["| figure | %s | tessvane / bare, data on disk |" % " | ".join(label for _, label in DISK_COLUMNS),
             "|---" * (len(DISK_COLUMNS) + 2) + "|"]
    for key, label, unit, _ in FIGURES:
        if key not in DISK_KEYS:
            continue
        stats = {kind: spread(samples.get(kind, {}).get(key, [])) for kind, _ in DISK_COLUMNS}
        lines.append("| %s | %s | %s |" % ("%s (%s)" % (label, unit) if unit else label,
                                           " | ".join(_cell(stats[kind], unit) for kind, _ in DISK_COLUMNS),
                                           _ratio(stats["tessvane"], stats["bare-disk"])))
    return "\n".join(lines)


ENTRY_ROWS = [("tessvane", "tessvane: game window of 1440 x 900, new browser"),
              ("bare-new", "bare: new window, new browser of 1437 x 866"),
              ("bare", "bare: in place, 610 x 390"),
              ("bare-game", "bare: in place, at the game browser's 1437 x 866"),
              ("chromium", "chromium --app: in place, the browser tab")]
ENTRY_KEYS = ("entry_ms", "entry_request_ms", "entry_cpu_ms")
# What tessvane's entry is held against, beyond the rows: the tab a player could use instead, and the
# least a client that opens the game in a new window of its own has to do.
ENTRY_RATIOS = [("chromium", "tessvane / chromium --app in place (the tab)"),
                ("bare-new", "tessvane / bare new window")]


def entry_table(results):
    samples = results["samples"]
    stats = {kind: [spread(samples.get(kind, {}).get(key, [])) for key in ENTRY_KEYS] for kind, _ in ENTRY_ROWS}
    lines = ["| game entry | click to the game page's paint (ms) | click to the request of the game page that "
             "painted (ms) | CPU time of the tree from click to paint (ms) |", "|---|---|---|---|"]
    for kind, label in ENTRY_ROWS:
        lines.append("| %s | %s |" % (label, " | ".join(_cell(s, "ms") for s in stats[kind])))
    for kind, label in ENTRY_RATIOS:
        lines.append("| %s | %s |" % (label, " | ".join(_ratio(a, b) for a, b in zip(stats["tessvane"], stats[kind]))))
    return "\n".join(lines)


PLAY_ROWS = [("tessvane", "tessvane: its game window, entered through its login page"),
             ("bare", "bare: bench_bare GAMEADDRESS 1437x866"),
             ("chromium", "chromium --app=GAMEADDRESS, window sized for that page")]
PLAY_KEYS = (("fps", "frames per second, counted by the page", "fps"),
             ("cpu_ms_per_frame", "CPU time of the tree per frame (ms)", "ms"),
             ("pss_mib", "PSS of the tree at the end (MiB)", "MiB"),
             ("uss_mib", "private memory (USS) of the tree at the end (MiB)", "MiB"))


def _viewports(sizes):
    """The page sizes the launches reported, each with how many reported it when they differ."""
    counts = {}
    for size in sizes:
        counts[size] = counts.get(size, 0) + 1
    if len(counts) == 1:
        return next(iter(counts))
    return ", ".join("%s (%d)" % item for item in sorted(counts.items())) or "-"


def _playing_table(playing, address, rows, ratios):
    """The playing figures of `rows` (kind, label), then a row per (kind, against) pair of their ratios."""
    stats = {kind: {key: spread(playing.get(kind, {}).get(key, [])) for key, _, _ in PLAY_KEYS} for kind, _ in rows}
    lines = ["| the demo game playing, GAMEADDRESS = %s | %s | page size (innerWidth x innerHeight) |" % (
        address, " | ".join(label for _, label, _ in PLAY_KEYS)), "|---" * (len(PLAY_KEYS) + 2) + "|"]
    for kind, label in rows:
        lines.append("| %s | %s | %s |" % (label, " | ".join(_cell(stats[kind][key], unit) for key, _, unit in PLAY_KEYS),
                                           _viewports(playing.get(kind, {}).get("viewport", []))))
    for kind, against in ratios:
        lines.append("| %s / %s | %s | |" % (SHORT[kind], SHORT[against], " | ".join(
            _ratio(stats[kind][key], stats[against][key]) for key, _, _ in PLAY_KEYS)))
    return "\n".join(lines)


def play_table(results):
    return _playing_table(results.get("playing", {}), results.get("game_address", "?"), PLAY_ROWS,
                          [("tessvane", "bare"), ("tessvane", "chromium")])


# The floor: the engine's own cost per frame, in the cheapest views Qt WebEngine offers, beside tessvane
# and chromium.
FLOOR_KINDS = ("tessvane", "bare-software", "quick-software", "chromium")
FLOOR_ROWS = [PLAY_ROWS[0],
              ("bare-software", "bare, drawing in software: bench_bare GAMEADDRESS 1437x866"),
              ("quick-software", "bare Qt Quick window, drawing in software: bench_quick GAMEADDRESS 1437x866"),
              PLAY_ROWS[2]]


def floor_markdown(results):
    """The floor's table with the run's date, machine, load and launch count, on its own."""
    floor = results["floor"]
    return "\n".join([
        "Run of %s UTC, %d launch(es) per program, interleaved, each over %g s from %g s after the game page's "
        "paint; load average before %s and after %s; median (min-max). Drawing in software: %s." % (
            results["date"], floor["runs"], results["play_s"], results["play_settle_s"], results["load"]["before"],
            results["load"]["after"], ", ".join("%s=%s" % item for item in sorted(programs.SOFTWARE_DRAWING.items()))),
        "",
        machine_line(results),
        "",
        _playing_table(floor["playing"], results.get("game_address", "?"), FLOOR_ROWS,
                       [("tessvane", "bare-software"), ("tessvane", "chromium"), ("bare-software", "chromium"),
                        ("quick-software", "chromium")]),
        "",
    ] + ["Note: " + n for n in results["notes"] if "playing" in n])


TIMELINES = [("startup", "Start-up, from the launch to the login page's paint", "launch"),
             ("entry", "Game entry, from the click on Enter to the game page's paint", "click")]


def timeline_tables(results):
    """One table per timeline: each event's offset from the timeline's reference over the launches."""
    timelines = results.get("timelines")
    if not timelines or not timelines["launches"]:
        return "No timeline was taken."
    parts = []
    for key, title, reference in TIMELINES:
        parts += ["%s (tessvane, TESSVANE_TIMELINE=1, %d launch(es), marks of its own per launch: %s):" % (
            title, timelines["launches"], ", ".join(map(str, timelines["marks"]))), "",
                  "| event | from the %s, median (min-max) (ms) | launches with it |" % reference, "|---|---|---|"]
        parts += ["| %s | %s | %d |" % (name, _cell(offsets, "ms"), count)
                  for name, offsets, count in timeline.summary(timelines[key])]
        parts.append("")
    return "\n".join(parts[:-1])


def round_trip_table(results):
    trips = results["round_trips"]
    times = trips["times_ms"]
    if not times:
        return "No round trips were measured."
    first, last = spread(times[:10]), spread(times[-10:])
    cycles = sorted(int(c) for c in trips["pss_mib"])
    lines = ["| cycles | cycle time, first 10 (ms) | cycle time, last 10 (ms) | %s |" %
             " | ".join("PSS / USS after cycle %d (MiB)" % c for c in cycles),
             "|---|---|---|%s" % ("---|" * len(cycles)),
             "| %d | %s | %s | %s |" % (len(times), _cell(first, "ms"), _cell(last, "ms"), " | ".join(
                 "%.1f / %.1f" % (_at(trips["pss_mib"], c), _at(trips["uss_mib"], c)) for c in cycles))]
    end = len(times)
    if 10 in cycles and end in cycles and end > 10:
        lines.append("")
        for name, key in (("PSS", "pss_mib"), ("USS", "uss_mib")):
            growth = (_at(trips[key], end) / _at(trips[key], 10) - 1) * 100
            lines.append("- %s after cycle %d against cycle 10, one settled reading each: %+.1f %%." % (name, end, growth))
    if end >= 20:
        # A single reading catches the engine's heap mid-swing, by about 2 % from run to run of the same
        # program; ten cycles' median does not, so the target is judged on it.
        for name, key in (("PSS", "every_pss_mib"), ("USS", "every_uss_mib")):
            around, last = spread(trips[key][5:15]), spread(trips[key][-10:])
            growth = (last[0] / around[0] - 1) * 100
            lines.append("- %s at the end of each cycle, median of the last 10 cycles against cycles 6-15: %.1f "
                         "(%.1f-%.1f) against %.1f (%.1f-%.1f) MiB, %+.1f %% (target within 2 %%: %s)." %
                         ((name,) + last + around + (growth, "met" if abs(growth) <= 2 else "not met")))
    return "\n".join(lines)


GAME_CPU_ROWS = [("shown", "shown"), ("hidden", "hidden by the boss key"), ("minimised", "minimised")]


def game_cpu_table(results):
    figures = results["game_cpu"]
    shown = spread(figures.get("shown", []))
    lines = ["| the demo game animating (tessvane) | CPU time of the tree over %d s (ms) | against shown |" %
             results["idle_s"], "|---|---|---|"]
    for state, label in GAME_CPU_ROWS:
        stats = spread(figures.get(state, []))
        lines.append("| %s | %s | %s |" % (label, _cell(stats, "ms"), _ratio(stats, shown)))
    return "\n".join(lines)


def machine_line(results):
    m = results["machine"]
    return "Machine: %s; %s; %s; Qt WebEngine %s; %s." % (m["cpu"], m["memory"], m["system"], m["qt webengine"],
                                                         m["chromium"])


def game_cpu_markdown(results):
    """The animating game's CPU table with the run's date, machine, load and launch count, on its own."""
    runs = len(results["game_cpu"].get("shown", []))
    return "\n".join([
        "Run of %s UTC, %d launch(es), load average before %s and after %s; median (min-max):" % (
            results["date"], runs, results["load"]["before"], results["load"]["after"]),
        "",
        machine_line(results),
        "",
        game_cpu_table(results),
        "",
    ] + ["Note: " + n for n in results["notes"] if n.startswith("game CPU")])


def _at(values, cycle):
    """A checkpoint's value; JSON turns the cycle numbers into strings."""
    return values.get(cycle, values.get(str(cycle)))


def machine():
    def first(path, prefix, separator=":"):
        try:
            with open(path) as f:
                return next((l.split(separator, 1)[1].strip().strip('"') for l in f if l.startswith(prefix)), "?")
        except OSError:
            return "?"

    def version(args):
        result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        return result.stdout.strip() or "?"

    return {
        "cpu": "%s, %d cores" % (first("/proc/cpuinfo", "model name"), len(os.sched_getaffinity(0))),
        "memory": first("/proc/meminfo", "MemTotal"),
        "system": "%s, Linux %s" % (first("/etc/os-release", "PRETTY_NAME=", "="), platform.release()),
        "qt webengine": version(["dpkg-query", "-W", "-f", "${Version}", "libqt6webenginecore6"]),
        "chromium": version(["chromium", "--version"]),
    }


LONG_TARGET_PCT = 5


def long_at(long, minute):
    """(minute, PSS MiB, USS MiB) at `minute`: the medians of the samples taken within a minute of it,
    since the engine's memory breathes by tens of MiB from one sample to the next; None without one."""
    near = [s for s in long["samples"] if abs(s[0] - minute) <= 1 + 1e-6]
    if not near:
        return None
    return (minute, statistics.median(s[1] for s in near), statistics.median(s[2] for s in near))


def long_table(results):
    """The long run's memory at its two checkpoints, and per process type."""
    long = results["long"]
    early, late = long["checkpoints"]
    at = [long_at(long, early), long_at(long, late)]
    lines = ["| tessvane's tree, game animating (median of the samples within a minute) | at %g min (MiB) | "
             "at %g min (MiB) | change | target: within %d %% |" % (early, late, LONG_TARGET_PCT), "|---|---|---|---|---|"]
    for column, name in ((1, "PSS"), (2, "USS")):
        if not all(at):
            lines.append("| %s | %s | %s | - | no figure |" % (name, *("%.1f" % a[column] if a else "-" for a in at)))
            continue
        change = (at[1][column] / at[0][column] - 1) * 100
        lines.append("| %s | %.1f | %.1f | %+.1f %% | %s |" % (name, at[0][column], at[1][column], change,
                                                               "met" if abs(change) <= LONG_TARGET_PCT else "not met"))
    by_type = [long["by_type"].get(checkpoint_key(long["by_type"], m), {}) for m in (early, late)]
    lines += ["", "| process (its --type=, or its zygote's) | processes at %g / %g min | PSS at %g -> %g min (MiB) | "
              "USS at %g -> %g min (MiB) |" % ((early, late) * 3), "|---|---|---|---|"]
    for kind in sorted(set(by_type[0]) | set(by_type[1]), key=lambda k: (k != "browser", k)):
        one = [b.get(kind) for b in by_type]
        lines.append("| %s | %s | %s | %s |" % (kind, " / ".join(str(o[0]) if o else "-" for o in one),
                                                *(" -> ".join("%.1f" % o[i] if o else "-" for o in one) for i in (1, 2))))
    if long.get("fps") is not None:
        lines += ["", "The game page drew %.1f frames per second over the run (its own count and clock)." % long["fps"]]
    return "\n".join(lines)


def checkpoint_key(values, minute):
    """The key of a checkpoint in a dict that went through JSON (minutes as text)."""
    return next((k for k in values if abs(float(k) - minute) < 1e-6), minute)


def _scaled(long):
    return "" if long["minute_s"] == 60 else "; smoke: a minute lasted %g s" % long["minute_s"]


def long_markdown(results, chart=None):
    """The long run on its own: run, machine, load, the memory tables, notes and the chart's link."""
    long = results["long"]
    return "\n".join([
        "Long run of %s UTC: tessvane, one launch entered into the demo game and left animating for %g min%s; "
        "PSS and USS of its tree every %g s (%d sample(s))." % (results["date"], long["minutes"], _scaled(long),
                                                               long["sample_s"], len(long["samples"])),
        "",
        machine_line(results),
        "Load average (1, 5, 15 min) before the run: %s; after: %s." % (results["load"]["before"],
                                                                      results["load"]["after"]),
        "",
        long_table(results),
    ] + [line for n in results["notes"] if n.startswith("long run") for line in ("", "Note: " + n)]
      + (["", "![Long run chart](%s)" % chart] if chart else []))


def markdown(results):
    timelines = results.get("timelines", {}).get("launches", 0)
    return "\n".join([
        "Run of %s UTC: %d run(s) per program, interleaved; %d launch(es) per program playing the game; "
        "%d launch(es) for the timelines; idle period %d s; sandbox %s." % (
            results["date"], results["runs"], results.get("play_runs", 0), timelines, results["idle_s"],
            results["sandbox"]),
        "",
        machine_line(results),
        "Load average (1, 5, 15 min) before the run: %s; after: %s." % (results["load"]["before"], results["load"]["after"]),
        "",
        "Median (min-max) of the runs:",
        "",
        table(results),
        "",
        "The same figures beside a bare window whose page keeps its data on disk (bench_bare --profile), "
        "as tessvane keeps the player's login in its data folder:",
        "",
        disk_table(results),
        "",
        "Game entry in detail:",
        "",
        entry_table(results),
        "",
        "What playing costs: the demo game animating at the game browser's page size, medians (min-max) of "
        "interleaved launches, each over %g s from %g s after the game "
        "page's paint:" % (
            results.get("play_s", 0), results.get("play_settle_s", 0)),
        "",
        play_table(results),
        "",
        "Round trips (tessvane, one launch):",
        "",
        round_trip_table(results),
        "",
        "Timelines:",
        "",
        timeline_tables(results),
        "",
    ] + (["Long run (tessvane, one launch%s):" % _scaled(results["long"]), "", long_table(results), ""]
         if "long" in results else [])
      + ["Note: " + n for n in results["notes"]])


def _bars(path, rows):
    """Writes the bars' data: (label, samples) each, a bar for those with any."""
    with open(path, "w") as f:
        for label, values in rows:
            s = spread(values)
            if s:
                f.write('"%s" %f %f %f\n' % (label, s[0], s[1], s[2]))


# Short names for the bars of the game entry panel.
ENTRY_BARS = {"tessvane": "tessvane", "bare-new": "bare new win", "bare": "bare 610",
              "bare-game": "bare 1437", "chromium": "chromium tab"}


def chart(results, folder, png):
    """Writes the chart's data and gnuplot script into `folder` and renders `png`."""
    samples, playing = results["samples"], results.get("playing", {})
    panels = [(key, title, [(HEADINGS[k], samples[k].get(key, [])) for k in KINDS]) for key, title in
              (("startup_ms", "start-up (ms)"), ("pss_mib", "PSS 5 s after paint (MiB)"), ("idle_cpu_ms", "idle CPU (ms)"))]
    panels.append(("entry_ms", "game entry: click to the game page paint (ms)",
                   [(ENTRY_BARS[k], samples.get(k, {}).get("entry_ms", [])) for k, _ in ENTRY_ROWS]))
    panels += [("play_" + key, "playing the game: " + title, [(HEADINGS[k], playing.get(k, {}).get(key, [])) for k in KINDS])
               for key, title in (("fps", "frames per second"), ("cpu_ms_per_frame", "CPU per frame (ms)"),
                                  ("pss_mib", "PSS (MiB)"))]
    script = ["set terminal pngcairo size 1500,1300 font 'DejaVu Sans,10'", "set output '%s'" % png,
              "set multiplot layout 3,3 title 'tessvane benchmark: median, whiskers min-max'",
              "set style fill solid 0.6 border -1", "set boxwidth 0.6", "set yrange [0:*]", "unset key"]
    for key, title, rows in panels:
        data = os.path.join(folder, key + ".dat")
        _bars(data, rows)
        script += ["set title '%s'" % title,
                   "plot '%s' using 0:2:xtic(1) with boxes lc rgb '#4a7ab0', '' using 0:2:3:4 with yerrorbars lc rgb 'black' pt 0" % data]
    trips = results["round_trips"]
    pss = os.path.join(folder, "round_trip_pss.dat")
    with open(pss, "w") as f:
        for cycle, value in sorted((int(k), v) for k, v in trips["pss_mib"].items()):
            f.write("%d %f %f\n" % (cycle, value, _at(trips["uss_mib"], cycle)))
    every = os.path.join(folder, "round_trip_every.dat")
    with open(every, "w") as f:
        for cycle, values in enumerate(zip(trips.get("every_pss_mib", []), trips.get("every_uss_mib", [])), 1):
            f.write("%d %f %f\n" % ((cycle,) + values))
    times = os.path.join(folder, "round_trip_times.dat")
    with open(times, "w") as f:
        for cycle, value in enumerate(trips["times_ms"], 1):
            f.write("%d %f\n" % (cycle, value))
    script += ["set title 'tessvane round trips: PSS and USS after cycle (MiB)'", "set xlabel 'cycle'", "set key bottom right",
               "plot '%s' using 1:2 with lines lc 1 title 'PSS, end of cycle', '' using 1:3 with lines lc 2 title 'USS, end of cycle', "
               "'%s' using 1:2 with points pt 7 lc 1 title 'PSS, settled', '' using 1:3 with points pt 5 lc 2 title 'USS, settled'"
               % (every, pss),
               "unset key",
               "set title 'tessvane round trips: cycle time (ms)'",
               "plot '%s' using 1:2 with lines lw 1" % times, "unset multiplot"]
    path = os.path.join(folder, "chart.gp")
    with open(path, "w") as f:
        f.write("\n".join(script) + "\n")
    subprocess.run(["gnuplot", path], check=True)


def long_chart(results, folder, png):
    """The long run's PSS and USS over time: data and gnuplot script into `folder`, the picture `png`."""
    data = os.path.join(folder, "long.dat")
    with open(data, "w") as f:
        for minute, pss, uss in results["long"]["samples"]:
            f.write("%f %f %f\n" % (minute, pss, uss))
    script = ["set terminal pngcairo size 1000,500 font 'DejaVu Sans,10'", "set output '%s'" % png,
              "set title 'tessvane in the animating demo game: memory of the tree (MiB)'",
              "set xlabel 'minutes in the game'", "set key bottom right", "set yrange [0:*]",
              "plot '%s' using 1:2 with linespoints pt 7 ps 0.5 title 'PSS', '' using 1:3 with linespoints pt 5 "
              "ps 0.5 title 'USS'" % data]
    path = os.path.join(folder, "long.gp")
    with open(path, "w") as f:
        f.write("\n".join(script) + "\n")
    subprocess.run(["gnuplot", path], check=True)


# The real games: what each is, in the table's words.
REAL_GAME_NAMES = {"demo": "demo game (light, 2D canvas)", "phaser": "Phaser 3 (arcade physics, 300 sprites)",
                   "pixi": "PixiJS 8 (1,500 sprites)", "three": "three.js (400 lit cubes, WebGL only)"}
GRAPHICS_NAMES = {"software": "software", "opengl": "OpenGL (llvmpipe where there is no GPU)"}
# tessvane against chromium --app on the same page and path: frames at least this share of chromium's,
# CPU per frame at most this many times chromium's.
REAL_GAME_FPS_SHARE = 0.9
REAL_GAME_CPU_FACTOR = 1.2


def _renderers(figures):
    """What the page drew with, over the launches that gave figures ("webgl", "canvas"; "-" for none)."""
    names = sorted(set(r for r in figures.get("renderer", []) if r))
    return "/".join(names) or "-"


def _real_game_verdict(mine, theirs):
    fps, cpu = mine
    their_fps, their_cpu = theirs
    if not (their_fps and their_cpu):
        return "chromium drew nothing" if fps else "-"
    if not (fps and cpu):
        return "not met: tessvane drew nothing"
    misses = []
    if fps[0] < REAL_GAME_FPS_SHARE * their_fps[0]:
        misses.append("fps")
    if cpu[0] > REAL_GAME_CPU_FACTOR * their_cpu[0]:
        misses.append("CPU per frame")
    return "met" if not misses else "not met (%s)" % ", ".join(misses)


def _drew_nothing(results, game, graphics, kind):
    """Whether every launch of `kind` found `game` drawing nothing on `graphics` (a WebGL-only game
    where the page has no WebGL)."""
    prefix = "%s, %s, %s, run " % (game, graphics, kind)
    return any(n.startswith(prefix) for n in results["notes"]) and all(
        "drew in 0 " in n for n in results["notes"] if n.startswith(prefix))


def real_games_table(results):
    lines = ["| game | graphics path | tessvane: frames per second | tessvane: CPU per frame (ms) | chromium --app: frames "
             "per second | chromium --app: CPU per frame (ms) | fps, tessvane / chromium | CPU per frame, tessvane / "
             "chromium | drawn with (tessvane; chromium) | target |", "|---" * 10 + "|"]
    playing = results["real_games"]
    for game in results["games"]:
        for graphics in results["paths"]:
            by_kind = playing.get(graphics, {}).get(game, {})
            stats = {kind: (spread(by_kind.get(kind, {}).get("fps", [])),
                            spread(by_kind.get(kind, {}).get("cpu_ms_per_frame", []))) for kind in ("tessvane", "chromium")}
            mine, theirs = stats["tessvane"], stats["chromium"]
            if not any(mine + theirs) and all(_drew_nothing(results, game, graphics, k) for k in stats):
                lines.append("| %s | %s | nothing drawn | | nothing drawn | | | | no WebGL on this path | "
                             "as in the tab |" % (REAL_GAME_NAMES[game], GRAPHICS_NAMES[graphics]))
                continue
            lines.append("| %s | %s | %s | %s | %s | %s | %s | %s | %s; %s | %s |" % (
                REAL_GAME_NAMES[game], GRAPHICS_NAMES[graphics], _cell(mine[0], "fps"), _cell(mine[1], "ms"),
                _cell(theirs[0], "fps"), _cell(theirs[1], "ms"), _ratio(mine[0], theirs[0]), _ratio(mine[1], theirs[1]),
                _renderers(by_kind.get("tessvane", {})), _renderers(by_kind.get("chromium", {})),
                _real_game_verdict(mine, theirs)))
    return "\n".join(lines)


def real_games_markdown(results):
    """The real games' table with the run's date, machine, load and launch count, on its own."""
    return "\n".join([
        "Run of %s UTC, %d launch(es) per program, game and path, interleaved, each over %g s from %g s after the "
        "game page's paint, at the game browser's page size of %s; load average before %s and after %s; median "
        "(min-max). Target: frames per second at least %.1f x chromium's, CPU per frame at most %.1f x." % (
            results["date"], results["runs"], results["play_s"], results["play_settle_s"], programs.GAME_VIEW,
            results["load"]["before"], results["load"]["after"], REAL_GAME_FPS_SHARE, REAL_GAME_CPU_FACTOR),
        "",
        machine_line(results),
        "",
        real_games_table(results),
        "",
    ] + ["Note: " + n for n in results["notes"] if " drew in 0 " not in n])
