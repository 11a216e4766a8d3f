#!/usr/bin/env python3
"""The benchmark driver: tessvane, the bare engine window and chromium --app on the same local pages.

Runs the three programs one after the other, interleaved run by run, on a private X display under
icewm, each against the same HTTP server (paintserver), then writes the results table and chart.
Each run also enters the game in a bare window of the game browser's size ("bare-game"), the
control that separates the cost of the larger view from the cost of tessvane's own steps. Last,
tessvane's tree is measured while the demo game animates: shown, hidden by the boss key and
minimised (--only-game-cpu runs just that, and writes just its table).
--smoke runs each program once with short waits, so CI keeps the driver working without
measuring anything.
"""

import argparse
import datetime
import json
import os
import shutil
import signal
import sys
import tempfile
import time

import measure
import programs
import report
from paintserver import PaintServer
from xsession import XSession

RESULTS_BEGIN = "<!-- bench:results -->"
RESULTS_END = "<!-- /bench:results -->"
GAME_CPU_BEGIN = "<!-- bench:game-cpu -->"
GAME_CPU_END = "<!-- /bench:game-cpu -->"


def parse():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--tessvane", required=True, help="tessvane built with the benchmark server as its login host")
    p.add_argument("--bare", required=True, help="the bare Qt WebEngine window")
    p.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    p.add_argument("--demo", required=True, help="the demo portal folder to serve")
    p.add_argument("--port", type=int, required=True, help="the port tessvane was built for")
    p.add_argument("--out", required=True, help="folder for logs, results.json, results.md and chart.png")
    p.add_argument("--runs", type=int, default=7)
    p.add_argument("--cycles", type=int, default=100)
    p.add_argument("--game-cpu-runs", type=int, default=3, help="launches that measure the animating game's CPU")
    p.add_argument("--only-game-cpu", action="store_true", help="measure only the animating game's CPU")
    p.add_argument("--doc", help="Markdown file whose results block gets the table")
    p.add_argument("--chart", help="where to copy the chart PNG")
    p.add_argument("--smoke", action="store_true", help="each program once, short waits")
    return p.parse_args()


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


class Bench:
    def __init__(self, args):
        self.args = args
        self.settle_s = 1 if args.smoke else 5
        self.idle_s = 2 if args.smoke else 10
        self.executables = {"tessvane": args.tessvane, "bare": args.bare, "chromium": args.chromium}
        self.samples = {k: {} for k in report.KINDS + ("bare-game",)}
        self.cache = None
        self.notes = []

    def record(self, kind, key, value):
        self.samples[kind].setdefault(key, []).append(value)

    def log(self, name):
        return open(os.path.join(self.args.out, name + ".log"), "ab")

    def program(self, server, kind):
        return programs.make(kind, self.executables, server.login_url(), self.cache)

    def warm_up(self, server):
        """One unmeasured launch of each program: the machine's caches warm, as a player's are."""
        for kind in report.KINDS:
            program = self.program(server, kind)
            try:
                with self.log(kind) as log:
                    measure.start_up(program, server.paints, log)
            except measure.Failed as failure:
                self.notes.append("%s, warm-up: %s" % (kind, failure))
            finally:
                program.stop()

    def one_launch(self, server, kind, run):
        program = self.program(server, kind)
        figures = {}
        try:
            with self.log(kind) as log:
                startup = measure.start_up(program, server.paints, log)
                figures["startup_ms"] = startup * 1000
                if kind != "bare-game":
                    pss, uss = measure.settle_and_read_memory(program, program.launched + startup, self.settle_s)
                    figures.update(pss_mib=pss / 1024, uss_mib=uss / 1024)
                    cpu, figures["idle_switches"], figures["main_wakeups"] = measure.idle(program, self.idle_s)
                    figures["idle_cpu_ms"] = cpu * 1000
                else:
                    time.sleep(1)
                if kind in measure.LOGIN_WINDOW:
                    entry, request, cpu = measure.game_entry(program, server.paints)
                    figures.update(entry_ms=entry * 1000, entry_cpu_ms=cpu * 1000)
                    if request is not None:
                        figures["entry_request_ms"] = request * 1000
        except measure.Failed as failure:
            self.notes.append("%s, run %d: %s" % (kind, run, failure))
        finally:
            program.stop()
        for key, value in figures.items():
            self.record(kind, key, value)
        print("%-9s run %d: %s" % (kind, run, ", ".join("%s %.1f" % item for item in figures.items())), flush=True)

    def round_trips(self, server):
        cycles = 3 if self.args.smoke else self.args.cycles
        checkpoints = {1, cycles} | ({10, 50} & set(range(1, cycles + 1)))
        program = self.program(server, "tessvane")
        try:
            with self.log("round-trips") as log:
                times, every, memory = measure.round_trips(program, server.paints, log, cycles, checkpoints,
                                                           self.settle_s / 2)
        except measure.Failed as failure:
            self.notes.append("round trips: %s" % failure)
            return {"times_ms": [], "pss_mib": {}, "uss_mib": {}, "every_pss_mib": [], "every_uss_mib": []}
        finally:
            program.stop()
        print("round trips: %d cycles, PSS and USS %s" % (len(times), memory), flush=True)
        return {"times_ms": [t * 1000 for t in times], "pss_mib": {c: m[0] / 1024 for c, m in memory.items()},
                "uss_mib": {c: m[1] / 1024 for c, m in memory.items()},
                "every_pss_mib": [m[0] / 1024 for m in every], "every_uss_mib": [m[1] / 1024 for m in every]}

    def game_cpu(self, server):
        """The tree's CPU over the idle period while the demo game animates, shown, hidden and minimised,
        in ms per state, one figure per launch."""
        runs = 1 if self.args.smoke else self.args.game_cpu_runs
        figures = {"shown": [], "hidden": [], "minimised": []}
        for run in range(1, runs + 1):
            program = self.program(server, "tessvane")
            try:
                with self.log("game-cpu") as log:
                    cpu = measure.game_cpu(program, server.paints, log, self.idle_s, self.settle_s / 2)
            except measure.Failed as failure:
                self.notes.append("game CPU, run %d: %s" % (run, failure))
                continue
            finally:
                program.stop()
            for state, seconds in cpu.items():
                figures[state].append(seconds * 1000)
            print("game CPU run %d: %s" % (run, ", ".join("%s %.0f ms" % (k, v * 1000) for k, v in cpu.items())),
                  flush=True)
        return figures

    def run_game_cpu(self):
        """Only the animating game's CPU, after one unmeasured launch of tessvane."""
        before = load_average()
        with PaintServer(self.args.demo, self.args.port) as server, XSession(self.args.out), \
                tempfile.TemporaryDirectory(prefix="tessvane-bench-cache-") as self.cache:
            if not self.args.smoke:
                program = self.program(server, "tessvane")
                try:
                    with self.log("tessvane") as log:
                        measure.start_up(program, server.paints, log)
                finally:
                    program.stop()
            game_cpu = self.game_cpu(server)
        return {
            "date": datetime.datetime.utcnow().strftime("%Y-%m-%d %H:%M"), "idle_s": self.idle_s,
            "load": {"before": before, "after": load_average()}, "machine": report.machine(),
            "game_cpu": game_cpu, "notes": self.notes,
        }

    def run(self):
        runs = 1 if self.args.smoke else self.args.runs
        before = load_average()
        with PaintServer(self.args.demo, self.args.port) as server, XSession(self.args.out), \
                tempfile.TemporaryDirectory(prefix="tessvane-bench-cache-") as self.cache:
            if not self.args.smoke:
                self.warm_up(server)
            for run in range(1, runs + 1):
                # A different program goes first each run, so none always meets a cold or warm machine.
                order = report.KINDS[run % 3:] + report.KINDS[:run % 3]
                for kind in order + ("bare-game",):
                    self.one_launch(server, kind, run)
            trips = self.round_trips(server)
            game_cpu = self.game_cpu(server)
        return {
            "date": datetime.datetime.utcnow().strftime("%Y-%m-%d %H:%M"), "runs": runs, "idle_s": self.idle_s,
            "sandbox": "off for all three (run as root: tessvane and bare by QTWEBENGINE_DISABLE_SANDBOX, chromium by "
                       "--no-sandbox)" if programs.AS_ROOT else "on for all three",
            "load": {"before": before, "after": load_average()}, "machine": report.machine(),
            "samples": self.samples, "round_trips": trips, "game_cpu": game_cpu, "notes": self.notes,
        }


