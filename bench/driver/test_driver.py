"""The driver's parts that need no display: timeline marks, process types, frame rates, the report
and the smoke run's verdict. Run with `python3 -m unittest discover -s bench/driver`."""

import contextlib
import io
import json
import time
import unittest

import bench
import measure
import programs
import report
import timeline
from paintserver import PaintLog


class TimelineMarks(unittest.TestCase):
    LOG = "\n".join([
        "QStandardPaths: XDG_RUNTIME_DIR not set",
        "timeline: 100.000100 win32 CreateWindow begin LoginBrowser",
        "[win32] timeline: 100.250000 cef OnAfterCreated 1\r",
        "timeline: 99 not a time",
        "timeline: 100.300000 win32 CreateWindow begin LoginBrowser",
        "the word timeline: in a sentence",
    ])

    def test_finds_marks_behind_a_layer_prefix_in_log_order(self):
        self.assertEqual(timeline.marks(self.LOG), [
            (100.0001, "win32 CreateWindow begin LoginBrowser"), (100.25, "cef OnAfterCreated 1"),
            (100.3, "win32 CreateWindow begin LoginBrowser")])

    def test_a_span_keeps_each_mark_once_from_the_reference_to_the_end(self):
        marks = [(99.9, "before"), (100.2, "b"), (100.1, "a"), (100.3, "a"), (100.9, "after")]
        server = [("request:login", 100.15), ("frames", 100.2), ("login", 100.5), ("request:game", 100.6)]
        events = timeline.span(100.0, 100.5, marks, server, "driver: launch")
        self.assertEqual([name for name, _ in events],
                         ["driver: launch", "a", "server: request:login", "b", "server: paint login"])
        self.assertAlmostEqual(dict(events)["a"], 100.0, places=3)
        self.assertAlmostEqual(dict(events)["server: paint login"], 500.0, places=3)

    def test_a_page_asked_for_twice_shows_twice(self):
        server = [("request:game", 1.1), ("request:game", 1.2), ("game", 1.3)]
        self.assertEqual([n for n, _ in timeline.span(1.0, 1.3, [], server, "driver: click")],
                         ["driver: click", "server: request:game", "server: request:game (2nd)", "server: paint game"])

    def test_summary_keeps_the_order_of_first_appearance_and_counts_launches(self):
        launches = [[("launch", 0), ("x", 10), ("paint", 30)],
                    [("launch", 0), ("x", 14), ("y", 20), ("paint", 40)],
                    [("launch", 0), ("x", 12), ("paint", 50)]]
        rows = timeline.summary(launches)
        self.assertEqual([name for name, _, _ in rows], ["launch", "x", "y", "paint"])
        self.assertEqual(dict((n, (s, c)) for n, s, c in rows)["x"], ((12, 10, 14), 3))
        self.assertEqual(dict((n, (s, c)) for n, s, c in rows)["y"], ((20, 20, 20), 1))


class ProcessTypes(unittest.TestCase):
    def test_a_process_forked_by_a_zygote_is_named_by_its_parent(self):
        zygote = ["exe", "--type=zygote", "--no-sandbox"]
        unsandboxed = ["exe", "--type=zygote", "--no-zygote-sandbox", "--no-sandbox"]
        commands = {1: ["exe"], 2: unsandboxed, 3: zygote, 4: zygote, 5: unsandboxed, 6: ["exe", "--type=gpu-process"],
                    7: ["crashpad"]}
        parents = {1: 0, 2: 1, 3: 1, 4: 3, 5: 2, 6: 2, 7: 1}
        named = {pid: programs.process_type(pid, 1, commands, parents) for pid in commands}
        self.assertEqual(named, {1: "browser", 2: "zygote, unsandboxed", 3: "zygote", 4: "renderer",
                                 5: "forked by the unsandboxed zygote", 6: "gpu-process", 7: None})


def _frame_report(paints, page, made, frames, drawn, size="1437x866"):
    """A frame report as the game page sends it, made at `made` on the driver's clock."""
    width, height = size.split("x")
    paints.add("frames", {"id": page, "frames": str(frames), "drawn": str(drawn), "width": width, "height": height,
                          "at": "%.1f" % ((made + time.time() - time.monotonic()) * 1000), "clock": "1"})


