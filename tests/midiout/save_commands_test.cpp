/*
 * Checks that saving picks the note groups from the state, picks the format from the path, and
 * writes exactly the bytes the matching builder returns. Expected files come from BuildMidiFile
 * and BuildPatternFile, so a change in either format passes here unless it alters the size of a
 * MIDI file without notes. Success is an empty optional, failure a text in the state's language.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "MidiOutTestUtil.h"
#include "midiout/MidiWriter.h"
#include "midiout/PatternWriter.h"
#include "midiout/SaveCommands.h"

namespace tonalix {
namespace {

using test::Keys;

TEST(IsMidiPath, ComparesTheLastThreeCharactersWithoutCase) {
  struct Case {
    const char* path;
    bool midi;
  };
  // No dot is needed, so "mid" and "/x/amid" count, while "song.midi" ends in "idi" and does not.
  // "id" and "" are shorter than the three characters compared and must give false.
  for (const Case& c : {Case{"/home/u/song.mid", true}, {"/home/u/song.MiD", true}, {"SONG.MID", true},
                        {"mid", true}, {"/x/amid", true}, {"/home/u/song.midi", false},
                        {"/home/u/song.xp", false}, {"/home/u/song", false}, {"id", false}, {"", false}})
    EXPECT_EQ(IsMidiPath(c.path), c.midi) << c.path;
}

// Slots 1 and 8 get no explicit mode here; the expectations below rely on MemorySlot defaulting to
// ChordMode.
AppState StateWithMemory() {
  AppState s;
  s.KeyMode = ScaleMode;
  s.PressedKeys = Keys({1, 3, 5});
  s.MidiInstrument = 41;
  s.MidiOctave = 2;
  s.Memory[0] = MemorySlot{};  // C major triad, chord
  s.Memory[1].Mode = ScaleMode;
  s.Memory[1].Keys = Keys({2, 4});
  s.Memory[7].Keys = Keys({36});
  return s;
}

TEST(Groups, KeyboardGroupIsTheKeyModeAndLitKeys) {
  const AppState s = StateWithMemory();
  EXPECT_EQ(KeyboardGroup(s), (NoteGroup{ScaleMode, Keys({1, 3, 5})}));
}

TEST(Groups, PlayOrderGivesOneGroupPerSlotDigitSkippingOthers) {
  AppState s = StateWithMemory();
  const NoteGroup slot1{ChordMode, DefaultMemoryKeys};
  const NoteGroup slot2{ScaleMode, Keys({2, 4})};
  const NoteGroup slot8{ChordMode, Keys({36})};
  struct Case {
    const char* order;
    std::vector<NoteGroup> groups;
  };
  // Digit n selects Memory[n - 1], and a repeated digit repeats its group. In "1x09 2" the x, 0, 9
  // and space name no slot, which leaves slots 1 and 2.
  for (const Case& c : {Case{"12", {slot1, slot2}}, {"11", {slot1, slot1}}, {"8", {slot8}}, {"", {}},
                        {"1x09 2", {slot1, slot2}}}) {
    s.PlayOrder = c.order;
    EXPECT_EQ(PlayOrderGroups(s), c.groups) << "order \"" << c.order << "\"";
  }
}

TEST(Save, KeyboardPicksTheWriterByThePath) {
  const AppState s = StateWithMemory();
  test::ScratchDir dir;
  const std::vector<NoteGroup> groups{KeyboardGroup(s)};
  ASSERT_EQ(SaveKeyboard(s, dir.File("a.MiD")), std::nullopt);
  EXPECT_EQ(test::ReadBytes(dir.File("a.MiD")), BuildMidiFile(groups, 41, 2));
  for (const char* name : {"a.midi", "a", "a.xp"}) {
    ASSERT_EQ(SaveKeyboard(s, dir.File(name)), std::nullopt);
    // The keyboard's pattern file is built with false as second argument, the memory's with true,
    // even where the groups are equal.
    EXPECT_EQ(test::ReadBytes(dir.File(name)), BuildPatternFile(groups, false)) << name;
  }
}

TEST(Save, MemoryExportsThePlayOrder) {
  AppState s = StateWithMemory();
  s.PlayOrder = "12";
  test::ScratchDir dir;
  ASSERT_EQ(SaveMemory(s, dir.File("m.mid")), std::nullopt);
  EXPECT_EQ(test::ReadBytes(dir.File("m.mid")), BuildMidiFile(PlayOrderGroups(s), 41, 2));
  ASSERT_EQ(SaveMemory(s, dir.File("m.xp")), std::nullopt);
  EXPECT_EQ(test::ReadBytes(dir.File("m.xp")), BuildPatternFile(PlayOrderGroups(s), true));

  // An empty order gives the file without notes.
  s.PlayOrder = "";
  ASSERT_EQ(SaveMemory(s, dir.File("e.mid")), std::nullopt);
  EXPECT_EQ(test::ReadBytes(dir.File("e.mid")).size(), 55u);
}

TEST(Save, FailureIsReportedInTheStatesLanguage) {
  AppState s = StateWithMemory();
  test::ScratchDir dir;
  // The folder "missing" is never created, so opening either file fails with ENOENT. The four
  // saves cover both commands, each with both path kinds and both languages.
  const std::string mid = dir.File("missing/a.mid"), xp = dir.File("missing/a.xp");
  s.Language = LanguageEnglish;
  EXPECT_EQ(SaveKeyboard(s, mid).value_or(""), "The file \"" + mid + "\" could not be written: " + std::strerror(ENOENT) + ".");
  EXPECT_TRUE(SaveMemory(s, xp).has_value());
  s.Language = LanguageGerman;
  EXPECT_EQ(SaveKeyboard(s, xp).value_or(""),
            "Die Datei \"" + xp + "\" konnte nicht geschrieben werden: Datei oder Ordner gibt es nicht.");
  EXPECT_EQ(SaveMemory(s, mid).value_or(""),
            "Die Datei \"" + mid + "\" konnte nicht geschrieben werden: Datei oder Ordner gibt es nicht.");
}

}  // namespace
}  // namespace tonalix
