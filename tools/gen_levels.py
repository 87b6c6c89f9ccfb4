#!/usr/bin/env python3
"""Writes data/levels.json: the 30 levels of every game type.

Each mini-map is a closed loop of 4m + 1 waypoints (m = 2..6) drawn on a 260 x 260 panel.
The loop's radius swings in and out so the road bends both ways; the generator checks the
side of every bend with the same arithmetic the race uses and retries until both occur.
"""
import json
import math
import os
import random

THEMES = ["coast", "forest", "desert", "snow", "nightcity"]
COIN_SETS = ["coinLine", "coinZigzag", "coinArc", "fuelAndCoins", "nitroAndCoins", "coinGate"]


def heading(cur, nxt):
    dx, dy = nxt[0] - cur[0], nxt[1] - cur[1]
    e = math.degrees(math.atan(dy / dx)) if dx != 0 else (90.0 if dy > 0 else -90.0)
    if e < 0 and nxt[1] > cur[1]:
        e += 180
    if e > 0 and nxt[1] < cur[1]:
        e += 180
    if e == 0 and nxt[0] < cur[0]:
        e += 180
    return e


def on_right(rot_z, pivot, target):
    dx, dy = target[0] - pivot[0], target[1] - pivot[1]
    a = math.degrees(math.atan(dy / dx)) if dx != 0 else math.copysign(90.0, dy)
    d = rot_z - a
    if d > 360:
        d -= 360
    return 0 < d < 90 or 180 < d < 270


def bend_sides(points):
    n = len(points)
    sides = []
    for start in range(1, n, 4):
        end = start + 3
        if end >= n:
            end -= n
        s, e = points[start], points[end]
        rot = heading(points[start - 1], points[start])
        right = on_right(rot, points[start - 1], e)
        if e[0] == s[0]:
            a = 90.0
        else:
            a = math.degrees(math.atan((e[1] - s[1]) / (e[0] - s[0])))
        if right:
            if (e[0] > s[0] and e[1] < s[1]) or (e[0] < s[0] and e[1] > s[1]):
                a = -a
        else:
            if (e[0] > s[0] and e[1] > s[1]) or (e[0] < s[0] and e[1] < s[1]):
                a = -a
        sides.append(1 if a < 0 else -1)
    return sides


def make_map(rng, m):
    n = 4 * m + 1
    while True:
        wobble = rng.uniform(0.25, 0.45)
        phase = rng.uniform(0, math.tau)
        lobes = rng.choice([2, 3])
        points = []
        for k in range(n):
            t = math.tau * k / n
            r = 110 * (1 - wobble * 0.5 + wobble * 0.5 * math.sin(lobes * t + phase))
            points.append((round(r * math.cos(t), 1), round(r * math.sin(t), 1)))
        sides = bend_sides(points)
        if 1 in sides and -1 in sides:
            return points


def main():
    rng = random.Random(20261222)
    levels = []
    for level in range(1, 31):
        f = (level - 1) / 29.0
        m = 2 + min(4, (level - 1) // 6)
        levels.append({
            "level": level,
            "theme": THEMES[(level - 1) % len(THEMES)],
            "trackLength": int(round(4000 + 8000 * f, -2)),
            # Car 1 starts at a speed figure of 35; opponents run at 55..95 % of the level's.
            "levelPlayerSpeed": int(round(34 + 40 * f)),
            "smashCount": 5 + (level - 1) // 5,
            "smashColor": 1 + (level - 1) % 5,
            "coinSets": [COIN_SETS[(level + i) % len(COIN_SETS)] for i in range(2 + level // 8)],
            "waypoints": [list(p) for p in make_map(rng, m)],
        })
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    with open(os.path.join(root, "data", "levels.json"), "w") as out:
        json.dump({"levels": levels}, out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
