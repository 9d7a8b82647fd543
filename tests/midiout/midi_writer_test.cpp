/*
 * Checks the MIDI bytes built from groups of lit keys, then how the MIDI and pattern writers treat
 * the file they replace. Two parameterized suites send tables of cases through the MIDI writer:
 * one compares whole files with spelled-out hex text, the other has midicsv turn them back into
 * note times. The remaining tests work on the file system, where a writer returns no value on
 * success and an error text on failure. They look at the target and at the names in its folder
 * afterwards, so a damaged old file or a leftover temporary file shows up.
 */
#include <gtest/gtest.h>

#include "../common/CaseNames.h"

#include <csignal>
#include <filesystem>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "MidiOutTestUtil.h"
#include "midiout/MidiWriter.h"
#include "midiout/PatternWriter.h"

namespace tonalix {
namespace {

using test::Bytes;
using test::Hex;
using test::Keys;
using test::ParsedNote;

// A chunk length of 6, format 0, one track and a division of 0x0180 = 384 ticks per quarter note.
// These 14 bytes are the same in all cases.
const std::string Header = "4D 54 68 64 00 00 00 06 00 00 00 01 01 80 ";
// Five events with their delta times take 29 bytes; the final 00 is the delta time of whatever
// follows, the first note or the end of track. With the 3 bytes of End that makes 33, the length
// 0x21 of a track without notes. The tempo 07 A1 20 is 500000 microseconds per quarter note, so
// 384 ticks last half a second.
std::string Prelude(const std::string& program) {
  return "00 B0 00 00 00 C0 " + program + " 00 FF 58 04 04 02 60 08 00 FF 7F 03 00 00 41 00 FF 51 03 07 A1 20 00 ";
}
// Has no delta time of its own because the text before it already ends with one: 00 after the
// prelude or a chord, 40 after a scale.
const std::string End = "FF 2F 00";

struct ExactCase {
  const char* name;
  std::vector<NoteGroup> groups;
  // Counted from 1 and clamped to 1..128, while the program byte counts from 0: 128 becomes 7F.
  int instrument;
  // Clamped to 1..5. Key 1 sounds at 12 * octave + 24, so octave 3 starts at 60 (3C), and key 36
  // in octave 5 is 84 + 35 = 119 (77).
  int octave;
  std::string bytes;
};
// gtest finds this overload by argument lookup and prints the case's name in failures instead of
// dumping the raw bytes of the struct.
void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.name; }

class MidiFileBytes : public ::testing::TestWithParam<ExactCase> {};

TEST_P(MidiFileBytes, AreExactlyAsLaidDown) {
  const ExactCase& c = GetParam();
  const Bytes built = BuildMidiFile(c.groups, c.instrument, c.octave);
  // Both sides pass through ToHex, so the spacing in the table does not matter and a mismatch is
  // printed as hex.
  EXPECT_EQ(test::ToHex(built), test::ToHex(Hex(c.bytes)));

  // The written file is the same bytes, and an independent reader agrees.
  test::ScratchDir dir;
  const std::string path = dir.File("out.mid");
  ASSERT_EQ(WriteMidiFile(path, c.groups, c.instrument, c.octave), std::nullopt);
  EXPECT_EQ(test::ReadBytes(path), built);
  const test::ParsedMidi parsed = test::ParseWithMidicsv(path);
  ASSERT_TRUE(parsed.Ok);
  EXPECT_EQ(parsed.Format, 0);
  EXPECT_EQ(parsed.Tracks, 1);
  EXPECT_EQ(parsed.Division, 384);
}

// Keys 1, 5 and 8 are the notes 60, 64 and 67 in octave 3. Both groups use the same keys, so their
// files differ by the mode alone.
const NoteGroup CMajorChord{ChordMode, Keys({1, 5, 8})};
const NoteGroup CMajorScale{ScaleMode, Keys({1, 5, 8})};

// A delta time of 81 00 is 1 * 128 + 0 = 128 ticks. Chord notes start 128 ticks apart and are
// released together, 128 ticks after the last start; a scale note is released before the next
// begins, with 40 = 64 ticks of rest between. Either way a note costs 5 bytes to start and 4 to
// end, so three notes give 33 + 27 = 60, the track length 3C.
INSTANTIATE_TEST_SUITE_P(
    Cases, MidiFileBytes,
    ::testing::Values(
        ExactCase{"CMajorTriadChord", {CMajorChord}, 1, 3,
                  Header + "4D 54 72 6B 00 00 00 3C " + Prelude("00") +
                      "90 3C 64 81 00 90 40 64 81 00 90 43 64 81 00 "
                      "80 3C 00 00 80 40 00 00 80 43 00 00 " + End},
        ExactCase{"CMajorTriadScale", {CMajorScale}, 1, 3,
                  Header + "4D 54 72 6B 00 00 00 3C " + Prelude("00") +
                      "90 3C 64 81 00 80 3C 40 40 90 40 64 81 00 80 40 40 40 "
                      "90 43 64 81 00 80 43 40 40 " + End},
        ExactCase{"NoLitKey", {NoteGroup{ChordMode, Keys({})}}, 1, 3,
                  Header + "4D 54 72 6B 00 00 00 21 " + Prelude("00") + End},
        ExactCase{"NoGroups", {}, 1, 3, Header + "4D 54 72 6B 00 00 00 21 " + Prelude("00") + End},
        ExactCase{"EmptyPatternText", {NoteGroup{ScaleMode, ""}}, 1, 3,
                  Header + "4D 54 72 6B 00 00 00 21 " + Prelude("00") + End},
        ExactCase{"Instrument128Octave5Key36", {NoteGroup{ChordMode, Keys({36})}}, 128, 5,
                  Header + "4D 54 72 6B 00 00 00 2A " + Prelude("7F") +
                      "90 77 64 81 00 80 77 00 00 " + End},
        ExactCase{"Octave1Key1", {NoteGroup{ChordMode, Keys({1})}}, 1, 1,
                  Header + "4D 54 72 6B 00 00 00 2A " + Prelude("00") +
                      "90 24 64 81 00 80 24 00 00 " + End},
        // Out-of-range settings from a hand-edited data file are clamped.
        ExactCase{"InstrumentAndOctaveClampedHigh", {NoteGroup{ChordMode, Keys({36})}}, 300, 9,
                  Header + "4D 54 72 6B 00 00 00 2A " + Prelude("7F") +
                      "90 77 64 81 00 80 77 00 00 " + End},
        ExactCase{"InstrumentAndOctaveClampedLow", {NoteGroup{ChordMode, Keys({1})}}, 0, -3,
                  Header + "4D 54 72 6B 00 00 00 2A " + Prelude("00") +
                      "90 24 64 81 00 80 24 00 00 " + End},
        // Keys beyond 36 take no part.
        ExactCase{"PositionsBeyond36Ignored", {NoteGroup{ChordMode, std::string(63, '0').replace(36, 27, 27, '1')}}, 1, 3,
                  Header + "4D 54 72 6B 00 00 00 21 " + Prelude("00") + End}),
    ::tonalix::test::NamedBy(&ExactCase::name));

// Note times read back by midicsv, for the layouts in time.
struct TimingCase {
  const char* name;
  std::vector<NoteGroup> groups;
  // Start tick, end tick and note number. The vectors are compared whole, so the order counts too.
  std::vector<ParsedNote> notes;
  // Includes the rest after a scale's last note: three notes of 128 + 64 ticks end the track at
  // 576, although the last one stops at 512.
  long endOfTrack;
};
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class MidiFileTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(MidiFileTiming, ReadBackByMidicsv) {
  const TimingCase& c = GetParam();
  test::ScratchDir dir;
  const std::string path = dir.File("t.mid");
  ASSERT_EQ(WriteMidiFile(path, c.groups, 5, 3), std::nullopt);
  const Bytes bytes = test::ReadBytes(path);
  // Track length field: 33 + 9 per note.
  const std::uint32_t length = bytes[18] << 24 | bytes[19] << 16 | bytes[20] << 8 | bytes[21];
  EXPECT_EQ(length, 33 + 9 * c.notes.size());
  // 22 is the 14 byte header plus the track's 4 byte tag and 4 byte length, so nothing may follow
  // the track.
  EXPECT_EQ(bytes.size(), 22 + length);

  const test::ParsedMidi parsed = test::ParseWithMidicsv(path);
  ASSERT_TRUE(parsed.Ok);
  EXPECT_EQ(parsed.Program, 4);
  EXPECT_EQ(parsed.Notes, c.notes);
  EXPECT_EQ(parsed.EndOfTrack, c.endOfTrack);
}

// Notes 60 to 95, started 128 ticks apart and all held until the chord ends at 36 * 128 = 4608.
std::vector<ParsedNote> AllKeysChord() {
  std::vector<ParsedNote> notes;
  for (int k = 0; k < 36; ++k) notes.push_back({128L * k, 4608, 60 + k});
  return notes;
}


// A group starts where the time of the one before it ends. In ChordThenScale the chord takes 3 *
// 128 = 384 ticks and the two scale notes 2 * 192, which puts the end of track at 768.
INSTANTIATE_TEST_SUITE_P(
    Cases, MidiFileTiming,
    ::testing::Values(
        TimingCase{"AllKeysChord", {NoteGroup{ChordMode, std::string(36, '1')}}, AllKeysChord(), 4608},
        TimingCase{"ScaleRestsBetweenNotes", {CMajorScale},
                   {{0, 128, 60}, {192, 320, 64}, {384, 512, 67}}, 576},
        TimingCase{"SameGroupTwiceBackToBack", {CMajorChord, CMajorChord},
                   {{0, 384, 60}, {128, 384, 64}, {256, 384, 67},
                    {384, 768, 60}, {512, 768, 64}, {640, 768, 67}}, 768},
        TimingCase{"ChordThenScale", {CMajorChord, NoteGroup{ScaleMode, Keys({3, 10})}},
                   {{0, 384, 60}, {128, 384, 64}, {256, 384, 67}, {384, 512, 62}, {576, 704, 69}}, 768},
        TimingCase{"EmptyGroupAddsNoTime", {NoteGroup{ScaleMode, Keys({})}, CMajorChord, NoteGroup{ChordMode, Keys({})}},
                   {{0, 384, 60}, {128, 384, 64}, {256, 384, 67}}, 384}),
    ::tonalix::test::NamedBy(&TimingCase::name));

// The writers replace a file only with a complete one and say why they failed.
TEST(WriterFailure, MissingFolderGivesErrorNamingTheFile) {
  test::ScratchDir dir;
  const std::string path = dir.File("no-such-folder/out.mid");
  const auto error = WriteMidiFile(path, {CMajorChord}, 1, 3);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find(path), std::string::npos) << *error;
  EXPECT_NE(error->find("No such file or directory"), std::string::npos) << *error;
  EXPECT_TRUE(dir.Names().empty());
}

