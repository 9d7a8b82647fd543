#pragma once
// The logic behind the Save commands of the keyboard window and the
// play-order dialog: which groups are exported and which writer is used.

#include <optional>
#include <string>
#include <vector>

#include "midiout/NoteGroup.h"
#include "model/AppState.h"

namespace tonalix {

// True when the last three characters of `path` are "MID" in any case; every
// other path (".midi", no extension) gets the pattern writer.
bool IsMidiPath(const std::string& path);

// The keyboard's one group: the current key mode and the lit keys.
NoteGroup KeyboardGroup(const AppState& s);

// One group per character of the play order, the slot's stored mode and keys;
// characters other than "1".."8" are skipped.
std::vector<NoteGroup> PlayOrderGroups(const AppState& s);

// The error texts of the saves are in the state's language.
// Keyboard window Save: MIDI file or pattern with the one keyboard group.
std::optional<std::string> SaveKeyboard(const AppState& s, const std::string& path);

// Play-order dialog Save: the play order's groups; the pattern restarts the
// channel with every group.
std::optional<std::string> SaveMemory(const AppState& s, const std::string& path);

}  // namespace tonalix
