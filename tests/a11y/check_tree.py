#!/usr/bin/python3
"""Checks the accessible tree printed by atspi_dump.py for the start state of
run_a11y_test.sh (root D, Major, inversion 0: D1, F#1 and A1 lit), in English
or, with --german, in German: every control a reader lands on has a name,
the windows say what they are, the keys their note and whether they are
lit, the LEDs what they mark and whether they are on, all in the program's
language."""
import re
import sys

NAMED_ROLES = {"push button", "toggle button", "check box", "radio button", "combo box",
               "page tab", "spin button", "text", "list"}

LANGUAGES = {
    "English": {
        "notes": ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"],
        "lit": "lit",
        "lit_keys": ["D1", "F#1", "A1"],
        "names": ["Root and inversion", "Keyboard", "Chords and scales", "Memory", "Auto-find",
                  "Root D, on", "Root C, off", "Inversion 0, on", "Inversion 1, off", "Chords, on",
                  "Scales, off", "D Major", "Major", "Get slot 1", "Put slot 8", "Close"],
        "buttons": ("Solve", "Save", "Play"),
        "not": ["Schließen", "Grundton D, an", "Speicherplatz 1 laden"],
    },
    "German": {
        "notes": ["C", "Cis", "D", "Dis", "E", "F", "Fis", "G", "Gis", "A", "Ais", "H"],
        "lit": "leuchtet",
        "lit_keys": ["D1", "Fis1", "A1"],
        "names": ["Grundton und Umkehrung", "Keyboard", "Akkorde und Skalen", "Speicher", "Autofind",
                  "Grundton D, an", "Grundton C, aus", "Umkehrung 0, an", "Umkehrung 1, aus", "Akkorde, an",
                  "Skalen, aus", "D Dur", "Dur", "Speicherplatz 1 laden", "In Speicherplatz 8 ablegen",
                  "Schließen", "Quinten- und Quartenzirkel"],
        "buttons": ("Suchen", "Speichern", "Wiedergabe"),
        # Names the program sets that must not stay English.
        "not": ["Close", "Get slot 1", "Put slot 8", "Chords and scales", "Root D, on", "Memory",
                "Auto-find", "Root and inversion", "Fifth/Fourth Circle", "Chords, on", "D1, lit"],
    },
}


def read(path):
    rows = []
    for line in open(path, encoding="utf-8"):
        parts = (line.rstrip("\n").split("\t") + ["", "", "", ""])[:4]
        rows.append(parts)
    return rows


def unnamed(rows):
    return [f"a {r[0]} without a name" for r in rows
            if r[0] in NAMED_ROLES and not r[1].strip() and "showing" in r[3]]


def unnamed_only(path):
    """For a dialog: every showing control that a reader lands on has a name."""
    problems = unnamed(read(path))
    for p in problems:
        print("FAIL:", p)
    return 1 if problems else 0


def has_names(path, names):
    """Every one of `names` is the name of some object of the tree."""
    present = {r[1] for r in read(path)}
    missing = [n for n in names if n not in present]
    for n in missing:
        print(f"FAIL: nothing reads \"{n}\"")
    return 1 if missing else 0


def main(path, language):
    expect = LANGUAGES[language]
    rows = read(path)
    problems = unnamed(rows)
    names = [r[1] for r in rows]

    notes = "|".join(sorted((re.escape(n) for n in expect["notes"]), key=len, reverse=True))
    key_re = re.compile(rf"^({notes})([1-3])(, {expect['lit']})?$")
    keys = {}
    for n in names:
        m = key_re.match(n)
        if m:
            keys[m.group(1) + m.group(2)] = bool(m.group(3))
    if len(keys) < 36:
        problems.append(f"only {len(keys)} of the 36 keys say their note and octave")
    lit = sorted(k for k, v in keys.items() if v)
    if lit != sorted(expect["lit_keys"]):
        problems.append(f"lit keys read {lit}, expected {', '.join(expect['lit_keys'])}")

    for expected in expect["names"]:
        if expected not in names:
            problems.append(f"nothing reads \"{expected}\"")
    for english in expect["not"]:
        if english in names:
            problems.append(f"\"{english}\" is read in {language}")

    described = [r for r in rows if r[0] == "push button" and r[1] in expect["buttons"] and r[2]]
    if len(described) < 3:
        problems.append("the keyboard window's buttons carry no description (their hint)")

    for p in problems:
        print("FAIL:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    args = sys.argv[1:]
    if "--unnamed-only" in args:
        sys.exit(unnamed_only(args[0]))
    if "--names" in args:
        i = args.index("--names")
        sys.exit(has_names(args[0], args[i + 1:]))
    sys.exit(main(args[0], "German" if "--german" in args else "English"))