TEST(WriterFailure, TargetThatIsAFolderIsKeptAndNoTemporaryFileStays) {
  test::ScratchDir dir;
  const std::string path = dir.File("taken");
  std::filesystem::create_directory(path);
  test::WriteText(path + "/inside", "keep");
  // Both writers run while the list is built, before the first check, so the checks after the loop
  // cover what the two left behind together.
  for (const auto& error : {WriteMidiFile(path, {CMajorChord}, 1, 3), WritePatternFile(path, {CMajorChord}, false)}) {
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(path), std::string::npos) << *error;
  }
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(test::ReadBytes(path + "/inside"), Hex("6B 65 65 70"));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"taken"});
}

// A full disk: the file size limit makes the write fail half way.
TEST(WriterFailure, WriteFailingHalfWayKeepsTheOldFile) {
  test::ScratchDir dir;
  const std::string path = dir.File("song.xp");
  test::WriteText(path, "the old file");
  const Bytes old = test::ReadBytes(path);

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Writing past the limit raises SIGXFSZ, which by default ends the process. While it is ignored
  // the write fails with an error the writer can report, so this has to come before the limit is
  // lowered.
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit changes; the hard limit stays, so the process can raise the soft one again
  // without special rights.
  rlimit small = saved;
  small.rlim_cur = 1000;  // a pattern file has 10244 bytes
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto error = WritePatternFile(path, {CMajorChord}, false);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  // Checked only after limit and handler are restored: a failed ASSERT leaves the function at once
  // and would hand the small limit on to later tests.
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find(path), std::string::npos) << *error;
  EXPECT_EQ(test::ReadBytes(path), old);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"song.xp"});
}

