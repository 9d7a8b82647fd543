// The data-file accessor: name matching, numbers, value bytes, order, and
// files that were not written by the program.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "../common/ScratchDir.h"
#include "datafile/IniFile.h"
#include "ParsedIni.h"

namespace tonalix {
namespace {

namespace fs = std::filesystem;

// ---- Section and key names --------------------------------------------------

struct NameCase {
  // The file names are what the section and key are stored under, the ask names what the lookup
  // uses. A row checks the two pairs against each other, so one mismatch in either the section or
  // the key is enough for a miss.
  const char* fileSection;
  const char* fileKey;
  const char* askSection;
  const char* askKey;
  bool found;
};

// Blanks are dropped only at the ends of a name. Inner ones count: "Edit    X" is not found as
// "Edit X", nor "Chords - English" as "Chords-English".
TEST(IniNames, MatchCaseInsensitivelyWithOuterBlanksIgnored) {
  const NameCase cases[] = {
      {"General", "Show Hints", "General", "Show Hints", true},
      {"General", "Show Hints", "GENERAL", "show hints", true},
      {"  General  ", "Show Hints", "General", "Show Hints", true},
      {"General", "  Show Hints\t", " general ", "SHOW HINTS ", true},
      {"General", "Background To", "General", "Background To  ", true},
      {"Positions", "Edit    X", "Positions", "Edit X", false},
      {"Positions", "Edit    X", "Positions", "Edit    x", true},
      {"Chords - English", "Name01", "Chords-English", "Name01", false},
      // Only ASCII letters fold: E acute (0xC9) and e acute (0xE9) differ.
      {"S\xC9", "K\xC9Y", "s\xC9", "k\xC9y", true},
      {"S\xC9", "K\xC9Y", "S\xE9", "K\xC9Y", false},
      {"General", "K\xC9Y", "General", "K\xE9Y", false},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(std::string(c.askSection) + "/" + c.askKey);
    TIniFileExt ini = parsed(std::string("[") + c.fileSection + "]\r\n" + c.fileKey + "=v\r\n");
    EXPECT_EQ(ini.KeyExists(c.askSection, c.askKey), c.found);
    // A miss must give the caller's default, so "def" here tells a failed match from a stored
    // value.
    EXPECT_EQ(ini.ReadString(c.askSection, c.askKey, "def"), c.found ? "v" : "def");

    // The same rule holds for names written in memory.
    TIniFileExt mem("unused", false);
    // The name goes in with its outer blanks and its own case, so WriteString has to apply the
    // same matching as the parser.
    mem.WriteString(c.fileSection, c.fileKey, "v");
    EXPECT_EQ(mem.ReadString(c.askSection, c.askKey, "def"), c.found ? "v" : "def");
  }
}

// Sections and keys keep the order and spelling of their first write. Writing " a " and "ONE"
// later changes the value of "One" in [A] and adds no second line, and "Three" still lands in [A]
// although [B] was begun in between.
TEST(IniNames, WritingAnExistingKeyReplacesItsValueInPlace) {
  TIniFileExt ini("unused", false);
  ini.WriteString("A", "One", "1");
  ini.WriteString("B", "x", "b");
  ini.WriteString("A", "Two", "2");
  ini.WriteString(" a ", "ONE", "first");  // same section, same key
  ini.WriteInteger("A", "Three", -3);
  ini.WriteBool("B", "Flag", true);
  EXPECT_EQ(ini.Text(),
            "[A]\r\nOne=first\r\nTwo=2\r\nThree=-3\r\n"
            "\r\n[B]\r\nx=b\r\nFlag=1\r\n");
}

// ---- Integers and flags -------------------------------------------------------

TEST(IniNumbers, IntegerTextsReadAsDecimalOrHex) {
  // Hex digits fill all 32 bits and are then taken as signed, so 0xFFFFFFFF (4294967295) reads as
  // -1, while 0x100000000 needs a 33rd bit and gives the default. Decimal text must fit the signed
  // range itself: 2147483648 is already one too large.
  struct Case { const char* text; std::int32_t expected; };
  const Case cases[] = {
      {"12", 12}, {"-1", -1}, {"0", 0}, {"-0", 0}, {"007", 7},
      {"0xFF", 255}, {"0XfF", 255}, {"0x00FF00", 65280}, {"0xFFFFFFFF", -1},
      {"0x7FFFFFFF", 2147483647}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
      // Invalid or out of range: the default.
      {"", 42}, {"yes", 42}, {"12a", 42}, {"+5", 42}, {"-", 42}, {"0x", 42},
      {"0x-1", 42}, {"0xG", 42}, {"1.5", 42}, {"1 2", 42}, {"$FF", 42},
      {"2147483648", 42}, {"-2147483649", 42}, {"0x100000000", 42},
      {"99999999999999999999999", 42},
  };
  // The default 42 is not the value of any valid row, so a refused text cannot pass for a number
  // that was read.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("value '") + c.text + "'");
    TIniFileExt ini = parsed(std::string("[S]\nk=") + c.text + "\n");
    EXPECT_EQ(ini.ReadInteger("S", "k", 42), c.expected);
  }
  EXPECT_EQ(parsed("[S]\n").ReadInteger("S", "missing", -7), -7);
}

TEST(IniNumbers, FlagsAreIntegersThatAreNotZero) {
  // In the rows with a number the default is the opposite of the expected flag, so the result must
  // come from the text. Texts that are not integers, "true" among them, return the default
  // whatever it is.
  struct Case { const char* text; bool def; bool expected; };
  const Case cases[] = {
      {"1", false, true}, {"0", true, false}, {"2", false, true}, {"-1", false, true},
      {"0x0", true, false}, {"yes", true, true}, {"yes", false, false}, {"", true, true},
      {"true", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("value '") + c.text + "'");
    EXPECT_EQ(parsed(std::string("[S]\nk=") + c.text + "\n").ReadBool("S", "k", c.def), c.expected);
  }
  EXPECT_TRUE(parsed("").ReadBool("S", "k", true));
  EXPECT_FALSE(parsed("").ReadBool("S", "k", false));
}

// ---- Values -----------------------------------------------------------------

TEST(IniValues, BytesAreKeptAndCutAt255) {
  // The 128 high bytes and the three of "a\0b" make 131, below the cut at 255. The explicit length
  // 3 is needed because a plain literal would end at the zero byte.
  std::string bytes;
  for (int c = 0x80; c <= 0xFF; ++c) bytes += static_cast<char>(c);
  bytes += std::string("a\0b", 3);
  TIniFileExt ini = parsed("[S]\r\nk=" + bytes + "\r\n");
  EXPECT_EQ(ini.ReadString("S", "k", ""), bytes);

  const std::string longValue(300, 'x');
  EXPECT_EQ(parsed("[S]\nk=" + longValue + "\n").ReadString("S", "k", ""), std::string(255, 'x'));
  TIniFileExt mem("unused", false);
  // Writing cuts as well as parsing, so a value read back from memory is the same as one read from
  // a file.
  mem.WriteString("S", "k", longValue);
  EXPECT_EQ(mem.ReadString("S", "k", ""), std::string(255, 'x'));

  // Line breaks cannot smuggle lines into the file.
  mem.WriteString("S", "k", "a\r\n[General]\nMidiOctave=9");
  TIniFileExt back = parsed(mem.Text());
  EXPECT_FALSE(back.SectionExists("General"));
  // CR and LF each become one blank: the CR LF after "a" leaves two, the single LF before
  // "MidiOctave" one.
  EXPECT_EQ(back.ReadString("S", "k", ""), "a  [General] MidiOctave=9");
}

TEST(IniValues, KeysThatBeginWithAnEqualsSignReadBack) {
  TIniFileExt ini("unused", false);
  ini.WriteString("Warning", "=***  this is a datafile of Tonalix ***", "");
  ini.WriteString("Warning", "=***          never edit it         ***", "");
  const std::string text = ini.Text();
  // The last '=' on each line is the separator in front of an empty value; the first belongs to
  // the key.
  EXPECT_EQ(text,
            "[Warning]\r\n=***  this is a datafile of Tonalix ***=\r\n"
            "=***          never edit it         ***=\r\n");
  TIniFileExt back = parsed(text);
  EXPECT_TRUE(back.KeyExists("Warning", "=***  this is a datafile of Tonalix ***"));
  EXPECT_TRUE(back.KeyExists("Warning", "=***          never edit it         ***"));
  // The default "x" shows that the empty value was really stored and not merely missing.
  EXPECT_EQ(back.ReadString("Warning", "=***  this is a datafile of Tonalix ***", "x"), "");
  EXPECT_EQ(back.Text(), text);

  // The key ends at the first '=' after its first character.
  TIniFileExt other = parsed("[S]\n==x\n=a=b=c\nk==v\n=\n");
  // In "==x" the first '=' is the key and the second the separator. In "=a=b=c" the key is "=a"
  // and the rest, "b=c", stays whole.
  EXPECT_EQ(other.ReadString("S", "=", ""), "x");
  EXPECT_EQ(other.ReadString("S", "=a", ""), "b=c");
  EXPECT_EQ(other.ReadString("S", "k", ""), "=v");
}

// ---- Reading files ----------------------------------------------------------

TEST(IniParse, RepeatedSectionsMergeAndTheFirstValueWins) {
  // [ a ] is the same section as [A], so K=3 and the later j=5 are repeats and are dropped, while
  // j=4 is new and joins the first [A]. This is the reverse of WriteString, where the last value
  // wins.
  TIniFileExt ini = parsed("[A]\nk=1\n[B]\nk=2\n[ a ]\nK=3\nj=4\n[A]\nj=5\n");
  EXPECT_EQ(ini.ReadString("A", "k", ""), "1");
  EXPECT_EQ(ini.ReadString("A", "j", ""), "4");
  EXPECT_EQ(ini.ReadString("B", "k", ""), "2");
  EXPECT_EQ(ini.Text(), "[A]\r\nk=1\r\nj=4\r\n\r\n[B]\r\nk=2\r\n");
}

TEST(IniParse, LineEndsBlanksAndBrokenLines) {
  struct Case {
    std::string text;
    const char* section;
    const char* key;
    const char* expected;  // nullptr: not found
  };
  // A broken header ends the section before it: lines below it belong nowhere until the next good
  // header. A lone "=" has no separator after its first character, so it makes no key.
  const Case cases[] = {
      {"[S]\r\nk=v\r\n", "S", "k", "v"},
      {"[S]\nk=v\n", "S", "k", "v"},
      {"[S]\rk=v\r", "S", "k", "v"},
      {"[S]\r\nk=v", "S", "k", "v"},  // no line end at the end
      {"  [S]  \n  k  =  v w  \n", "S", "k", "v w"},
      {"\xEF\xBB\xBF[S]\nk=v\n", "S", "k", "v"},
      {"[S] trailing text\nk=v\n", "S", "k", "v"},
      {"[S]\nk\nk=v\n", "S", "k", "v"},          // a line without '='
      {"[S]\n\n\n\nk=\n", "S", "k", ""},
      {"k=v\n[S]\n", "S", "k", nullptr},          // before any section
      {"[S]\n[Broken\nk=v\n", "S", "k", nullptr}, // under a broken header
      {"[S]\n[Broken\nk=v\n[T]\nj=w\n", "T", "j", "w"},
      {"[S]\nk", "S", "k", nullptr},
      {"[S]\n=\n", "S", "=", nullptr},
      {"[]\nk=v\n", "", "k", "v"},
      {std::string("[S]\nk=a\0b\n", 10), "S", "k", nullptr},  // checked below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TIniFileExt ini = parsed(c.text);
    // A const char* cannot hold the expected value with its zero byte, so this row is compared
    // here and skips the check below, where its nullptr would mean "not found".
    if (c.text.find('\0') != std::string::npos) {
      EXPECT_EQ(ini.ReadString("S", "k", ""), std::string("a\0b", 3));
      continue;
    }
    EXPECT_EQ(ini.KeyExists(c.section, c.key), c.expected != nullptr);
    if (c.expected != nullptr) {
      EXPECT_EQ(ini.ReadString(c.section, c.key, "def"), c.expected);
    }
  }
}

// Whatever is read, the text written from it reads back to the same text.
void expectStableText(const std::string& input) {
  // The input itself may differ from the first text, since parsing merges and drops lines; only
  // the second round must change nothing.
  TIniFileExt first = parsed(input);
  const std::string text = first.Text();
  EXPECT_EQ(parsed(text).Text(), text);
}

TEST(IniParse, HostileInputReadsWithoutFailing) {
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string garbage(256 * 1024, '\0');
  for (char& c : garbage) c = static_cast<char>(byte(rng));
  // Garbage rich in the characters the parser looks at.
  const char special[] = "[]=\r\n \t\0xyz";
  std::string structured(256 * 1024, '\0');
  // Both bounds are inclusive, so the highest index is the literal's closing zero byte, still
  // inside the array.
  std::uniform_int_distribution<int> pick(0, sizeof(special) - 1);
  for (char& c : structured) c = special[pick(rng)];

  // The order matters: the checks at the end pick the long value and the long key by index 3 and
  // 4.
  std::vector<std::string> inputs{
      garbage,
      structured,
      std::string(1024, '\0'),
      "[S]\nk=" + std::string(100 * 1024, 'v') + "\n",
      "[S]\n" + std::string(100 * 1024, 'k') + "=v\n",
      "[" + std::string(100 * 1024, 's'),
      std::string(100 * 1024, '='),
      std::string(100 * 1024, '['),
      "[S]\n" + std::string(50000, '\n') + "k=v",
  };
  // Many keys and sections must not make reading slow (hashing, not search).
  std::string many = "[S]\n";
  // The remainder makes 100000 different keys, each written twice, so half of the lines are
  // repeats to be looked up and dropped.
  for (int i = 0; i < 200000; ++i) many += "k" + std::to_string(i % 100000) + "=v\n";
  for (int i = 0; i < 20000; ++i) many += "[T" + std::to_string(i) + "]\n";
  inputs.push_back(many);

  for (const std::string& in : inputs) {
    SCOPED_TRACE(in.substr(0, 40));
    expectStableText(in);
  }
  EXPECT_EQ(parsed(inputs[3]).ReadString("S", "k", "").size(), 255u);
  // Unlike values, keys are not cut: all 102400 letters must match, here in the other case.
  EXPECT_EQ(parsed(inputs[4]).ReadString("S", std::string(100 * 1024, 'K'), ""), "v");
  EXPECT_EQ(parsed(many).ReadString("S", "k99999", ""), "v");
}

// ---- Files on disk ----------------------------------------------------------

TEST(IniFile, MissingOrUnreadableFilesAreEmpty) {
  ScratchDir dir;
  EXPECT_EQ(TIniFileExt(dir.File("none.dat")).Text(), "");
  EXPECT_EQ(TIniFileExt(dir.Path()).Text(), "");  // a folder
  // It can be opened like a regular file, but reading from its start fails because nothing is
  // mapped at address 0.
  EXPECT_EQ(TIniFileExt("/proc/self/mem").Text(), "");
}

TEST(IniFile, SaveToWritesTheTextAndReadsItBack) {
  ScratchDir dir;
  const std::string path = dir.File("a.dat");
  TIniFileExt ini(path, false);
  ini.WriteString("S\xE4", "K\xFC", "V\x80\x9F");
  ini.WriteInteger("S\xE4", "N", 0x00FF00);
  // SaveTo returns nothing on success and the message on failure.
  ASSERT_EQ(ini.SaveTo(path), std::nullopt);
  TIniFileExt back(path);
  EXPECT_EQ(back.Text(), ini.Text());
  EXPECT_EQ(back.ReadInteger("s\xE4", "n", 0), 65280);
  EXPECT_FALSE(fs::exists(NewFileName(path)));

  const std::string nowhere = dir.File("missing/a.dat");
  // The folder is not created on the way, so the save fails with ENOENT.
  EXPECT_EQ(ini.SaveTo(nowhere), "Kann nicht nach " + nowhere + " schreiben: " + std::strerror(ENOENT));
}

}  // namespace
}  // namespace tonalix
