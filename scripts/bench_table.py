#!/usr/bin/env python3
"""Reads the JSON files of one run of the benchmarks and prints the table of figures against
their goals: figure, measured (min and median over the repetitions), goal, ratio (median / goal;
at most 1 meets the goal)."""
import json
import statistics
import sys

UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}

# figure, benchmark (the start of its run name; two of them for the ratio of their times), what is
# read (time, or a counter), goal, unit shown
FIGURES = [
    ("tick, 500 objects / 50 playing clips", "BM_TickOfBusyScene/objects:500", "time", 33, "us"),
    ("tick, 5,000 objects / 50 clips, over the 500", ("BM_TickOfBusyScene/objects:5000",
                                                     "BM_TickOfBusyScene/objects:500"), "ratio", 1.2, "x"),
    ("frame of a page's picture step, scale 1", "BM_PictureStepFrame", "time", 0.3, "ms"),
    ("frame with one button changed (stress scene), scale 1", "renderMenuOneChange/scale:1", "time", 0.3,
     "ms"),
    ("stress scene, one change a frame, over plain cairo whole", ("renderMenuOneChange/scale:1",
                                                                 "plainCairoMenuFrame"), "ratio", 0.3, "x"),
    ("one change a frame, list of 50,000 objects over 5,000", ("renderListOneChange/objects:50000",
                                                             "renderListOneChange/objects:5000"), "ratio", 2, "x"),
    ("tap to picture drawn, scale 1", "BM_TapToPicture/scale:1", "time", 1, "ms"),
    ("tap to picture drawn, scale 2", "BM_TapToPicture/scale:2", "time", 2, "ms"),
    ("hit test, letter screen", "BM_HitTest/0", "time", 5, "us"),
    ("hit test, letter page", "BM_HitTest/1", "time", 5, "us"),
    ("window: start to first frame", "BM_AppStartToFirstFrame", "time", 100, "ms"),
    ("window: resident memory, main screen", "BM_AppMemoryOnMainScreen", "resident_mb", 40, "MB"),
    ("idle window, main screen (% of a core)", "BM_AppIdleCpu/main_screen", "cpu_percent_of_core", 0.1, "%"),
    ("idle window, main screen (wake-ups a second, all threads)", "BM_AppIdleCpu/main_screen", "wakeups_per_s",
     3, "/s"),
    ("idle window, character page (% of a core)", "BM_AppIdleCpu/character_page", "cpu_percent_of_core",
     0.4, "%"),
    ("first sound after the audio device closed", "BM_FirstSoundAfterTheDeviceClosed", "time", 30, "ms"),
    ("video integrity check, 256 MiB, over sha256sum", "BM_IntegrityCheckAgainstSha256sum", "ratio", 0.35,
     "x"),
    ("video download, 256 MiB, over curl", "BM_DownloadAgainstCurl", "ratio", 1.1, "x"),
    ("video download: peak memory over the body", "BM_DownloadAgainstCurl", "peak_over_body_MiB", 16, "MiB"),
]


def load(files):
    runs = {}
    for name in files:
        with open(name) as f:
            for b in json.load(f).get("benchmarks", []):
                if b.get("run_type") == "iteration" and not b.get("error_occurred"):
                    runs.setdefault(b["run_name"], []).append(b)
    return runs


def values(runs, prefix, what, unit):
    for name, found in runs.items():
        if name == prefix or name.startswith(prefix + "/"):
            if what == "time":
                return [b["real_time"] * UNIT[b["time_unit"]] / UNIT[unit] for b in found]
            return [b[what] for b in found if what in b]
    return []


def measured(runs, source, what, unit):
    if isinstance(source, tuple):
        top, bottom = values(runs, source[0], "time", "s"), values(runs, source[1], "time", "s")
        if not top or not bottom:
            return []
        return [a / b for a, b in zip(sorted(top), sorted(bottom))]
    return values(runs, source, what, unit)


def main():
    runs = load(sys.argv[1:])
    rows = [("figure", "min", "median", "goal", "ratio")]
    for figure, source, what, goal, unit in FIGURES:
        found = measured(runs, source, what, unit)
        if not found:
            rows.append((figure, "-", "-", f"<= {goal:g} {unit}", "not measured"))
            continue
        median = statistics.median(found)
        rows.append((figure, f"{min(found):.3g} {unit}", f"{median:.3g} {unit}", f"<= {goal:g} {unit}",
                     f"{median / goal:.2f}"))
    widths = [max(len(row[i]) for row in rows) for i in range(5)]
    for i, row in enumerate(rows):
        print(" | ".join(cell.ljust(widths[k]) for k, cell in enumerate(row)))
        if i == 0:
            print("-+-".join("-" * w for w in widths))


if __name__ == "__main__":
    main()
