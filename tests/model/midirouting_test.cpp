// Where a Play goes, the MIDI page's lists and values, and what a dragged
// MIDI file is called.

#include <gtest/gtest.h>

#include "model/MidiFileTitles.h"
#include "model/MidiRouting.h"

namespace tonalix {
namespace {

TEST(PlayThrough, EachChoiceAndAnOddValue) {
  struct Case {
    // Choices are 0 for internal, 1 for the MIDI output and 2 for both. A value outside them, such
    // as 7, plays internally, so a Play is not left without a destination.
    std::uint8_t Value;
    bool Internal, Out;
  } cases[] = {{0, true, false}, {1, false, true}, {2, true, true}, {7, true, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(PlaysInternally(c.Value), c.Internal) << int(c.Value);
    EXPECT_EQ(PlaysToMidiOutput(c.Value), c.Out) << int(c.Value);
  }
}

TEST(PortChoices, DefaultsFirstThenThePortsThenTheChosenOneThatIsGone) {
  // The second argument of PortChoices tells inputs from outputs, and the third is the port now
  // chosen. A chosen port already in the list is not added a second time.
  const std::vector<std::string> ports{"JACK kb:out", "ALSA Synth:in"};
  EXPECT_EQ(PortChoices(ports, true, FirstKeyboardPort),
            (std::vector<std::string>{FirstKeyboardPort, NoMidiPort, "JACK kb:out", "ALSA Synth:in"}));
  EXPECT_EQ(PortChoices(ports, false, NoMidiPort), (std::vector<std::string>{NoMidiPort, "JACK kb:out", "ALSA Synth:in"}));
  // Unplugged while the page is open: it keeps its place at the end.
  EXPECT_EQ(PortChoices({}, true, "JACK kb:out"),
            (std::vector<std::string>{FirstKeyboardPort, NoMidiPort, "JACK kb:out"}));
  // The first keyboard is no output.
  EXPECT_EQ(PortChoices({}, false, FirstKeyboardPort), (std::vector<std::string>{NoMidiPort}));
}

TEST(MidiPage, LoadAndStoreKeepWhatIsOutOfRange) {
  AppState s;
  s.MidiInPort = "JACK kb:out";
  s.MidiOutPort = "";
  // Neither 9 nor channel 0 has a row on the page, so both load as row 0. Channels are stored as 1
  // to 16, while the page's rows count from 0.
  s.PlayThrough = 9;
  s.MidiOutChannel = 0;
  const MidiPageValues v = LoadMidiPage(s);
  EXPECT_EQ(v, (MidiPageValues{"JACK kb:out", NoMidiPort, 0, 0, false}));

  // Row 9 is stored as channel 10. In the second case rows -1 and 16 do not exist, so PlayThrough
  // and MidiOutChannel keep the 1 and 3 set in the loop.
  struct Case {
    MidiPageValues In;
    std::uint8_t Through, Channel;
    std::string InPort, OutPort;
  } cases[] = {
      {{"", "", 2, 9, true}, 2, 10, FirstKeyboardPort, NoMidiPort},
      {{"JACK kb:out", "JACK synth:in", -1, 16, false}, 1, 3, "JACK kb:out", "JACK synth:in"},
  };
  for (const Case& c : cases) {
    AppState t;
    t.PlayThrough = 1;
    t.MidiOutChannel = 3;
    StoreMidiPage(t, c.In);
    EXPECT_EQ(t.PlayThrough, c.Through);
    EXPECT_EQ(t.MidiOutChannel, c.Channel);
    EXPECT_EQ(t.MidiInPort, c.InPort);
    EXPECT_EQ(t.MidiOutPort, c.OutPort);
    EXPECT_EQ(t.MidiThru, c.In.Thru);
  }
}

TEST(OnChannel, ChannelMessagesMoveOthersStay) {
  // The lowest byte is the status and its low four bits are the channel minus 1, so channel 10
  // turns 0x90 into 0x99. In 0xF8 those bits belong to the message type and must stay. A channel
  // of 99 is limited to 16, giving 0x9F.
  EXPECT_EQ(OnChannel(0x643C90u, 10), 0x643C99u);
  EXPECT_EQ(OnChannel(0x0013C0u, 16), 0x0013CFu);
  EXPECT_EQ(OnChannel(0x643C95u, 1), 0x643C90u);
  EXPECT_EQ(OnChannel(0x0000F8u, 5), 0x0000F8u);
  EXPECT_EQ(OnChannel(0x643C90u, 99), 0x643C9Fu);
}

class MidiFileTitleTest : public ::testing::Test {
 protected:
  // Entries is filled directly, so Count has to be set by hand to match. Entries[0] is the chord
  // that selections and slots call 1.
  MidiFileTitleTest() {
    s.ActiveChords().Entries[0] = {"Major", "100010010000000000000000"};
    s.ActiveChords().Entries[1] = {"Minor", "100100010000000000000000"};
    s.ActiveChords().Count = 2;
    s.ActiveScales().Entries[0] = {"Dorian", "101101010110000000000000"};
    s.ActiveScales().Count = 1;
  }
  AppState s;
};

TEST_F(MidiFileTitleTest, KeyboardSlotsAndOrder) {
  s.PatternFromSelection = true;
  s.SelectedKey = 1;
  s.SelectedChord = 1;
  EXPECT_EQ(KeyboardFileTitle(s), "C Major");
  s.KeyMode = ScaleMode;
  s.SelectedKey = 3;
  EXPECT_EQ(KeyboardFileTitle(s), "D Dorian");
  // Lit by hand: the first chord they form, else "Keys".
  s.PatternFromSelection = false;
  // The ones stand at positions 5, 8 and 12, which are E, G and B.
  s.PressedKeys = std::string("000010010001") + std::string(24, '0');  // E G B
  EXPECT_EQ(KeyboardFileTitle(s), "E Minor");
  s.PressedKeys = std::string("11") + std::string(34, '0');
  EXPECT_EQ(KeyboardFileTitle(s), "Keys");

  // Memory[1] is slot 2. Root 10 with chord 2 gives A Minor; the same numbers with Orig false, or
  // an entry number beyond Count, give the slot number as the title.
  s.Memory[1] = {true, ChordMode, 10, 2, 0, "1"};
  s.Memory[2] = {false, ChordMode, 10, 2, 0, "1"};
  s.Memory[3] = {true, ChordMode, 1, 42, 0, "1"};  // an entry deleted since
  EXPECT_EQ(SlotFileTitle(s, 2), "A Minor");
  EXPECT_EQ(SlotFileTitle(s, 3), "Memory 3");
  EXPECT_EQ(SlotFileTitle(s, 4), "Memory 4");

  s.PlayOrder = "1321";
  EXPECT_EQ(OrderFileTitle(s), "Memory 1-3-2-1");
  s.PlayOrder = "";
  EXPECT_EQ(OrderFileTitle(s), "Memory");
}

TEST(SafeFileTitle, WhatAFileNameCannotHold) {
  // Characters a file name cannot hold become spaces, and dots at the front and blanks at the end
  // go. If nothing is left, a fixed name is used, so the title does not end up empty; long ones
  // are cut to 100 characters.
  EXPECT_EQ(SafeFileTitle("C 7/9"), "C 7 9");
  EXPECT_EQ(SafeFileTitle("..hidden"), "hidden");
  EXPECT_EQ(SafeFileTitle("a\tb\x7F"), "a b");
  EXPECT_EQ(SafeFileTitle("/"), "Tonalix");
  EXPECT_EQ(SafeFileTitle(std::string(300, 'x')).size(), 100u);
}

}  // namespace
}  // namespace tonalix