class Frames(unittest.TestCase):
    def test_counts_are_placed_by_when_the_page_took_them_not_when_they_came(self):
        paints, now = PaintLog(), time.monotonic()
        # Late and out of order, as from a busy page; another page's reports in between.
        _frame_report(paints, "game", now - 1.0, 100, 100)
        _frame_report(paints, "gone", now - 0.8, 5000, 0, "610x390")
        _frame_report(paints, "game", now - 2.0, 40, 40)
        _frame_report(paints, "game", now, 160, 150)
        frames, drawn, size = measure._counted_at(paints, "game", now - 0.5)
        self.assertAlmostEqual(frames, 130, places=1)
        self.assertAlmostEqual(drawn, 125, places=1)
        self.assertEqual(size, "1437x866")
        self.assertAlmostEqual(measure._counted_at(paints, "game", now - 1.5)[0], 70, places=1)

    def test_a_count_from_before_the_first_report_is_no_figure(self):
        paints, now = PaintLog(), time.monotonic()
        _frame_report(paints, "game", now - 1.0, 100, 100)
        with self.assertRaises(measure.Failed):
            measure._counted_at(paints, "game", now - 2.0)

    def test_a_game_that_stopped_drawing_is_no_figure(self):
        measure._animating(100, 95, 2.0)
        with self.assertRaises(measure.Failed):
            measure._animating(100, 80, 2.0)
        with self.assertRaises(measure.Failed):
            measure._animating(0, 0, 2.0)

    def test_chromium_page_begins_below_its_own_bar(self):
        paints = PaintLog()
        paints.add("login", {"inner": "610x334", "outer": "610x390"})
        self.assertEqual(measure._page_origin("chromium", (10, 19, 610, 390), paints), (10, 75))
        self.assertEqual(measure._page_origin("bare", (10, 19, 610, 390), paints), (10, 19))


def _played(cpu_ms_per_frame):
    return {"fps": [60.0], "cpu_ms_per_frame": [cpu_ms_per_frame], "pss_mib": [250.0], "uss_mib": [200.0],
            "viewport": ["1437x866"]}


def _results(**changes):
    """A smoke run's results with every figure, as the driver writes them."""
    every = {key: [1.0] for key, *_ in report.FIGURES}
    entry = {key: [2.0] for key in report.ENTRY_KEYS}
    results = {
        "date": "2026-01-01 00:00", "runs": 1, "idle_s": 2, "sandbox": "on", "play_runs": 1, "play_s": 0.5,
        "play_settle_s": 0.5, "game_address": "http://127.0.0.1:1/game.html?client=2",
        "load": {"before": "0 0 0", "after": "0 0 0"},
        "machine": {"cpu": "cpu", "memory": "1 kB", "system": "os", "qt webengine": "6", "chromium": "c"},
        "samples": {"tessvane": dict(every, **entry), "bare": dict(every, **entry), "chromium": dict(every, **entry),
                    "bare-game": {"entry_ms": [3.0]}, "bare-new": dict(entry),
                    "bare-disk": {key: [2.0] for key in report.DISK_KEYS}},
        "playing": {k: _played(5.0) for k in report.KINDS},
        "floor": {"runs": 1, "playing": {k: _played(5.0) for k in report.FLOOR_KINDS}},
        "round_trips": {"times_ms": [1.0], "pss_mib": {1: 1.0}, "uss_mib": {1: 1.0}, "every_pss_mib": [1.0],
                        "every_uss_mib": [1.0]},
        "game_cpu": {"shown": [1.0], "hidden": [1.0], "minimised": [1.0]},
        "timelines": {"launches": 1, "marks": [0],
                      "startup": [[("driver: launch", 0), ("server: request:login", 5), ("server: paint login", 9)]],
                      "entry": [[("driver: click on Enter", 0), ("server: request:game", 5), ("server: paint game", 9)]]},
        "long": {"minutes": 30, "minute_s": 0.05, "sample_s": 0.25, "checkpoints": [5, 30], "fps": 30.0,
                 "samples": [(5.0, 100.0, 50.0), (30.0, 104.0, 56.0)],
                 "by_type": {5.0: {"browser": (1, 60.0, 30.0)}, 30.0: {"browser": (1, 61.0, 31.0)}}},
        "notes": [],
    }
    results.update(changes)
    # What is written to results.json is what the report reads back.
    return json.loads(json.dumps(results))


def _verdict(results):
    with contextlib.redirect_stderr(io.StringIO()):
        return bench.complete(results)


