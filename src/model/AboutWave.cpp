#include "model/AboutWave.h"

#include <array>

namespace tonalix {
namespace {

// A bright band with a medium fringe runs from LED 1 to LED 10 and back,
// with dark frames at both ends.
constexpr std::array<std::string_view, AboutWaveFrames> Frames{
    "0000000000",  // 0
    "1000000000", "1100000000", "2110000000", "2211000000", "2221100000", "2222110000", "1222211000",
    "1122221100",  // 1 - 8
    "0112222110", "0011222211", "0001122221", "0000112222", "0000011222", "0000001122", "0000000112",
    "0000000011", "0000000001",                // 9 - 17
    "0000000000", "0000000000", "0000000000",  // 18 - 20
    "0000000001", "0000000011", "0000000112", "0000001122", "0000011222", "0000112222", "0001122221",
    "0011222211", "0112222110", "1122221100", "1222211000", "2222110000", "2221100000", "2211000000",
    "2110000000", "1100000000", "1000000000",  // 21 - 37
    "0000000000", "0000000000",                // 38 - 39
};

constexpr std::string_view Dark = "0000000000";

}  // namespace

std::string_view AboutWaveFrame(int frame) {
  return frame >= 0 && frame < AboutWaveFrames ? Frames[static_cast<std::size_t>(frame)] : Dark;
}

std::uint32_t AboutWaveColour(int frame, int led) {
  if (led < 1 || led > AboutWaveLeds) return WaveDark;
  switch (AboutWaveFrame(frame)[static_cast<std::size_t>(led - 1)]) {
    case '2': return WaveBright;
    case '1': return WaveMedium;
    default: return WaveDark;
  }
}

int NextAboutWaveCounter(int counter) {
  const int next = counter + 1;
  return next > AboutWaveFrames || next < 1 ? 1 : next;
}

int AboutWaveFrameAfterTicks(int ticks) {
  // The counter starts at 1 and moves on once per tick, round the 40 frames.
  return ticks <= 0 ? 0 : ticks % AboutWaveFrames;
}

}  // namespace tonalix
