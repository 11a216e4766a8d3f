#!/usr/bin/env python3
"""The benchmark driver: tessvane, the bare engine window and chromium --app on the same local pages.

Runs the three programs one after the other, interleaved run by run, on a private X display under
icewm, each against the same HTTP server (paintserver), then writes the results table and chart.
Each run also enters the game in a bare window of the game browser's size ("bare-game"), the
control that separates the cost of the larger view from the cost of tessvane's own steps, and in a
bare window that opens the game in a new window of that size ("bare-new"), the floor for a client
that shows the game in a window of its own; chromium enters in place, as a browser tab would. A
bare window whose page keeps its data on disk ("bare-disk"), as tessvane keeps the player's login,
is started and left idle beside them: the floor for a client that must remember the player. Then
the three play the demo game at the game browser's page size, interleaved launch by launch (frames
per second and CPU per frame); tessvane's tree is measured while the game animates: shown, hidden
by the boss key and minimised (--only-game-cpu runs just that, and writes just its table); and
tessvane's own timeline marks of start-up and game entry are gathered (--timeline runs just that).
--long leaves one tessvane in the game for half an hour and follows its memory; it is no part of
the full run.
--floor plays the demo game in tessvane, in the bare window and in the engine's Qt Quick view in a
window of its own (bench_quick), both bare programs drawing in software as tessvane does without a
render node, and in chromium --app: what the engine itself costs per frame, below any view of ours.
It is no part of the full run either.
--real-games plays the demo game and real games (Phaser, a heavy PixiJS 8 scene, three.js: the pinned
pages of tests/pages) in tessvane and in chromium --app on the same page, on each graphics path
(software, and OpenGL with the engine's list of refused drivers lifted, which on a machine without a
GPU is Mesa's llvmpipe): frames per second and CPU per frame of each. It is no part of the full run.
--smoke runs each part once with short waits (the long run in seconds, the floor's launches
included), so CI keeps the driver working without measuring anything.
"""

import argparse
import contextlib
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
import timeline
from paintserver import PaintServer
from xsession import XSession

RESULTS_BEGIN = "<!-- bench:results -->"
RESULTS_END = "<!-- /bench:results -->"
GAME_CPU_BEGIN = "<!-- bench:game-cpu -->"
GAME_CPU_END = "<!-- /bench:game-cpu -->"
LONG_BEGIN = "<!-- bench:long -->"
LONG_END = "<!-- /bench:long -->"
FLOOR_BEGIN = "<!-- bench:floor -->"
FLOOR_END = "<!-- /bench:floor -->"
# The real games, in the order of the table; "demo" is the bundled demo game, the light one.
REAL_GAMES = ("demo", "phaser", "pixi", "three")
REAL_GAME_KINDS = ("tessvane", "chromium")


def parse():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--tessvane", required=True, help="tessvane built with the benchmark server as its login host")
    p.add_argument("--bare", required=True, help="the bare Qt WebEngine window")
    p.add_argument("--quick", required=True, help="the bare Qt WebEngine Quick view in a window of its own")
    p.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    p.add_argument("--demo", required=True, help="the demo portal folder to serve")
    p.add_argument("--out", required=True, help="folder for logs, results.json, results.md and chart.png")
    p.add_argument("--runs", type=int, default=7)
    p.add_argument("--cycles", type=int, default=100)
    p.add_argument("--game-cpu-runs", type=int, default=3, help="launches that measure the animating game's CPU")
    p.add_argument("--only-game-cpu", action="store_true", help="measure only the animating game's CPU")
    p.add_argument("--play-runs", type=int, help="launches of each program playing the game (default: --runs)")
    p.add_argument("--timeline", action="store_true", help="take only tessvane's start-up and game entry timelines")
    p.add_argument("--timeline-runs", type=int, help="launches for the timelines (default: --runs)")
    p.add_argument("--long", action="store_true", help="only the long run: one tessvane in the animating game")
    p.add_argument("--long-minutes", type=float, default=30, help="how long the long run stays in the game")
    p.add_argument("--floor", action="store_true", help="only the playing floor: tessvane, the bare views "
                   "drawing in software and chromium --app playing the game")
    p.add_argument("--real-games", action="store_true", help="only the real games: tessvane and chromium --app "
                   "playing the demo game, Phaser, PixiJS and three.js on both graphics paths")
    p.add_argument("--pages", help="the test pages' folder (tests/pages, npm ci done) for --real-games")
    p.add_argument("--games", help="for --real-games: a comma-separated subset of %s" % ",".join(REAL_GAMES))
    p.add_argument("--paths", help="for --real-games: a comma-separated subset of %s" % ",".join(
        programs.GRAPHICS_PATHS))
    p.add_argument("--doc", help="Markdown file whose results block gets the table")
    p.add_argument("--chart", help="where to copy the chart PNG")
    p.add_argument("--smoke", action="store_true", help="each part once, short waits; no docs")
    p.add_argument("--system", help="the full run's table goes to the doc's block of this system (a Debian "
                   "release's name), not to its main one")
    return p.parse_args()


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


