#!/usr/bin/env python3
"""Tests that the README's table of flags is the table `quenfold --help` prints: every flag the
game takes is in it once, with the same value and the same words.

Usage: readme_flags_test.py <quenfold binary> [<project dir>]
"""
import os
import re
import subprocess
import sys
import unittest

BINARY = sys.argv[1] if len(sys.argv) > 1 else "quenfold"
PROJECT = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "..")


def printed():
    """(flag, value, text) of each row of the game's own table: columns of 15 and 5 characters."""
    out = subprocess.run([BINARY, "--help"], capture_output=True, text=True, timeout=60, check=True).stdout
    return [(line[2:17].strip(), line[18:23].strip(), line[24:].strip())
            for line in out.splitlines() if line.startswith("  --")]


def documented():
    with open(os.path.join(PROJECT, "README.md"), encoding="utf-8") as f:
        text = f.read()
    return re.findall(r"^\| `(--[^`]+)` \| `?([^|`]*?)`? \| (.*?) \|\s*$", text, re.M)


class ReadmeTableIsTheHelpTable(unittest.TestCase):
    def test_each_printed_flag_is_documented_as_printed(self):
        rows = printed()
        self.assertGreater(len(rows), 10, "the game printed no table")
        table = {flag: (value.strip(), what.strip()) for flag, value, what in documented()}
        for flag, value, what in rows:
            with self.subTest(flag=flag):
                self.assertIn(flag, table, "missing from the README's table of flags")
                self.assertEqual(table[flag], (value, what))

    def test_the_readme_lists_no_flag_the_game_lacks(self):
        printed_flags = {flag for flag, _, _ in printed()}
        for flag, _, _ in documented():
            with self.subTest(flag=flag):
                self.assertIn(flag, printed_flags)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
