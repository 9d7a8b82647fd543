#pragma once
// Standard MIDI File, format 0, one track: a fixed prelude of setup events
// followed by the notes of the groups, 384 ticks per quarter note at 120 bpm.
// A chord is an upward arpeggio held to the end of its group (128 ticks per
// note); a scale plays note after note, 128 ticks each with 64 ticks of rest.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "midiout/NoteGroup.h"
#include "model/AppState.h"

namespace tonalix {

// Note number of key 1..36 at octave 1..5 (octave 3 puts key 1 on note 60).
int MidiNoteNumber(int key, int octave);

// The complete file. Instrument (1..128, program = instrument - 1) and octave
// (1..5) outside their ranges are clamped, so every program and note number
// stays within 0..127.
std::vector<std::uint8_t> BuildMidiFile(const std::vector<NoteGroup>& groups, int instrument,
                                        int octave);

// Writes the file to `path`, replacing any existing one only when the new file
// is complete. Returns nullopt on success, else a text naming the file and
// the reason, in `language` (LanguageEnglish or LanguageGerman).
std::optional<std::string> WriteMidiFile(const std::string& path,
                                         const std::vector<NoteGroup>& groups, int instrument,
                                         int octave, int language = LanguageEnglish);

}  // namespace tonalix
