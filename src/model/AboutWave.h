#pragma once
// The about box's LED wave and the welcome window's blinking LED.

#include <cstdint>
#include <string_view>

namespace tonalix {

inline constexpr int AboutWaveFrames = 40;
inline constexpr int AboutWaveLeds = 10;
inline constexpr int AboutWaveIntervalMs = 50;
inline constexpr int WelcomeBlinkIntervalMs = 500;

// Colours of the wave's digits (0x00BBGGRR): '2' bright, '1' medium, '0' dark.
inline constexpr std::uint32_t WaveBright = 0xFFCF40;  // RGB 64,207,255
inline constexpr std::uint32_t WaveMedium = 0xC06020;  // RGB 32,96,192
inline constexpr std::uint32_t WaveDark = 0x804000;    // RGB 0,64,128

// Frame 0 ... 39: ten digits, digit k for LED k. Outside the range: all dark.
std::string_view AboutWaveFrame(int frame);

// The colour of LED k (1 ... 10) in a frame.
std::uint32_t AboutWaveColour(int frame, int led);

// The counter after one tick: counter + 1, back to 1 after 40. The box opens
// with counter 1, each tick shows frame counter - 1, so the first tick shows
// frame 1 and frame 0 follows frame 39.
int NextAboutWaveCounter(int counter);
inline int AboutWaveFrameOf(int counter) { return counter - 1; }

// The frame shown after `ticks` ticks since the box opened (ticks >= 1).
int AboutWaveFrameAfterTicks(int ticks);

// The welcome window's second LED: lime becomes green, anything else lime.
inline constexpr std::uint32_t WelcomeLime = 0x00FF00;   // RGB 0,255,0
inline constexpr std::uint32_t WelcomeGreen = 0x008000;  // RGB 0,128,0
inline std::uint32_t NextWelcomeBlink(std::uint32_t colour) {
  return colour == WelcomeLime ? WelcomeGreen : WelcomeLime;
}

}  // namespace tonalix