TEST(WriterSuccess, ReplacesAnExistingFileAndKeepsItsPermissions) {
  test::ScratchDir dir;
  const std::string path = dir.File("song.mid");
  // These 85 bytes are more than the 82 of the new file, so writing over them without cutting the
  // file would leave a tail that the comparison finds.
  test::WriteText(path, "older and longer content than the new file will have, by far: padding padding padding");
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  ASSERT_EQ(WriteMidiFile(path, {CMajorChord}, 1, 3), std::nullopt);
  EXPECT_EQ(test::ReadBytes(path), BuildMidiFile({CMajorChord}, 1, 3));
  EXPECT_EQ(std::filesystem::status(path).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"song.mid"});
}

// A target the user may not write fails and stays. Run as a user without
// the administrator's rights (root may write any file): as root the check
// runs in a child that has become "nobody".
TEST(WriterFailure, ReadOnlyTargetFailsAndStays) {
  // Giving up root cannot be undone, so a child does it and the test runner keeps its rights. The
  // child answers through its exit code, since gtest failures recorded there would not reach the
  // parent.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group has to change first: once the user is no longer root, setgid is refused.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    // Made after the switch, the folder belongs to the new user, who may create and rename files
    // in it. Just the target's own mode 0444 forbids the write, and a plain rename onto the target
    // would not respect that.
    char folder[] = "/tmp/tonalix-readonly-XXXXXX";
    if (::mkdtemp(folder) == nullptr) ::_exit(11);
    const std::string path = std::string(folder) + "/song.mid";
    test::WriteText(path, "old");
    ::chmod(path.c_str(), 0444);
    // One bit per failed check, so the code can name several: 5 is a missing or wrong MIDI error
    // plus a changed file.
    int code = 0;
    const auto midi = WriteMidiFile(path, {CMajorChord}, 1, 3);
    const auto pattern = WritePatternFile(path, {CMajorChord}, false);
    if (!midi || midi->find("Permission denied") == std::string::npos || midi->find(path) == std::string::npos)
      code |= 1;
    if (!pattern) code |= 2;
    if (test::ReadBytes(path) != Hex("6F 6C 64")) code |= 4;
    std::size_t names = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++names;
    if (names != 1) code |= 8;
    // _exit runs no destructors, so the folder is removed explicitly.
    std::filesystem::remove_all(folder);
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error, 2: pattern written, 4: file changed, 8: files left, "
                                       "10/11: could not become nobody or make the folder";
}

