#pragma once
// Helpers for the MIDI output tests: scratch folders, byte texts, an
// independent MIDI file reader (midicsv) and a WAV reader.

#include <gtest/gtest.h>

#include "../common/ScratchDir.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace tonalix::test {

using tonalix::ScratchDir;

using Bytes = std::vector<std::uint8_t>;

// "4D 54 68 64" -> bytes.
inline Bytes Hex(const std::string& text) {
  Bytes out;
  std::istringstream in(text);
  std::string b;
  while (in >> b) out.push_back(static_cast<std::uint8_t>(std::stoul(b, nullptr, 16)));
  return out;
}

inline std::string ToHex(const Bytes& bytes) {
  std::string s;
  char buf[4];
  for (std::uint8_t b : bytes) {
    std::snprintf(buf, sizeof buf, "%02X ", b);
    s += buf;
  }
  if (!s.empty()) s.pop_back();
  return s;
}

inline Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}


// A key pattern with the given keys (1-based) lit.
inline std::string Keys(std::initializer_list<int> lit, std::size_t length = 36) {
  std::string p(length, '0');
  for (int k : lit) p[static_cast<std::size_t>(k - 1)] = '1';
  return p;
}

// One note as midicsv reads it back from a file.
struct ParsedNote {
  long On = -1;
  long Off = -1;
  int Note = -1;
  bool operator==(const ParsedNote&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const ParsedNote& n) {
  return os << "{note " << n.Note << ", " << n.On << "-" << n.Off << "}";
}

struct ParsedMidi {
  bool Ok = false;
  int Format = -1, Tracks = -1, Division = -1;
  int Program = -1;
  long EndOfTrack = -1;
  std::vector<ParsedNote> Notes;  // in the order of their note on
};

// Reads a MIDI file through Debian's midicsv, which knows nothing of our writer.
inline ParsedMidi ParseWithMidicsv(const std::string& path) {
  ParsedMidi out;
  const std::string cmd = "midicsv '" + path + "' 2>&1";
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (pipe == nullptr) return out;
  std::string text;
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) text.append(buf, n);
  if (::pclose(pipe) != 0) {
    ADD_FAILURE() << "midicsv failed: " << text;
    return out;
  }
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> f;
    std::istringstream fields(line);
    std::string x;
    while (std::getline(fields, x, ',')) {
      const auto a = x.find_first_not_of(' ');
      f.push_back(a == std::string::npos ? "" : x.substr(a));
    }
    if (f.size() < 3) continue;
    const long time = std::stol(f[1]);
    const std::string& type = f[2];
    if (type == "Header") {
      out.Format = std::stoi(f[3]);
      out.Tracks = std::stoi(f[4]);
      out.Division = std::stoi(f[5]);
    } else if (type == "Program_c") {
      out.Program = std::stoi(f[4]);
    } else if (type == "End_track") {
      out.EndOfTrack = time;
    } else if (type == "Note_on_c" && std::stoi(f[5]) > 0) {
      out.Notes.push_back({time, -1, std::stoi(f[4])});
    } else if (type == "Note_off_c" || type == "Note_on_c") {
      const int note = std::stoi(f[4]);
      for (ParsedNote& n : out.Notes)
        if (n.Note == note && n.Off < 0) {
          n.Off = time;
          break;
        }
    }
  }
  out.Ok = true;
  return out;
}

// 16-bit PCM samples of a WAV file, channels interleaved.
struct Wav {
  int Channels = 0;
  int SampleRate = 0;
  std::vector<std::int16_t> Samples;
  double Seconds() const {
    return Channels && SampleRate ? double(Samples.size()) / Channels / SampleRate : 0.0;
  }
  // RMS (0..1) of the window [from, from + length) seconds.
  double Rms(double from, double length) const {
    const auto first = static_cast<std::size_t>(from * SampleRate) * Channels;
    const auto count = static_cast<std::size_t>(length * SampleRate) * Channels;
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = first; i < first + count && i < Samples.size(); ++i, ++n)
      sum += double(Samples[i]) * Samples[i];
    return n ? std::sqrt(sum / n) / 32768.0 : 0.0;
  }
  // Amplitude (0..1) of the sine at `hz` in the window [from, from + length)
  // seconds, channels mixed: a Goertzel filter over Hann-windowed samples, so
  // a neighbouring note leaks little into it.
  double Tone(double from, double length, double hz) const {
    const auto first = static_cast<std::size_t>(from * SampleRate);
    const auto count = static_cast<std::size_t>(length * SampleRate);
    if (Channels == 0 || count < 2) return 0.0;
    const double pi = std::acos(-1.0);
    const double coeff = 2 * std::cos(2 * pi * hz / SampleRate);
    double s1 = 0, s2 = 0, windowSum = 0;
    for (std::size_t i = 0; i < count; ++i) {
      double x = 0;
      const std::size_t frame = (first + i) * static_cast<std::size_t>(Channels);
      for (int c = 0; c < Channels && frame + c < Samples.size(); ++c) x += Samples[frame + c];
      const double w = 0.5 - 0.5 * std::cos(2 * pi * double(i) / double(count - 1));
      windowSum += w;
      const double s0 = x / Channels / 32768.0 * w + coeff * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    return 2 * std::sqrt(std::max(0.0, power)) / windowSum;
  }
  // Start of the first `window`-second window whose RMS is above `level`
  // (windows laid end to end from 0), or -1 when no window is.
  double Onset(double window, double level) const {
    for (double t = 0; t + window < Seconds(); t += window)
      if (Rms(t, window) > level) return t;
    return -1;
  }
};

// The SoundFont the playback tests render with: the packaged TimGM6mb
// (Debian's timgm6mb-soundfont), so that their loudness checks do not depend
// on which fonts a machine has or which one is its default.
inline const std::string PinnedSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Skips the calling test when the pinned SoundFont is not installed.
#define TONALIX_REQUIRE_PINNED_SOUNDFONT()                                                     \
  do {                                                                                         \
    if (!std::filesystem::is_regular_file(::tonalix::test::PinnedSoundFont))                   \
      GTEST_SKIP() << ::tonalix::test::PinnedSoundFont << " is missing (timgm6mb-soundfont)"; \
  } while (0)

inline Wav ReadWav(const std::string& path) {
  Wav w;
  const Bytes b = ReadBytes(path);
  auto u16 = [&](std::size_t i) { return unsigned(b[i]) | unsigned(b[i + 1]) << 8; };
  auto u32 = [&](std::size_t i) { return u16(i) | u16(i + 2) << 16; };
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF") return w;
  for (std::size_t i = 12; i + 8 <= b.size();) {
    const std::string id(b.begin() + i, b.begin() + i + 4);
    std::size_t size = u32(i + 4);
    if (id == "fmt ") {
      w.Channels = int(u16(i + 10));
      w.SampleRate = int(u32(i + 12));
    } else if (id == "data") {
      size = std::min(size, b.size() - (i + 8));
      w.Samples.resize(size / 2);
      for (std::size_t k = 0; k < w.Samples.size(); ++k)
        w.Samples[k] = static_cast<std::int16_t>(u16(i + 8 + 2 * k));
    }
    i += 8 + size + (size & 1);
  }
  return w;
}

}  // namespace tonalix::test
