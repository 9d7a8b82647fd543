#!/usr/bin/env python3
"""Writes data/instr_e.dat and data/instr_d.dat, the English and German lists
of the 128 General MIDI programs shown in the options dialog.

Line n is n with at least two digits, a blank and the program's name
("01 Acoustic Grand Piano" ... "128 Gunshot"); Windows-1252, CR LF.

Usage: python3 scripts/make-instrument-lists.py [output folder]
"""

import os
import sys

# (English, German), General MIDI program 1 to 128. The English names are the
# ones of the program's built-in list, spelled exactly as there.
INSTRUMENTS = [
    # Piano
    ("Acoustic Grand Piano", "Akustischer Flügel"),
    ("Bright Acoustic Piano", "Heller akustischer Flügel"),
    ("Electric Grand Piano", "Elektrischer Flügel"),
    ("Honky-tonk Piano", "Honky-Tonk-Klavier"),
    ("Electric Piano 1", "E-Piano 1"),
    ("Electric Piano 2", "E-Piano 2"),
    ("Harpsichord", "Cembalo"),
    ("Clavi", "Clavinet"),
    # Chromatic percussion
    ("Celesta", "Celesta"),
    ("Glockenspiel", "Glockenspiel"),
    ("Music Box", "Spieluhr"),
    ("Vibraphone", "Vibraphon"),
    ("Marimba", "Marimba"),
    ("Xylophon", "Xylophon"),
    ("Tubular Bells", "Röhrenglocken"),
    ("Dulcimer", "Hackbrett"),
    # Organ
    ("Drawbar Organ", "Zugriegelorgel"),
    ("Percussive Organ", "Perkussive Orgel"),
    ("Rock Organ", "Rockorgel"),
    ("Church Organ", "Kirchenorgel"),
    ("Reed Organ", "Harmonium"),
    ("Accordion", "Akkordeon"),
    ("Harmonica", "Mundharmonika"),
    ("Tango Accordion", "Tango-Akkordeon"),
    # Guitar
    ("Acoustic Guitar (nylon)", "Akustische Gitarre (Nylon)"),
    ("Acoustic Guitar (steel)", "Akustische Gitarre (Stahl)"),
    ("Electric Guitar (jazz)", "E-Gitarre (Jazz)"),
    ("Electric Guitar (clean)", "E-Gitarre (clean)"),
    ("Electric Guitar (muted)", "E-Gitarre (gedämpft)"),
    ("Overdriven Guitar", "Übersteuerte Gitarre"),
    ("Distortion Guitar", "Verzerrte Gitarre"),
    ("Guitar Harmonics", "Gitarren-Flageolett"),
    # Bass
    ("Acoustic Bass", "Akustischer Bass"),
    ("Electric Bass (finger)", "E-Bass (Finger)"),
    ("Electric Bass (pick)", "E-Bass (Plektrum)"),
    ("Fretless Bass", "Bundloser Bass"),
    ("Slap Bass 1", "Slap-Bass 1"),
    ("Slap Bass 2", "Slap-Bass 2"),
    ("Synth Bass 1", "Synth-Bass 1"),
    ("Synth Bass 2", "Synth-Bass 2"),
    # Strings
    ("Violin", "Violine"),
    ("Viola", "Viola"),
    ("Cello", "Violoncello"),
    ("Contrabass", "Kontrabass"),
    ("Tremolo Strings", "Tremolo-Streicher"),
    ("Pizzicato Strings", "Pizzicato-Streicher"),
    ("Orchestral Harp", "Orchesterharfe"),
    ("Timpani", "Pauken"),
    # Ensemble
    ("Strings Ensemble 1", "Streicherensemble 1"),
    ("Strings Ensemble 2", "Streicherensemble 2"),
    ("Synth Strings 1", "Synth-Streicher 1"),
    ("Synth Strings 2", "Synth-Streicher 2"),
    ("Choir Aahs", "Chor \"Aah\""),
    ("Voice Oohs", "Stimme \"Ooh\""),
    ("Synth Voice", "Synth-Stimme"),
    ("Orchestra Hit", "Orchesterschlag"),
    # Brass
    ("Trumpet", "Trompete"),
    ("Trombone", "Posaune"),
    ("Tuba", "Tuba"),
    ("Muted Trumpet", "Gedämpfte Trompete"),
    ("French Horn", "Waldhorn"),
    ("Brass Section", "Blechbläsersatz"),
    ("Synth Brass 1", "Synth-Blechbläser 1"),
    ("Synth Brass 2", "Synth-Blechbläser 2"),
    # Reed
    ("Soprano Sax", "Sopransaxophon"),
    ("Alto Sax", "Altsaxophon"),
    ("Tenor Sax", "Tenorsaxophon"),
    ("Baritone Sax", "Baritonsaxophon"),
    ("Oboe", "Oboe"),
    ("English Horn", "Englischhorn"),
    ("Bassoon", "Fagott"),
    ("Clarinet", "Klarinette"),
    # Pipe
    ("Piccolo", "Piccoloflöte"),
    ("Flute", "Querflöte"),
    ("Recorder", "Blockflöte"),
    ("Pan Flute", "Panflöte"),
    ("Blown Bottle", "Geblasene Flasche"),
    ("Shakuhachi", "Shakuhachi"),
    ("Whistle", "Pfeifen"),
    ("Ocarina", "Okarina"),
    # Synth lead
    ("Square Lead", "Rechteck-Lead"),
    ("Sawtooth Lead", "Sägezahn-Lead"),
    ("Calliope Lead", "Calliope-Lead"),
    ("Chiff Lead", "Chiff-Lead"),
    ("Charang Lead", "Charang-Lead"),
    ("Voice Lead", "Stimmen-Lead"),
    ("Fifth Lead", "Quinten-Lead"),
    ("Bass & Lead", "Bass und Lead"),
    # Synth pad
    ("New Age Pad", "New-Age-Pad"),
    ("Warm Pad", "Warmes Pad"),
    ("Polysynth Pad", "Polysynth-Pad"),
    ("Choir Pad", "Chor-Pad"),
    ("Bowed Pad", "Gestrichenes Pad"),
    ("Metallic Pad", "Metallisches Pad"),
    ("Halo Pad", "Halo-Pad"),
    ("Sweep Pad", "Sweep-Pad"),
    # Synth effects
    ("Rain", "Regen"),
    ("Soundtrack", "Soundtrack"),
    ("Crystal", "Kristall"),
    ("Atmosphere", "Atmosphäre"),
    ("Brightness", "Helligkeit"),
    ("Goblins", "Kobolde"),
    ("Echoes", "Echos"),
    ("Sci-Fi", "Science-Fiction"),
    # Ethnic
    ("Sitar", "Sitar"),
    ("Banjo", "Banjo"),
    ("Shamisen", "Shamisen"),
    ("Koto", "Koto"),
    ("Kalimba", "Kalimba"),
    ("Bagpipe", "Dudelsack"),
    ("Fiddle", "Fiedel"),
    ("Shanai", "Shanai"),
    # Percussive
    ("Tinkle Bell", "Glöckchen"),
    ("Agogo", "Agogo"),
    ("Steel Drums", "Steel Drums"),
    ("Woodblock", "Holzblock"),
    ("Taiko Drum", "Taiko-Trommel"),
    ("Melodic Tom", "Melodische Tom"),
    ("Synth Drum", "Synth-Trommel"),
    ("Reverse Cymbal", "Rückwärts-Becken"),
    # Sound effects
    ("Guitar Fret Noise", "Gitarren-Bundgeräusch"),
    ("Breath Noise", "Atemgeräusch"),
    ("Seashore", "Meeresbrandung"),
    ("Bird Tweet", "Vogelgezwitscher"),
    ("Telephone Ring", "Telefonklingeln"),
    ("Helicopter", "Hubschrauber"),
    ("Applause", "Applaus"),
    ("Gunshot", "Gewehrschuss"),
]


def write_list(path, names):
    text = "".join(f"{n:02d} {name}\r\n" for n, name in enumerate(names, start=1))
    with open(path, "wb") as f:
        f.write(text.encode("cp1252"))


def main():
    if len(INSTRUMENTS) != 128:
        raise ValueError(f"{len(INSTRUMENTS)} instruments, expected 128")
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data")
    os.makedirs(out, exist_ok=True)
    write_list(os.path.join(out, "instr_e.dat"), [e for e, _ in INSTRUMENTS])
    write_list(os.path.join(out, "instr_d.dat"), [d for _, d in INSTRUMENTS])
    print(f"{out}: instr_e.dat, instr_d.dat")


if __name__ == "__main__":
    main()
