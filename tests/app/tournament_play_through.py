#!/usr/bin/env python3
"""The tournament variant played through as a player would, headless from a fresh data folder:
the practice round, the after-practice screen's start, then tournament after tournament on the
classic board with the automatic player (bracket, round, results, the winners flying on, the
final, the cup and the weekly board's play), until three tournaments have ended. A lost one
closes its board and its cooldown keeps the next one back (play shows the cooldown again); the
next tournament then starts on a new folder past the tutorial.
The run is watched line by line and ended (as a quit) once what it waits for has happened; the
frame bound is only a backstop.
With "sedrin" the Sedrin variant is played the same way: its duel rounds on the user's board
with the automatic player, its win transition closed by its close button, its weekly tournament
board's start button beginning the next tournament; that board after a lost round ends the run.
  tournament_play_through.py BINARY DATA_PREFIX [tournament|sedrin]
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import threading
import zlib

TAPS = {
    "tournament": ["Panel/StartButton",  # the after-practice screen's start
                   "PlayButton",  # the weekly board after a won tournament
                   "RateUs/Frame/Panel/no_button",  # the rate-us prompt after the first won tournament
                   "LeaderboardLose/Frame/Panel/CloseCorner/CloseButton",  # the lost tournament's board
                   "Panel/play"],  # the main menu's play
    "sedrin": ["Panel/StartButton",  # the after-practice screen's start
               "ModalBase/CloseButton",  # the win transition, closed once its quest panel is in
               "StartTournament/StartButton",  # the weekly tournament board after a won tournament
               "RateUs/Frame/Panel/no_button",  # the rate-us prompt after the first won tournament
               "Panel/play"],  # the main menu's play
}
FAULTS = ("TVM cannot get current tournament", "Tree prefab malformed", "Tree slot missing")


def seed_past_tutorial(folder):
    body = json.dumps({"int": {"ftue_4_fin_main": 1, "ftue_4_val_main": 2}, "float": {}, "string": {}},
                      separators=(",", ":"))
    with open(os.path.join(folder, "settings.json"), "w") as out:
        out.write("#crc32 %08x\n%s" % (zlib.crc32(body.encode()) & 0xFFFFFFFF, body))


class Tournament:
    def __init__(self):
        self.rounds = []  # (result, next round, finished) of each round's end
        self.trees = 0  # the bracket before a round
        self.ended = None  # "won" or "lost"


def parse_round_end(line):
    # "[NavMgr] AtTournamentRoundEnd result Won next round =  2 isFinished False"
    words = line.split()
    at = words.index("result")
    return words[at + 1], int(words[words.index("=") + 1]), words[-1] == "True"


def play(binary, variant, folder, wanted, fresh):
    """Runs the game until `wanted` tournaments ended or one was lost and its cooldown seen."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    if not fresh:
        seed_past_tutorial(folder)
    args = [binary, "--variant", variant, "--headless", "--frames", "2000000", "--time-scale", "5",
            "--data-dir", folder, "--debug", "Game/AutoPlay/ON"]
    for path in TAPS[variant]:
        args += ["--debug", "UI/Tap when shown=" + path]
    game = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    killer = threading.Timer(900, game.kill)  # a hung run fails instead of holding CI
    killer.start()
    log, tournaments, current = [], [], None
    practice_ended = after_practice = False
    cooldown_seen = False
    cooldown = 0  # seconds the last lost tournament's board said were left
    done = False
    for line in game.stdout:
        log.append(line)
        if done:
            continue
        line = line.strip()
        if line == "Screen opened: AfterPracticeScreen":
            after_practice = True
        elif line == "Screen opened: TournamentStartScreen":
            if current is not None and current.ended is None:
                sys.exit("a tournament started while one ran\n" + "".join(log))
            current = Tournament()
            tournaments.append(current)
        elif line == "Screen opened: TournamentTreeScreen" and current is not None:
            current.trees += 1
        elif "AtTournamentRoundEnd result" in line and current is not None:
            current.rounds.append(parse_round_end(line))
        elif line == "Screen opened: LeaderboardWinScreen" and current is not None:
            current.ended = "won"
        elif line == "Screen opened: LeaderboardTournamentScreen" and variant == "sedrin" and current is not None:
            # One board for both ends: after the final's win, or after the lost round.
            last = current.rounds[-1] if current.rounds else None
            current.ended = "won" if last and last[0] in ("Won", "Won4K") and last[2] else "lost"
        elif "LDB cooldown found" in line:
            cooldown = int(line.split()[-1])
        elif line == "Screen opened: LeaderboardLoseScreen" and current is not None:
            if current.ended == "lost":
                if cooldown <= 0:
                    sys.exit("the lost board came back without a cooldown\n" + "".join(log))
                cooldown_seen = True  # play on the main menu brought the cooldown back
            current.ended = "lost"
        elif "round finished" in line and not tournaments:
            practice_ended = True
        ended = sum(1 for t in tournaments if t.ended)
        sedrin_lost = variant == "sedrin" and tournaments and tournaments[-1].ended == "lost"
        if cooldown_seen or sedrin_lost or (ended >= wanted and tournaments[-1].ended == "won"):
            done = True
            game.send_signal(signal.SIGTERM)
    game.wait()
    killer.cancel()
    out = "".join(log)
    if game.returncode not in (0, -signal.SIGTERM):
        sys.exit(f"quenfold exited with {game.returncode}\n{out}")
    if not done:
        sys.exit(f"the run ended before its tournaments did\n{out}")
    for fault in FAULTS:
        if fault in out:
            sys.exit(f"logged \"{fault}\"\n{out}")
    if fresh and not (practice_ended and after_practice):
        sys.exit(f"the practice round and its after-practice screen did not come first\n{out}")
    for number, t in enumerate(tournaments, 1):
        check(t, number, out)
    return [t for t in tournaments if t.ended]


def check(t, number, out):
    """The bracket rules: a won round moves on, a draw replays it, the final's win ends it."""
    if t.ended is None:
        return
    expected = 1
    for result, next_round, finished in t.rounds:
        if result == "Draw":
            if next_round != expected:
                sys.exit(f"tournament {number}: a draw moved the round on: {t.rounds}\n{out}")
            continue
        won = result in ("Won", "Won4K")
        if not won:
            if t.ended != "lost" or (result, next_round, finished) != t.rounds[-1]:
                sys.exit(f"tournament {number}: a lost round did not end it: {t.rounds}\n{out}")
            break
        if finished != (expected == 3) or next_round != min(expected + 1, 3):
            sys.exit(f"tournament {number}: round {expected} won but {t.rounds}\n{out}")
        expected += 1
    if t.ended == "won" and (expected != 4 or t.trees != 3):
        sys.exit(f"tournament {number}: won without three rounds and three brackets: {t.rounds}, "
                 f"{t.trees} brackets\n{out}")


def main():
    binary, prefix = sys.argv[1], sys.argv[2]
    variant = sys.argv[3] if len(sys.argv) > 3 else "tournament"
    if variant not in TAPS:
        sys.exit(f"unknown variant {variant}")
    ended, run = [], 0
    while len(ended) < 3:
        if run > 6:
            sys.exit(f"three tournaments did not end in {run} runs: {ended}")
        ended += [t.ended for t in play(binary, variant, f"{prefix}_{run}", 3 - len(ended), run == 0)]
        run += 1
    print(variant, "tournaments:", ", ".join(ended))


if __name__ == "__main__":
    main()
