/*
 * Saves the keyboard or the memory to a file, the end of the path choosing between a MIDI file and
 * a pattern. Both commands reduce the state to a list of groups first and pass the writer's result
 * on unchanged.
 */
#include "midiout/SaveCommands.h"

#include <cctype>

#include "midiout/MidiWriter.h"
#include "midiout/PatternWriter.h"

namespace tonalix {

// Compares the last three characters in either case and asks for no dot: "song.Mid" and "xmid"
// both match.
bool IsMidiPath(const std::string& path) {
  if (path.size() < 3) return false;
  const char* tail = path.data() + path.size() - 3;
  return std::toupper(static_cast<unsigned char>(tail[0])) == 'M' &&
         std::toupper(static_cast<unsigned char>(tail[1])) == 'I' &&
         std::toupper(static_cast<unsigned char>(tail[2])) == 'D';
}

NoteGroup KeyboardGroup(const AppState& s) { return NoteGroup{s.KeyMode, s.PressedKeys}; }

std::vector<NoteGroup> PlayOrderGroups(const AppState& s) {
  std::vector<NoteGroup> groups;
  for (char c : s.PlayOrder) {
    // Characters other than 1 to 8 are skipped, and a repeated slot yields a group each time.
    if (c < '1' || c > '8') continue;
    const MemorySlot& slot = s.Memory[static_cast<std::size_t>(c - '1')];
    groups.push_back(NoteGroup{slot.Mode, slot.Keys});
  }
  return groups;
}

std::optional<std::string> SaveKeyboard(const AppState& s, const std::string& path) {
  const std::vector<NoteGroup> groups{KeyboardGroup(s)};
  if (IsMidiPath(path)) return WriteMidiFile(path, groups, s.MidiInstrument, s.MidiOctave, s.Language);
  return WritePatternFile(path, groups, false, s.Language);
}

std::optional<std::string> SaveMemory(const AppState& s, const std::string& path) {
  const std::vector<NoteGroup> groups = PlayOrderGroups(s);
  if (IsMidiPath(path)) return WriteMidiFile(path, groups, s.MidiInstrument, s.MidiOctave, s.Language);
  return WritePatternFile(path, groups, true, s.Language);
}

}  // namespace tonalix