TEST(WriterSuccess, NamesUpToTheFolderLimitAndTargetsThatAreLinks) {
  test::ScratchDir dir;
  // 255 bytes is the usual limit for a name on Linux, so a temporary name made by appending to
  // such a target would not fit.
  for (std::size_t length : {247u, 250u, 254u, 255u}) {
    SCOPED_TRACE(length);
    const std::string name = std::string(length - 4, 'n') + ".mid";
    ASSERT_EQ(WriteMidiFile(dir.File(name), {CMajorChord}, 1, 3), std::nullopt);
    EXPECT_EQ(test::ReadBytes(dir.File(name)), BuildMidiFile({CMajorChord}, 1, 3));
    ASSERT_EQ(WritePatternFile(dir.File(name), {CMajorChord}, false), std::nullopt);  // replaces it
    EXPECT_EQ(test::ReadBytes(dir.File(name)), BuildPatternFile({CMajorChord}, false));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{name});
    std::filesystem::remove(dir.File(name));
  }
  // A link: the file it names gets the new bytes, the link stays a link.
  std::filesystem::create_directory(dir.File("real"));
  test::WriteText(dir.File("real/song.mid"), "old");
  std::filesystem::create_symlink("real/song.mid", dir.File("song.mid"));
  ASSERT_EQ(WriteMidiFile(dir.File("song.mid"), {CMajorChord}, 1, 3), std::nullopt);
  // A rename onto the link's path would replace the link itself and leave the old file as it was.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("song.mid")));
  EXPECT_EQ(test::ReadBytes(dir.File("real/song.mid")), BuildMidiFile({CMajorChord}, 1, 3));
  EXPECT_EQ(dir.Names().size(), 2u);
}

}  // namespace
}  // namespace tonalix
