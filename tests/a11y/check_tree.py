#!/usr/bin/python3
"""Checks the accessible tree printed by atspi_dump.py for the start state of
run_a11y_test.sh (root D, Major, inversion 0: D1, F#1 and A1 lit)."""
import re
import sys

NOTES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
NAMED_ROLES = {"push button", "toggle button", "check box", "radio button", "combo box",
               "page tab", "spin button", "text", "list"}


def unnamed_only(path):
    """For a dialog: every showing control that a reader lands on has a name."""
    bad = []
    for line in open(path, encoding="utf-8"):
        parts = (line.rstrip("\n").split("\t") + ["", "", "", ""])[:4]
        if parts[0] in NAMED_ROLES and not parts[1].strip() and "showing" in parts[3]:
            bad.append(parts[0])
    for b in bad:
        print("FAIL: a", b, "without a name")
    return 1 if bad else 0


def main(path):
    rows = []
    for line in open(path, encoding="utf-8"):
        parts = line.rstrip("\n").split("\t")
        while len(parts) < 4:
            parts.append("")
        rows.append(parts)
    problems = []
    names = [r[1] for r in rows]

    unnamed = [r for r in rows if r[0] in NAMED_ROLES and not r[1].strip() and "showing" in r[3]]
    for r in unnamed:
        problems.append(f"a {r[0]} without a name")

    keys = {}
    key_re = re.compile(r"^(C#|D#|F#|G#|A#|[CDEFGAB])([1-3])(, lit)?$")
    for n in names:
        m = key_re.match(n)
        if m:
            keys[m.group(1) + m.group(2)] = bool(m.group(3))
    if len(keys) < 36:
        problems.append(f"only {len(keys)} of the 36 keys say their note and octave")
    lit = sorted(k for k, v in keys.items() if v)
    if lit != sorted(["D1", "F#1", "A1"]):
        problems.append(f"lit keys read {lit}, expected D1, F#1, A1")

    for expected in ["Root D, on", "Root C, off", "Inversion 0, on", "Inversion 1, off", "Chords, on",
                     "Scales, off", "D Major", "Major", "Get slot 1", "Put slot 8"]:
        if expected not in names:
            problems.append(f"nothing reads \"{expected}\"")

    described = [r for r in rows if r[0] == "push button" and r[1] in ("Solve", "Save", "Play") and r[2]]
    if len(described) < 3:
        problems.append("the keyboard window's buttons carry no description (their hint)")

    for p in problems:
        print("FAIL:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) > 2 and sys.argv[2] == "--unnamed-only":
        sys.exit(unnamed_only(sys.argv[1]))
    sys.exit(main(sys.argv[1]))