class Verdict(unittest.TestCase):
    def test_a_full_smoke_passes(self):
        self.assertTrue(_verdict(_results()))

    def test_each_new_figure_missing_fails_the_smoke(self):
        results = _results()
        results["samples"]["bare-new"]["entry_request_ms"] = []
        self.assertFalse(_verdict(results))
        results = _results()
        del results["samples"]["chromium"]["entry_ms"]
        self.assertFalse(_verdict(results))
        results = _results()
        del results["samples"]["bare-disk"]["idle_cpu_ms"]
        self.assertFalse(_verdict(results))
        results = _results()
        results["playing"]["bare"]["cpu_ms_per_frame"] = []
        self.assertFalse(_verdict(results))
        results = _results()
        del results["playing"]["chromium"]
        self.assertFalse(_verdict(results))
        results = _results()
        del results["floor"]["playing"]["quick-software"]["fps"]
        self.assertFalse(_verdict(results))
        results = _results()
        results["long"]["samples"].pop()
        self.assertFalse(_verdict(results))
        results = _results()
        results["long"]["by_type"] = {}
        self.assertFalse(_verdict(results))
        results = _results(timelines={"launches": 0, "marks": [], "startup": [], "entry": []})
        self.assertFalse(_verdict(results))

    def test_a_timeline_needs_the_servers_events_but_not_the_programs_marks(self):
        # _results() has no mark of tessvane's own, as a build without them writes none.
        self.assertTrue(_verdict(_results()))
        results = _results()
        results["timelines"]["entry"][0] = [("driver: click on Enter", 0)]
        self.assertFalse(_verdict(results))
        results = _results()
        results["timelines"]["startup"][0] = [("driver: launch", 0), ("server: request:login", 5)]
        self.assertFalse(_verdict(results))


class Report(unittest.TestCase):
    def test_the_new_tables_carry_the_figures_and_ratios(self):
        results = _results()
        results["playing"]["tessvane"]["pss_mib"] = [300.0]
        text = report.markdown(results)
        self.assertIn("| bare: new window, new browser of 1437 x 866 | 2.0 (2.0-2.0) |", text)
        self.assertIn("| tessvane / chromium --app in place (the tab) | 1.00 | 1.00 | 1.00 |", text)
        self.assertIn("| tessvane / bare Qt WebEngine | 1.00 | 1.00 | 1.20 | 1.00 | |", text)
        self.assertIn("| idle: CPU time of the tree over the idle period (ms) | 1.0 (1.0-1.0) | 1.0 (1.0-1.0) | "
                      "2.0 (2.0-2.0) | 0.50 |", text)
        self.assertIn("PSS of the tree at the end (MiB) | private memory (USS) of the tree at the end (MiB) | "
                      "page size (innerWidth x innerHeight) |\n|---|---|---|---|---|---|\n", text)
        self.assertIn("| server: request:game | 5.0 (5.0-5.0) | 1 |", text)
        self.assertIn("| PSS | 100.0 | 104.0 | +4.0 % | met |", text)
        self.assertIn("| USS | 50.0 | 56.0 | +12.0 % | not met |", text)
        self.assertIn("Machine: cpu", report.long_markdown(_results()))
        self.assertIn("Machine: cpu", report.game_cpu_markdown(_results()))

    def test_the_floor_sets_each_view_against_chromium(self):
        results = _results()
        results["floor"]["playing"] = {"tessvane": _played(12.0), "bare-software": _played(11.0),
                                       "quick-software": _played(10.0), "chromium": _played(8.0)}
        text = report.floor_markdown(results)
        self.assertIn("| bare Qt Quick window, drawing in software: bench_quick GAMEADDRESS 1437x866 | 60.0 (60.0-60.0) | "
                      "10.0 (10.0-10.0) | 250.0 (250.0-250.0) | 200.0 (200.0-200.0) | 1437x866 |", text)
        self.assertIn("| tessvane / bare drawing in software | 1.00 | 1.09 | 1.00 | 1.00 | |", text)
        self.assertIn("| tessvane / chromium --app | 1.00 | 1.50 | 1.00 | 1.00 | |", text)
        self.assertIn("| bare Qt Quick window / chromium --app | 1.00 | 1.25 | 1.00 | 1.00 | |", text)
        self.assertIn("QT_QUICK_BACKEND=software", text)

    def test_round_trips_are_judged_on_ten_cycles_medians_not_on_one_reading(self):
        # One reading after cycle 20 is 3 % up; the medians of cycles 6-15 and 11-20 differ by 0.5 %.
        every = [100.0] * 10 + [101.0] * 10
        for growing, verdict in ((every, "+0.5 % (target within 2 %: met)"),
                                 ([v * 1.05 if i >= 10 else v for i, v in enumerate(every)], "not met")):
            results = _results()
            results["round_trips"] = {"times_ms": [1.0] * 20, "pss_mib": {10: 100.0, 20: 103.0},
                                      "uss_mib": {10: 50.0, 20: 50.0}, "every_pss_mib": growing,
                                      "every_uss_mib": [50.0] * 20}
            text = report.round_trip_table(results)
            self.assertIn("- PSS after cycle 20 against cycle 10, one settled reading each: +3.0 %.", text)
            self.assertIn("- PSS at the end of each cycle, median of the last 10 cycles against cycles 6-15", text)
            self.assertIn(verdict, text.split("median of the last 10 cycles")[1].split("\n")[0])

    def test_holes_show_as_holes(self):
        results = _results(playing={}, timelines={"launches": 0, "marks": [], "startup": [], "entry": []})
        results["samples"]["bare-new"] = {}
        results["long"]["samples"] = []
        results["long"]["by_type"] = {}
        text = report.markdown(results)
        self.assertIn("| bare: new window, new browser of 1437 x 866 | - | - | - |", text)
        self.assertIn("| tessvane / bare new window | - | - | - |", text)
        self.assertIn("| tessvane: its game window, entered through its login page | - | - | - |", text)
        self.assertIn("No timeline was taken.", text)
        self.assertIn("| PSS | - | - | - | no figure |", text)


