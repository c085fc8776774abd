#!/usr/bin/env python3
"""A run without debug commands keeps its log short: rounds add at most LIMIT lines each to stderr
led to a pipe. Each climb is run twice, short and long, and the lines the extra rounds added are
counted, so the start-up's lines do not count.
  - the Orlun scene, which wins a floor every second with no debug command: every stderr line;
  - the Orlun game, whose rounds are won by a debug command: its information lines but the debug
    ones, which a run without debug commands does not write (warnings of the absent service show).
  quiet_log.py BINARY DATA_DIR
"""
import os
import shutil
import subprocess
import sys

LIMIT = 5


def run(binary, folder, args):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    done = subprocess.run([binary, "--headless", "--data-dir", folder] + args, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True, errors="replace", timeout=300)
    if done.returncode != 0:
        sys.exit(f"{args}: exited with {done.returncode}\n{done.stderr}")
    return done.stdout.splitlines(), done.stderr.splitlines()


CLIMBS = [
    # (name, arguments, frames short and long, a round's line on stdout, the stderr lines counted)
    ("orlun scene", ["--scene", "orlun", "--floor", "5", "--climb", "1"], (600, 1800),
     "Orlun: BuildLastFloor", lambda line: True),
    ("orlun game", ["--debug", "Win game"], (1500, 3000),
     "Orlun round:", lambda line: line.startswith("[Info]")),
]


def main():
    binary, folder = sys.argv[1], sys.argv[2]
    failed = []
    for name, args, frames, round_line, counted in CLIMBS:
        figures = []
        for n in frames:
            out, err = run(binary, os.path.join(folder, name.replace(" ", "_")), args + ["--frames", str(n)])
            figures.append((sum(round_line in line for line in out), [line for line in err if counted(line)]))
        (short_rounds, short_lines), (long_rounds, long_lines) = figures
        if long_rounds - short_rounds < 2:
            failed.append(f"{name}: {short_rounds} and {long_rounds} rounds, too few to count")
            continue
        per_round = (len(long_lines) - len(short_lines)) / (long_rounds - short_rounds)
        print(f"{name}: {per_round:.1f} lines a round ({len(long_lines)} in {long_rounds} rounds)")
        if per_round > LIMIT:
            failed.append(f"{name}: {per_round:.1f} lines a round, more than {LIMIT}; the longer run's log:\n  " +
                          "\n  ".join(long_lines[len(short_lines):][:60]))
    if failed:
        sys.exit("\n".join(failed))


if __name__ == "__main__":
    main()