class Bench:
    def __init__(self, args):
        self.args = args
        self.settle_s = 1 if args.smoke else 5
        self.idle_s = 2 if args.smoke else 10
        self.executables = {"tessvane": args.tessvane, "bare": args.bare, "quick": args.quick,
                            "chromium": args.chromium}
        self.samples = {k: {} for k in report.KINDS + ("bare-game", "bare-new", "bare-disk")}
        self.cache = None
        self.notes = []
        self.playing = {}
        # The playing launches: page after the game page's paint, and the measuring window.
        self.play_settle_s = 0.25 if args.smoke else 5
        self.play_s = 0.25 if args.smoke else self.idle_s
        # How often the game page reports its frames: the waits for a report end the measuring windows.
        self.frames_every_ms = 250 if args.smoke else 1000

    def record(self, kind, key, value):
        self.samples[kind].setdefault(key, []).append(value)

    def log(self, name):
        return open(os.path.join(self.args.out, name + ".log"), "ab")

    def program(self, server, kind, **options):
        return programs.make(kind, self.executables, server.login_url(), self.cache, **options)

    def header(self, before):
        """What every block says of its run: date, machine and load."""
        return {"date": datetime.datetime.utcnow().strftime("%Y-%m-%d %H:%M"), "machine": report.machine(),
                "load": {"before": before, "after": load_average()}}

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
                if kind not in ("bare-game", "bare-new"):
                    pss, uss = measure.settle_and_read_memory(program, program.launched + startup, self.settle_s)
                    figures.update(pss_mib=pss / 1024, uss_mib=uss / 1024)
                    cpu, figures["idle_switches"], figures["main_wakeups"] = measure.idle(program, self.idle_s)
                    figures["idle_cpu_ms"] = cpu * 1000
                else:
                    # Entered at the same moment after the paint as the programs measured at rest: how
                    # long a page has stood changes how fast a new window's browser comes up.
                    time.sleep(max(0.0, program.launched + startup + self.settle_s + self.idle_s - time.monotonic()))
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

    def one_play(self, server, kind, run, into):
        """One launch of `kind` playing the demo game at the game browser's page size; its figures go
        into `into`, by kind."""
        if kind == "tessvane":
            program = self.program(server, kind)
        else:
            program = programs.make(kind, self.executables, server.game_url(), self.cache, game_view=True)
        try:
            with self.log("play-" + kind) as log:
                fps, cpu, viewport, pss_mib, uss_mib, _ = measure.play(
                    program, server.paints, log, self.play_settle_s, self.play_s)
        except measure.Failed as failure:
            self.notes.append("%s, playing, run %d: %s" % (kind, run, failure))
            return
        finally:
            program.stop()
        figures = into.setdefault(kind, {"fps": [], "cpu_ms_per_frame": [], "pss_mib": [], "uss_mib": [],
                                         "viewport": []})
        figures["fps"].append(fps)
        figures["cpu_ms_per_frame"].append(cpu * 1000)
        figures["pss_mib"].append(pss_mib)
        figures["uss_mib"].append(uss_mib)
        figures["viewport"].append(viewport)
        if viewport != programs.GAME_VIEW:
            self.notes.append("%s, playing, run %d: the game page was %s, not %s" % (kind, run, viewport, programs.GAME_VIEW))
        print("%-9s playing run %d: %.1f frames per second, %.2f ms CPU per frame, PSS %.1f MiB, USS %.1f MiB, "
              "page %s" % (kind, run, fps, cpu * 1000, pss_mib, uss_mib, viewport), flush=True)

    def plays(self, server, kinds, into):
        """`kinds` playing the demo game, interleaved launch by launch, a different one first each run;
        the figures go into `into`. How many runs."""
        runs = 1 if self.args.smoke else self.args.play_runs or self.args.runs
        with server.counting_frames(self.frames_every_ms):
            for run in range(1, runs + 1):
                for kind in kinds[run % len(kinds):] + kinds[:run % len(kinds)]:
                    self.one_play(server, kind, run, into)
        return runs

    def play(self, server):
        """The three programs playing the demo game."""
        return self.plays(server, report.KINDS, self.playing)

    def floor(self, server):
        """The floor's programs playing the demo game: the runs, and {kind: figures}."""
        figures = {}
        return {"runs": self.plays(server, report.FLOOR_KINDS, figures), "playing": figures}

    def real_play(self, server, kind, graphics, game, run, into):
        """One launch of `kind` playing `game` on the graphics path `graphics`; its figures go into
        into[graphics][game][kind]."""
        address = server.login_url() if kind == "tessvane" else server.game_url()
        program = programs.make(kind, self.executables, address, self.cache, game_view=True, graphics=graphics)
        try:
            with self.log("real-%s-%s-%s" % (kind, game, graphics)) as log:
                fps, cpu, viewport, pss_mib, uss_mib, renderer = measure.play(
                    program, server.paints, log, self.play_settle_s, self.play_s)
                if game != "demo" and renderer != "none" and not measure.real_game_on_screen(kind, game):
                    raise measure.Failed("the game counted its frames, but its canvas was not on the screen")
        except measure.Failed as failure:
            self.notes.append("%s, %s, %s, run %d: %s" % (game, graphics, kind, run, failure))
            return
        finally:
            program.stop()
        figures = into.setdefault(graphics, {}).setdefault(game, {}).setdefault(kind, {
            "fps": [], "cpu_ms_per_frame": [], "pss_mib": [], "uss_mib": [], "viewport": [], "renderer": []})
        for key, value in (("fps", fps), ("cpu_ms_per_frame", cpu * 1000), ("pss_mib", pss_mib), ("uss_mib", uss_mib),
                           ("viewport", viewport), ("renderer", renderer)):
            figures[key].append(value)
        print("%-9s %s, %s, run %d: %.1f frames per second, %.2f ms CPU per frame, page %s, %s" % (
            kind, game, graphics, run, fps, cpu * 1000, viewport, renderer or "demo"), flush=True)

    def real_games(self, server, games, paths):
        """tessvane and chromium playing each of `games` on each of `paths`, interleaved launch by
        launch: the runs, and {path: {game: {kind: figures}}}."""
        runs = 1 if self.args.smoke else self.args.play_runs or 3
        into = {}
        with server.counting_frames(self.frames_every_ms):
            for graphics in paths:
                for game in games:
                    with server.playing(None if game == "demo" else game):
                        for run in range(1, runs + 1):
                            kinds = REAL_GAME_KINDS[run % 2:] + REAL_GAME_KINDS[:run % 2]
                            for kind in kinds:
                                self.real_play(server, kind, graphics, game, run, into)
        return runs, into

    def run_real_games(self, games, paths):
        before = load_average()
        with self.session() as server:
            runs, playing = self.real_games(server, games, paths)
        return dict(self.header(before), runs=runs, games=list(games), paths=list(paths), real_games=playing,
                    play_settle_s=self.play_settle_s, play_s=self.play_s, notes=self.notes)

    def timelines(self, server):
        """Start-up and game entry of tessvane launched with TESSVANE_TIMELINE=1: its marks, the
        server's and the driver's, per launch, as offsets from the launch and from the click."""
        runs = 1 if self.args.smoke else self.args.timeline_runs or self.args.runs
        found = {"launches": 0, "startup": [], "entry": [], "marks": []}
        path = os.path.join(self.args.out, "timeline.log")
        for run in range(1, runs + 1):
            program = self.program(server, "tessvane", env={"TESSVANE_TIMELINE": "1"})
            try:
                with open(path, "ab") as log:
                    begin = log.tell()
                    times = measure.timeline_launch(program, server.paints, log, self.settle_s / 2)
            except measure.Failed as failure:
                self.notes.append("timeline, run %d: %s" % (run, failure))
                continue
            finally:
                # Stopped before its log is read, so that every line it wrote is there.
                program.stop()
            with open(path, "rb") as log:
                log.seek(begin)
                marks = timeline.marks(log.read().decode(errors="replace"))
            if not marks:
                self.notes.append("timeline, run %d: tessvane wrote no timeline lines (TESSVANE_TIMELINE=1); only "
                                  "the driver's and the server's events are in the timelines" % run)
            found["launches"] += 1
            found["marks"].append(len(marks))
            found["startup"].append(timeline.span(times["launched"], times["login"], marks, server.paints.between(
                times["launched"], times["login"]), "driver: launch"))
            found["entry"].append(timeline.span(times["clicked"], times["game"], marks, server.paints.between(
                times["clicked"], times["game"]), "driver: click on Enter"))
            print("timeline run %d: %d marks; start-up %.0f ms, game entry %.0f ms" % (
                run, len(marks), (times["login"] - times["launched"]) * 1000, (times["game"] - times["clicked"]) * 1000),
                flush=True)
        return found

    def long_run(self, server):
        """One tessvane left in the animating game for --long-minutes, its memory followed. In a smoke
        run a minute lasts 25 ms, and samples come every 250 ms."""
        minutes = self.args.long_minutes
        minute_s, sample_s = (0.025, 0.25) if self.args.smoke else (60, 30)
        checkpoints = [min(5, minutes), minutes]
        into = {}
        program = self.program(server, "tessvane")
        try:
            with self.log("long") as log, server.counting_frames(self.frames_every_ms):
                measure.long_run(program, server.paints, log, minutes * minute_s, sample_s,
                                 [m * minute_s for m in checkpoints], into)
        except measure.Failed as failure:
            self.notes.append("long run: %s" % failure)
        finally:
            program.stop()
        long = {"minutes": minutes, "minute_s": minute_s, "sample_s": sample_s, "checkpoints": checkpoints,
                "fps": into.get("fps"),
                "samples": [(round(at / minute_s, 6), pss / 1024, uss / 1024) for at, pss, uss in into.get("samples", [])],
                "by_type": {round(at / minute_s, 6): {kind: (count, pss / 1024, uss / 1024) for kind, (count, pss, uss)
                                                     in kinds.items()} for at, kinds in into.get("by_type", {}).items()}}
        print("long run: %d samples over %g min, PSS / USS %s" % (len(long["samples"]), minutes, ", ".join(
            "%.1f / %.1f MiB at %g min" % (pss, uss, m) for m, pss, uss in long["samples"] if m in checkpoints)),
            flush=True)
        return long

    @contextlib.contextmanager
    def session(self):
        """The server, the display and the session's cache folder, for one of the runs below."""
        with PaintServer(self.args.demo, self.args.pages) as server, XSession(self.args.out), \
                tempfile.TemporaryDirectory(prefix="tessvane-bench-cache-") as self.cache:
            yield server

    def warm_up_tessvane(self, server):
        """One unmeasured launch of tessvane, so the first measured one meets warm caches."""
        program = self.program(server, "tessvane")
        try:
            with self.log("tessvane") as log:
                measure.start_up(program, server.paints, log)
        except measure.Failed as failure:
            self.notes.append("tessvane, warm-up: %s" % failure)
        finally:
            program.stop()

    def run_game_cpu(self):
        """Only the animating game's CPU, after one unmeasured launch of tessvane."""
        before = load_average()
        with self.session() as server:
            if not self.args.smoke:
                self.warm_up_tessvane(server)
            game_cpu = self.game_cpu(server)
        return dict(self.header(before), idle_s=self.idle_s, game_cpu=game_cpu, notes=self.notes)

    def run_timeline(self):
        """Only the timelines, after one unmeasured launch of tessvane."""
        before = load_average()
        with self.session() as server:
            if not self.args.smoke:
                self.warm_up_tessvane(server)
            timelines = self.timelines(server)
        return dict(self.header(before), timelines=timelines, notes=self.notes)

    def run_floor(self):
        before = load_average()
        with self.session() as server:
            floor = self.floor(server)
            game_address = server.game_url()
        return dict(self.header(before), floor=floor, game_address=game_address, play_settle_s=self.play_settle_s,
                    play_s=self.play_s, notes=self.notes)

    def run_long(self):
        before = load_average()
        with self.session() as server:
            long = self.long_run(server)
        return dict(self.header(before), long=long, notes=self.notes)

    def run(self):
        runs = 1 if self.args.smoke else self.args.runs
        before = load_average()
        with self.session() as server:
            if not self.args.smoke:
                self.warm_up(server)
            for run in range(1, runs + 1):
                # A different program goes first each run, so none always meets a cold or warm machine.
                order = report.KINDS[run % 3:] + report.KINDS[:run % 3]
                for kind in order + ("bare-game", "bare-new", "bare-disk"):
                    self.one_launch(server, kind, run)
            play_runs = self.play(server)
            trips = self.round_trips(server)
            game_cpu = self.game_cpu(server)
            timelines = self.timelines(server)
            # Half an hour has no place in a full run, nor has the floor; the smoke run keeps their code working.
            extra = {"long": self.long_run(server), "floor": self.floor(server)} if self.args.smoke else {}
            game_address = server.game_url()
        return dict(
            self.header(before), runs=runs, idle_s=self.idle_s,
            sandbox="off for all three (run as root: tessvane and bare by QTWEBENGINE_DISABLE_SANDBOX, chromium by "
                    "--no-sandbox)" if programs.AS_ROOT else "on for all three",
            samples=self.samples, game_address=game_address, play_runs=play_runs, play_settle_s=self.play_settle_s,
            play_s=self.play_s, playing=self.playing, round_trips=trips, game_cpu=game_cpu, timelines=timelines,
            notes=self.notes, **extra)


