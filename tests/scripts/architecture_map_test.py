#!/usr/bin/env python3
"""Tests that the layer table of docs/architecture.md lists the layers of src/layers.txt, each once
and in the same order, so the map newcomers read stays the table the build uses.

Usage: architecture_map_test.py [<project dir>]
"""
import os
import re
import sys
import unittest

PROJECT = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")


def layers(text):
    return [line.strip() for line in text.splitlines() if line.strip() and not line.lstrip().startswith("#")]


def mapped(text):
    """The layers of the map's table, with what each row says it holds."""
    rows = re.findall(r"^\| `([^`]+)` \| (.*) \|\s*$", text, re.M)
    return [name for name, _ in rows], [held.strip() for _, held in rows]


class MapFollowsTheTable(unittest.TestCase):
    def test_every_layer_is_mapped_in_build_order_with_what_it_holds(self):
        with open(os.path.join(PROJECT, "src", "layers.txt")) as f:
            table = layers(f.read())
        with open(os.path.join(PROJECT, "docs", "architecture.md")) as f:
            names, held = mapped(f.read())
        self.assertEqual(names, table, "docs/architecture.md's layer table differs from src/layers.txt")
        for name, what in zip(names, held):
            self.assertTrue(what, name + " says nothing of what it holds")

    def test_a_table_out_of_step_is_found(self):
        table = layers("# a comment\nplatform\ncore\nui\n")
        self.assertEqual(table, ["platform", "core", "ui"])
        doc = "| Layer | What it holds |\n|---|---|\n| `platform` | the engine |\n| `ui` | widgets |\n"
        names, _ = mapped(doc)
        self.assertNotEqual(names, table)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