class RealGames(unittest.TestCase):
    @staticmethod
    def _results(playing, notes=()):
        return {"date": "d", "machine": {"cpu": "c", "memory": "m", "system": "s", "qt webengine": "q",
                                         "chromium": "r"}, "load": {"before": "0", "after": "0"}, "runs": 3,
                "games": ["pixi", "three"], "paths": ["software"], "play_s": 10, "play_settle_s": 5,
                "real_games": {"software": playing}, "notes": list(notes)}

    @staticmethod
    def _figures(fps, cpu, renderer="canvas"):
        return {"fps": [fps], "cpu_ms_per_frame": [cpu], "renderer": [renderer]}

    def test_the_target_is_frames_and_cpu_per_frame_against_chromium_on_the_same_path(self):
        cases = [
            ("both within", (55.0, 12.0), (60.0, 10.0), "met"),
            ("too few frames", (50.0, 10.0), (60.0, 10.0), "not met (fps)"),
            ("too much CPU", (60.0, 12.5), (60.0, 10.0), "not met (CPU per frame)"),
            ("both", (5.0, 170.0), (60.0, 10.0), "not met (fps, CPU per frame)"),
        ]
        for name, mine, theirs, verdict in cases:
            with self.subTest(name):
                text = report.real_games_markdown(self._results({"pixi": {
                    "tessvane": self._figures(*mine), "chromium": self._figures(*theirs)}}))
                row = next(line for line in text.splitlines() if line.startswith("| PixiJS"))
                self.assertTrue(row.endswith("| %s |" % verdict), row)

    def test_a_game_that_draws_nothing_without_webgl_is_said_not_missed(self):
        notes = ["three, software, %s, run 1: the game drew in 0 of its 600 frames: it was not animating" % kind
                 for kind in ("tessvane", "chromium")]
        figures = {"pixi": {"tessvane": self._figures(60.0, 10.0), "chromium": self._figures(60.0, 10.0)}}
        self.assertEqual([], bench.missing_real_games(self._results(figures, notes)))
        self.assertEqual([("real games", "three", "software", "tessvane"), ("real games", "three", "software",
                                                                             "chromium")],
                         bench.missing_real_games(self._results(figures)))
        text = report.real_games_markdown(self._results(figures, notes))
        self.assertIn("| three.js (400 lit cubes, WebGL only) | software | nothing drawn | | nothing drawn |", text)
        self.assertNotIn("Note:", text)
        text = report.real_games_markdown(self._results(figures, notes[:1]))
        self.assertIn("| three.js (400 lit cubes, WebGL only) | software | - | - | - | - |", text)


if __name__ == "__main__":
    unittest.main()
