#!/usr/bin/env python3
"""Writes data/tonalix.dat, the chord and scale database a new installation
starts with.

Every chord and scale is defined once below, as its English name, its German
name and its intervals in semitones above the root. The script turns them into
24-position key patterns (position 1 = the root), checks them and writes the
four database sections in Windows-1252 with CR LF line endings.

Voicing rules:
  * chords: the chord tones in close position from the root; extensions in the
    second octave (b9 = 13, 9 = 14, #9 = 15, 11 = 17, #11 = 18, b13 = 20,
    13 = 21 semitones);
  * scales: the degrees of the first octave plus the octave above the root
    (position 13), so that a scale played or exported ends on its root.

Besides the database the file holds only the tool windows' first places
([Positions], and the notation window's in [Notation Window]), a tidy layout for a screen of 1024 x 768 or more that the
program fits to the screen at the first start; every other setting keeps its
default, and the welcome window shows.

Usage: python3 scripts/make-default-database.py [output file]
"""

import os
import sys

ENTRY_KEYS = 24
MAX_NAME = 50
MIN_ENTRIES = 75
MAX_ENTRIES = 80

# Interval names used below, in semitones above the root.
R, b2, M2, m3, M3, P4, TT, P5, m6, M6, m7, M7 = range(12)
b9, N9, s9, N11, s11, b13, N13 = 13, 14, 15, 17, 18, 20, 21

