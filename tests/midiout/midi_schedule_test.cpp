// The Standard MIDI File as the messages a MIDI output sends: the writer's
// files read back with their times, and files of other writers.

#include <gtest/gtest.h>

#include "MidiOutTestUtil.h"
#include "midiout/MidiSchedule.h"
#include "midiout/MidiWriter.h"

namespace tonalix {
namespace {

using test::Hex;
using test::Keys;

TEST(MidiSchedule, TheWritersChordAndScaleWithTheirTimes) {
  const std::vector<NoteGroup> groups{{ChordMode, Keys({1, 5, 8})}, {ScaleMode, Keys({1, 3})}};
  auto s = ScheduleFromMidiFile(BuildMidiFile(groups, 5, 3));
  ASSERT_TRUE(s.has_value());
  AssignGroups(*s, NotesPerGroup(groups));
  const double t = 1000.0 / 6;  // 128 ticks
  const std::vector<TimedMessage> expected{
      {0, 0x0000B0, -1},        {0, 0x04C0, -1},           {0, 0x643C90, 0},          {t, 0x644090, 0},
      {2 * t, 0x644390, 0},     {3 * t, 0x003C80, 0},      {3 * t, 0x004080, 0},      {3 * t, 0x004380, 0},
      {3 * t, 0x643C90, 1},     {4 * t, 0x403C80, 1},      {4.5 * t, 0x643E90, 1},    {5.5 * t, 0x403E80, 1}};
  ASSERT_EQ(s->size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR((*s)[i].Ms, expected[i].Ms, 1e-6) << i;
    EXPECT_EQ((*s)[i].Message, expected[i].Message) << i;
    EXPECT_EQ((*s)[i].Group, expected[i].Group) << i;
  }
  MoveToChannel(*s, 3);
  EXPECT_EQ((*s)[2].Message, 0x643C92u);
}

TEST(MidiSchedule, RunningStatusTempoChangesAndSeveralTracks) {
  // Format 1, 96 ticks a quarter: track 1 sets 60 bpm at tick 96; track 2
  // plays two notes with running status at ticks 96 and 192.
  const auto file = Hex(
      "4D 54 68 64 00 00 00 06 00 01 00 02 00 60 "
      "4D 54 72 6B 00 00 00 0B 60 FF 51 03 0F 42 40 00 FF 2F 00 "
      "4D 54 72 6B 00 00 00 0F 60 90 3C 64 60 3C 00 00 F0 01 F7 00 FF 2F 00");
  auto s = ScheduleFromMidiFile(file);
  ASSERT_TRUE(s.has_value());
  ASSERT_EQ(s->size(), 2u);
  EXPECT_NEAR((*s)[0].Ms, 500, 1e-6);   // 96 ticks at 120 bpm
  EXPECT_NEAR((*s)[1].Ms, 1500, 1e-6);  // then 96 at 60 bpm
  EXPECT_EQ((*s)[1].Message, 0x003C90u);
}

TEST(MidiSchedule, DataThatIsNoFileOrIsCutShort) {
  EXPECT_FALSE(ScheduleFromMidiFile({}).has_value());
  EXPECT_FALSE(ScheduleFromMidiFile(Hex("4D 54 68 64 00 00 00 06 00 00 00 01 E2 28")).has_value());  // SMPTE
  std::vector<std::uint8_t> cut = BuildMidiFile({{ChordMode, Keys({1, 5, 8})}}, 1, 3);
  cut.resize(cut.size() - 10);
  EXPECT_FALSE(ScheduleFromMidiFile(cut).has_value());
}

}  // namespace
}  // namespace tonalix
