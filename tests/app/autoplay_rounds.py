#!/usr/bin/env python3
"""Autoplayed rounds headless at time-scale 1000 on a fresh data folder: the log of ROUNDS rounds
(default 100) of the variant holds no [Exception] or [Error] line. The tournament games go on
from tournament to tournament through their start buttons, their balances topped up at every
round so a paid start never stops them.
  autoplay_rounds.py BINARY VARIANT DATA_DIR [ROUNDS]
Error lines of faults not mended yet are listed in KNOWN and reported, not failed on.
"""
import os
import shutil
import subprocess
import sys
import threading

ROUND_LINE = {"orlun": "Orlun round:", "cravel": "Orlun round:",
              "tournament": "AtTournamentRoundEnd result", "sedrin": "AtTournamentRoundEnd result"}

CARRY_ON = {
    "orlun": [],
    "cravel": [],
    "tournament": ["UI/Tap when shown=Panel/StartButton", "UI/Tap when shown=PlayButton",
                   "UI/Tap when shown=RateUs/Frame/Panel/no_button",
                   "UI/Tap when shown=Slide2/StartNowButton", "UI/Tap when shown=Panel/play", "Magic/Magic +10"],
    "sedrin": ["UI/Tap when shown=Panel/StartButton", "UI/Tap when shown=ModalBase/CloseButton",
               "UI/Tap when shown=StartTournament/StartButton", "UI/Tap when shown=Slide2/StartNowButton",
               "UI/Tap when shown=Panel/play", "Diamonds/Diamonds +10"],
}

# (variant, text of the error line) of faults still open.
KNOWN = [
]


def main():
    binary, variant, folder = sys.argv[1], sys.argv[2], sys.argv[3]
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 100
    if variant not in ROUND_LINE:
        sys.exit(f"no such variant: {variant}")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    command = [binary, "--variant", variant, "--headless", "--time-scale", "1000", "--data-dir", folder,
               "--frames", str(rounds * 5000 + 20000), "--debug", "Game/AutoPlay/ON"]
    for extra in CARRY_ON[variant]:
        command += ["--debug", extra]
    game = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
    # A bound only against a hang: the rounds take well under a minute.
    timer = threading.Timer(540, game.kill)
    timer.start()
    played, errors, tail = 0, {}, []
    for line in game.stdout:
        line = line.rstrip("\n")
        tail = (tail + [line])[-30:]
        if ROUND_LINE[variant] in line:
            played += 1
            if played == rounds:
                game.terminate()
        if line.startswith("[Exception]") or line.startswith("[Error]"):
            errors[line] = errors.get(line, 0) + 1
    status = game.wait()
    timer.cancel()

    failed, known = [], {}
    if played < rounds:
        failed.append(f"{played} of {rounds} rounds played (exit {status}); the log ended:\n  " + "\n  ".join(tail))
    elif status != 0:
        failed.append(f"the game exited with {status} when asked to stop")
    for line, count in sorted(errors.items(), key=lambda item: -item[1]):
        text = next((text for v, text in KNOWN if v == variant and text in line), None)
        if text is None:
            failed.append(f"{line} (x{count})")
        else:
            first, total = known.get(text, (line, 0))
            known[text] = (first, total + count)
    for first, total in known.values():
        print(f"{variant}: known fault, not failed on: {first} (x{total})")
    if failed:
        sys.exit(f"{variant}: " + "\n".join(failed))
    print(f"{variant}: {played} autoplayed rounds, no error line" + (" but the known ones" if errors else ""))


if __name__ == "__main__":
    main()
