#!/usr/bin/env python3
"""A tournament killed outright (SIGKILL) and the game started again on the same data folder, in
the tournament and the Sedrin variants: once in the middle of round 2, once on the bracket between
rounds 1 and 2. Neither variant keeps a tournament or its round across runs, so the restart must
count it as lost and say so on its first screen: the main menu opens with the lost tournament's
board over it, before any tournament starts; the tournament variant's cooldown runs, Sedrin's
multiplier falls back and its lost value is kept. A second restart says nothing more.
The kill comes when the run has reached the moment and its data folder shows the tournament
running there (read from the folder, not timed); the frame and time bounds are only backstops.
  tournament_kill.py BINARY DATA_PREFIX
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
    "tournament": ["Panel/play"],
    "sedrin": ["Panel/play"],
}
# (name, the log line of the moment, its count from the start of the run)
MOMENTS = [
    ("mid-round", "Debug command: Game/AutoPlay/ON", 2),  # round 2 is being played
    ("on the bracket", "Screen opened: TournamentTreeScreen", 2),  # round 1 won, round 2 not begun
]
RUNNING = "ppKeyTournamentRunningRound"
FIRST = "Screen opened: MainMenuScreen"
TOLD = "Screen opened: LeaderboardLoseScreen"
STARTED = ("Screen opened: TournamentStartScreen", "Screen opened: TournamentTreeScreen",
           "Screen opened: TournamentRoundScreen")


SESSION = "6f1c0a52-3d2e-4b7a-9c41-0d5e8b2a7f13"


def seed_past_tutorial(folder):
    # Two tournaments played already: the lost board clears the cooldown of a player's first ones.
    ints = {"ftue_4_fin_main": 1, "ftue_4_val_main": 2, SESSION + "_tournamentsPlayed": 2}
    body = json.dumps({"int": ints, "float": {}, "string": {"qfsid": SESSION}}, separators=(",", ":"))
    with open(os.path.join(folder, "settings.json"), "w") as out:
        out.write("#crc32 %08x\n%s" % (zlib.crc32(body.encode()) & 0xFFFFFFFF, body))


def stored(folder):
    """The settings file's entries as the disk has them now ({} while it is being replaced)."""
    try:
        with open(os.path.join(folder, "settings.json")) as f:
            text = f.read()
        return json.loads(text.split("\n", 1)[1])
    except (OSError, IndexError, ValueError):
        return {}


def play_until_killed(binary, variant, folder, trigger, count):
    """Plays on the real clock (so saves keep up with the play) and kills the run at the moment."""
    args = [binary, "--variant", variant, "--headless", "--time-scale", "20", "--data-dir", folder,
            "--debug", "Game/AutoPlay/ON", "--debug", "Game/Stop AI"]
    for path in TAPS[variant]:
        args += ["--debug", "UI/Tap when shown=" + path]
    game = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    backstop = threading.Timer(300, game.kill)
    backstop.start()
    log, seen, killed = [], 0, False
    for line in game.stdout:
        log.append(line)
        if trigger in line:
            seen += 1
        # Every line the run prints is a moment to look at the folder again.
        if seen >= count and stored(folder).get("int", {}).get(RUNNING) == 2:
            game.send_signal(signal.SIGKILL)
            killed = True
            break
        if "AtTournamentRoundEnd result" in line and " Won" not in line:
            break  # the round the moment needs was not won
    game.wait()
    backstop.cancel()
    if not killed:
        sys.exit(f"{variant}: the run never reached the moment to kill it\n" + "".join(log))


def restart(binary, variant, folder):
    args = [binary, "--variant", variant, "--headless", "--frames", "900", "--data-dir", folder]
    run = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
    if run.returncode != 0:
        sys.exit(f"{variant}: the restart exited with {run.returncode}\n{run.stdout}")
    return run.stdout


def check_told(variant, where, out):
    lines = out.splitlines()
    at = {key: next((i for i, line in enumerate(lines) if line.strip() == key), None) for key in (FIRST, TOLD)}
    if at[FIRST] is None or at[TOLD] is None or at[TOLD] < at[FIRST]:
        sys.exit(f"{variant}, killed {where}: the first screen did not tell the tournament was lost\n{out}")
    started = [i for i, line in enumerate(lines) if line.strip() in STARTED]
    if started and started[0] < at[TOLD]:
        sys.exit(f"{variant}, killed {where}: a tournament started before the loss was told\n{out}")
    if "the last run left its tournament in round 2" not in out:
        sys.exit(f"{variant}, killed {where}: the restart did not find the tournament in round 2\n{out}")
    if variant == "tournament":
        # The cooldown armed when the round's screen opened is in force.
        cooldown = [line for line in lines if "LDB cooldown found " in line]
        if not cooldown or int(cooldown[0].split()[-1]) <= 0:
            sys.exit(f"{variant}, killed {where}: no cooldown after the lost tournament\n{out}")
    elif "App closed during game and not returned, resetting multiplier!" not in out:
        sys.exit(f"{variant}, killed {where}: the multiplier was not set back\n{out}")


def main():
    binary, prefix = sys.argv[1], sys.argv[2]
    for variant in ("tournament", "sedrin"):
        for number, (where, trigger, count) in enumerate(MOMENTS):
            folder = f"{prefix}_{variant}_{number}"
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)
            seed_past_tutorial(folder)
            play_until_killed(binary, variant, folder, trigger, count)
            check_told(variant, where, restart(binary, variant, folder))
            again = restart(binary, variant, folder)
            if TOLD in again or "App closed during game" in again:
                sys.exit(f"{variant}, killed {where}: the second restart counted the tournament again\n{again}")
            print(f"{variant}: killed {where}, the restart told the loss")


if __name__ == "__main__":
    main()
