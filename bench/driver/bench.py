#!/usr/bin/env python3
"""The benchmark driver: tessvane, the bare engine window and chromium --app on the same local pages.

Runs the three programs one after the other, interleaved run by run, on a private X display under
icewm, each against the same HTTP server (paintserver), then writes the results table and chart.
--smoke runs each program once with short waits, so CI keeps the driver working without
measuring anything.
"""

import argparse
import datetime
import json
import os
import shutil
import sys
import time

import measure
import programs
import report
from paintserver import PaintServer
from xsession import XSession

RESULTS_BEGIN = "<!-- bench:results -->"
RESULTS_END = "<!-- /bench:results -->"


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
        self.samples = {k: {} for k in report.KINDS}
        self.notes = []

    def record(self, kind, key, value):
        self.samples[kind].setdefault(key, []).append(value)

    def log(self, name):
        return open(os.path.join(self.args.out, name + ".log"), "ab")

    def one_launch(self, server, kind, run):
        program = programs.make(kind, self.executables, server.login_url())
        try:
            with self.log(kind) as log:
                startup = measure.start_up(program, server.paints, log)
                pss = measure.settle_and_read_pss(program, program.launched + startup, self.settle_s)
                cpu, switches, wakeups = measure.idle(program, self.idle_s)
                entry = measure.game_entry(kind, server.paints) if kind in measure.LOGIN_WINDOW else None
        except measure.Failed as failure:
            self.notes.append("%s, run %d: %s" % (kind, run, failure))
            return
        finally:
            program.stop()
        for key, value in (("startup_ms", startup * 1000), ("pss_mib", pss / 1024), ("idle_cpu_ms", cpu * 1000),
                           ("idle_switches", switches), ("main_wakeups", wakeups), ("entry_ms", entry and entry * 1000)):
            if value is not None:
                self.record(kind, key, value)
        print("%-8s run %d: start-up %.0f ms, PSS %.1f MiB, idle CPU %.0f ms, switches %d, main %d%s" % (
            kind, run, startup * 1000, pss / 1024, cpu * 1000, switches, wakeups,
            ", entry %.0f ms" % (entry * 1000) if entry else ""), flush=True)

    def round_trips(self, server):
        cycles = 3 if self.args.smoke else self.args.cycles
        checkpoints = {1, cycles} | ({10, 50} & set(range(1, cycles + 1)))
        program = programs.make("tessvane", self.executables, server.login_url())
        try:
            with self.log("round-trips") as log:
                times, pss = measure.round_trips(program, server.paints, log, cycles, checkpoints, self.settle_s / 2)
        except measure.Failed as failure:
            self.notes.append("round trips: %s" % failure)
            return {"times_ms": [], "pss_mib": {}}
        finally:
            program.stop()
        print("round trips: %d cycles, PSS %s" % (len(times), pss), flush=True)
        return {"times_ms": [t * 1000 for t in times], "pss_mib": {c: v / 1024 for c, v in pss.items()}}

    def run(self):
        runs = 1 if self.args.smoke else self.args.runs
        before = load_average()
        with PaintServer(self.args.demo, self.args.port) as server, XSession(self.args.out):
            for run in range(1, runs + 1):
                # A different program goes first each run, so none always meets a cold or warm machine.
                order = report.KINDS[run % 3:] + report.KINDS[:run % 3]
                for kind in order:
                    self.one_launch(server, kind, run)
            trips = self.round_trips(server)
        return {
            "date": datetime.datetime.utcnow().strftime("%Y-%m-%d %H:%M"), "runs": runs, "idle_s": self.idle_s,
            "sandbox": "off for all three (run as root: tessvane and bare by QTWEBENGINE_DISABLE_SANDBOX, chromium by "
                       "--no-sandbox)" if programs.AS_ROOT else "on for all three",
            "load": {"before": before, "after": load_average()}, "machine": report.machine(),
            "samples": self.samples, "round_trips": trips, "notes": self.notes,
        }


def write_doc(path, text):
    with open(path) as f:
        doc = f.read()
    begin, end = doc.find(RESULTS_BEGIN), doc.find(RESULTS_END)
    if begin < 0 or end < begin:
        raise SystemExit("%s has no %s ... %s block" % (path, RESULTS_BEGIN, RESULTS_END))
    with open(path, "w") as f:
        f.write(doc[:begin + len(RESULTS_BEGIN)] + "\n" + text + "\n" + doc[end:])


def complete(results):
    """Whether every program gave every figure it should: the smoke run's verdict."""
    wanted = {"tessvane": report.FIGURES, "bare": report.FIGURES,
              "chromium": [f for f in report.FIGURES if f[0] != "entry_ms"]}
    holes = [(k, f[0]) for k, figures in wanted.items() for f in figures if not results["samples"][k].get(f[0])]
    if holes or not results["round_trips"]["times_ms"]:
        print("missing figures: %s; notes: %s" % (holes, results["notes"]), file=sys.stderr)
        return False
    return True


def main():
    args = parse()
    os.makedirs(args.out, exist_ok=True)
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
    if args.chart:
        shutil.copyfile(png, args.chart)
    print(text)
    return 0 if complete(results) else 1


if __name__ == "__main__":
    sys.exit(main())
