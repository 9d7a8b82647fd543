/*
 * Turns the bytes of a Standard MIDI File into a flat list of channel messages at absolute
 * millisecond times, then tags and rewrites that list in place. ScheduleFromMidiFile checks the
 * header, lets ReadTrack append the events of each track in ticks, sorts them and converts ticks
 * to time in one pass. AssignGroups counts note-ons, so it needs the list in playing order and the
 * counts that NotesPerGroup makes from the same groups. Nothing is kept between calls.
 */
#include "midiout/MidiSchedule.h"

#include <algorithm>
#include <array>

#include "model/KeyPattern.h"
#include "model/MidiRouting.h"

namespace tonalix {

namespace {

// Reads `bytes` bytes, most significant first, without a bounds check: the caller must have made
// sure that they lie inside `d`.
std::uint32_t Be(const std::vector<std::uint8_t>& d, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | d[at + static_cast<std::size_t>(i)];
  return v;
}

struct Raw {
  std::uint64_t Tick;
  std::size_t Order;
  // Zero is free as a marker, since a channel message has a status byte of 0x80 or more in its low
  // byte.
  std::uint32_t Message;     // 0 for a tempo change
  std::uint32_t Tempo = 0;   // microseconds per quarter note
};

// One track's events; false when the track is cut short.
bool ReadTrack(const std::vector<std::uint8_t>& d, std::size_t at, std::size_t end, std::vector<Raw>& out) {
  std::uint64_t tick = 0;
  std::uint8_t running = 0;
  // Reads a variable-length number of at most four bytes, seven bits each, high bit set on all but
  // the last: 0x81 0x00 gives (1 << 7) | 0 = 128.
  auto vlq = [&](std::uint32_t& v) {
    v = 0;
    for (int i = 0; i < 4; ++i) {
      if (at >= end) return false;
      const std::uint8_t b = d[at++];
      v = (v << 7) | (b & 0x7F);
      if ((b & 0x80) == 0) return true;
    }
    return false;
  };
  while (at < end) {
    std::uint32_t delta = 0;
    if (!vlq(delta)) return false;
    tick += delta;
    if (at >= end) return false;
    std::uint8_t status = d[at];
    if (status == 0xFF) {  // meta event
      if (at + 2 > end) return false;
      const std::uint8_t type = d[at + 1];
      at += 2;
      std::uint32_t length = 0;
      if (!vlq(length) || at + length > end) return false;
      if (type == 0x51 && length == 3) out.push_back({tick, out.size(), 0, Be(d, at, 3)});
      at += length;
      // End of track stops the reading even when the chunk has bytes left.
      if (type == 0x2F) return true;
      continue;
    }
    if (status == 0xF0 || status == 0xF7) {  // system exclusive
      ++at;
      std::uint32_t length = 0;
      if (!vlq(length) || at + length > end) return false;
      at += length;
      continue;
    }
    // Running status: a byte without the high bit is already data, so `at` stays on it and the
    // last status applies again. Before any status there is nothing to repeat, and the track is
    // rejected.
    if (status & 0x80) {
      running = status;
      ++at;
    } else if (running == 0) {
      return false;
    }
    status = running;
    const std::size_t size = ((status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0) ? 1 : 2;
    if (at + size > end) return false;
    // Status goes in the low byte, then the data bytes: 0x90, 60, 100 becomes 0x643C90.
    std::uint32_t m = status | (std::uint32_t(d[at] & 0x7F) << 8);
    if (size == 2) m |= std::uint32_t(d[at + 1] & 0x7F) << 16;
    at += size;
    out.push_back({tick, out.size(), m});
  }
  return true;
}

}  // namespace

std::optional<std::vector<TimedMessage>> ScheduleFromMidiFile(const std::vector<std::uint8_t>& d) {
  if (d.size() < 14 || Be(d, 0, 4) != 0x4D546864u) return std::nullopt;  // "MThd"
  const std::uint32_t headerLength = Be(d, 4, 4);
  if (headerLength < 6 || 8 + headerLength > d.size()) return std::nullopt;
  const std::uint32_t tracks = Be(d, 10, 2);
  const std::uint32_t division = Be(d, 12, 2);
  if (division == 0 || (division & 0x8000)) return std::nullopt;  // SMPTE time is not written here
  std::vector<Raw> raw;
  std::size_t at = 8 + headerLength;
  for (std::uint32_t t = 0; t < tracks; ++t) {
    if (at + 8 > d.size() || Be(d, at, 4) != 0x4D54726Bu) return std::nullopt;  // "MTrk"
    const std::size_t length = Be(d, at + 4, 4);
    if (at + 8 + length > d.size()) return std::nullopt;
    if (!ReadTrack(d, at + 8, at + 8 + length, raw)) return std::nullopt;
    at += 8 + length;
  }
  // The tracks were appended one after another, so only a stable sort keeps ties in file order.
  std::stable_sort(raw.begin(), raw.end(), [](const Raw& a, const Raw& b) { return a.Tick < b.Tick; });
  std::vector<TimedMessage> schedule;
  double ms = 0;
  std::uint64_t lastTick = 0;
  double tempo = 500000.0;
  for (const Raw& r : raw) {
    // The ticks since the previous event run at the tempo before this one, so a tempo change
    // affects only what follows. 128 ticks at 500000 and division 384 give about 166.7 ms.
    ms += static_cast<double>(r.Tick - lastTick) * tempo / 1000.0 / division;
    lastTick = r.Tick;
    if (r.Message == 0)
      tempo = r.Tempo;
    else
      schedule.push_back({ms, r.Message, -1});
  }
  return schedule;
}

void AssignGroups(std::vector<TimedMessage>& schedule, const std::vector<int>& notesPerGroup) {
  std::array<int, 16 * 128> lastGroup{};
  lastGroup.fill(-1);
  int group = -1, leftInGroup = 0;
  std::size_t nextGroup = 0;
  for (TimedMessage& m : schedule) {
    const unsigned status = m.Message & 0xF0u, key = (m.Message & 0x0Fu) * 128 + ((m.Message >> 8) & 0x7Fu);
    const bool on = status == 0x90u && ((m.Message >> 16) & 0x7Fu) > 0;
    const bool off = status == 0x80u || (status == 0x90u && !on);
    if (on) {
      // Steps over groups without notes: counts {2, 0, 1} give the note-ons groups 0, 0, 2. Notes
      // beyond the counts stay in the last group reached.
      while (leftInGroup == 0 && nextGroup < notesPerGroup.size()) {
        group = static_cast<int>(nextGroup);
        leftInGroup = notesPerGroup[nextGroup++];
      }
      if (leftInGroup > 0) --leftInGroup;
      m.Group = group;
      lastGroup[key] = group;
    } else if (off) {
      // Looked up per channel and note, because in a chord other notes have started since. A note
      // never struck gives -1.
      m.Group = lastGroup[key];
    } else {
      m.Group = group;
    }
  }
}

std::vector<int> NotesPerGroup(const std::vector<NoteGroup>& groups) {
  std::vector<int> counts;
  for (const NoteGroup& g : groups) {
    int n = 0;
    for (int k = 1; k <= KeyboardKeys; ++k)
      if (static_cast<std::size_t>(k) <= g.Keys.size() && g.Keys[static_cast<std::size_t>(k - 1)] == '1') ++n;
    counts.push_back(n);
  }
  return counts;
}

void MoveToChannel(std::vector<TimedMessage>& schedule, int channel) {
  for (TimedMessage& m : schedule) m.Message = OnChannel(m.Message, channel);
}

}  // namespace tonalix
