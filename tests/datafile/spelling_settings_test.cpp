// The sections newer than the rest of the data file: the spelling options
// and the notation window's visibility and place. A file without them reads
// the defaults (both options off, the window hidden), a file with them reads
// them back, and they stand after every older section, so that an older
// reader, which passes sections it does not know by, reads the rest as ever.

#include <gtest/gtest.h>

#include "datafile/IniFile.h"
#include "datafile/Settings.h"

namespace tonalix {
namespace {

TIniFileExt Parsed(const std::string& text) {
  TIniFileExt ini("unused", false);
  ini.LoadText(text);
  return ini;
}

TEST(SpellingSettings, OlderFilesReadTheDefaults) {
  AppState s;
  s.SpellByKey = s.NameTheBass = s.NotationWindowVisible = true;
  s.WindowPositions[PosNotat] = {1, 2};
  ReadIniFile(Parsed("[General]\r\nSelected Key=4\r\n[Positions]\r\nM_AtFnd X=7\r\n"), s);
  EXPECT_FALSE(s.SpellByKey);
  EXPECT_FALSE(s.NameTheBass);
  EXPECT_FALSE(s.NotationWindowVisible);
  EXPECT_EQ(s.WindowPositions[PosNotat], DefaultWindowPositions[PosNotat]);
  EXPECT_EQ(s.WindowPositions[PosAtFnd].X, 7);
}

TEST(SpellingSettings, WrittenInSectionsOfTheirOwnAfterTheOthersAndReadBack) {
  AppState s;
  s.SpellByKey = true;
  s.NameTheBass = false;
  s.NotationWindowVisible = true;
  s.WindowPositions[PosNotat] = {-40, 612};
  const std::string text = DataFileText(s, nullptr);
  const std::size_t presets = text.find("[Memory Play Presets]");
  const std::size_t spelling = text.find("[Spelling]\r\nBy Key=1\r\nName The Bass=0\r\n");
  const std::size_t notation = text.find("[Notation Window]\r\nM_Notat=1\r\nM_Notat X=-40\r\nM_Notat Y=612\r\n");
  ASSERT_NE(spelling, std::string::npos) << text;
  ASSERT_NE(notation, std::string::npos) << text;
  EXPECT_LT(presets, spelling);
  EXPECT_LT(spelling, notation);
  // [Positions] keeps its twenty keys; the notation window is not among them.
  const std::size_t positions = text.find("[Positions]");
  EXPECT_EQ(text.find("M_Notat", positions), notation + 19);

  AppState back;
  ReadIniFile(Parsed(text), back);
  EXPECT_TRUE(back.SpellByKey);
  EXPECT_FALSE(back.NameTheBass);
  EXPECT_TRUE(back.NotationWindowVisible);
  EXPECT_EQ(back.WindowPositions, s.WindowPositions);

  // Hand-edited values: anything but 0 is on, as every flag of the file.
  AppState edited;
  ReadIniFile(Parsed("[spelling]\r\n  by key = 5\r\nName The Bass=x\r\n[Notation Window]\r\nM_Notat X=abc\r\n"), edited);
  EXPECT_TRUE(edited.SpellByKey);
  EXPECT_FALSE(edited.NameTheBass);
  EXPECT_EQ(edited.WindowPositions[PosNotat], DefaultWindowPositions[PosNotat]);
}

}  // namespace
}  // namespace tonalix