# (English name, German name, semitones above the root)
CHORDS = [
    # The triads and the power chord
    ("Major", "Dur", [R, M3, P5]),
    ("Minor", "Moll", [R, m3, P5]),
    ("7", "Dominantseptakkord", [R, M3, P5, m7]),
    ("maj7", "großer Septakkord (maj7)", [R, M3, P5, M7]),
    ("m7", "Mollseptakkord (m7)", [R, m3, P5, m7]),
    ("Diminished", "vermindert", [R, m3, TT]),
    ("Augmented", "übermäßig", [R, M3, m6]),
    ("sus2", "Sekundvorhalt (sus2)", [R, M2, P5]),
    ("sus4", "Quartvorhalt (sus4)", [R, P4, P5]),
    ("5 (power chord)", "Powerchord (5)", [R, P5]),
    ("Major b5", "Dur mit verminderter Quinte (b5)", [R, M3, TT]),
    # Sixth chords
    ("6", "Dur mit Sexte (6)", [R, M3, P5, M6]),
    ("m6", "Moll mit Sexte (m6)", [R, m3, P5, M6]),
    ("6/9", "Dur mit Sexte und None (6/9)", [R, M3, P5, M6, N9]),
    ("m6/9", "Moll mit Sexte und None (m6/9)", [R, m3, P5, M6, N9]),
    # Seventh chords
    ("m7b5 (half-diminished)", "halbverminderter Septakkord (m7b5)", [R, m3, TT, m7]),
    ("dim7", "verminderter Septakkord (dim7)", [R, m3, TT, M6]),
    ("m(maj7)", "Moll mit großer Septime (m(maj7))", [R, m3, P5, M7]),
    ("7sus4", "Septakkord mit Quartvorhalt (7sus4)", [R, P4, P5, m7]),
    ("7sus2", "Septakkord mit Sekundvorhalt (7sus2)", [R, M2, P5, m7]),
    ("maj7sus4", "großer Septakkord mit Quartvorhalt (maj7sus4)", [R, P4, P5, M7]),
    ("7#5", "übermäßiger Septakkord (7#5)", [R, M3, m6, m7]),
    ("maj7#5", "übermäßig mit großer Septime (maj7#5)", [R, M3, m6, M7]),
    ("m7#5", "Mollseptakkord mit übermäßiger Quinte (m7#5)", [R, m3, m6, m7]),
    ("7b5", "Septakkord mit verminderter Quinte (7b5)", [R, M3, TT, m7]),
    ("maj7b5", "großer Septakkord mit verm. Quinte (maj7b5)", [R, M3, TT, M7]),
    ("dim(maj7)", "vermindert mit großer Septime (dim(maj7))", [R, m3, TT, M7]),
    ("7(add13)", "Septakkord mit Tredezime (7(add13))", [R, M3, P5, m7, N13]),
    # Added-tone chords
    ("add9", "Dur mit None (add9)", [R, M3, P5, N9]),
    ("madd9", "Moll mit None (madd9)", [R, m3, P5, N9]),
    ("aug(add9)", "übermäßig mit None (aug(add9))", [R, M3, m6, N9]),
    ("add11", "Dur mit Undezime (add11)", [R, M3, P5, N11]),
    ("madd11", "Moll mit Undezime (madd11)", [R, m3, P5, N11]),
    ("add#11", "Dur mit übermäßiger Undezime (add#11)", [R, M3, P5, s11]),
    ("m7(add11)", "Mollseptakkord mit Undezime (m7(add11))", [R, m3, P5, m7, N11]),
    # Ninth chords
    ("9", "Septnonakkord (9)", [R, M3, P5, m7, N9]),
    ("maj9", "großer Septnonakkord (maj9)", [R, M3, P5, M7, N9]),
    ("m9", "Moll-Septnonakkord (m9)", [R, m3, P5, m7, N9]),
    ("9sus4", "Septnonakkord mit Quartvorhalt (9sus4)", [R, P4, P5, m7, N9]),
    ("m(maj9)", "Moll mit großer Septime und None (m(maj9))", [R, m3, P5, M7, N9]),
    ("m9b5", "halbvermindert mit None (m9b5)", [R, m3, TT, m7, N9]),
    ("9#5", "Septnonakkord mit übermäßiger Quinte (9#5)", [R, M3, m6, m7, N9]),
    ("9b5", "Septnonakkord mit verminderter Quinte (9b5)", [R, M3, TT, m7, N9]),
    ("maj9#5", "großer Septnonakkord mit überm. Quinte (maj9#5)", [R, M3, m6, M7, N9]),
    ("7b9", "Septakkord mit kleiner None (7b9)", [R, M3, P5, m7, b9]),
    ("7#9", "Septakkord mit übermäßiger None (7#9)", [R, M3, P5, m7, s9]),
    ("m7b9", "Mollseptakkord mit kleiner None (m7b9)", [R, m3, P5, m7, b9]),
    ("7b9sus4", "Septakkord, Quartvorhalt, kleine None (7b9sus4)", [R, P4, P5, m7, b9]),
    # Eleventh chords
    ("11", "Undezimakkord (11)", [R, M3, P5, m7, N9, N11]),
    ("m11", "Moll-Undezimakkord (m11)", [R, m3, P5, m7, N9, N11]),
    ("7#11", "Septakkord mit übermäßiger Undezime (7#11)", [R, M3, P5, m7, s11]),
    ("maj7#11", "großer Septakkord mit überm. Undezime (maj7#11)", [R, M3, P5, M7, s11]),
    ("9#11", "Septnonakkord mit übermäßiger Undezime (9#11)", [R, M3, P5, m7, N9, s11]),
    ("maj9#11", "großer Septnonakkord mit überm. Undezime (maj9#11)", [R, M3, P5, M7, N9, s11]),
    ("6/9#11", "Sexte und None mit überm. Undezime (6/9#11)", [R, M3, P5, M6, N9, s11]),
    # Thirteenth chords
    ("13", "Tredezimakkord (13)", [R, M3, P5, m7, N9, N13]),
    ("maj13", "großer Tredezimakkord (maj13)", [R, M3, P5, M7, N9, N13]),
    ("m13", "Moll-Tredezimakkord (m13)", [R, m3, P5, m7, N9, N11, N13]),
    ("13sus4", "Tredezimakkord mit Quartvorhalt (13sus4)", [R, P4, P5, m7, N9, N13]),
    ("13b9", "Tredezimakkord mit kleiner None (13b9)", [R, M3, P5, m7, b9, N13]),
    ("13#9", "Tredezimakkord mit übermäßiger None (13#9)", [R, M3, P5, m7, s9, N13]),
    ("13#11", "Tredezimakkord mit überm. Undezime (13#11)", [R, M3, P5, m7, N9, s11, N13]),
    ("maj13#11", "lydischer Tredezimakkord (maj13#11)", [R, M3, P5, M7, N9, s11, N13]),
    ("13b9#11", "alterierter Tredezimakkord (13b9#11)", [R, M3, P5, m7, b9, s11, N13]),
    # Flat thirteens and the altered dominants
    ("7b13", "Septakkord mit kleiner Tredezime (7b13)", [R, M3, P5, m7, b13]),
    ("9b13", "Septnonakkord mit kleiner Tredezime (9b13)", [R, M3, P5, m7, N9, b13]),
    ("7b9b13", "alterierter Septakkord (7b9b13)", [R, M3, P5, m7, b9, b13]),
    ("7#9b13", "alterierter Septakkord (7#9b13)", [R, M3, P5, m7, s9, b13]),
    ("7#5b9", "alterierter Septakkord (7#5b9)", [R, M3, m6, m7, b9]),
    ("7#5#9", "alterierter Septakkord (7#5#9)", [R, M3, m6, m7, s9]),
    ("7b5b9", "alterierter Septakkord (7b5b9)", [R, M3, TT, m7, b9]),
    ("7b5#9", "alterierter Septakkord (7b5#9)", [R, M3, TT, m7, s9]),
    ("7b9#9", "alterierter Septakkord (7b9#9)", [R, M3, P5, m7, b9, s9]),
    ("7b9#11", "alterierter Septakkord (7b9#11)", [R, M3, P5, m7, b9, s11]),
    ("7#9#11", "alterierter Septakkord (7#9#11)", [R, M3, P5, m7, s9, s11]),
    ("7alt (altered dominant)", "alterierter Septakkord (7alt)", [R, M3, m7, b9, s9, s11, b13]),
    # Quartal harmony
    ("Quartal (stacked fourths)", "Quartenakkord", [R, P4, m7, 15]),
]

