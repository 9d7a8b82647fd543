// MIDI input: what a sequence of short messages does to the lit keys, per
// mode, and how many refreshes it asks for.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "ModelFixtures.h"
#include "model/MidiNotes.h"

namespace tonalix {
namespace {

using test::litAt;

// Values of AppState::MidiInMode. In Switch a key is lit while its note is held; in Toggle each
// press flips it and the release does nothing.
constexpr std::uint8_t Off = 0, Switch = 1, Toggle = 2;

// The channel counts from 0 here and fills the low four bits of the status byte: channel 9 gives
// 0x99. A value above 15 would spill into the message type. Velocity 0 makes this a release, as
// MIDI defines it.
std::uint32_t On(int note, int velocity = 100, int channel = 0) {
  return PackShortMessage(static_cast<std::uint8_t>(0x90 | channel), static_cast<std::uint8_t>(note),
                          static_cast<std::uint8_t>(velocity));
}
std::uint32_t NoteOff(int note, int channel = 0) {
  return PackShortMessage(static_cast<std::uint8_t>(0x80 | channel), static_cast<std::uint8_t>(note), 64);
}
// Controller 64 is the sustain pedal. Values from 64 up mean down and lower ones mean up, which
// the cases with 64 and 63 test at the border.
std::uint32_t Pedal(int value, int channel = 0) {
  return PackShortMessage(static_cast<std::uint8_t>(0xB0 | channel), 64, static_cast<std::uint8_t>(value));
}

struct Case {
  const char* what;
  std::uint8_t mode;
  KeyPattern before;
  std::vector<std::uint32_t> messages;
  KeyPattern after;
  // Counts the messages for which HandleMidiMessage returned true. That is not the number of
  // changes: a release that leaves the keys as they were still counts.
  int refreshes;
};

TEST(MidiNotes, MessagesEditTheLitKeys) {
  // A note's key is its number minus 47, so 60 is key 13 and 48 to 83 are keys 1 to 36. In the
  // pedal-up case the five note messages ask for one refresh each and the pedal going up for one
  // more, 6 in total; keys 13 and 17 go dark together, while 20 stays lit because its note is
  // still held. A key pressed again under the pedal counts as held, so pedal up finds nothing to
  // darken and asks for no refresh.
  const Case cases[] = {
      // Switch
      {"C E G held together light together", Switch, litAt({}), {On(60), On(64), On(67)}, litAt({13, 17, 20}), 3},
      {"velocity 0 darkens in Switch", Switch, litAt({}), {On(60), On(64), On(60, 0)}, litAt({17}), 3},
      {"a note-off darkens like velocity 0", Switch, litAt({}), {On(60), On(64), NoteOff(60)}, litAt({17}), 3},
      {"note-off of an unlit key still refreshes", Switch, litAt({}), {NoteOff(60)}, litAt({}), 1},
      {"the channel makes no difference", Switch, litAt({}), {On(60, 90, 0), On(64, 90, 9), On(67, 90, 15),
                                                              NoteOff(64, 3)}, litAt({13, 20}), 4},
      {"notes 48 and 83 are keys 1 and 36", Switch, litAt({}), {On(48), On(83)}, litAt({1, 36}), 2},
      {"notes 47 and 84 have no key and cause no refresh", Switch, litAt({5}),
       {On(47), On(84), NoteOff(47), On(0), On(127)}, litAt({5}), 0},
      {"repeated note-ons keep the key lit", Switch, litAt({}), {On(60), On(60)}, litAt({13}), 2},
      {"Off behaves as Switch should a message reach it", Off, litAt({}), {On(60)}, litAt({13}), 1},
      // Toggle
      {"press and release lights, velocity 0 changes nothing", Toggle, litAt({}), {On(60), On(60, 0)},
       litAt({13}), 2},
      {"pressing again darkens", Toggle, litAt({}), {On(60), On(60, 0), On(60), On(60, 0)}, litAt({}), 4},
      {"a note-off changes nothing in Toggle but refreshes", Toggle, litAt({13}), {NoteOff(60), NoteOff(64)},
       litAt({13}), 2},
      {"Toggle flips keys lit before", Toggle, litAt({1, 13}), {On(48), On(64)}, litAt({13, 17}), 2},
      // Other messages
      {"other messages are dropped", Switch, litAt({13}),
       {PackShortMessage(0xA0, 60, 10), PackShortMessage(0xB0, 7, 100), PackShortMessage(0xC0, 5),
        PackShortMessage(0xE0, 0, 64), PackShortMessage(0xF8, 0), PackShortMessage(0xFE, 0)},
       litAt({13}), 0},
      // Sustain pedal
      {"released keys stay lit while the pedal is down", Switch, litAt({}),
       {Pedal(127), On(60), On(64), NoteOff(60), On(64, 0)}, litAt({13, 17}), 4},
      {"pedal up darkens the released keys with one refresh", Switch, litAt({}),
       {On(60), Pedal(100), On(64), On(67), NoteOff(60), NoteOff(64), Pedal(0)}, litAt({20}), 6},
      {"a key pressed again under the pedal stays lit after it", Switch, litAt({}),
       {Pedal(64), On(60), NoteOff(60), On(60), Pedal(63)}, litAt({13}), 3},
      {"the pedal alone refreshes nothing", Switch, litAt({5}), {Pedal(127), Pedal(127), Pedal(0), Pedal(0)},
       litAt({5}), 0},
      {"the pedal on another channel counts", Switch, litAt({}), {Pedal(127, 4), On(60), NoteOff(60), Pedal(0, 9)},
       litAt({}), 3},
      {"keys lit by hand are not darkened by the pedal", Switch, litAt({1, 2}),
       {Pedal(127), On(60), NoteOff(60), Pedal(0)}, litAt({1, 2}), 3},
      {"the pedal does nothing in Toggle", Toggle, litAt({}), {Pedal(127), On(60), On(60, 0), Pedal(0)},
       litAt({13}), 2},
  };
  for (const Case& c : cases) {
    // State and keyboard are new for each case, since a pedal left down or a note left held would
    // change what the next case sees.
    AppState s;
    s.MidiInMode = c.mode;
    s.PressedKeys = c.before;
    MidiKeyboardState kb;
    int refreshes = 0;
    for (std::uint32_t m : c.messages) refreshes += HandleMidiMessage(s, kb, m) ? 1 : 0;
    EXPECT_EQ(s.PressedKeys, c.after) << c.what;
    EXPECT_EQ(refreshes, c.refreshes) << c.what;
  }
}

TEST(MidiNotes, SelectionIsNotTouchedAndPatternFlagFollowsTheKeys) {
  AppState s;
  s.MidiInMode = Switch;
  s.SelectedKey = 3;
  s.SelectedChord = 2;
  s.SelectedInversion = 1;
  // Longer than the 36 keys of the keyboard, so the check below also shows that the tail of a
  // computed pattern survives a MIDI edit.
  s.PressedKeys = litAt({3, 7, 10}, ComputedPatternLength);
  s.PatternFromSelection = true;
  MidiKeyboardState kb;

  // Note 47 is one below the lowest key. The result is false and the flag stays, so an ignored
  // note does not turn a computed pattern into a hand-lit one.
  EXPECT_FALSE(HandleMidiMessage(s, kb, On(47)));
  EXPECT_TRUE(s.PatternFromSelection) << "a note without a key changes nothing";
  EXPECT_TRUE(HandleMidiMessage(s, kb, On(83)));
  EXPECT_FALSE(s.PatternFromSelection);
  EXPECT_EQ(s.PressedKeys, litAt({3, 7, 10, 36}, ComputedPatternLength)) << "only keys 1 to 36 are written";
  EXPECT_EQ(s.SelectedKey, 3);
  EXPECT_EQ(s.SelectedChord, 2);
  EXPECT_EQ(s.SelectedInversion, 1);

  // Toggle: a velocity-0 note-on leaves the flag alone, a press clears it.
  s.MidiInMode = Toggle;
  // Set again because the note-on for 83 cleared it. The next call returns true and yet keeps the
  // flag: asking for a refresh and changing the keys are separate results.
  s.PatternFromSelection = true;
  EXPECT_TRUE(HandleMidiMessage(s, kb, On(60, 0)));
  EXPECT_TRUE(s.PatternFromSelection);
  EXPECT_TRUE(HandleMidiMessage(s, kb, On(60)));
  EXPECT_FALSE(s.PatternFromSelection);

  // A pattern shorter than the keyboard is padded, never written past.
  s.PressedKeys = "1";
  // The mode is still Toggle. Position 36 is missing from the one-character text and counts as
  // dark, so the press fills the gap with dark keys and lights it.
  EXPECT_TRUE(HandleMidiMessage(s, kb, On(83)));
  EXPECT_EQ(s.PressedKeys, litAt({1, 36}));
}

// The port closes or loses its source after `messages` (ToToggle among them
// switches the mode to Toggle there): what stays lit.
TEST(MidiNotes, APortLostDarkensTheKeysSwitchModeKeptLitAndNothingElse) {
  // A marker inside the message lists that the loop below handles itself. It cannot be mistaken
  // for a message of these cases, whose status bytes begin with 8, 9 or B.
  constexpr std::uint32_t ToToggle = 0xFFFFFFFF;
  struct ReleaseCase {
    const char* what;
    std::uint8_t mode;
    KeyPattern before;
    std::vector<std::uint32_t> messages;
    // Kept apart from mode because keys lit in Switch must still go dark when the mode has changed
    // before the port is lost.
    std::uint8_t modeAtRelease;
    KeyPattern after;
    bool refresh;
  };
  // What counts is whether Switch mode holds the key at that moment, not who lit it first: key 13
  // lit by hand and then pressed goes dark. In the case with ToToggle, note 60 lights key 13 in
  // Switch, the note-off in Toggle leaves it lit, the next press darkens it and the last one
  // lights it again. By then it belongs to Toggle, so the release leaves it lit and reports false.
  const ReleaseCase cases[] = {
      {"held keys go dark", Switch, litAt({}), {On(60), On(64)}, Switch, litAt({}), true},
      {"keys lit by hand stay", Switch, litAt({1, 2}), {On(60)}, Switch, litAt({1, 2}), true},
      {"released keys were dark already: no refresh", Switch, litAt({5}), {On(60), NoteOff(60)}, Switch,
       litAt({5}), false},
      {"keys kept by the pedal go dark", Switch, litAt({}), {Pedal(127), On(60), NoteOff(60), On(64)}, Switch,
       litAt({}), true},
      {"a key the pedal let go of is not lit by the input", Switch, litAt({}),
       {Pedal(127), On(60), NoteOff(60), Pedal(0)}, Switch, litAt({}), false},
      {"a hand-lit key the player held goes dark like a release", Switch, litAt({13}), {On(60)}, Switch, litAt({}),
       true},
      {"keys flipped in Toggle stay", Toggle, litAt({}), {On(60), On(60, 0), On(64)}, Toggle, litAt({13, 17}),
       false},
      {"held in Switch, the mode now Off: dark", Switch, litAt({2}), {On(60)}, Off, litAt({2}), true},
      {"held in Switch, then flipped twice in Toggle: the toggle stays", Switch, litAt({}),
       {On(60), ToToggle, NoteOff(60), On(60), On(60, 0), On(60)}, Toggle, litAt({13}), false},
      {"nothing held: nothing to do", Switch, litAt({7}), {}, Switch, litAt({7}), false},
  };
  for (const ReleaseCase& c : cases) {
    AppState s;
    s.MidiInMode = c.mode;
    s.PressedKeys = c.before;
    MidiKeyboardState kb;
    for (std::uint32_t m : c.messages) {
      if (m == ToToggle)
        s.MidiInMode = Toggle;
      else
        HandleMidiMessage(s, kb, m);
    }
    s.MidiInMode = c.modeAtRelease;
    // Set just before the call, so that the check below shows whether ReleaseMidiKeys cleared it.
    // It does so exactly when it darkened a key.
    s.PatternFromSelection = true;
    EXPECT_EQ(ReleaseMidiKeys(s, kb), c.refresh) << c.what;
    EXPECT_EQ(s.PressedKeys, c.after) << c.what;
    EXPECT_EQ(s.PatternFromSelection, !c.refresh) << c.what;
    // Forgotten: the pedal and the held keys start afresh.
    EXPECT_FALSE(kb.PedalDown) << c.what;
    // A second release finds no held keys, as the first one emptied the list.
    EXPECT_FALSE(ReleaseMidiKeys(s, kb)) << c.what;
  }
}

TEST(MidiNotes, DarkenAllKeysForgetsSustainedKeys) {
  AppState s;
  s.MidiInMode = Switch;
  // Key 40 lies beyond the keyboard. After DarkenAllKeys the text is 36 zeros, so the pattern is
  // cut to the keyboard's length and not just darkened in place.
  s.PressedKeys = litAt({1, 2, 40}, ComputedPatternLength);
  MidiKeyboardState kb;
  HandleMidiMessage(s, kb, Pedal(127));
  HandleMidiMessage(s, kb, On(60));
  HandleMidiMessage(s, kb, NoteOff(60));
  // Needs the keyboard state as well as the keys: note 60 was released under the pedal and is
  // still remembered there. If that memory stayed, the pedal going up would ask for a refresh with
  // nothing lit.
  DarkenAllKeys(s, kb);
  EXPECT_EQ(s.PressedKeys, std::string(36, '0'));
  // The pedal going up afterwards has nothing left to darken.
  EXPECT_FALSE(HandleMidiMessage(s, kb, Pedal(0)));
  EXPECT_EQ(s.PressedKeys, std::string(36, '0'));
}

}  // namespace
}  // namespace tonalix