def _block(doc, opening, closing):
    begin, end = doc.find(opening), doc.find(closing)
    return (begin, end) if 0 <= begin < end else None


def full_run_blocks(args):
    """The doc's blocks a full run writes, in order: on another system (--system) only the table, into
    that system's block; else the table and the hidden game's CPU."""
    if args.system:
        return [("<!-- bench:results:%s -->" % args.system, "<!-- /bench:results:%s -->" % args.system)]
    return [(RESULTS_BEGIN, RESULTS_END), (GAME_CPU_BEGIN, GAME_CPU_END)]


def check_docs(args, blocks):
    """Fails before the run, not after it, when the doc lacks a block the run would write."""
    if not args.doc or args.smoke:
        return
    with open(args.doc) as f:
        doc = f.read()
    missing = ["%s ... %s" % block for block in blocks if not _block(doc, *block)]
    if missing:
        raise SystemExit("%s has no %s block" % (args.doc, ", ".join(missing)))


def write_doc(path, text, opening=RESULTS_BEGIN, closing=RESULTS_END):
    with open(path) as f:
        doc = f.read()
    found = _block(doc, opening, closing)
    if not found:
        raise SystemExit("%s has no %s ... %s block" % (path, opening, closing))
    begin, end = found
    with open(path, "w") as f:
        f.write(doc[:begin + len(opening)] + "\n" + text + "\n" + doc[end:])


