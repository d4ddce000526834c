#!/usr/bin/env python3
"""Measures how much of each level's clock the autoplay has left: the rookie (a stand-in for a
new player) over sticks x seeds x frame steps, and the expert, each level alone
(`--scene LevelN --autoplay [rookie]`), in parallel headless runs. Builds nothing.

    tools/ride-levels.py build/rel/game/horse-riding
    tools/ride-levels.py BIN --levels 1,2 --seeds 1,2,3 --steps 1/30,1/60 --expert-steps 1/60

Each cell is the first attempt: the seconds left on the clock as the last carrot was taken and
their share of the level's targetTime, or "lost" with the carrots collected.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from fractions import Fraction
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
RESULT = re.compile(r"autoplay: (Level\d+) (won|lost), (-?[\d.]+) s left, (\d+)/(\d+) carrots")
STICKS = {"mouse": [], "touch": ["--platform", "android"]}
SLACK_SECONDS = 25  # menus, the objective and the win's play-out beyond the level's clock


def numbers(text):
    return [int(n) for n in text.split(",")]


def steps(text):
    return [float(Fraction(s)) for s in text.split(",")]


def level_clock(scenes, level):
    """The authored targetTime and NoofCarrots of a level's scene file."""
    scene = json.loads((scenes / f"Level{level}.json").read_text())
    for o in scene["objects"]:
        for c in o.get("components", []):
            if c.get("type") == "MainScript":
                return float(c["targetTime"]), int(c["NoofCarrots"])
    raise SystemExit(f"Level{level}.json: no MainScript")


def ride(binary, level, rider, stick, seed, step, clock):
    """Runs one level until its first result; returns (won, seconds left, carrots, needed)."""
    frames = int((clock + SLACK_SECONDS) / step)
    with tempfile.TemporaryDirectory(prefix="ride-levels-") as store:
        args = [binary, "--headless", "--store", store, "--ads", "off", "--scene", f"Level{level}",
                "--fixed-dt", repr(step), "--frames", str(frames), *STICKS[stick], "--autoplay"]
        if rider == "rookie":
            args += ["rookie", "--seed", str(seed)]
        env = dict(os.environ, ALSOFT_DRIVERS="null")
        with subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                              env=env) as run:
            for line in run.stdout:
                m = RESULT.search(line)
                if m and m.group(1) == f"Level{level}":
                    run.kill()  # the first attempt is what a new player meets
                    return m.group(2) == "won", float(m.group(3)), int(m.group(4)), int(m.group(5))
    return None


def cell(result, clock):
    if result is None:
        return "no end"
    won, left, carrots, needed = result
    if not won:
        return f"lost {carrots}/{needed}"
    return f"{left:.1f} {100 * left / clock:.0f}%"


def challenge_levels():
    """The numbers of the levels in the game's scene list."""
    with open(ROOT / "assets" / "scenes" / "build.json") as f:
        scenes = json.load(f)["scenes"]
    return [int(s[len("Level"):]) for s in scenes if re.fullmatch(r"Level\d+", s)]


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("binary", help="the game executable to run")
    p.add_argument("--levels", type=numbers, default=challenge_levels())
    p.add_argument("--sticks", default="mouse,touch")
    p.add_argument("--seeds", type=numbers, default=[1, 2, 3])
    p.add_argument("--steps", type=steps, default=steps("1/60"), help="the rookie's frame steps")
    p.add_argument("--expert-steps", type=steps, default=steps("1/60"))
    p.add_argument("--scenes", type=Path, default=ROOT / "assets" / "scenes",
                   help="where the scene files the binary loads are (for targetTime)")
    p.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1))
    a = p.parse_args()
    sticks = a.sticks.split(",")
    for s in sticks:
        if s not in STICKS:
            raise SystemExit(f"--sticks: {s} is not one of {', '.join(STICKS)}")

    columns = [("rookie", s, seed, step) for step in a.steps for s in sticks for seed in a.seeds]
    columns += [("expert", s, 0, step) for step in a.expert_steps for s in sticks]
    clocks = {n: level_clock(a.scenes, n) for n in a.levels}
    runs = [(n, c) for n in a.levels for c in columns]
    with ThreadPoolExecutor(a.jobs) as pool:
        results = list(pool.map(lambda r: ride(a.binary, r[0], *r[1], clocks[r[0]][0]), runs))
    found = dict(zip(runs, results))

    def head(c):
        rider, stick, seed, step = c
        return f"{rider} {stick}" + (f" s{seed}" if rider == "rookie" else "") + \
            f" 1/{round(1 / step)}"
    width = 22
    print(f"{'level':<8}{'clock':>7}  " + "".join(f"{head(c):>{width}}" for c in columns))
    for n in a.levels:
        clock, needed = clocks[n]
        row = "".join(f"{cell(found[(n, c)], clock):>{width}}" for c in columns)
        print(f"{'Level' + str(n):<8}{clock:>5.0f} s  {row}")
    wins = {}
    for (n, c), r in found.items():
        key = (c[0], c[1])
        won, total = wins.get(key, (0, 0))
        wins[key] = (won + (1 if r and r[0] else 0), total + 1)
    print("wins: " + ", ".join(f"{k[0]} {k[1]} {w}/{t}" for k, (w, t) in wins.items()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
