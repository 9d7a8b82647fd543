// The texts under the spelling options: auto-find spelled by key and with
// the bass named, root names for the solve trees and the circle, memory
// descriptions, and the lit keys as spelled notes. With both options off
// every text is the one the program writes today.

#include <gtest/gtest.h>

#include "ModelFixtures.h"
#include "model/AutoFind.h"
#include "model/ByKey.h"
#include "model/Circle.h"
#include "model/Keys.h"
#include "model/Memory.h"
#include "model/SolveSelect.h"

namespace tonalix {
namespace {

using test::litAt;
using test::makeTable;

// Steps of three semitones divide the octave evenly, so the pattern has the same pitch classes
// from each of its four notes: one lit dim7 is found at four roots.
const std::string DimSeventhKeys = "100100100100000000000000";

// The entry without keys is there for the empty pattern: litAt({}) must still give an empty text.
const Table Chords = makeTable({{"Major", test::MajorKeys},
                                {"Minor", test::MinorKeys},
                                {"7", test::SeventhKeys},
                                {"Augmented", test::AugmentedKeys},
                                {"dim7", DimSeventhKeys},
                                {"Nothing", std::string(24, '0')}});
// The names hold single Windows-1252 bytes. The literal is split after \xFC because the b and e
// that follow are hex digits and would be read as part of the escape.
const Table GermanChords = makeTable({{"Dur", test::MajorKeys},
                                      {"Moll", test::MinorKeys},
                                      {"\xFC" "berm\xE4\xDF" "ig", test::AugmentedKeys}});

constexpr SpellingOptions Off{false, false};
constexpr SpellingOptions ByKey{true, false};
constexpr SpellingOptions Bass{false, true};
constexpr SpellingOptions Both{true, true};

TEST(ByKeyAutoFind, BothOptionsOffIsTheAutoFindTextItself) {
  const NoteNameTable german = test::germanNoteNames();
  // All 80 entries match at root C. With at least 16 characters per name the uncut text would pass
  // 1280, so the comparison after the loop reaches the cut. Count is set by hand because the slots
  // are filled directly.
  Table full;
  for (int i = 0; i < TableCapacity; ++i)
    full.Entries[static_cast<std::size_t>(i)] = {"Major number " + std::to_string(i + 1), test::MajorKeys};
  full.Count = TableCapacity;
  // Keys fold to twelve pitch classes: 17 gives (17 - 1) % 12 + 1 = 5, an E, and 32 gives 8, a G,
  // so {1, 17, 32} is C major. The last pattern, C C# D, is no chord of either table.
  const KeyPattern cases[] = {litAt({}), litAt({1, 17, 32}), litAt({4, 8, 11}), litAt({5, 21, 25}),
                              litAt({12, 16, 31}), litAt({1, 4, 7, 10}), litAt({1, 2, 3})};
  for (const KeyPattern& keys : cases) {
    EXPECT_EQ(AutoFindText(keys, Chords, EnglishNoteNames, 1, Off, TextForm::File),
              AutoFindChord(keys, Chords, EnglishNoteNames));
    EXPECT_EQ(AutoFindText(keys, GermanChords, german, 0, Off, TextForm::File),
              AutoFindChord(keys, GermanChords, german));
  }
  // The cut at 255 characters, and the screen form is its UTF-8.
  EXPECT_EQ(AutoFindText(litAt({1, 5, 8}), full, EnglishNoteNames, 1, Off, TextForm::File),
            AutoFindChord(litAt({1, 5, 8}), full, EnglishNoteNames));
  // The three bytes above 127 in the name become two-byte UTF-8 characters. The third root stays
  // G# because spelling by key is off.
  EXPECT_EQ(AutoFindText(litAt({1, 5, 9}), GermanChords, german, 0, Off, TextForm::Screen),
            "C \u00FCberm\u00E4\u00DFig / E \u00FCberm\u00E4\u00DFig / G# \u00FCberm\u00E4\u00DFig");
}

// The lowest lit key is the bass, and a slash is added when its pitch class differs from the root:
// {5, 8, 13} starts on E, so C Major becomes C Major/E.
TEST(ByKeyAutoFind, NamesSpelledByKeyAndTheBass) {
  struct Case {
    const char* what;
    KeyPattern lit;
    SpellingOptions options;
    int language;
    TextForm form;
    std::string expected;
  };
  const NoteNameTable german = test::germanNoteNames();
  // The dim7 on note 4 is D#, since Eb Gb Bbb Dbb would need double flats and D# F# A C needs
  // none. In {11, 13, 17, 20} the lowest key is the seventh of C7, hence Bb by key and A# with
  // sharps.
  const Case cases[] = {
      {"Eb G Bb by key", litAt({4, 8, 11}), ByKey, 1, TextForm::Screen, "E\u266D Major"},
      {"... in a file", litAt({4, 8, 11}), ByKey, 1, TextForm::File, "Eb Major"},
      {"... spoken", litAt({4, 8, 11}), ByKey, 1, TextForm::Spoken, "E flat Major"},
      {"... as now with sharps", litAt({4, 8, 11}), Off, 1, TextForm::Screen, "D# Major"},
      {"C# E G#: the minor key's name", litAt({2, 5, 9}), ByKey, 1, TextForm::File, "C# Minor"},
      {"equal intervals: each root as its chord spells it", litAt({5, 21, 25}), ByKey, 1, TextForm::File,
       "C Augmented / E Augmented / Ab Augmented"},
      {"a diminished seventh without a double flat", litAt({4, 7, 10, 13}), ByKey, 1, TextForm::File,
       "C dim7 / D# dim7 / F# dim7 / A dim7"},
      {"E G C: the bass named", litAt({5, 8, 13}), Bass, 1, TextForm::File, "C Major/E"},
      {"root in the bass: no slash", litAt({1, 17, 32}), Both, 1, TextForm::File, "C Major"},
      {"G first in Eb major, by key", litAt({8, 11, 16}), Both, 1, TextForm::Screen, "E\u266D Major/G"},
      {"Bb in the bass of C7, by key", litAt({11, 13, 17, 20}), Both, 1, TextForm::File, "C 7/Bb"},
      {"... with sharps", litAt({11, 13, 17, 20}), Bass, 1, TextForm::File, "C 7/A#"},
      {"each name of several", litAt({5, 9, 13}), Both, 1, TextForm::File,
       "C Augmented/E / E Augmented / Ab Augmented/E"},
      {"the bass as the chord spells it (the key's name is F#)", litAt({7, 11, 16}), Both, 1, TextForm::File,
       "Eb Minor/Gb"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AutoFindText(c.lit, Chords, EnglishNoteNames, c.language, c.options, c.form), c.expected) << c.what;

  // German: the German table's names with sharps, or by key.
  EXPECT_EQ(AutoFindText(litAt({5, 8, 13}), GermanChords, german, 0, Bass, TextForm::File), "C Dur/E");
  EXPECT_EQ(AutoFindText(litAt({12, 15, 20}), GermanChords, german, 0, Bass, TextForm::File), "G Dur/H");
  EXPECT_EQ(AutoFindText(litAt({8, 11, 16}), GermanChords, german, 0, Both, TextForm::Screen), "Es Dur/G");
  // Keys 11, 15 and 18 are Bb, D and F. German calls Bb "B", while note 12 is "H", as in the bass
  // of G Dur two lines up.
  EXPECT_EQ(AutoFindText(litAt({11, 15, 18}), GermanChords, german, 0, ByKey, TextForm::Screen), "B Dur");
  EXPECT_EQ(AutoFindText(litAt({7, 10, 14}), GermanChords, german, 0, ByKey, TextForm::File), "Fis Moll");
  EXPECT_EQ(AutoFindText(litAt({}), Chords, EnglishNoteNames, 1, Both, TextForm::Screen), "");
}

// Nine names of 17 characters and three of 18, each with a separator of 3, take 9 * 20 + 3 * 21 =
// 243 characters. The remaining 12 hold the start of the thirteenth name, "Eb Major num".
TEST(ByKeyAutoFind, CutAt255CharactersOfItsForm) {
  Table t;
  for (int i = 0; i < TableCapacity; ++i)
    t.Entries[static_cast<std::size_t>(i)] = {"Major number " + std::to_string(i + 1), test::MajorKeys};
  t.Count = TableCapacity;
  const KeyPattern ebMajor = litAt({4, 8, 11});
  const std::string file = AutoFindText(ebMajor, t, EnglishNoteNames, 1, ByKey, TextForm::File);
  EXPECT_EQ(file.size(), 255u);
  EXPECT_EQ(file.rfind("Eb Major number 1 / Eb Major number 2", 0), 0u);
  const std::string screen = AutoFindText(ebMajor, t, EnglishNoteNames, 1, ByKey, TextForm::Screen);
  std::size_t chars = 0;
  // UTF-8 continuation bytes start with the bits 10 and are skipped, so "E♭", four bytes long,
  // counts as two characters.
  for (char ch : screen) chars += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  EXPECT_EQ(chars, 255u);
  EXPECT_EQ(CutToCharacters(screen, 255, TextForm::Screen), screen);  // no broken character at the end
}

// Rows line up across the languages: entry 1 is major and entry 2 minor in each table. The active
// tables are set last because they are taken from the language tables filled above.
AppState MakeState(std::uint8_t language = LanguageEnglish) {
  AppState s;
  s.Db.EnglishChords = makeTable({{"Major", test::MajorKeys}, {"Minor", test::MinorKeys}});
  s.Db.GermanChords = makeTable({{"Dur", test::MajorKeys}, {"Moll", test::MinorKeys}});
  s.Db.EnglishScales = makeTable({{"Major scale", test::MajorScaleKeys}, {"Natural minor", "101101011010100000000000"}});
  s.Db.GermanScales = makeTable({{"Dur-Tonleiter", test::MajorScaleKeys}, {"Moll-Tonleiter", "101101011010100000000000"}});
  ActivateLanguageTables(s, language);
  return s;
}

// The slot's chord or scale decides the spelling, not the root alone: root 2 with the minor chord
// is C#, although the by-key root table calls note 2 Db.
TEST(ByKeyMemory, DescriptionsNameTheRootAsTheSlotSpellsIt) {
  struct Case {
    const char* what;
    MemorySlot slot;
    std::uint8_t language;
    bool byKey;
    TextForm form;
    std::string hint;
    std::string line;
  };
  // An inversion of -1 reads as automatic, and a scale's text leaves the inversion out. The last
  // slot has the same root and chord as the first, but its false flag keeps them out of the text.
  const Case cases[] = {
      {"as now", {true, ChordMode, 4, 1, 0, DefaultMemoryKeys}, LanguageEnglish, false, TextForm::File,
       "Get D# Major, inversion: 0", "3: D# Major, inversion: 0"},
      {"by key", {true, ChordMode, 4, 1, 0, DefaultMemoryKeys}, LanguageEnglish, true, TextForm::Screen,
       "Get E\u266D Major, inversion: 0", "3: E\u266D Major, inversion: 0"},
      {"a minor chord", {true, ChordMode, 2, 2, -1, DefaultMemoryKeys}, LanguageEnglish, true, TextForm::File,
       "Get C# Minor, automatic inversion", "3: C# Minor, automatic inversion"},
      {"a scale", {true, ScaleMode, 9, 2, 0, DefaultMemoryKeys}, LanguageEnglish, true, TextForm::Spoken,
       "Get G sharp Natural minor", "3: G sharp Natural minor"},
      {"German", {true, ChordMode, 11, 1, 2, DefaultMemoryKeys}, LanguageGerman, true, TextForm::Screen,
       "Laden von B Dur, Umkehrung: 2", "3: B Dur, Umkehrung: 2"},
      {"hand-lit keys name no root", {false, ChordMode, 4, 1, 0, DefaultMemoryKeys}, LanguageGerman, true,
       TextForm::Screen, "Benutzerdefinierte Tasten - kein ausgew\u00E4hlter Akkord / -Skale",
       "3: Benutzerdefinierte Tastenkombination - kein Originalakkord/-Skale"},
  };
  for (const Case& c : cases) {
    AppState s = MakeState(c.language);
    s.SpellByKey = c.byKey;
    // Slots are numbered from 1 in the calls below, so slot 3 is Memory[2].
    s.Memory[2] = c.slot;
    EXPECT_EQ(SlotGetHintText(s, 3, c.form), c.hint) << c.what;
    EXPECT_EQ(MemInhaltText(s, 3, c.form), c.line) << c.what;
    // SlotGetHint and MemInhalt take no form, so they can be compared only with the file form and
    // sharps.
    if (!c.byKey && c.form == TextForm::File) {
      EXPECT_EQ(SlotGetHintText(s, 3, c.form), SlotGetHint(s, 3));
      EXPECT_EQ(MemInhaltText(s, 3, c.form), MemInhalt(s, 3));
    }
  }
}

TEST(ByKeyRoots, SolveTreesAndTheCircleByKey) {
  AppState s = MakeState();
  EXPECT_EQ(&RootNames(s, TextForm::File), &s.NoteNames);  // off: the table of today
  s.SpellByKey = true;
  const NoteNameTable& file = RootNames(s, TextForm::File);
  // The table counts from 0: index 1 is note 2.
  EXPECT_EQ(file[1], "Db");
  EXPECT_EQ(RootNames(s, TextForm::Screen)[3], "E\u266D");
  EXPECT_EQ(ByKeyRootNames(LanguageGerman, TextForm::Screen)[10], "B");
  EXPECT_EQ(ByKeyRootNames(LanguageGerman, TextForm::File)[11], "H");

  // A tree built with the file names: its text names the root "Eb", the
  // screen shows "E♭", and a clicked line finds its root again.
  s.PressedKeys = litAt({4, 8, 11});
  // The root names passed here become part of the tree's line texts, so later lookups depend on
  // this table.
  const SolveTree tree = Solve(SolveKind::Chords, s.PressedKeys, s.ActiveChords(), file, s.Language, false);
  ASSERT_GE(tree.size(), 3u);
  EXPECT_EQ(tree[1].Text, " Eb");
  EXPECT_EQ(SolveLineScreenText(s, tree[1]), " E\u266D");
  EXPECT_EQ(SolveLineScreenText(s, tree[2]), " Major");
  EXPECT_NE(SolveTreeToText(tree).find("\t Eb\r\n\t\t Major\r\n"), std::string::npos);
  // The root is found again by its name, so this needs the table the tree was built with: the
  // sharp table has D# where the tree says Eb.
  const PathTarget t = ResolveSolvePath(SolvePath(tree, 2), s.ActiveChords(), file);
  EXPECT_EQ(t.Root, 4);
  EXPECT_EQ(t.Entry, 1);

  // The circle: a caption by key chooses its root.
  EXPECT_EQ(CircleCaption(9, CircleOfFifths, RootNames(s, TextForm::Screen)), "E\u266D");
  EXPECT_TRUE(UpdateRoot(s, "A\u266D", RootNames(s, TextForm::Screen)));
  EXPECT_EQ(s.SelectedKey, 9);
  // G# is the same key as A♭, but the by-key table does not contain that name, so it is refused.
  EXPECT_FALSE(UpdateRoot(s, "G#", RootNames(s, TextForm::Screen)));
  EXPECT_EQ(s.SelectedKey, 9);
}

std::string Spelled(const AppState& s) { return NotesText(SpellPressedKeys(s), 1, TextForm::File, " "); }

TEST(ByKeyLitKeys, SpelledWithOctaves) {
  AppState s = MakeState();
  // The selection: Eb major at root 4.
  s.SelectedKey = 4;
  // Lights the keys of the selection, and is needed again after a change of mode, entry or root.
  // Switching SpellByKey changes only names. Key 1 is C3, so keys 4, 8 and 11 lie in octave 3.
  PressedKeysBerechnen(s);
  EXPECT_EQ(Spelled(s), "D#3 G3 A#3");  // option off: sharps
  s.SpellByKey = true;
  EXPECT_EQ(Spelled(s), "Eb3 G3 Bb3");
  EXPECT_EQ(NotesText(SpellPressedKeys(s), 1, TextForm::Spoken, ", "), "E flat 3, G 3, B flat 3");
  EXPECT_EQ(NotesText(SpellPressedKeys(s), 0, TextForm::Spoken, ", "), "Es 3, G 3, B 3");

  // The selected scale C# minor, its octave included.
  s.KeyMode = ScaleMode;
  // The pattern of scale 2 sets positions 1 and 13; from root 2 these are keys 2 and 14, C#3 and
  // C#4.
  s.SelectedScale = 2;
  s.SelectedKey = 2;
  PressedKeysBerechnen(s);
  EXPECT_EQ(Spelled(s), "C#3 D#3 E3 F#3 G#3 A3 B3 C#4");

  // Hand-lit keys: as the first chord auto-find names spells them.
  s.PressedKeys = litAt({9, 13, 16, 36});  // Ab C Eb and B above
  // Marks the keys as lit by hand, so they are no longer spelled as the selected scale. The extra
  // B leaves no exact match, although Ab C Eb alone is a chord.
  s.PatternFromSelection = false;
  EXPECT_EQ(Spelled(s), "Ab3 C4 Eb4 B5");  // no chord: the keys' names
  s.PressedKeys = litAt({9, 13, 16});
  EXPECT_EQ(Spelled(s), "Ab3 C4 Eb4");
  // The notes fold to C# minor, yet each key keeps its own octave: 21 is 20 semitones above C3, so
  // G#4.
  s.PressedKeys = litAt({2, 5, 21});
  EXPECT_EQ(Spelled(s), "C#3 E3 G#4");
  // B# in a chord is in the octave of its letter: C# E# G# with B# = C4.
  s.Db.ActiveChords = makeTable({{"m(maj7)", "100100010001000000000000"}});
  // Positions 1, 4, 8 and 12 from root 2 give these keys. Key 13 alone would be C4; as the seventh
  // of this chord it is B#, and its octave number drops to 3.
  s.PressedKeys = litAt({2, 5, 9, 13});
  EXPECT_EQ(Spelled(s), "C#3 E3 G#3 B#3");
  // A scale when no chord has those notes.
  s.PressedKeys = litAt({2, 4, 5, 7, 9, 10, 12});
  EXPECT_EQ(Spelled(s), "C#3 D#3 E3 F#3 G#3 A3 B3");
}

}  // namespace
}  // namespace tonalix