def missing_long(long):
    """What the long run lacks of its figures: a sample and a per-process reading at each checkpoint,
    and the frame rate that shows the game animated."""
    holes = [("long run", "memory at %g min" % m) for m in long["checkpoints"] if not report.long_at(long, m)]
    holes += [("long run", "processes at %g min" % m) for m in long["checkpoints"]
              if not long["by_type"].get(report.checkpoint_key(long["by_type"], m))]
    return holes + ([("long run", "frames per second")] if long.get("fps") is None else [])


def missing_floor(floor):
    """What the floor lacks: a figure of any of its programs."""
    return [("floor", kind, key) for kind in report.FLOOR_KINDS for key, _, _ in report.PLAY_KEYS
            if not floor["playing"].get(kind, {}).get(key)]


def missing_timelines(timelines):
    """What the timelines lack: a launch, and in each the driver's and the server's events. tessvane's
    own marks may be absent (a note says so), the others may not."""
    if not timelines["launches"]:
        return [("timelines", "launches")]
    holes = []
    for key, last in (("startup", "server: paint login"), ("entry", "server: paint game")):
        for events in timelines[key]:
            names = [name for name, _ in events]
            if last not in names or not any(name.startswith("server: request:") for name in names):
                holes.append(("timelines", "%s: %s" % (key, names)))
    return holes