def write_doc(path, text, opening=RESULTS_BEGIN, closing=RESULTS_END):
    with open(path) as f:
        doc = f.read()
    begin, end = doc.find(opening), doc.find(closing)
    if begin < 0 or end < begin:
        raise SystemExit("%s has no %s ... %s block" % (path, opening, closing))
    with open(path, "w") as f:
        f.write(doc[:begin + len(opening)] + "\n" + text + "\n" + doc[end:])


def complete(results):
    """Whether every program gave every figure it should: the smoke run's verdict."""
    every = [f[0] for f in report.FIGURES]
    wanted = {"tessvane": every, "bare": every, "chromium": [f for f in every if f != "entry_ms"],
              "bare-game": ["entry_ms"]}
    holes = [(k, f) for k, figures in wanted.items() for f in figures if not results["samples"][k].get(f)]
    holes += [("game CPU", state) for state, values in results["game_cpu"].items() if not values]
    if holes or not results["round_trips"]["times_ms"]:
        print("missing figures: %s; notes: %s" % (holes, results["notes"]), file=sys.stderr)
        return False
    return True


def main():
    # Stopped from outside, it still stops the programs and the display it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    args = parse()
    os.makedirs(args.out, exist_ok=True)
    # Each launch appends to its program's log; a new run starts them afresh.
    for name in os.listdir(args.out):
        if name.endswith(".log"):
            os.remove(os.path.join(args.out, name))
    if args.only_game_cpu:
        return only_game_cpu(args)
    results = Bench(args).run()
    with open(os.path.join(args.out, "results.json"), "w") as f:
        json.dump(results, f, indent=1)
    text = report.markdown(results)
    with open(os.path.join(args.out, "results.md"), "w") as f:
        f.write(text + "\n")
    png = os.path.join(args.out, "chart.png")
    report.chart(results, args.out, png)
    if args.doc:
        write_doc(args.doc, text)
        write_doc(args.doc, report.game_cpu_markdown(results), GAME_CPU_BEGIN, GAME_CPU_END)
    if args.chart:
        shutil.copyfile(png, args.chart)
    print(text)
    return 0 if complete(results) else 1


def only_game_cpu(args):
    results = Bench(args).run_game_cpu()
    with open(os.path.join(args.out, "results-game-cpu.json"), "w") as f:
        json.dump(results, f, indent=1)
    text = report.game_cpu_markdown(results)
    if args.doc:
        write_doc(args.doc, text, GAME_CPU_BEGIN, GAME_CPU_END)
    print(text)
    return 0 if all(results["game_cpu"].values()) else 1


if __name__ == "__main__":
    sys.exit(main())
