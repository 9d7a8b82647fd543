#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "midiout/FluidSynthLibrary.h"

namespace tonalix {
namespace {

using ::testing::HasSubstr;

// FluidSynth is loaded by the player, not with the program: the library the
// program was built against has every function the player calls, and a
// library that cannot be used is named in the error the player reports.
TEST(FluidSynthLibrary, LoadsTheSystemLibraryOnceOrSaysWhyNot) {
  std::string error;
  const FluidSynthLibrary* lib = SystemFluidSynth(&error);
  ASSERT_NE(lib, nullptr) << error;
  EXPECT_EQ(SystemFluidSynth(nullptr), lib);
  EXPECT_NE(lib->new_fluid_player, nullptr);
  // Debian's FluidSynth also plays through SDL2, whose audio it needs started.
  EXPECT_NE(lib->SDL_InitSubSystem, nullptr);

  EXPECT_EQ(LoadFluidSynth("libtonalix-no-such-synth.so.1", &error), nullptr);
  EXPECT_THAT(error, HasSubstr("libtonalix-no-such-synth.so.1 could not be loaded"));
  EXPECT_EQ(LoadFluidSynth("libm.so.6", &error), nullptr);
  EXPECT_THAT(error, HasSubstr("libm.so.6 lacks fluid_set_log_function, new_fluid_settings"));
}

}  // namespace
}  // namespace tonalix
