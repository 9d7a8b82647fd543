// The about box's LED wave and the welcome window's blinking LED.

#include <gtest/gtest.h>

#include <string>

#include "model/AboutWave.h"

namespace tonalix {
namespace {

// Writes the LED colours as digits, LED 1 first, so that they compare directly with the string
// from AboutWaveFrame. A colour outside the three wave colours becomes '?', which no expected
// string contains, so it fails the comparison instead of passing as dark.
std::string Colours(int frame) {
  std::string out;
  for (int led = 1; led <= AboutWaveLeds; ++led) {
    const std::uint32_t c = AboutWaveColour(frame, led);
    out += c == WaveBright ? '2' : c == WaveMedium ? '1' : c == WaveDark ? '0' : '?';
  }
  return out;
}

TEST(AboutWave, FramesAsTabled) {
  struct Case {
    int frame;
    const char* digits;
  };
  // The wave enters at the first LED and leaves past the last, so frame 17 lights only LED 10.
  // Frames 18 to 20 are dark before it returns.
  for (const Case& c : {Case{0, "0000000000"}, Case{1, "1000000000"}, Case{3, "2110000000"},
                        Case{8, "1122221100"}, Case{9, "0112222110"}, Case{17, "0000000001"},
                        Case{18, "0000000000"}, Case{20, "0000000000"}, Case{21, "0000000001"},
                        Case{29, "0112222110"}, Case{30, "1122221100"}, Case{37, "1000000000"},
                        Case{38, "0000000000"}, Case{39, "0000000000"}}) {
    EXPECT_EQ(AboutWaveFrame(c.frame), c.digits) << c.frame;
    EXPECT_EQ(Colours(c.frame), c.digits) << c.frame;
  }
  // Frames 21 ... 37 are frames 17 ... 1 again.
  for (int k = 1; k <= 17; ++k) EXPECT_EQ(AboutWaveFrame(38 - k), AboutWaveFrame(k)) << k;
  // Frames run from 0 to 39; a number just outside gives a dark row.
  EXPECT_EQ(AboutWaveFrame(40), "0000000000");
  EXPECT_EQ(AboutWaveFrame(-1), "0000000000");
  EXPECT_EQ(WaveBright, 0xFFCF40u);
  EXPECT_EQ(WaveMedium, 0xC06020u);
  EXPECT_EQ(WaveDark, 0x804000u);
}

// 81 ticks cover two rounds of 40 frames and one more: tick 40 shows frame 0, tick 41 frame 1. The
// counter is advanced before its frame is read, so counter and frame number are not
// interchangeable.
TEST(AboutWave, TickRuleShowsFrameOneFirstAndFrameZeroAfter39) {
  int counter = 1;  // the box opens
  std::string shown;
  for (int tick = 1; tick <= 81; ++tick) {
    counter = NextAboutWaveCounter(counter);
    const int frame = AboutWaveFrameOf(counter);
    EXPECT_EQ(frame, AboutWaveFrameAfterTicks(tick)) << tick;
    shown += std::to_string(frame) + ' ';
  }
  // The first tick shows frame 1, frame 0 follows frame 39, then frame 1 again.
  EXPECT_EQ(shown.substr(0, 6), "1 2 3 ");
  EXPECT_NE(shown.find(" 38 39 0 1 2 "), std::string::npos);
  EXPECT_EQ(AboutWaveFrameAfterTicks(20), 20);
  EXPECT_EQ(Colours(AboutWaveFrameAfterTicks(20)), "0000000000");
  EXPECT_EQ(Colours(AboutWaveFrameAfterTicks(21)), "0000000001");
}

TEST(WelcomeBlink, SecondLedAlternatesLimeAndGreen) {
  EXPECT_EQ(NextWelcomeBlink(WelcomeLime), WelcomeGreen);
  EXPECT_EQ(NextWelcomeBlink(WelcomeGreen), WelcomeLime);
  // A colour that is neither of the two restarts the alternation at lime.
  EXPECT_EQ(NextWelcomeBlink(0x123456), WelcomeLime);
}

}  // namespace
}  // namespace tonalix