# (English name, German name, degrees in semitones above the root, first
# octave only; the octave is added by the script)
SCALES = [
    # The diatonic modes
    ("Major (Ionian)", "Dur (Ionisch)", [0, 2, 4, 5, 7, 9, 11]),
    ("Natural minor (Aeolian)", "Natürlich Moll (Äolisch)", [0, 2, 3, 5, 7, 8, 10]),
    ("Dorian", "Dorisch", [0, 2, 3, 5, 7, 9, 10]),
    ("Phrygian", "Phrygisch", [0, 1, 3, 5, 7, 8, 10]),
    ("Lydian", "Lydisch", [0, 2, 4, 6, 7, 9, 11]),
    ("Mixolydian", "Mixolydisch", [0, 2, 4, 5, 7, 9, 10]),
    ("Locrian", "Lokrisch", [0, 1, 3, 5, 6, 8, 10]),
    # Pentatonic and blues
    ("Major pentatonic", "Dur-Pentatonik", [0, 2, 4, 7, 9]),
    ("Minor pentatonic", "Moll-Pentatonik", [0, 3, 5, 7, 10]),
    ("Blues (minor blues)", "Blues (Moll-Blues)", [0, 3, 5, 6, 7, 10]),
    ("Major blues", "Dur-Blues", [0, 2, 3, 4, 7, 9]),
    ("Composite blues", "Kombinierte Blues-Skala", [0, 2, 3, 4, 5, 6, 7, 9, 10]),
    # Harmonic minor and its modes
    ("Harmonic minor", "Harmonisch Moll", [0, 2, 3, 5, 7, 8, 11]),
    ("Locrian #6", "Lokrisch #6", [0, 1, 3, 5, 6, 9, 10]),
    ("Ionian #5 (Ionian augmented)", "Ionisch #5 (Ionisch übermäßig)", [0, 2, 4, 5, 8, 9, 11]),
    ("Dorian #4 (Ukrainian Dorian, Romanian minor)",
     "Dorisch #4 (Ukrainisch Dorisch, Rumänisch Moll)", [0, 2, 3, 6, 7, 9, 10]),
    ("Phrygian dominant (Spanish Gypsy, Freygish)",
     "Phrygisch Dominant (Spanisch, Freygish)", [0, 1, 4, 5, 7, 8, 10]),
    ("Lydian #2", "Lydisch #2", [0, 3, 4, 6, 7, 9, 11]),
    ("Ultralocrian (Super Locrian bb7)", "Ultralokrisch (Superlokrisch bb7)", [0, 1, 3, 4, 6, 8, 9]),
    # Melodic minor and its modes
    ("Melodic minor (jazz minor)", "Melodisch Moll (Jazz-Moll)", [0, 2, 3, 5, 7, 9, 11]),
    ("Dorian b2 (Phrygian #6)", "Dorisch b2 (Phrygisch #6)", [0, 1, 3, 5, 7, 9, 10]),
    ("Lydian augmented (Lydian #5)", "Lydisch übermäßig (Lydisch #5)", [0, 2, 4, 6, 8, 9, 11]),
    ("Lydian dominant (Overtone, Lydian b7)", "Lydisch Dominant (Obertonskala)", [0, 2, 4, 6, 7, 9, 10]),
    ("Mixolydian b6 (Aeolian dominant, Hindu)",
     "Mixolydisch b6 (Äolisch Dominant, Hindu)", [0, 2, 4, 5, 7, 8, 10]),
    ("Locrian #2 (half-diminished)", "Lokrisch #2 (halbvermindert)", [0, 2, 3, 5, 6, 8, 10]),
    ("Altered (Super Locrian)", "Alteriert (Superlokrisch)", [0, 1, 3, 4, 6, 8, 10]),
    # Harmonic major
    ("Harmonic major", "Harmonisch Dur", [0, 2, 4, 5, 7, 8, 11]),
    # The bebop scales
    ("Bebop dominant", "Bebop-Dominant", [0, 2, 4, 5, 7, 9, 10, 11]),
    ("Bebop major", "Bebop-Dur", [0, 2, 4, 5, 7, 8, 9, 11]),
    ("Bebop Dorian (bebop minor)", "Bebop-Dorisch (Bebop-Moll)", [0, 2, 3, 4, 5, 7, 9, 10]),
    ("Bebop melodic minor", "Bebop-Melodisch-Moll", [0, 2, 3, 5, 7, 8, 9, 11]),
    ("Bebop harmonic minor", "Bebop-Harmonisch-Moll", [0, 2, 3, 5, 7, 8, 10, 11]),
    # Symmetric scales
    ("Whole tone", "Ganztonleiter", [0, 2, 4, 6, 8, 10]),
    ("Half-whole diminished (dominant diminished)",
     "Halbton-Ganzton-Skala (vermindert)", [0, 1, 3, 4, 6, 7, 9, 10]),
    ("Whole-half diminished", "Ganzton-Halbton-Skala (vermindert)", [0, 2, 3, 5, 6, 8, 9, 11]),
    ("Augmented (hexatonic)", "Übermäßige Skala (hexatonisch)", [0, 3, 4, 7, 8, 11]),
    ("Chromatic", "Chromatisch", list(range(12))),
    ("Tritone", "Tritonus-Skala", [0, 1, 4, 6, 7, 10]),
    ("Six-tone symmetric", "Sechstönig symmetrisch", [0, 1, 4, 5, 8, 9]),
    ("Leading whole tone", "Ganztonleiter mit Leitton", [0, 2, 4, 6, 8, 10, 11]),
    # The other pentatonic modes in use
    ("Egyptian (suspended pentatonic)", "Ägyptisch (Sus-Pentatonik)", [0, 2, 5, 7, 10]),
    ("Man Gong (blues minor pentatonic)", "Man Gong (Blues-Moll-Pentatonik)", [0, 3, 5, 8, 10]),
    ("Ritsusen (Yo, blues major pentatonic)", "Ritsusen (Yo, Blues-Dur-Pentatonik)", [0, 2, 5, 7, 9]),
    ("Dominant pentatonic", "Dominant-Pentatonik", [0, 2, 4, 7, 10]),
    ("Minor 6 pentatonic", "Moll-6-Pentatonik", [0, 3, 5, 7, 9]),
    ("Major b6 pentatonic", "Dur-b6-Pentatonik", [0, 2, 4, 7, 8]),
    ("Locrian pentatonic (m7b5 pentatonic)", "Lokrisch-Pentatonik (m7b5-Pentatonik)", [0, 3, 5, 6, 10]),
    ("Lydian pentatonic (Chinese)", "Lydisch-Pentatonik (Chinesisch)", [0, 4, 6, 7, 11]),
    ("Hirajoshi", "Hirajoshi", [0, 2, 3, 7, 8]),
    ("In-Sen", "In-Sen", [0, 1, 5, 7, 10]),
    ("Iwato", "Iwato", [0, 1, 5, 6, 10]),
    ("Kumoi", "Kumoi", [0, 2, 3, 7, 9]),
    ("In (Sakura, Kumoijoshi)", "In (Sakura, Kumoijoshi)", [0, 1, 5, 7, 8]),
    ("Pelog (Balinese)", "Pelog (Balinesisch)", [0, 1, 3, 7, 8]),
    ("Hamsadhwani (raga)", "Hamsadhwani (Raga)", [0, 2, 4, 7, 11]),
    # Hexatonic scales
    ("Major hexatonic", "Dur-Hexatonik", [0, 2, 4, 5, 7, 9]),
    ("Minor hexatonic", "Moll-Hexatonik", [0, 2, 3, 5, 7, 10]),
    ("Prometheus", "Prometheus", [0, 2, 4, 6, 9, 10]),
    ("Prometheus Neapolitan", "Prometheus Neapolitanisch", [0, 1, 4, 6, 9, 10]),
    # World and exotic scales
    ("Hungarian minor (double harmonic minor)",
     "Ungarisch Moll (Doppelt harmonisch Moll)", [0, 2, 3, 6, 7, 8, 11]),
    ("Hungarian major", "Ungarisch Dur", [0, 3, 4, 6, 7, 9, 10]),
    ("Double harmonic major (Byzantine)", "Doppelt harmonisch Dur (Byzantinisch)", [0, 1, 4, 5, 7, 8, 11]),
    ("Gypsy (Hungarian Gypsy)", "Gypsy (Ungarische Gypsy-Skala)", [0, 2, 3, 6, 7, 8, 10]),
    ("Neapolitan major", "Neapolitanisch Dur", [0, 1, 3, 5, 7, 9, 11]),
    ("Neapolitan minor", "Neapolitanisch Moll", [0, 1, 3, 5, 7, 8, 11]),
    ("Persian", "Persisch", [0, 1, 4, 5, 6, 8, 11]),
    ("Enigmatic", "Enigmatisch", [0, 1, 4, 6, 8, 10, 11]),
    ("Arabian (major Locrian)", "Arabisch (Dur-Lokrisch)", [0, 2, 4, 5, 6, 8, 10]),
    ("Oriental", "Orientalisch", [0, 1, 4, 5, 6, 9, 10]),
    ("Spanish eight-tone", "Spanisch achttönig", [0, 1, 3, 4, 5, 6, 8, 10]),
    ("Spanish Phrygian (Phrygian with major third)",
     "Spanisch Phrygisch (Phrygisch mit großer Terz)", [0, 1, 3, 4, 5, 7, 8, 10]),
    ("Lydian minor", "Lydisch Moll", [0, 2, 4, 6, 7, 8, 10]),
    ("Lydian diminished", "Lydisch vermindert", [0, 2, 3, 6, 7, 9, 11]),
    ("Todi (raga)", "Todi (Raga)", [0, 1, 3, 6, 7, 8, 11]),
    ("Purvi (raga)", "Purvi (Raga)", [0, 1, 4, 6, 7, 8, 11]),
    ("Marva (raga)", "Marva (Raga)", [0, 1, 4, 6, 7, 9, 11]),
]


