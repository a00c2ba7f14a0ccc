#!/usr/bin/env python3
"""Compiles every source of a build's compile_commands.json once more with clang, syntax only,
so that clang's warnings in our code fail the check as the build's own compiler's do.

Usage: scripts/clang-warnings.py BUILD_FOLDER [JOBS] [--exclude FOLDER]...
(a source inside an excluded folder, relative to the project, is left out)
"""
import argparse
import json
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor


def clang_command(entry):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    out = ["clang++", "-fsyntax-only", "-Werror"]
    skip = False
    for arg in args[1:]:
        if skip:
            skip = False
        elif arg == "-o":
            skip = True
        elif arg not in ("-c", "-g") and not arg.startswith("-O"):
            out.append(arg)
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("jobs", nargs="?", type=int, default=os.cpu_count())
    parser.add_argument("--exclude", action="append", default=[])
    options = parser.parse_args()
    with open(os.path.join(options.build, "compile_commands.json")) as f:
        entries = json.load(f)
    project = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
    left_out = [os.path.realpath(options.build)] + [os.path.join(project, folder) for folder in options.exclude]
    ours = [e for e in entries
            if not any(os.path.realpath(e["file"]).startswith(folder + os.sep) for folder in left_out)]
    jobs = options.jobs

    def check(entry):
        result = subprocess.run(clang_command(entry), cwd=entry["directory"], capture_output=True, text=True)
        return entry["file"], result.returncode, result.stderr

    failed = 0
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for name, code, err in pool.map(check, ours):
            if code != 0:
                failed += 1
                sys.stderr.write(err)
    print(f"clang: {len(ours) - failed} of {len(ours)} sources without warnings")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
