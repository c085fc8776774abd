#!/usr/bin/env python3
"""The tournament variant's end of a round won with every card home, headless on the shipped bundle:
"Game/Win game 4K" sends the user's classic cards home one after the other, the round closes as
Won4K, the four-kings celebration opens first in the end-of-round queue, plays to its end and
closes, and only then come the results. A round lost to an opponent who sent every card
("Game/Lose game 4K") goes to its results with no celebration.
  four_kings_flow.py BINARY DATA_PREFIX

Headless frames run on a fixed step of the game clock, so a loaded machine plays the same game
time per frame, only slower; the frame budget is several times what the round needs and each check
waits on a logged event, never on a frame number.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import zlib

# At time-scale 10 a headless frame is a sixth of a game second: 1800 frames are 300 s, where the
# filled round ends near 65 s and its celebration lasts at most about 11 s.
FRAMES = "1800"


def seed(folder):
    # Past the tutorial and its practice round: the main menu's play starts a tournament.
    body = json.dumps({"int": {"ftue_4_fin_main": 1, "ftue_4_val_main": 2}, "float": {}, "string": {}},
                      separators=(",", ":"))
    with open(os.path.join(folder, "settings.json"), "w") as out:
        out.write("#crc32 %08x\n%s" % (zlib.crc32(body.encode()) & 0xFFFFFFFF, body))


def play(binary, folder, command):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    seed(folder)
    run = subprocess.run([binary, "--variant", "tournament", "--headless", "--time-scale", "10", "--frames", FRAMES,
                          "--data-dir", folder, "--debug", "UI/Tap when shown=Panel/play", "--debug", command],
                         capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        sys.exit(f"{command}: quenfold exited with {run.returncode}\n{run.stdout}\n{run.stderr}")
    return run


def first_round(text, start_marker, end_marker):
    # The first round's part of a log: from its round screen to the next round's, or the end.
    start = text.find(start_marker)
    if start < 0:
        return None
    end = text.find(end_marker, start + len(start_marker))
    return text[start:] if end < 0 else text[start:end]


def expect_in_order(text, steps, what):
    at = 0
    for step in steps:
        found = text.find(step, at)
        if found < 0:
            sys.exit(f"{what}: \"{step}\" missing in its place\n{text}")
        at = found + len(step)


def won(binary, prefix):
    run = play(binary, f"{prefix}_won", "Game/Win game 4K")
    screens = first_round(run.stdout, "Screen opened: TournamentRoundScreen", "Screen opened: GameStartScreen")
    if screens is None:
        sys.exit(f"won: no round screen\n{run.stdout}\n{run.stderr}")
    expect_in_order(screens, ["Screen opened: FourKingsAnimationScreen", "Screen opened: GameResultsScreen"], "won")
    log = first_round(run.stderr, "[Game] Start game", "NTVM NodeEnter GameStartNode")
    if log is None:
        sys.exit(f"won: the round never started\n{run.stderr}")
    expect_in_order(log, ["UserFinishedGame with 4k - isLocal: True", "AtTournamentRoundEnd result Won4K",
                          "NTVM NodeEnter FourKingsAnimationNode", "4KingsAnimation <Animation : first random index",
                          "4KingsAnimation <Animation finished!>", "NTVM NodeExit FourKingsAnimationNode",
                          "NTVM NodeEnter GameResultsNode"], "won")
    # It played for a while: the shortest celebration takes seconds of game time.
    opened = re.search(r"([\d.]+): 4KingsAnimation <Animation : first random index", log)
    ended = re.search(r"([\d.]+): 4KingsAnimation <Animation finished!>", log)
    if float(ended.group(1)) - float(opened.group(1)) < 2.0:
        sys.exit(f"won: the celebration ended at once\n{log}")
    if "no animations assigned" in log:
        sys.exit(f"won: the celebration had no animation\n{log}")


def lost(binary, prefix):
    run = play(binary, f"{prefix}_lost", "Game/Lose game 4K")
    screens = first_round(run.stdout, "Screen opened: TournamentRoundScreen", "Screen opened: GameStartScreen")
    if screens is None:
        sys.exit(f"lost: no round screen\n{run.stdout}\n{run.stderr}")
    expect_in_order(screens, ["Screen opened: GameResultsScreen"], "lost")
    if "AtTournamentRoundEnd result Lost4K" not in run.stderr:
        sys.exit(f"lost: the round did not end as Lost4K\n{run.stderr}")
    if "FourKingsAnimation" in run.stdout + run.stderr or "4KingsAnimation" in run.stderr:
        sys.exit(f"lost: a Lost4K round showed the celebration\n{run.stdout}\n{run.stderr}")


def main():
    binary, prefix = sys.argv[1], sys.argv[2]
    won(binary, prefix)
    lost(binary, prefix)


if __name__ == "__main__":
    main()
