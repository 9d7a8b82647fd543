#pragma once
// The rules of the program's own MIDI ports as plain data: where a Play
// goes, the values the data file may hold, and what the MIDI page of the
// options dialog lists and stores.

#include <cstdint>
#include <string>
#include <vector>

#include "model/AppState.h"

namespace tonalix {

enum class PlayThrough : std::uint8_t { InternalSynth = 0, MidiOutput = 1, Both = 2 };
inline constexpr int MidiChannelCount = 16;

bool PlaysInternally(std::uint8_t playThrough);
bool PlaysToMidiOutput(std::uint8_t playThrough);

// What the data file's values stand for: a play-through beyond 0..2 and a
// channel beyond 1..16 are the defaults (internal synthesizer, channel 1);
// an empty port name is the default choice (input: the first keyboard,
// output: none).
std::uint8_t PlayThroughFromFile(std::int32_t value);
std::uint8_t ChannelFromFile(std::int32_t value);
std::string InputPortFromFile(const std::string& value);
std::string OutputPortFromFile(const std::string& value);

// The entries of a port list on the MIDI page: for input the first
// keyboard and none, for output none, then the ports there are in their
// order, then the chosen port when it is not there now (so that a keyboard
// unplugged while the page is open keeps its place).
std::vector<std::string> PortChoices(const std::vector<std::string>& ports, bool input, const std::string& chosen);

// The values of the MIDI page's controls.
struct MidiPageValues {
  std::string InputPort = FirstKeyboardPort;
  std::string OutputPort = NoMidiPort;
  int PlayThrough = 0;  // list position
  int Channel = 0;      // list position: channel - 1
  bool Thru = false;
  bool operator==(const MidiPageValues&) const = default;
};
MidiPageValues LoadMidiPage(const AppState& s);
// OK: a position outside its list keeps the stored value; an empty port
// name is the default choice.
void StoreMidiPage(AppState& s, const MidiPageValues& v);

// The items of the "Play through" list in a language.
std::vector<std::string> PlayThroughItems(std::uint8_t language);

// A schedule's channel messages moved to channel `channel` (1..16).
std::uint32_t OnChannel(std::uint32_t message, int channel);

}  // namespace tonalix