def complete(results):
    """Whether every program gave every figure it should: the smoke run's verdict."""
    every = [f[0] for f in report.FIGURES]
    entry = list(report.ENTRY_KEYS)
    wanted = {"tessvane": every + entry, "bare": every + entry, "chromium": every + entry,
              "bare-game": ["entry_ms"], "bare-new": entry, "bare-disk": report.DISK_KEYS}
    holes = [(k, f) for k, figures in wanted.items() for f in figures if not results["samples"][k].get(f)]
    holes += [("game CPU", state) for state, values in results["game_cpu"].items() if not values]
    holes += [("playing", kind, key) for kind in report.KINDS for key, _, _ in report.PLAY_KEYS
              if not results["playing"].get(kind, {}).get(key)]
    holes += missing_timelines(results["timelines"])
    if "long" in results:
        holes += missing_long(results["long"])
    if "floor" in results:
        holes += missing_floor(results["floor"])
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
    for flag, part in PARTS:
        if getattr(args, flag):
            return part(args)
    blocks = full_run_blocks(args)
    check_docs(args, blocks)
    results = Bench(args).run()
    with open(os.path.join(args.out, "results.json"), "w") as f:
        json.dump(results, f, indent=1)
    text = report.markdown(results)
    with open(os.path.join(args.out, "results.md"), "w") as f:
        f.write(text + "\n")
    png = os.path.join(args.out, "chart.png")
    report.chart(results, args.out, png)
    if args.doc and not args.smoke:
        texts = [text] if args.system else [text, report.game_cpu_markdown(results)]
        for block_text, block in zip(texts, blocks):
            write_doc(args.doc, block_text, *block)
    if args.chart and not args.smoke:
        shutil.copyfile(png, args.chart)
    print(text)
    return 0 if complete(results) else 1


