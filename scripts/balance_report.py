#!/usr/bin/python3
"""Writes report.md and level.png from the run summaries seed-N.json of a balance folder."""
import glob
import json
import os
import statistics
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def load(folder):
    runs = []
    for path in sorted(glob.glob(os.path.join(folder, "seed-*.json"))):
        with open(path) as f:
            runs.append(json.load(f))
    return sorted(runs, key=lambda r: r["seed"])


def reached_table(runs, days_key, not_reached_key, unreachable):
    names = set()
    for r in runs:
        names |= set(r[days_key]) | set(r[not_reached_key])
    rows = []
    for name in sorted(names):
        days = [r[days_key][name] for r in runs if name in r[days_key]]
        share = len(days) / len(runs)
        median = f"{statistics.median(days):.1f}" if days else "-"
        note = unreachable.get(name, "")
        rows.append((share, name, median, note))
    rows.sort(key=lambda row: (row[0], row[1]))
    out = ["| reached | median day | name | note |", "|---:|---:|---|---|"]
    for share, name, median, note in rows:
        out.append(f"| {share:.0%} | {median} | {name} | {note} |")
    return out


def plot_levels(runs, path):
    fig, ax = plt.subplots(figsize=(9, 5), dpi=100)
    by_day = {}
    for r in runs:
        points = [(0, r["level"]["start"])] + [(d["day"], d["level"]) for d in r["levelByDay"]]
        xs, ys = zip(*points)
        ax.plot(xs, ys, color="tab:blue", alpha=0.25, linewidth=1)
        for x, y in points:
            by_day.setdefault(x, []).append(y)
    days = sorted(by_day)
    ax.plot(days, [statistics.median(by_day[d]) for d in days], color="tab:red", linewidth=2.5,
            label="median")
    ax.set_xlabel("simulated day")
    ax.set_ylabel("level")
    ax.set_title(f"Level over the days, {len(runs)} seeds")
    ax.grid(True, alpha=0.3)
    ax.legend()
    fig.tight_layout()
    fig.savefig(path)


def headline(runs, achievements, kinds, unreachable):
    """The figures a designer reads first: how many seeds reached everything, and how fast."""
    n = len(runs)
    reachable = achievements - len(unreachable)
    every_achievement = sum(1 for r in runs if len(r["achievementsUnlocked"]) >= reachable)
    every_kind = sum(1 for r in runs if len(r["questKindDays"]) == kinds)
    grown = sum(1 for r in runs if 3 in r["childStages"])
    boards = sum(1 for r in runs if len(r["leaderboards"]) >= 2)
    seconds = [r["realSeconds"] for r in runs]
    return [
        f"- every reachable achievement ({reachable} of {achievements}): {every_achievement} of {n} seeds; "
        f"median {statistics.median(len(r['achievementsUnlocked']) for r in runs):g}",
        f"- every quest kind ({kinds}): {every_kind} of {n} seeds; "
        f"median {statistics.median(len(r['questKindDays']) for r in runs):g}",
        f"- child grown up: {grown} of {n}; a score on both boards: {boards} of {n}",
        f"- level at the end: median {statistics.median(r['level']['end'] for r in runs):g}, "
        f"lowest {min(r['level']['end'] for r in runs)}",
        f"- deaths a seed: median {statistics.median(r['deaths'] for r in runs):g}, most {max(r['deaths'] for r in runs)}",
        f"- real time a seed: median {statistics.median(seconds):.0f} s, longest {max(seconds):.0f} s",
        "",
    ]


def main(folder):
    runs = load(folder)
    if not runs:
        sys.exit(f"balance: no seed-N.json in {folder}")
    unreachable = {}
    for r in runs:
        unreachable.update(r.get("unreachableByDesign", {}))
    achievements = len(runs[0]["achievementsUnlocked"]) + len(runs[0]["achievementsNotReached"])
    kinds = len(runs[0]["questKindDays"]) + len(runs[0]["questKindsNotReached"])
    lines = [f"# Balance: {len(runs)} seeds of {runs[0]['days']:.0f} simulated days", ""]
    lines += headline(runs, achievements, kinds, unreachable)
    lines += ["| seed | level | achievements | quest kinds | child grown | points | xp | deaths | real s |",
              "|---:|---:|---:|---:|---|---:|---:|---:|---:|"]
    for r in runs:
        boards = r["leaderboards"]
        lines.append(
            f"| {r['seed']} | {r['level']['end']} | {len(r['achievementsUnlocked'])}/{achievements} | "
            f"{len(r['questKindDays'])}/{kinds} | {'yes' if 3 in r['childStages'] else 'no'} | "
            f"{boards.get('leaderboard_points', '-')} | {boards.get('leaderboard_xp', '-')} | {r['deaths']} | "
            f"{r['realSeconds']:.0f} |")
    lines += ["", "![Level over the days](level.png)", "", "## Achievements", ""]
    lines += reached_table(runs, "achievementDays", "achievementsNotReached", unreachable)
    lines += ["", "## Quest kinds", ""]
    lines += reached_table(runs, "questKindDays", "questKindsNotReached", {})
    causes = {}
    for r in runs:
        for cause, count in r["deathCauses"].items():
            causes[cause] = causes.get(cause, 0) + count
    total = sum(causes.values())
    lines += ["", f"## Deaths: {total} in all, {total / len(runs):.1f} a seed", ""]
    lines += ["| cause | deaths | seeds |", "|---|---:|---:|"]
    for cause, count in sorted(causes.items(), key=lambda c: -c[1]):
        seeds = sum(1 for r in runs if cause in r["deathCauses"])
        lines.append(f"| {cause} | {count} | {seeds} |")
    with open(os.path.join(folder, "report.md"), "w") as f:
        f.write("\n".join(lines) + "\n")
    plot_levels(runs, os.path.join(folder, "level.png"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
