#!/usr/bin/env python3
"""Prints the table of performance figures from the raw results scripts/bench.sh leaves in one
folder: each figure, its goal, ours and SuperTuxKart's where it has a counterpart."""
import glob
import json
import os
import re
import statistics
import sys

out = sys.argv[1]


def load(name):
    path = os.path.join(out, name)
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return json.load(f)


def bench(data, prefix):
    """The first benchmark entry whose name starts with prefix."""
    for entry in (data or {}).get("benchmarks", []):
        if entry["name"].startswith(prefix) and "error_occurred" not in entry:
            return entry
    return None


def counter(data, prefix, key, scale=1.0, digits=1):
    entry = bench(data, prefix)
    if not entry or key not in entry:
        return "n/a"
    return f"{entry[key] * scale:.{digits}f}"


def median_p99_us(data, prefix, digits=1):
    entry = bench(data, prefix)
    if not entry:
        return "n/a"
    return f"{entry['median_us']:.{digits}f} / {entry['p99_us']:.{digits}f} us"


def median_p99_ms(data, prefix):
    entry = bench(data, prefix)
    if not entry:
        return "n/a"
    return f"{entry['median_us'] / 1000:.2f} / {entry['p99_us'] / 1000:.2f} ms"


def ratio(data, prefix):
    entry = bench(data, prefix)
    if not entry or "x_empty" not in entry:
        return "n/a"
    return f"{entry['x_empty']:.2f}x ({entry['median_us'] / 1000:.2f} ms, p99 {entry['p99_us'] / 1000:.2f})"


def search_file(name, pattern):
    """The first match of pattern in the raw result file, or None."""
    path = os.path.join(out, name)
    if not os.path.exists(path):
        return None
    with open(path, errors="replace") as f:
        return re.search(pattern, f.read())


def max_rss_mb(name):
    m = search_file(name, r"Maximum resident set size \(kbytes\): (\d+)")
    return int(m.group(1)) / 1024.0 if m else None


def stk_frame_us(name):
    """SuperTuxKart's own profile line: frames and seconds of the profiled race."""
    m = search_file(name, r"Number of frames: (\d+) time ([0-9.]+)")
    return float(m.group(2)) * 1e6 / int(m.group(1)) if m else None


def fmt(value, unit, digits=0):
    return "n/a" if value is None else f"{value:.{digits}f} {unit}"


rows = []
head = load("race_headless.json")
names = {1: "Rally", 2: "Knock-Out", 3: "Cop Pursuit", 4: "Smash & Crash"}
for t, name in names.items():
    entry = bench(head, f"BM_HeadlessRace/{t}/")
    field = f", {entry['frames']:.0f} frames" if entry else ""
    rows.append((f"headless race frame, {name} (median / p99{field})", "",
                 median_p99_us(head, f"BM_HeadlessRace/{t}/"), ""))
field = [(n, bench(head, f"BM_HeadlessRallyField/{n}/")) for n in (1, 3, 5, 7)]
field = [(n, e["median_us"]) for n, e in field if e]
if len(field) >= 2:
    mean_n = statistics.mean(n for n, _ in field)
    mean_us = statistics.mean(us for _, us in field)
    slope = (sum((n - mean_n) * (us - mean_us) for n, us in field) /
             sum((n - mean_n) ** 2 for n, _ in field))
    base = mean_us - slope * mean_n
    points = ", ".join(f"{n}: {us:.1f}" for n, us in field)
    rows.append(("headless Rally frame against the other cars in it (median, us)", "",
                 f"{base:.1f} us + {slope:.2f} us a car ({points})", ""))
stk4, stk8 = stk_frame_us("stk_headless_4.txt"), stk_frame_us("stk_headless_8.txt")
for t, name in names.items():
    whole = load(f"whole_{t}.json")
    value = None
    if whole:
        short, long_ = (r["median"] for r in whole["results"])
        value = (long_ - short) * 1e6 / 3600
    peer = f"{fmt(stk4, 'us', 1)} (4 karts), {fmt(stk8, 'us', 1)} (8 karts)" if t == 4 else ""
    rows.append((f"headless race frame measured whole, {name} (4200 - 600 frames)",
                 "< 15 us" if t == 4 else "", fmt(value, "us", 1), peer))

menu = load("menu_windowed.json")
race = load("race_windowed.json")
rows.append(("windowed empty frame 1280x720 (clear and swap, median / p99)", "",
             median_p99_ms(race, "BM_WindowedEmptyFrame"), ""))
