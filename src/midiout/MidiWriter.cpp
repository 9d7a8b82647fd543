#include "midiout/MidiWriter.h"

#include <algorithm>
#include <initializer_list>

#include "datafile/FileReplace.h"

namespace tonalix {
namespace {

constexpr std::uint8_t Velocity = 0x64;       // note on, 100
constexpr std::uint8_t ScaleOffVelocity = 0x40;
constexpr std::uint32_t FixedTrackBytes = 33;  // prelude (30) and end of track (3)
constexpr std::uint32_t BytesPerNote = 9;

void Put(std::vector<std::uint8_t>& out, std::initializer_list<std::uint8_t> bytes) {
  out.insert(out.end(), bytes);
}

void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put(out, {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
}

std::vector<int> LitKeys(const KeyPattern& keys) {
  std::vector<int> lit;
  for (int k = 1; k <= KeyboardKeys; ++k)
    if (isLit(keys, k)) lit.push_back(k);
  return lit;
}

}  // namespace

int MidiNoteNumber(int key, int octave) {
  return 12 * std::clamp(octave, 1, 5) + std::clamp(key, 1, KeyboardKeys) + 23;
}

std::vector<std::uint8_t> BuildMidiFile(const std::vector<NoteGroup>& groups, int instrument,
                                        int octave) {
  const auto program = static_cast<std::uint8_t>(std::clamp(instrument, 1, 128) - 1);

  // The track length is known before the first byte: 9 bytes per note.
  std::uint32_t notes = 0;
  for (const NoteGroup& g : groups) notes += static_cast<std::uint32_t>(countLit(g.Keys, 1, KeyboardKeys));
  const std::uint32_t trackLength = FixedTrackBytes + BytesPerNote * notes;

  std::vector<std::uint8_t> out;
  out.reserve(22 + trackLength);

  // Header chunk: format 0, one track, 384 ticks per quarter note.
  Put(out, {'M', 'T', 'h', 'd', 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x01, 0x01, 0x80});
  // Track chunk head.
  Put(out, {'M', 'T', 'r', 'k'});
  PutBig32(out, trackLength);

  // Prelude: bank select, program, time signature 4/4, sequencer-specific
  // event, tempo 500000 us per quarter note, then the delta of the first note.
  Put(out, {0x00, 0xB0, 0x00, 0x00});
  Put(out, {0x00, 0xC0, program});
  Put(out, {0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x60, 0x08});
  Put(out, {0x00, 0xFF, 0x7F, 0x03, 0x00, 0x00, 0x41});
  Put(out, {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
  Put(out, {0x00});

  // Each event is followed by the delta-time of the next one.
  for (const NoteGroup& g : groups) {
    const std::vector<int> lit = LitKeys(g.Keys);
    if (g.Mode == ChordMode) {
      for (int k : lit) Put(out, {0x90, static_cast<std::uint8_t>(MidiNoteNumber(k, octave)), Velocity, 0x81, 0x00});
      for (int k : lit) Put(out, {0x80, static_cast<std::uint8_t>(MidiNoteNumber(k, octave)), 0x00, 0x00});
    } else {
      for (int k : lit) {
        const auto nn = static_cast<std::uint8_t>(MidiNoteNumber(k, octave));
        Put(out, {0x90, nn, Velocity, 0x81, 0x00, 0x80, nn, ScaleOffVelocity, 0x40});
      }
    }
  }

  Put(out, {0xFF, 0x2F, 0x00});
  return out;
}

std::optional<std::string> WriteMidiFile(const std::string& path,
                                         const std::vector<NoteGroup>& groups, int instrument,
                                         int octave, int language) {
  return ReplaceFile(path, BuildMidiFile(groups, instrument, octave), true, language);
}

}  // namespace tonalix
