// The chord and scale tables in the data file: where a list ends, what is
// cut, and what is written.

#include <gtest/gtest.h>

#include <string>

#include "datafile/Settings.h"
#include "ParsedIni.h"

namespace tonalix {
namespace {

// Runs the readers and writers of the chord and scale tables over text held in memory and checks
// the counts and entries they leave in an AppState. Most tests build a section with entries(),
// turn it into an accessor with parsed(), read it and compare. The later ones also write the
// tables out and read the result again, so that both directions have to agree. The same key
// pattern serves for every generated entry, and entries are told apart by name.
const std::string kMajor = "100010010000000000000000";

// "NameNN=<prefix>NN" and "KeysNN=<major>" lines for entries first..last.
std::string entries(int first, int last, const std::string& prefix = "E") {
  std::string out;
  for (int n = first; n <= last; ++n) {
    // The key is padded but the name is not: entry 1 becomes "Name01=E1".
    out += "Name" + EntrySuffix(n) + "=" + prefix + std::to_string(n) + "\r\n";
    out += "Keys" + EntrySuffix(n) + "=" + kMajor + "\r\n";
  }
  return out;
}

// Two digits are a minimum, not a width: 100 keeps its three digits.
TEST(DatabaseFile, KeySuffixHasAtLeastTwoDigits) {
  EXPECT_EQ(EntrySuffix(1), "01");
  EXPECT_EQ(EntrySuffix(9), "09");
  EXPECT_EQ(EntrySuffix(10), "10");
  EXPECT_EQ(EntrySuffix(80), "80");
  EXPECT_EQ(EntrySuffix(100), "100");
}

TEST(DatabaseFile, WhereTheListEnds) {
  struct Case {
    const char* what;
    std::string body;
    int count;
  };
  const std::string cs = "[Chords - English]\r\n";
  // A list ends at the first NameNN that is missing or is "*", and at 80 entries at the latest.
  // With a gap at 6, entry 7 is never reached and the count is 5. A missing Keys line ends
  // nothing, so the list without Keys12 still runs to 13.
  const Case cases[] = {
      {"no section", "", 0},
      {"empty section", cs, 0},
      {"gap at 6", cs + entries(1, 5) + entries(7, 7), 5},
      {"* at 3", cs + entries(1, 2) + "Name03=*\r\nKeys03=" + kMajor + "\r\n" + entries(4, 6), 2},
      {"keys of 12 missing", cs + entries(1, 11) + "Name12=E12\r\n" + entries(13, 13), 13},
      {"9 and 10", cs + entries(1, 12), 12},
      {"one digit is not the key", cs + entries(1, 8) + "Name9=E9\r\nKeys9=" + kMajor + "\r\n", 8},
      {"90 entries", cs + entries(1, 90), 80},
      {"empty name is an entry", cs + "Name01=\r\n" + entries(2, 3), 3},
      {"names in any case", cs + "name01=a\r\nKEYS01=1\r\nNAME02=b\r\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new state for each case, so that no count carries over from the one before.
    AppState s;
    ReadChordsFromInifile(parsed(c.body), s);
    EXPECT_EQ(s.Db.EnglishChords.Count, c.count);
    // The bodies hold at most the English section; the German table must not be filled from it.
    EXPECT_EQ(s.Db.GermanChords.Count, 0);
  }
}

TEST(DatabaseFile, EntriesAsRead) {
  AppState s;
  // Ten bytes longer than a stored name may be.
  const std::string name60(60, 'n');
  ReadScalesFromInifile(parsed("[Scales - German]\r\n" + entries(1, 11, "Moll") +
                               "Name12=" + name60 + "\r\n" +  // Keys12 missing
                               "Name13=Dur\xE4\r\nKeys13=" + std::string(30, '1') + "\r\n" +
                               "Name14=x\r\nKeys14=10a\r\n"),
                        s);
  const Table& t = s.Db.GermanScales;
  // Eleven generated entries plus 12, 13 and 14; entry 12 counts although it has no keys.
  ASSERT_EQ(t.Count, 14);
  EXPECT_EQ(t.Entries[0], (DatabaseEntry{"Moll1", kMajor}));
  EXPECT_EQ(t.Entries[9].Name, "Moll10");
  // Keys that are missing are stored as "*".
  EXPECT_EQ(t.Entries[11], (DatabaseEntry{std::string(50, 'n'), "*"}));
  EXPECT_EQ(t.Entries[12], (DatabaseEntry{"Dur\xE4", std::string(24, '1')}));
  EXPECT_EQ(t.Entries[13], (DatabaseEntry{"x", "10a"}));  // stored unchanged
  EXPECT_EQ(s.Db.EnglishScales.Count, 0);

  // Written back, the file holds the shortened name.
  TIniFileExt out("unused", false);
  // The "*" that stood in for the missing Keys12 is now written as a real line.
  WriteScalesToInifile(out, s);
  EXPECT_EQ(out.ReadString("Scales - German", "Name12", ""), std::string(50, 'n'));
  EXPECT_EQ(out.ReadString("Scales - German", "Keys12", ""), "*");
}

TEST(DatabaseFile, ACutValueReadsBackAsItWasWritten) {
  // Names cut at 50 and keys at 24 bytes lose the blanks the cut leaves at
  // their end; a name that is then "*" ends the list like a written "*".
  const std::string name = std::string(45, 'n') + "     tail";  // blanks at 46..50
  const std::string keys = std::string(20, '1') + "    0101";   // blanks at 21..24
  const std::string value255 = std::string(250, 'v') + "      w"; // blanks at 251..255
  // Name02 is 63 bytes long: its cut keeps "b", two tabs and 47 of the x, and the tabs stay
  // because they are inside the value. Name03 is cut to "*" and 49 blanks, which shrinks to "*"
  // and ends the list at two entries.
  const std::string text = "[Chords - English]\r\nName01=" + name + "\r\nKeys01=" + keys +
                           "\r\nName02=b\t\t" + std::string(60, 'x') + "\r\nKeys02=1\r\n" +
                           "Name03=*" + std::string(49, ' ') + "x\r\nKeys03=1\r\n" +
                           "[Memory]\r\nKeys1=" + value255 + "\r\n";
  AppState first;
  const TIniFileExt ini = parsed(text);
  ReadChordsFromInifile(ini, first);
  ReadIniFile(ini, first);
  const Table& t = first.Db.EnglishChords;
  ASSERT_EQ(t.Count, 2);
  EXPECT_EQ(t.Entries[0], (DatabaseEntry{std::string(45, 'n'), std::string(20, '1')}));
  EXPECT_EQ(t.Entries[1].Name, "b\t\t" + std::string(47, 'x'));
  EXPECT_EQ(first.Memory[0].Keys, std::string(250, 'v'));

  AppState second;
  // Outer blanks are ignored when a line is read. Had the first pass kept those left by a cut,
  // this second pass would lose them and the two states would differ.
  const TIniFileExt back = parsed(DataFileText(first, nullptr));
  ReadChordsFromInifile(back, second);
  ReadIniFile(back, second);
  EXPECT_EQ(second.Db.EnglishChords, first.Db.EnglishChords);
  EXPECT_EQ(second.Memory[0].Keys, first.Memory[0].Keys);
}

TEST(DatabaseFile, ReadingKeepsTheSlotsBehindTheCount) {
  Table t;
  t.Count = 5;
  for (auto& e : t.Entries) e = {"old", kMajor};
  // Two entries are read over a table of five: slots 1 and 2 are replaced, the count drops to 2,
  // and slot 3 still holds "old".
  ReadTable(parsed("[T]\r\n" + entries(1, 2)), "T", t);
  EXPECT_EQ(t.Count, 2);
  EXPECT_EQ(t.Entries[1].Name, "E2");
  EXPECT_EQ(t.Entries[2].Name, "old");
}

TEST(DatabaseFile, WritingEachTableIntoItsSection) {
  AppState s;
  Table* tables[] = {&s.Db.EnglishChords, &s.Db.GermanChords, &s.Db.EnglishScales, &s.Db.GermanScales};
  const char* sections[] = {"Chords - English", "Chords - German", "Scales - English", "Scales - German"};
  for (int t = 0; t < 4; ++t) {
    // The counts are 10, 11, 0 and 13, all different, so that tables swapped by mistake show up.
    tables[t]->Count = static_cast<std::uint16_t>(t == 2 ? 0 : 10 + t);
    // The slots behind the count are filled as well, to prove that writing goes by the count and
    // not by what a slot holds.
    for (int i = 0; i < TableCapacity; ++i) {
      tables[t]->Entries[static_cast<std::size_t>(i)] = {std::string(sections[t]) + "/" + std::to_string(i + 1),
                                                         kMajor};
    }
  }
  TIniFileExt ini("unused", false);
  WriteChordsToInifile(ini, s);
  WriteScalesToInifile(ini, s);
  const std::string text = ini.Text();
  // rfind with position 0 can match only at the start, so this tests how the text begins.
  EXPECT_EQ(text.rfind("[Chords - English]\r\nName01=Chords - English/1\r\nKeys01=" + kMajor +
                           "\r\nName02=",
                       0),
            0u);
  EXPECT_FALSE(ini.SectionExists("Scales - English"));  // count 0 writes nothing
  EXPECT_TRUE(ini.KeyExists("Chords - German", "Name11"));
  EXPECT_FALSE(ini.KeyExists("Chords - German", "Name12"));  // behind the count
  EXPECT_LT(text.find("[Chords - English]"), text.find("[Chords - German]"));
  EXPECT_LT(text.find("[Chords - German]"), text.find("[Scales - German]"));

  AppState back;
  ReadChordsFromInifile(parsed(text), back);
  ReadScalesFromInifile(parsed(text), back);
  for (int t = 0; t < 4; ++t) {
    SCOPED_TRACE(sections[t]);
    const Table* b[] = {&back.Db.EnglishChords, &back.Db.GermanChords, &back.Db.EnglishScales,
                        &back.Db.GermanScales};
    // The English scales have no section in the text and must come back with count 0.
    ASSERT_EQ(b[t]->Count, tables[t]->Count);
    for (int i = 0; i < b[t]->Count; ++i) EXPECT_EQ(b[t]->Entries[i], tables[t]->Entries[i]);
  }
}

}  // namespace
}  // namespace tonalix