rows.append(("one still full-screen backdrop, x empty frame", "",
             ratio(menu, "BM_WindowedStillBackdrop"), ""))
for screen, name in ((0, "main menu"), (1, "level screen")):
    rows.append((f"{name} as it waits for the player, x empty frame", "<= 2x",
                 ratio(menu, f"BM_WindowedMenu/{screen}/0"), ""))
    rows.append((f"{name}, a small part changing every frame", "",
                 ratio(menu, f"BM_WindowedMenu/{screen}/1"), ""))
    rows.append((f"{name}, drawn afresh every frame", "",
                 ratio(menu, f"BM_WindowedMenu/{screen}/2"), ""))
    rows.append((f"{name} waiting, back buffer not kept (picture copied each frame)", "",
                 ratio(menu, f"BM_WindowedMenu/{screen}/3"), ""))
rows.append(("showroom as it waits for the player, x empty frame", "<= 2x",
             ratio(race, "BM_WindowedShowroom/0/"), ""))
rows.append(("showroom, the turntable turning, x empty frame", "<= 2x",
             ratio(race, "BM_WindowedShowroom/1/"), ""))
rows.append(("showroom turning, back buffer not kept (drawn whole)", "",
             ratio(race, "BM_WindowedShowroom/2/"), ""))
stk_win = stk_frame_us("stk_windowed.txt")
empty = bench(race, "BM_WindowedEmptyFrame")
stk_ratio = None
if stk_win and empty:
    stk_ratio = stk_win / empty["median_us"]
for t, name in names.items():
    rows.append((f"race {name}, x empty frame", "<= 3x", ratio(race, f"BM_WindowedRace/{t}/"),
                 (f"{stk_ratio:.1f}x ({stk_win / 1000:.2f} ms, 4 karts, mean)"
                  if stk_ratio and t == 1 else "")))

start = load("start.json")
if start:
    headless, windowed = start["results"]
    rows.append(("process showing one main-menu frame, headless (median / max)", "< 200 ms",
                 f"{headless['median'] * 1000:.0f} / {headless['max'] * 1000:.0f} ms", ""))
    rows.append(("process showing one main-menu frame, windowed (median / max)", "< 450 ms",
                 f"{windowed['median'] * 1000:.0f} / {windowed['max'] * 1000:.0f} ms", ""))

loads = [bench(load(os.path.basename(p)), "BM_FirstRaceLoad")
         for p in sorted(glob.glob(os.path.join(out, "first_load_*.json")))]
loads = [e for e in loads if e]
if loads:
    both = sorted(e["median_us"] / 1000 for e in loads)
    build = statistics.median(e["load_us"] / 1000 for e in loads)
    step = statistics.median(e["first_step_us"] / 1000 for e in loads)
    rows.append((f"first load of the race + first step, headless ({len(loads)} processes, "
                 "median / max)", "< 150 ms",
                 f"{statistics.median(both):.0f} / {both[-1]:.0f} ms "
                 f"({build:.0f} load + {step:.0f} step)", ""))
rows.append(("showroom to the first drawn race frame, windowed (median / p99)", "< 150 ms",
             median_p99_ms(race, "BM_ShowroomToFirstRaceFrame"), ""))

stk_mem = max_rss_mb("stk_windowed.txt")
rows.append(("peak memory, windowed race", "< 150 MB", fmt(max_rss_mb("memory_windowed.txt"), "MB"),
             fmt(stk_mem, "MB")))
rows.append(("peak memory, windowed main menu", "", fmt(max_rss_mb("memory_menu.txt"), "MB"), ""))
rows.append(("peak memory, headless race", "", fmt(max_rss_mb("memory_headless.txt"), "MB"),
             fmt(max_rss_mb("stk_headless_4.txt"), "MB") + " (4 karts)"))

store = load("store.json")
for prefix, name in (("BM_SqliteSetInt", "one committed store write"),
                     ("BM_SqliteFrameOfWrites/", "a results-screen frame of 8 writes"),
                     ("BM_SqliteFrameOfWritesWhileLocked", "the same while another holds the lock"),
                     ("BM_SqliteGetInt", "one store read")):
    entry = bench(store, prefix)
    value = (f"{entry['median_us']:.2f} / {entry['p99_us']:.2f} us" if entry else "n/a")
    rows.append((f"{name} (median / p99)", "", value, ""))

print("| figure | goal | Skidwave | SuperTuxKart |")
print("|---|---|---|---|")
for row in rows:
    print("| " + " | ".join(row) + " |")
