/*
 * Turns stored MIDI settings into play destinations and into the options page's values and back.
 * LoadMidiPage and StoreMidiPage send port names through the same two functions, so an empty name
 * becomes the same default in both directions. OnChannel stands apart and works on single
 * messages.
 */
#include "model/MidiRouting.h"

#include <algorithm>

namespace tonalix {

// Asks for "not MidiOutput" rather than listing values, so an unknown value such as 7 still plays
// internally and no value leaves a Play without a destination.
bool PlaysInternally(std::uint8_t playThrough) {
  return playThrough != static_cast<std::uint8_t>(PlayThrough::MidiOutput);
}

bool PlaysToMidiOutput(std::uint8_t playThrough) {
  return playThrough == static_cast<std::uint8_t>(PlayThrough::MidiOutput) ||
         playThrough == static_cast<std::uint8_t>(PlayThrough::Both);
}

std::uint8_t PlayThroughFromFile(std::int32_t value) {
  return value >= 0 && value <= 2 ? static_cast<std::uint8_t>(value) : 0;
}

std::uint8_t ChannelFromFile(std::int32_t value) {
  return value >= 1 && value <= MidiChannelCount ? static_cast<std::uint8_t>(value) : 1;
}

std::string InputPortFromFile(const std::string& value) { return value.empty() ? FirstKeyboardPort : value; }

std::string OutputPortFromFile(const std::string& value) {
  // The first keyboard is no output.
  return value.empty() || value == FirstKeyboardPort ? NoMidiPort : value;
}

std::vector<std::string> PortChoices(const std::vector<std::string>& ports, bool input, const std::string& chosen) {
  std::vector<std::string> items;
  if (input) items.push_back(FirstKeyboardPort);
  items.push_back(NoMidiPort);
  // A name already listed is skipped, so two ports of the same name share one item and a name
  // stands for exactly one entry.
  for (const std::string& p : ports)
    if (std::find(items.begin(), items.end(), p) == items.end()) items.push_back(p);
  if (!chosen.empty() && std::find(items.begin(), items.end(), chosen) == items.end() &&
      (input || chosen != FirstKeyboardPort))
    items.push_back(chosen);
  return items;
}

MidiPageValues LoadMidiPage(const AppState& s) {
  MidiPageValues v;
  v.InputPort = InputPortFromFile(s.MidiInPort);
  v.OutputPort = OutputPortFromFile(s.MidiOutPort);
  v.PlayThrough = s.PlayThrough <= 2 ? s.PlayThrough : 0;
  // The range check comes before the subtraction: a stored 10 shows position 9, and a stored 0
  // becomes channel 1 and shows position 0, not -1.
  v.Channel = ChannelFromFile(s.MidiOutChannel) - 1;
  v.Thru = s.MidiThru;
  return v;
}

void StoreMidiPage(AppState& s, const MidiPageValues& v) {
  s.MidiInPort = InputPortFromFile(v.InputPort);
  s.MidiOutPort = OutputPortFromFile(v.OutputPort);
  if (v.PlayThrough >= 0 && v.PlayThrough <= 2) s.PlayThrough = static_cast<std::uint8_t>(v.PlayThrough);
  if (v.Channel >= 0 && v.Channel < MidiChannelCount) s.MidiOutChannel = static_cast<std::uint8_t>(v.Channel + 1);
  s.MidiThru = v.Thru;
}

std::vector<std::string> PlayThroughItems(std::uint8_t language) {
  if (language == LanguageGerman) return {"internen Synthesizer", "MIDI-Ausgang", "beide"};
  return {"internal synthesizer", "MIDI output", "both"};
}

std::uint32_t OnChannel(std::uint32_t message, int channel) {
  const std::uint32_t status = message & 0xF0u;
  // Below 0x80 there is no status byte, and from 0xF0 up the low four bits are part of the message
  // type, not a channel.
  if (status < 0x80u || status >= 0xF0u) return message;
  // Channels count from 1 but are sent from 0: for channel 3, 0x643C90 becomes 0x643C92. A channel
  // of 0 is taken as 1, and 20 as 16.
  const std::uint32_t ch = static_cast<std::uint32_t>(std::clamp(channel, 1, MidiChannelCount) - 1);
  return (message & ~0x0Fu) | ch;
}

}  // namespace tonalix
