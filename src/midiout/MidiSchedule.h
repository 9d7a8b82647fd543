#pragma once
// A Standard MIDI File as the messages a MIDI output sends, at the times the
// file gives them: what the internal synthesizer plays from the same bytes,
// message for message.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "midiout/NoteGroup.h"
#include "midiport/OwnPorts.h"

namespace tonalix {

// The channel messages of every track in time order (ties in file order),
// each at its time in milliseconds from the start under the file's tempo
// changes (120 bpm until the first). Meta events and system exclusive
// messages are read past. Nullopt for data that is no Standard MIDI File
// or is cut short.
std::optional<std::vector<TimedMessage>> ScheduleFromMidiFile(const std::vector<std::uint8_t>& midi);

// The groups of a playback: the k-th note-on belongs to the group whose
// notes it counts among (`notesPerGroup`, in order), a note-off to the group
// of its note's last note-on, the set-up before the first note to none (-1).
void AssignGroups(std::vector<TimedMessage>& schedule, const std::vector<int>& notesPerGroup);

// The lit keys of each group (keys 1..36), the counts of AssignGroups.
std::vector<int> NotesPerGroup(const std::vector<NoteGroup>& groups);

// Every channel message moved to `channel` (1..16).
void MoveToChannel(std::vector<TimedMessage>& schedule, int channel);

}  // namespace tonalix
