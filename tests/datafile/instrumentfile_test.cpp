// The instrument list files: read only as regular files within their limit,
// their lines as the options dialog lists them, the built-in list otherwise.
#include "datafile/InstrumentFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../common/FileKinds.h"
#include "../common/ScratchDir.h"
#include "model/Options.h"

namespace tonalix {
namespace {

TEST(InstrumentFile, TheShippedFilesHoldTheBuiltInList) {
  const auto shipped = ReadInstrumentFile(std::string(TONALIX_SOURCE_DIR) + "/data/instr_e.dat");
  ASSERT_TRUE(shipped.has_value());
  EXPECT_EQ(*shipped, BuiltInInstruments());
  const auto german = ReadInstrumentFile(std::string(TONALIX_SOURCE_DIR) + "/data/instr_d.dat");
  ASSERT_TRUE(german.has_value());
  ASSERT_EQ(german->size(), 128u);
  EXPECT_EQ(german->at(14).substr(0, 3), "15 ");
  EXPECT_EQ(german->at(127).substr(0, 4), "128 ");
}

TEST(InstrumentFile, MissingEmptyOrShort) {
  ScratchDir dir;
  const std::string folder = dir.Path() + "/";
  // Missing: the built-in English list, in either language.
  EXPECT_FALSE(ReadInstrumentFile(dir.File("instr_d.dat")).has_value());
  EXPECT_EQ(InstrumentList(folder, LanguageGerman), BuiltInInstruments());

  {  // Empty (only blank lines): no list either.
    std::ofstream(dir.File("instr_d.dat"), std::ios::binary) << "\r\n  \r\n";
  }
  EXPECT_FALSE(ReadInstrumentFile(dir.File("instr_d.dat")).has_value());
  EXPECT_EQ(InstrumentList(folder, LanguageGerman).size(), 128u);

  {  // Short, with CR LF and LF line ends and bytes beyond ASCII kept as they are.
    std::ofstream(dir.File("instr_d.dat"), std::ios::binary) << "01 Fl\xfcgel\r\n02 Zwei\n03 Drei";
  }
  const auto lines = InstrumentList(folder, LanguageGerman);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "01 Fl\xfcgel");
  EXPECT_EQ(lines[1], "02 Zwei");
  EXPECT_EQ(lines[2], "03 Drei");

  {  // Longer than 128 lines: the first 128.
    std::ofstream out(dir.File("instr_e.dat"), std::ios::binary);
    for (int k = 1; k <= 140; ++k) out << k << " x" << std::string(300, 'y') << "\r\n";
  }
  const auto longList = InstrumentList(folder, LanguageEnglish);
  ASSERT_EQ(longList.size(), 128u);
  EXPECT_EQ(longList[127].substr(0, 4), "128 ");
  EXPECT_EQ(longList[0].size(), 255u);

  // A folder where the file should be cannot be read as a list.
  std::filesystem::remove(dir.File("instr_e.dat"));
  std::filesystem::create_directory(dir.File("instr_e.dat"));
  EXPECT_EQ(InstrumentList(folder, LanguageEnglish), BuiltInInstruments());
}

// Whatever kind of file holds the list's name, the dialog's list is there at
// once: the file's lines when it is a good one, else the built-in list.
TEST(InstrumentFile, OfEveryKind) {
  const std::string good = "01 Fl\xfcgel\r\n02 Zwei\r\n";
  for (const test::FileKind& kind : test::FileKinds(good, MaxInstrumentFileSize)) {
    SCOPED_TRACE(kind.what);
    ScratchDir dir;
    ASSERT_TRUE(kind.make(dir.File("instr_e.dat")));
    const bool isGood = std::string(kind.what) == "good";
    EXPECT_EQ(ReadInstrumentFile(dir.File("instr_e.dat")).has_value(), isGood);
    const auto list = InstrumentList(dir.Path() + "/", LanguageEnglish);
    if (isGood) {
      EXPECT_EQ(list, (std::vector<std::string>{"01 Fl\xfcgel", "02 Zwei"}));
    } else {
      EXPECT_EQ(list, BuiltInInstruments());
    }
  }
}

}  // namespace
}  // namespace tonalix