# The tool windows' first places: (key stem, left, top, client size for the
# check below). Drawn for a screen of 1024 x 768: below the main window's tool
# bar (which ends 64 pixels down with the window manager's title bar), above
# its status line, on the 8-pixel grid the windows are dragged on, and not
# covering one another: the keyboard with the auto-find text under it, then
# the root, list and memory windows side by side.
POSITIONS = [
    ("M_GrTon", 8, 264, 246, 180),
    ("M_Keybd", 8, 72, 532, 118),
    ("M_Liste", 264, 264, 276, 180),
    ("M_Memry", 552, 264, 140, 180),
    ("M_AtFnd", 8, 200, 532, 50),
]
# The notation window, hidden until asked for, has its place in a section of
# its own ([Notation Window]): under the row, where it covers nothing either.
NOTATION = ("M_Notat", 8, 456, 360, 222)
LAYOUT_SCREEN = (1024, 768)
LAYOUT_TOP, LAYOUT_BOTTOM_MARGIN = 64, 20


def check_positions():
    width, height = LAYOUT_SCREEN
    windows = POSITIONS + [NOTATION]
    for i, (name, x, y, w, h) in enumerate(windows):
        if x % 8 or y % 8 or x < 4 or y < LAYOUT_TOP or x + w > width or y + h > height - LAYOUT_BOTTOM_MARGIN:
            raise ValueError(f"{name} at {x},{y} does not fit the layout")
        for other, ox, oy, ow, oh in windows[i + 1:]:
            if x < ox + ow and ox < x + w and y < oy + oh and oy < y + h:
                raise ValueError(f"{name} covers {other}")


