#!/usr/bin/env python3
"""The tournament variants' settings in the shipped game: the gear opens them and a tap on each
switch stores its setting. The automatic-hint switch is the tournament's alone, since only its
classic rounds follow the setting: in Sedrin a tap at its place finds nothing to switch.
  settings_switches.py BINARY DATA_PREFIX
"""
import json
import os
import shutil
import subprocess
import sys

from tournament_flow import seed

AUTO_HINT = "qfp:bool:user_auto_hint_setting"
SOUND = "qfp:bool:soundEffectsSettingKey"


def stored(folder):
    with open(os.path.join(folder, "settings.json")) as sheet:
        return json.loads(sheet.read().split("\n", 1)[1])["int"]


def main():
    binary, prefix = sys.argv[1], sys.argv[2]
    for variant, auto_hint in (("tournament", 0), ("sedrin", None)):
        folder = f"{prefix}_{variant}"
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        seed(folder)
        command = [binary, "--variant", variant, "--headless", "--frames", "450", "--data-dir", folder]
        for path in ("SettingsButton/Button", "auto_hint_toggle_row/auto_hint_toggle",
                     "slot_sound_toggle_row/slot_sound_toggle"):
            command += ["--debug", f"UI/Tap when shown={path}"]
        run = subprocess.run(command, capture_output=True, text=True, timeout=240)
        if run.returncode != 0:
            sys.exit(f"{variant}: quenfold exited with {run.returncode}\n{run.stdout}\n{run.stderr}")
        values = stored(folder)
        if values.get(SOUND) != 0:
            sys.exit(f"{variant}: the sound switch was not switched off, so the settings never came up\n{run.stdout}")
        if values.get(AUTO_HINT) != auto_hint:
            sys.exit(f"{variant}: the automatic-hint setting reads {values.get(AUTO_HINT)}, not {auto_hint}")


if __name__ == "__main__":
    main()
