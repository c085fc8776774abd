#!/usr/bin/env python3
"""The tournament variants' own way to the bracket, headless on the shipped bundle: a player past
the tutorial opens the game and presses the main menu's play button, the tournament start screen
starts a tournament, the bracket finds the eight players and closes by itself, and the round
screen follows; no second tournament starts.
  tournament_flow.py BINARY DATA_PREFIX
"""
import json
import os
import shutil
import subprocess
import sys
import zlib


def seed(folder):
    # The main tutorial finished and its practice round played: the start queue goes on to the
    # tournament.
    body = json.dumps({"int": {"ftue_4_fin_main": 1, "ftue_4_val_main": 2}, "float": {}, "string": {}},
                      separators=(",", ":"))
    with open(os.path.join(folder, "settings.json"), "w") as out:
        out.write("#crc32 %08x\n%s" % (zlib.crc32(body.encode()) & 0xFFFFFFFF, body))


def expect_in_order(out, steps, variant):
    at = 0
    for step in steps:
        found = out.find(step, at)
        if found < 0:
            sys.exit(f"{variant}: \"{step}\" missing in its place\n{out}")
        at = found + len(step)


def main():
    binary, prefix = sys.argv[1], sys.argv[2]
    for variant in ("tournament", "sedrin"):
        folder = f"{prefix}_{variant}"
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        seed(folder)
        run = subprocess.run([binary, "--variant", variant, "--headless", "--frames", "1200", "--data-dir", folder,
                              "--debug", "UI/Tap when shown=Panel/play"],
                             capture_output=True, text=True, timeout=240)
        if run.returncode != 0:
            sys.exit(f"{variant}: quenfold exited with {run.returncode}\n{run.stdout}\n{run.stderr}")
        out = run.stdout
        expect_in_order(out, ["Splash finished", "Screen opened: MainMenuScreen", "Screen opened: TournamentStartScreen",
                              "Screen opened: TournamentTreeScreen", "Screen opened: TournamentRoundScreen"], variant)
        if "Screen opened: PracticeGameScreen" in out:
            sys.exit(f"{variant}: a player past the tutorial got the practice round\n{out}")
        if out.count("Screen opened: TournamentStartScreen") != 1:
            sys.exit(f"{variant}: the start screen came more than once\n{out}")
        for fault in ("TVM cannot get current tournament", "Tree prefab malformed", "[Exception]"):
            if fault in run.stderr:
                sys.exit(f"{variant}: logged \"{fault}\"\n{run.stderr}")


if __name__ == "__main__":
    main()