def positions_section():
    check_positions()
    lines = ["[Positions]"]
    for name, x, y, _, _ in POSITIONS:
        lines.append(f"{name} X={x}")
        lines.append(f"{name} Y={y}")
    name, x, y, _, _ = NOTATION
    lines += ["", "[Notation Window]", f"{name} X={x}", f"{name} Y={y}"]
    return lines


def pattern(semitones):
    """24-character key pattern with '1' at position semitone + 1."""
    keys = ["0"] * ENTRY_KEYS
    for s in semitones:
        if not 0 <= s < ENTRY_KEYS:
            raise ValueError(f"interval {s} outside the two octaves")
        keys[s] = "1"
    return "".join(keys)


def pitch_classes(keys):
    """The pattern folded into the octave from its root."""
    return frozenset(i % 12 for i, c in enumerate(keys) if c == "1")


def build(kind, definitions, add_octave):
    entries = []
    for english, german, semitones in definitions:
        degrees = sorted(set(semitones) | ({12} if add_octave else set()))
        if len(degrees) != len(semitones) + (1 if add_octave else 0):
            raise ValueError(f"{kind} {english!r}: repeated interval")
        entries.append((english, german, pattern(degrees)))
    check(kind, entries)
    return entries


def check(kind, entries):
    if not MIN_ENTRIES <= len(entries) <= MAX_ENTRIES:
        raise ValueError(f"{len(entries)} {kind}, expected {MIN_ENTRIES}..{MAX_ENTRIES}")
    seen_sets = {}
    for language in (0, 1):
        names = [e[language] for e in entries]
        for name in names:
            encoded = name.encode("cp1252")
            if not 0 < len(encoded) <= MAX_NAME:
                raise ValueError(f"{kind} name {name!r}: {len(encoded)} bytes")
            if name.strip() != name or name == "*" or "=" in name:
                raise ValueError(f"{kind} name {name!r} cannot be stored")
        if len(set(n.lower() for n in names)) != len(names):
            raise ValueError(f"{kind}: two entries share a name")
    for english, _, keys in entries:
        if keys[0] != "1":
            raise ValueError(f"{kind} {english!r}: root not lit")
        pcs = pitch_classes(keys)
        if pcs in seen_sets:
            raise ValueError(f"{kind} {english!r} has the pitch classes of {seen_sets[pcs]!r}")
        seen_sets[pcs] = english


def section(title, entries, language):
    lines = [f"[{title}]"]
    for n, entry in enumerate(entries, start=1):
        lines.append(f"Name{n:02d}={entry[language]}")
        lines.append(f"Keys{n:02d}={entry[2]}")
    return lines


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "tonalix.dat")
    chords = build("chords", CHORDS, add_octave=False)
    scales = build("scales", SCALES, add_octave=True)
    lines = positions_section()
    for title, entries, language in (("Chords - English", chords, 0),
                                     ("Chords - German", chords, 1),
                                     ("Scales - English", scales, 0),
                                     ("Scales - German", scales, 1)):
        if lines:
            lines.append("")
        lines += section(title, entries, language)
    data = "".join(line + "\r\n" for line in lines).encode("cp1252")
    os.makedirs(os.path.dirname(out) or ".", exist_ok=True)
    with open(out, "wb") as f:
        f.write(data)
    print(f"{out}: {len(chords)} chords, {len(scales)} scales")


if __name__ == "__main__":
    main()