def write_part(args, name, results, text, holes, block=None):
    """What a part run on its own leaves: results-NAME.json and NAME.md in the output folder, and in a
    full run its `block` of the doc; the text printed, the missing figures reported. The exit code."""
    with open(os.path.join(args.out, "results-%s.json" % name), "w") as f:
        json.dump(results, f, indent=1)
    with open(os.path.join(args.out, name + ".md"), "w") as f:
        f.write(text + "\n")
    if block and args.doc and not args.smoke:
        write_doc(args.doc, text, *block)
    print(text)
    if holes:
        print("missing figures: %s; notes: %s" % (holes, results["notes"]), file=sys.stderr)
    return 1 if holes else 0


def only_game_cpu(args):
    check_docs(args, [(GAME_CPU_BEGIN, GAME_CPU_END)])
    results = Bench(args).run_game_cpu()
    holes = [("game CPU", state) for state, values in results["game_cpu"].items() if not values]
    return write_part(args, "game-cpu", results, report.game_cpu_markdown(results), holes,
                      (GAME_CPU_BEGIN, GAME_CPU_END))


def only_timeline(args):
    """The timelines alone, into the output folder only."""
    results = Bench(args).run_timeline()
    text = "\n".join(["Timelines of %s UTC." % results["date"], "", report.machine_line(results),
                      "Load average (1, 5, 15 min) before the run: %s; after: %s." % (
                          results["load"]["before"], results["load"]["after"]), "", report.timeline_tables(results), ""]
                     + ["Note: " + n for n in results["notes"]])
    return write_part(args, "timeline", results, text, missing_timelines(results["timelines"]))


