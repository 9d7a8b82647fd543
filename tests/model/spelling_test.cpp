// Notes spelled by key: note texts, octaves, the roots of the keys, scales
// and the chords of the shipped database.
//
// The expected spellings are those of the standard key signatures (the
// circle of fifths: 0 to 7 sharps or flats; minor keys with their relative
// major's signature, harmonic minor raising the seventh, melodic minor
// raising the sixth and seventh ascending) and of chord symbols read as
// jazz and pop harmony textbooks read them (each symbol names its degrees:
// 7#9 = 1 3 5 b7 #9, dim7 = 1 b3 b5 bb7). Texts are written in the file
// form ("Eb", "F##") so that the tables stay plain ASCII.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "ModelFixtures.h"
#include "model/Spelling.h"

namespace tonalix {
namespace {

std::string FileText(const std::vector<SpelledNote>& notes) { return NotesText(notes, 1, TextForm::File, " "); }

SpelledNote Note(int letter, int alter, int octave = NoOctave) { return SpelledNote{letter, alter, octave}; }

TEST(Spelling, NoteTextsInEveryFormAndLanguage) {
  struct Case {
    SpelledNote note;
    const char* screen;
    const char* file;
    const char* spoken;
    const char* german;
  };
  const Case cases[] = {
      {Note(2, -1), "E\u266D", "Eb", "E flat", "Es"},
      {Note(3, 1), "F\u266F", "F#", "F sharp", "Fis"},
      {Note(6, -2), "B\U0001D12B", "Bbb", "B double flat", "Heses"},
      {Note(2, 2), "E\U0001D12A", "E##", "E double sharp", "Eisis"},
      {Note(6, 0), "B", "B", "B", "H"},
      {Note(6, -1), "B\u266D", "Bb", "B flat", "B"},
      {Note(6, 1), "B\u266F", "B#", "B sharp", "His"},
      {Note(5, -1), "A\u266D", "Ab", "A flat", "As"},
      {Note(5, -2), "A\U0001D12B", "Abb", "A double flat", "Ases"},
      {Note(2, -2), "E\U0001D12B", "Ebb", "E double flat", "Eses"},
      {Note(1, -1), "D\u266D", "Db", "D flat", "Des"},
      {Note(0, -1), "C\u266D", "Cb", "C flat", "Ces"},
      {Note(3, -1), "F\u266D", "Fb", "F flat", "Fes"},
      {Note(4, 2), "G\U0001D12A", "G##", "G double sharp", "Gisis"},
      {Note(0, 1), "C\u266F", "C#", "C sharp", "Cis"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NoteText(c.note, 1, TextForm::Screen), c.screen) << c.file;
    EXPECT_EQ(NoteText(c.note, 1, TextForm::File), c.file);
    EXPECT_EQ(NoteText(c.note, 1, TextForm::Spoken), c.spoken);
    for (TextForm f : {TextForm::Screen, TextForm::File, TextForm::Spoken})
      EXPECT_EQ(NoteText(c.note, 0, f), c.german) << c.file;
  }
  // With octaves: appended to the name, after a space when spoken.
  const std::vector<SpelledNote> chord{Note(2, -1, 4), Note(4, 0, 4), Note(6, -1, 4)};
  EXPECT_EQ(NotesText(chord, 1, TextForm::Spoken, ", "), "E flat 4, G 4, B flat 4");
  EXPECT_EQ(NotesText(chord, 0, TextForm::Spoken, ", "), "Es 4, G 4, B 4");
  EXPECT_EQ(NotesText(chord, 1, TextForm::Screen, " "), "E\u266D4 G4 B\u266D4");
  EXPECT_EQ(NotesText(chord, 1, TextForm::File, " "), "Eb4 G4 Bb4");
}

TEST(Spelling, ScientificPitchOctavesFollowTheLetter) {
  struct Case {
    SpelledNote note;
    int midi;
    int octave;
  };
  const Case cases[] = {
      {Note(0, 0), 60, 4},    // middle C
      {Note(6, 1), 60, 3},    // B#3 is the key of C4
      {Note(0, -1), 59, 4},   // Cb4 is the key of B3
      {Note(0, 0), 48, 3},    // keyboard position 1
      {Note(6, 0), 83, 5},    // keyboard position 36
      {Note(6, 2), 61, 3},    // B##3
      {Note(0, -2), 58, 4},   // Cbb4
      {Note(0, 0), 0, -1},
      {Note(6, 1), 0, -2},    // below MIDI 0's octave
  };
  for (const Case& c : cases) {
    const SpelledNote n = WithOctaveFor(c.note, c.midi);
    EXPECT_EQ(n.Octave, c.octave) << c.midi;
    EXPECT_EQ(MidiOf(n), c.midi);
  }
  EXPECT_EQ(MidiOfPosition(1), 48);
  EXPECT_EQ(MidiOfPosition(13), MiddleCMidi);
  EXPECT_EQ(MidiOfPosition(36), 83);
}

TEST(Spelling, RootsOfTheTwelveKeys) {
  std::vector<SpelledNote> major, minor;
  for (int r = 1; r <= 12; ++r) {
    major.push_back(KeyRoot(r));
    minor.push_back(MinorKeyRoot(r));
  }
  EXPECT_EQ(FileText(major), "C Db D Eb E F F# G Ab A Bb B");
  EXPECT_EQ(FileText(minor), "C C# D Eb E F F# G G# A Bb B");
  EXPECT_EQ(NotesText(major, 0, TextForm::Screen, " "), "C Des D Es E F Fis G As A B H");
  EXPECT_EQ(KeyRoot(0), KeyRoot(1));
  EXPECT_EQ(KeyRoot(13), KeyRoot(1));
}

// The four scales of every key: root by the key's name, notes as its key
// signature gives them.
TEST(Spelling, MajorAndMinorKeysAtAllTwelveRoots) {
  const PitchMask major = foldEntry("101011010101100000000000");
  const PitchMask natural = foldEntry("101101011010100000000000");
  const PitchMask harmonic = foldEntry("101101011001100000000000");
  const PitchMask melodic = foldEntry("101101010101100000000000");
  const std::array<const char*, 12> majors{
      "C D E F G A B",        "Db Eb F Gb Ab Bb C", "D E F# G A B C#",      "Eb F G Ab Bb C D",
      "E F# G# A B C# D#",    "F G A Bb C D E",     "F# G# A# B C# D# E#", "G A B C D E F#",
      "Ab Bb C Db Eb F G",    "A B C# D E F# G#",   "Bb C D Eb F G A",     "B C# D# E F# G# A#"};
  const std::array<const char*, 12> naturals{
      "C D Eb F G Ab Bb",     "C# D# E F# G# A B",  "D E F G A Bb C",       "Eb F Gb Ab Bb Cb Db",
      "E F# G A B C D",       "F G Ab Bb C Db Eb",  "F# G# A B C# D E",     "G A Bb C D Eb F",
      "G# A# B C# D# E F#",   "A B C D E F G",      "Bb C Db Eb F Gb Ab",   "B C# D E F# G A"};
  const std::array<const char*, 12> harmonics{
      "C D Eb F G Ab B",      "C# D# E F# G# A B#", "D E F G A Bb C#",      "Eb F Gb Ab Bb Cb D",
      "E F# G A B C D#",      "F G Ab Bb C Db E",   "F# G# A B C# D E#",    "G A Bb C D Eb F#",
      "G# A# B C# D# E F##",  "A B C D E F G#",     "Bb C Db Eb F Gb A",    "B C# D E F# G A#"};
  const std::array<const char*, 12> melodics{
      "C D Eb F G A B",       "C# D# E F# G# A# B#", "D E F G A B C#",      "Eb F Gb Ab Bb C D",
      "E F# G A B C# D#",     "F G Ab Bb C D E",     "F# G# A B C# D# E#",  "G A Bb C D E F#",
      "G# A# B C# D# E# F##", "A B C D E F# G#",     "Bb C Db Eb F G A",    "B C# D E F# G# A#"};
  for (int r = 1; r <= 12; ++r) {
    const auto i = static_cast<std::size_t>(r - 1);
    EXPECT_EQ(FileText(SpellScaleAt(major, r).Notes), majors[i]) << "major, root " << r;
    EXPECT_EQ(FileText(SpellScaleAt(natural, r).Notes), naturals[i]) << "natural minor, root " << r;
    EXPECT_EQ(FileText(SpellScaleAt(harmonic, r).Notes), harmonics[i]) << "harmonic minor, root " << r;
    EXPECT_EQ(FileText(SpellScaleAt(melodic, r).Notes), melodics[i]) << "melodic minor, root " << r;
    EXPECT_TRUE(SpellScaleAt(major, r).Heptatonic);
  }
  EXPECT_EQ(NotesText(SpellScaleAt(major, 4).Notes, 1, TextForm::Screen, " "),
            "E\u266D F G A\u266D B\u266D C D");
  EXPECT_EQ(NotesText(SpellScaleAt(major, 4).Notes, 0, TextForm::Screen, " "), "Es F G As B C D");
}

TEST(Spelling, ChurchModes) {
  const PitchMask dorian = foldEntry("101101010110100000000000");
  const PitchMask phrygian = foldEntry("110101011010100000000000");
  const PitchMask lydian = foldEntry("101010110101100000000000");
  const PitchMask mixolydian = foldEntry("101011010110100000000000");
  const PitchMask aeolian = foldEntry("101101011010100000000000");
  const PitchMask locrian = foldEntry("110101101010100000000000");
  struct Case {
    PitchMask mode;
    int root;
    const char* notes;
  };
  const Case cases[] = {
      // The white-key modes, then transposed ones: a mode has its parent
      // key's signature (F# Dorian: E major's four sharps).
      {dorian, 3, "D E F G A B C"},        {phrygian, 5, "E F G A B C D"},
      {lydian, 6, "F G A B C D E"},        {mixolydian, 8, "G A B C D E F"},
      {aeolian, 10, "A B C D E F G"},      {locrian, 12, "B C D E F G A"},
      {dorian, 1, "C D Eb F G A Bb"},      {phrygian, 1, "C Db Eb F G Ab Bb"},
      {lydian, 1, "C D E F# G A B"},       {mixolydian, 1, "C D E F G A Bb"},
      {locrian, 1, "C Db Eb F Gb Ab Bb"},  {dorian, 7, "F# G# A B C# D# E"},
      {mixolydian, 11, "Bb C D Eb F G Ab"}, {lydian, 4, "Eb F G A Bb C D"},
      {phrygian, 2, "C# D E F# G# A B"},   {locrian, 9, "G# A B C# D E F#"},
      {mixolydian, 9, "Ab Bb C Db Eb F Gb"}, {lydian, 2, "Db Eb F G Ab Bb C"},
      {dorian, 4, "Eb F Gb Ab Bb C Db"},   {phrygian, 11, "Bb Cb Db Eb F Gb Ab"},
      {locrian, 6, "F Gb Ab Bb Cb Db Eb"},
      // Eb Locrian would need Bbb: the key of D# has none.
      {locrian, 4, "D# E F# G# A B C#"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileText(SpellScaleAt(c.mode, c.root).Notes), c.notes) << c.notes;
}

// Every scale of the shipped database at every root: the notes are the
// scale's pitch classes, no note takes more than a double sharp or flat, a
// seven-note scale uses each letter once and the others no letter more than
// twice.
TEST(Spelling, EveryShippedScaleAtEveryRoot) {
  const Table scales = test::shippedTable("Scales - English");
  ASSERT_GT(scales.Count, 70);
  for (int j = 1; j <= scales.Count; ++j) {
    const DatabaseEntry& e = *scales.entry(j);
    for (int r = 1; r <= 12; ++r) {
      const SpelledScale s = SpellScaleAt(e.Keys.mask(), r);
      PitchMask got = 0;
      std::array<int, 7> letters{};
      for (const SpelledNote& n : s.Notes) {
        got = static_cast<PitchMask>(got | (1u << n.pitchClass()));
        EXPECT_LE(std::abs(n.Alter), 2) << e.Name;
        ++letters[static_cast<std::size_t>(n.Letter)];
      }
      EXPECT_EQ(got, rotateUp(e.Keys.mask(), r - 1)) << e.Name << " at " << r;
      EXPECT_EQ(s.Root.pitchClass(), r - 1);
      EXPECT_EQ(s.Heptatonic, s.Notes.size() == 7);
      const int most = *std::max_element(letters.begin(), letters.end());
      EXPECT_LE(most, s.Heptatonic ? 1 : 2) << e.Name << " at " << r << ": " << FileText(s.Notes);
    }
  }
}

TEST(Spelling, ScalesOfOtherSizes) {
  struct Case {
    const char* keys;
    int root;
    const char* notes;
  };
  const Case cases[] = {
      {"101010010100100000000000", 1, "C D E G A"},              // major pentatonic
      {"100101010010100000000000", 1, "C Eb F G Bb"},            // minor pentatonic
      {"100101010010100000000000", 2, "C# E F# G# B"},           // ... on the minor key's name
      {"100101110010100000000000", 1, "C Eb F F# G Bb"},         // blues: one letter twice
      {"100101110010100000000000", 7, "F# A B C C# E"},          // ... the fewer accidentals
      {"101110010100100000000000", 1, "C D Eb E G A"},           // major blues
      {"101010101010100000000000", 1, "C D E F# Ab Bb"},         // whole tone
      {"101010101010100000000000", 2, "Db Eb F G A B"},          // ... no double flat
      {"100110011001100000000000", 1, "C D# E G Ab B"},          // augmented: letters kept apart
      {"101101101101100000000000", 1, "C D Eb F Gb Ab A B"},     // whole-half diminished
      {"110110110110100000000000", 1, "C Db Eb E F# G A Bb"},    // half-whole diminished
      {"110011001100100000000000", 1, "C Db E F G# A"},          // six-tone symmetric
      {"111111111111100000000000", 1, "C Db D Eb E F F# G Ab A Bb B"},  // harmonic chromatic
  };
  for (const Case& c : cases) {
    const SpelledScale s = SpellScaleAt(foldEntry(c.keys), c.root);
    EXPECT_EQ(FileText(s.Notes), c.notes) << c.keys;
    EXPECT_FALSE(s.Heptatonic);
  }
}

// ---- Chords ---------------------------------------------------------------

// The degrees each chord symbol of the shipped database names, in the
// entry's order from the root up. The fifth's letter goes to one note at
// most: 7alt has no perfect fifth, so its 6 semitones are the b5 and its 8
// semitones the b13; the quartal chord's top note is a minor tenth.
const std::vector<std::pair<std::string, std::string>> ChordDegrees{
    {"Major", "1 3 5"}, {"Minor", "1 b3 5"}, {"7", "1 3 5 b7"}, {"maj7", "1 3 5 7"},
    {"m7", "1 b3 5 b7"}, {"Diminished", "1 b3 b5"}, {"Augmented", "1 3 #5"}, {"sus2", "1 2 5"},
    {"sus4", "1 4 5"}, {"5 (power chord)", "1 5"}, {"Major b5", "1 3 b5"}, {"6", "1 3 5 6"},
    {"m6", "1 b3 5 6"}, {"6/9", "1 3 5 6 9"}, {"m6/9", "1 b3 5 6 9"},
    {"m7b5 (half-diminished)", "1 b3 b5 b7"}, {"dim7", "1 b3 b5 bb7"}, {"m(maj7)", "1 b3 5 7"},
    {"7sus4", "1 4 5 b7"}, {"7sus2", "1 2 5 b7"}, {"maj7sus4", "1 4 5 7"}, {"7#5", "1 3 #5 b7"},
    {"maj7#5", "1 3 #5 7"}, {"m7#5", "1 b3 #5 b7"}, {"7b5", "1 3 b5 b7"}, {"maj7b5", "1 3 b5 7"},
    {"dim(maj7)", "1 b3 b5 7"}, {"7(add13)", "1 3 5 b7 13"}, {"add9", "1 3 5 9"},
    {"madd9", "1 b3 5 9"}, {"aug(add9)", "1 3 #5 9"}, {"add11", "1 3 5 11"},
    {"madd11", "1 b3 5 11"}, {"add#11", "1 3 5 #11"}, {"m7(add11)", "1 b3 5 b7 11"},
    {"9", "1 3 5 b7 9"}, {"maj9", "1 3 5 7 9"}, {"m9", "1 b3 5 b7 9"}, {"9sus4", "1 4 5 b7 9"},
    {"m(maj9)", "1 b3 5 7 9"}, {"m9b5", "1 b3 b5 b7 9"}, {"9#5", "1 3 #5 b7 9"},
    {"9b5", "1 3 b5 b7 9"}, {"maj9#5", "1 3 #5 7 9"}, {"7b9", "1 3 5 b7 b9"},
    {"7#9", "1 3 5 b7 #9"}, {"m7b9", "1 b3 5 b7 b9"}, {"7b9sus4", "1 4 5 b7 b9"},
    {"11", "1 3 5 b7 9 11"}, {"m11", "1 b3 5 b7 9 11"}, {"7#11", "1 3 5 b7 #11"},
    {"maj7#11", "1 3 5 7 #11"}, {"9#11", "1 3 5 b7 9 #11"}, {"maj9#11", "1 3 5 7 9 #11"},
    {"6/9#11", "1 3 5 6 9 #11"}, {"13", "1 3 5 b7 9 13"}, {"maj13", "1 3 5 7 9 13"},
    {"m13", "1 b3 5 b7 9 11 13"}, {"13sus4", "1 4 5 b7 9 13"}, {"13b9", "1 3 5 b7 b9 13"},
    {"13#9", "1 3 5 b7 #9 13"}, {"13#11", "1 3 5 b7 9 #11 13"},
    {"maj13#11", "1 3 5 7 9 #11 13"}, {"13b9#11", "1 3 5 b7 b9 #11 13"},
    {"7b13", "1 3 5 b7 b13"}, {"9b13", "1 3 5 b7 9 b13"}, {"7b9b13", "1 3 5 b7 b9 b13"},
    {"7#9b13", "1 3 5 b7 #9 b13"}, {"7#5b9", "1 3 #5 b7 b9"}, {"7#5#9", "1 3 #5 b7 #9"},
    {"7b5b9", "1 3 b5 b7 b9"}, {"7b5#9", "1 3 b5 b7 #9"}, {"7b9#9", "1 3 5 b7 b9 #9"},
    {"7b9#11", "1 3 5 b7 b9 #11"}, {"7#9#11", "1 3 5 b7 #9 #11"},
    {"7alt (altered dominant)", "1 3 b7 b9 #9 b5 b13"}, {"Quartal (stacked fourths)", "1 4 b7 b10"},
};

// A degree of a chord symbol ("b9", "bb7", "#11"): its letter step above the
// root and its distance in semitones.
struct Degree {
  int Step, Semitones;
};
Degree ParseDegree(const std::string& token) {
  static constexpr std::array<int, 7> Major{0, 2, 4, 5, 7, 9, 11};
  int alter = 0;
  std::size_t i = 0;
  for (; i < token.size() && (token[i] == 'b' || token[i] == '#'); ++i) alter += token[i] == 'b' ? -1 : 1;
  const int number = std::stoi(token.substr(i));
  const int step = (number - 1) % 7;
  return {step, Major[static_cast<std::size_t>(step)] + alter};
}

TEST(Spelling, EveryShippedChordAtEveryRootHasOneLetterPerDegree) {
  const Table chords = test::shippedTable("Chords - English");
  ASSERT_EQ(static_cast<std::size_t>(chords.Count), ChordDegrees.size());
  for (int j = 1; j <= chords.Count; ++j) {
    const DatabaseEntry& e = *chords.entry(j);
    const auto& [name, degrees] = ChordDegrees[static_cast<std::size_t>(j - 1)];
    ASSERT_EQ(e.Name, name);
    std::vector<Degree> expected;
    std::istringstream in(degrees);
    for (std::string token; in >> token;) expected.push_back(ParseDegree(token));
    for (int r = 1; r <= 12; ++r) {
      const SpelledChord c = SpellChordAt(e.Keys, r);
      ASSERT_EQ(c.Tones.size(), expected.size()) << name;
      ASSERT_EQ(c.Root.pitchClass(), r - 1) << name;
      for (std::size_t k = 0; k < expected.size(); ++k) {
        const ChordTone& t = c.Tones[k];
        // The table itself agrees with the entry's pattern ...
        EXPECT_EQ(expected[k].Semitones % 12, t.Semitones % 12) << name << " tone " << k;
        // ... and the note has the degree's letter and sounds right.
        EXPECT_EQ(t.Note.Letter, (c.Root.Letter + expected[k].Step) % 7)
            << name << " at " << r << ": " << FileText(ChordNotes(c));
        EXPECT_EQ(t.Note.pitchClass(), (r - 1 + t.Semitones) % 12) << name;
        EXPECT_LE(std::abs(t.Note.Alter), 2) << name;
      }
    }
  }
}

TEST(Spelling, ChordsByTheirIntervals) {
  struct Case {
    const char* keys;
    int root;
    const char* notes;
    const char* degrees;
  };
  const Case cases[] = {
      {"100100100100000000000000", 1, "C Eb Gb Bbb", "1 b3 b5 bb7"},   // dim7
      {"100010010010000100000000", 1, "C E G Bb D#", "1 3 5 b7 #9"},   // 7#9
      {"100010100010000000000000", 1, "C E Gb Bb", "1 3 b5 b7"},       // 7b5
      {"100010010010000000100000", 1, "C E G Bb F#", "1 3 5 b7 #11"},  // 7#11: with a fifth
      {"100010100000000000000000", 1, "C E Gb", "1 3 b5"},             // major b5: without
      {"100010001000000000000000", 1, "C E G#", "1 3 #5"},             // augmented
      {"100010010010000000001000", 1, "C E G Bb Ab", "1 3 5 b7 b13"},  // 7b13
      {"100010000010010100101000", 1, "C E Bb Db D# Gb Ab", "1 3 b7 b9 #9 b5 b13"},  // 7alt
      {"101000010000000000000000", 1, "C D G", "1 2 5"},               // sus2
      {"100010010100001000000000", 1, "C E G A D", "1 3 5 6 9"},       // 6/9
      {"100010010000000000000000", 4, "Eb G Bb", "1 3 5"},             // Eb major
      {"100100010000000000000000", 2, "C# E G#", "1 b3 5"},            // C# minor, not Db minor
      {"100100010000000000000000", 9, "G# B D#", "1 b3 5"},
      {"100010010000000000000000", 9, "Ab C Eb", "1 3 5"},
      {"100100100100000000000000", 4, "D# F# A C", "1 b3 b5 bb7"},     // not Eb Gb Bbb Db
      {"100100100100000000000000", 11, "A# C# E G", "1 b3 b5 bb7"},    // not Bb Db Fb Abb
      {"100100100000000000000000", 11, "Bb Db Fb", "1 b3 b5"},         // no double flat: kept
      {"100010001000000000000000", 7, "Gb Bb D", "1 3 #5"},            // not F# A# C##
      {"100010010010000100000000", 7, "Gb Bb Db Fb A", "1 3 5 b7 #9"}, // not F# ... G##
      {"100010010000000000000000", 7, "F# A# C#", "1 3 5"},
  };
  for (const Case& c : cases) {
    const SpelledChord chord = SpellChordAt(c.keys, c.root);
    EXPECT_EQ(FileText(ChordNotes(chord)), c.notes) << c.keys << " at " << c.root;
    std::string degrees;
    for (const ChordTone& t : chord.Tones) degrees += (degrees.empty() ? "" : " ") + DegreeText(t, TextForm::File);
    EXPECT_EQ(degrees, c.degrees) << c.notes;
  }
  EXPECT_EQ(NotesText(ChordNotes(SpellChordAt("100100100100000000000000", 1)), 1, TextForm::Screen, " "),
            "C E\u266D G\u266D B\U0001D12B");
}

TEST(Spelling, TextEncodings) {
  EXPECT_EQ(Cp1252ToUtf8("gro\xDF \xFC" "berm\xE4\xDFig \x80 \x96"), "gro\u00DF \u00FCberm\u00E4\u00DFig \u20AC \u2013");
  EXPECT_EQ(Cp1252ToUtf8(std::string("\x81", 1)), "\u0081");
  // The screen form counts characters, never splitting one.
  EXPECT_EQ(CutToCharacters("E\u266D Major", 2, TextForm::Screen), "E\u266D");
  EXPECT_EQ(CutToCharacters("B\U0001D12B x", 2, TextForm::Screen), "B\U0001D12B");
  EXPECT_EQ(CutToCharacters("Ebb Major", 2, TextForm::File), "Eb");
  EXPECT_EQ(CutToCharacters("short", 255, TextForm::Screen), "short");
}

}  // namespace
}  // namespace tonalix
