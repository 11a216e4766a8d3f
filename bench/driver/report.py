"""Turns the samples of a run into the results table (Markdown) and the chart (PNG, gnuplot)."""

import os
import platform
import statistics
import subprocess

KINDS = ("tessvane", "bare", "chromium")
HEADINGS = {"tessvane": "tessvane", "bare": "bare Qt WebEngine", "chromium": "chromium --app"}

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


def _verdict(key, bound, stats, entry_margin_ms):
    mine, bare, chromium = (stats[k] for k in KINDS)
    if mine is None:
        return "no figure"
    if key == "entry_ms":
        return "met" if bare and mine[0] - bare[0] <= entry_margin_ms else "not met"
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
                                                     _verdict(key, bound, stats, 50)))
    return "\n".join(lines)


ENTRY_ROWS = [("tessvane", "tessvane: game window of 1440 x 900, new browser"),
              ("bare", "bare: in place, 610 x 390"),
              ("bare-game", "bare: in place, at the game browser's 1437 x 866")]


def entry_table(results):
    samples = results["samples"]
    lines = ["| game entry | click to the game page's paint (ms) | click to the request of the game page that "
             "painted (ms) | CPU time of the tree from click to paint (ms) |", "|---|---|---|---|"]
    for kind, label in ENTRY_ROWS:
        cells = [_cell(spread(samples[kind].get(key, [])), "ms") for key in ("entry_ms", "entry_request_ms", "entry_cpu_ms")]
        lines.append("| %s | %s |" % (label, " | ".join(cells)))
    return "\n".join(lines)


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
            lines.append("- %s after cycle %d against cycle 10, one settled reading each: %+.1f %% (target within "
                         "2 %%: %s)." % (name, end, growth, "met" if abs(growth) <= 2 else "not met"))
    if end >= 20:
        # A single reading catches the engine's heap mid-swing; ten cycles' median does not.
        for name, key in (("PSS", "every_pss_mib"), ("USS", "every_uss_mib")):
            around, last = spread(trips[key][5:15]), spread(trips[key][-10:])
            growth = (last[0] / around[0] - 1) * 100
            lines.append("- %s at the end of each cycle, median of the last 10 cycles against cycles 6-15: %.1f "
                         "(%.1f-%.1f) against %.1f (%.1f-%.1f) MiB, %+.1f %%." % ((name,) + last + around + (growth,)))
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


def game_cpu_markdown(results):
    """The animating game's CPU table with the run's date, load and launch count, on its own."""
    runs = len(results["game_cpu"].get("shown", []))
    return "\n".join([
        "Run of %s UTC, %d launch(es), load average before %s and after %s; median (min-max):" % (
            results["date"], runs, results["load"]["before"], results["load"]["after"]),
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
        "cpu": "%s, %d cores" % (first("/proc/cpuinfo", "model name"), os.cpu_count()),
        "memory": first("/proc/meminfo", "MemTotal"),
        "system": "%s, Linux %s" % (first("/etc/os-release", "PRETTY_NAME=", "="), platform.release()),
        "qt webengine": version(["dpkg-query", "-W", "-f", "${Version}", "libqt6webenginecore6"]),
        "chromium": version(["chromium", "--version"]),
    }


def markdown(results):
    m = results["machine"]
    return "\n".join([
        "Run of %s UTC: %d run(s) per program, interleaved; idle period %d s; sandbox %s." % (
            results["date"], results["runs"], results["idle_s"], results["sandbox"]),
        "",
        "Machine: %s; %s; %s; Qt WebEngine %s; %s." % (m["cpu"], m["memory"], m["system"], m["qt webengine"], m["chromium"]),
        "Load average (1, 5, 15 min) before the run: %s; after: %s." % (results["load"]["before"], results["load"]["after"]),
        "",
        "Median (min-max) of the runs:",
        "",
        table(results),
        "",
        "Game entry in detail:",
        "",
        entry_table(results),
        "",
        "Round trips (tessvane, one launch):",
        "",
        round_trip_table(results),
        "",
    ] + ["Note: " + n for n in results["notes"]])


def _bars(path, results, key):
    with open(path, "w") as f:
        for kind in KINDS:
            s = spread(results["samples"][kind].get(key, []))
            if s:
                f.write('"%s" %f %f %f\n' % (HEADINGS[kind], s[0], s[1], s[2]))


def chart(results, folder, png):
    """Writes the chart's data and gnuplot script into `folder` and renders `png`."""
    panels = [("startup_ms", "start-up (ms)"), ("pss_mib", "PSS 5 s after paint (MiB)"),
              ("idle_cpu_ms", "idle CPU (ms)"), ("entry_ms", "game entry (ms)")]
    script = ["set terminal pngcairo size 1500,900 font 'DejaVu Sans,10'", "set output '%s'" % png,
              "set multiplot layout 2,3 title 'tessvane benchmark: median, whiskers min-max'",
              "set style fill solid 0.6 border -1", "set boxwidth 0.6", "set yrange [0:*]", "unset key"]
    for key, title in panels:
        data = os.path.join(folder, key + ".dat")
        _bars(data, results, key)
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
