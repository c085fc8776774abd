#!/usr/bin/env python3
"""Tests scripts/check-includes on copies of src/ with planted includes, and that the board's test
program builds no library after the board.

Usage: check_includes_test.py <project dir> [<build dir>]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

PROJECT = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
BUILD = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
CHECK = os.path.join(PROJECT, "scripts", "check-includes")


def run_check(src):
    done = subprocess.run([sys.executable, CHECK, src], capture_output=True, text=True)
    return done.returncode, done.stdout


class PlantedIncludes(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp()
        cls.clean = os.path.join(cls.tmp, "src")
        shutil.copytree(os.path.join(PROJECT, "src"), cls.clean,
                        ignore=shutil.ignore_patterns("*.png", "*.ttf", "*.wav", "*.json"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def planted(self, rel, line):
        copy = os.path.join(tempfile.mkdtemp(dir=self.tmp), "src")
        shutil.copytree(self.clean, copy)
        path = os.path.join(copy, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "a", encoding="utf-8") as f:
            f.write(line + "\n")
        return copy

    def test_the_tree_as_it_stands_passes(self):
        code, out = run_check(self.clean)
        self.assertEqual(code, 0, out)

    def test_planted_includes_fail_with_their_place(self):
        cases = [
            # (file that gets the include, include, what the report says)
            ("board/model/solitaire_board_model.cpp", '#include "board_view/views/card_view.h"',
             "board is built before board_view: src/board/model/solitaire_board_model.cpp"),
            ("board/rules/klondike_card_rules.cpp", '#include "round/deals/shuffle_id_distribution.h"',
             "board is built before round: src/board/rules/klondike_card_rules.cpp"),
            ("round/game_channel.h", '#include "board/model/solitaire_board_model.h"',
             "a face includes only faces, core/ and platform/: src/round/game_channel.h"),
            ("core/util/planted.cpp", '#include "orlun/run/orlun_tournament_model.h"',
             "core is built before orlun: src/core/util/planted.cpp"),
            ("board_view/planted.cpp", '#include "board_view/i_event_card_slots.h"',
             "src/board_view/planted.cpp: a subsystem's face is headers only"),
            ("newfolder/thing/thing.h", "#pragma once", "src/newfolder/thing/thing.h is in no layer"),
        ]
        for rel, include, report in cases:
            with self.subTest(rel=rel):
                code, out = run_check(self.planted(rel, include))
                self.assertEqual(code, 1, out)
                self.assertIn(report, out)

    def test_a_face_defining_code_in_a_source_fails(self):
        copy = self.planted("round/planted_face.h", "#pragma once\nstruct PlantedFace {\n  void Run();\n};")
        with open(os.path.join(copy, "round", "game", "planted_face.cpp"), "w", encoding="utf-8") as f:
            f.write('#include "round/planted_face.h"\nvoid PlantedFace::Run() {}\n')
        code, out = run_check(copy)
        self.assertEqual(code, 1, out)
        self.assertIn("defines code of PlantedFace, declared in the face src/round/planted_face.h", out)


@unittest.skipUnless(BUILD and os.path.exists(os.path.join(BUILD or "", "build.ninja")), "needs a Ninja build folder")
class BoardTestsStandAlone(unittest.TestCase):
    def test_the_board_tests_build_no_library_after_the_board(self):
        with open(os.path.join(PROJECT, "src", "layers.txt"), encoding="utf-8") as f:
            layers = [l.split("#", 1)[0].strip() for l in f if l.split("#", 1)[0].strip()]
        later = layers[layers.index("board") + 1:]
        commands = subprocess.run(["ninja", "-C", BUILD, "-t", "commands", "quenfold_board_tests"],
                                  capture_output=True, text=True, check=True).stdout
        for layer in later:
            library = "libquenfold_" + layer.replace("/", "_") + ".so"
            with self.subTest(layer=layer):
                self.assertNotIn(library, commands)
        self.assertIn("libquenfold_board.so", commands)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