def only_long(args):
    """The long run alone, with long.png; a full run also puts its chart beside the doc's chart, as
    NAME-long.png."""
    check_docs(args, [(LONG_BEGIN, LONG_END)])
    results = Bench(args).run_long()
    png = os.path.join(args.out, "long.png")
    report.long_chart(results, args.out, png)
    chart = os.path.splitext(args.chart)[0] + "-long.png" if args.chart and not args.smoke else None
    if chart:
        shutil.copyfile(png, chart)
    text = report.long_markdown(results, chart and os.path.basename(chart))
    return write_part(args, "long", results, text, missing_long(results["long"]), (LONG_BEGIN, LONG_END))


def only_floor(args):
    check_docs(args, [(FLOOR_BEGIN, FLOOR_END)])
    results = Bench(args).run_floor()
    return write_part(args, "floor", results, report.floor_markdown(results), missing_floor(results["floor"]),
                      (FLOOR_BEGIN, FLOOR_END))


def real_games_block(args):
    """The doc's block of the real games: the system's own on another Debian release (--system)."""
    suffix = ":" + args.system if args.system else ""
    return "<!-- bench:real-games%s -->" % suffix, "<!-- /bench:real-games%s -->" % suffix


def _subset(text, every, what):
    chosen = tuple(text.split(",")) if text else every
    unknown = [c for c in chosen if c not in every]
    if unknown:
        raise SystemExit("unknown %s %s; choose from %s" % (what, ",".join(unknown), ",".join(every)))
    return chosen


def missing_real_games(results):
    """What the real games lack: a figure of a program on a path and game, unless the game drew nothing
    there because the page had no WebGL (then a note says so)."""
    holes = []
    for graphics in results["paths"]:
        for game in results["games"]:
            for kind in REAL_GAME_KINDS:
                if results["real_games"].get(graphics, {}).get(game, {}).get(kind, {}).get("fps"):
                    continue
                if not any(n.startswith("%s, %s, %s," % (game, graphics, kind)) and "drew in 0 " in n
                           for n in results["notes"]):
                    holes.append(("real games", game, graphics, kind))
    return holes


def only_real_games(args):
    if not args.pages:
        raise SystemExit("--real-games needs --pages (tests/pages, with its npm packages installed)")
    games = _subset(args.games, REAL_GAMES, "game")
    paths = _subset(args.paths, programs.GRAPHICS_PATHS, "graphics path")
    block = real_games_block(args)
    whole = args.games is None and args.paths is None
    if whole:
        check_docs(args, [block])
    results = Bench(args).run_real_games(games, paths)
    # A subset is for trying things: it leaves the doc's table as the last whole run made it.
    return write_part(args, "real-games", results, report.real_games_markdown(results), missing_real_games(results),
                      block if whole else None)


# The parts that run on their own, by the option that asks for each.
PARTS = (("only_game_cpu", only_game_cpu), ("timeline", only_timeline), ("long", only_long), ("floor", only_floor),
         ("real_games", only_real_games))


if __name__ == "__main__":
    sys.exit(main())
