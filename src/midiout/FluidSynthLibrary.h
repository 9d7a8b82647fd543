#pragma once
// FluidSynth, loaded when the synthesizer is first made instead of with the
// program. FluidSynth brings its audio and file libraries along (PulseAudio,
// JACK, SDL2, sndfile and its codecs: about half of all the libraries the
// program uses), so loading them on the player's loader thread keeps them out
// of the program's start. The library is loaded once and stays loaded.

#include <fluidsynth.h>

#include <string>

namespace tonalix {

#define TONALIX_FLUIDSYNTH_FUNCTIONS(X)                                                         \
  X(fluid_set_log_function)                                                                    \
  X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setstr) X(fluid_settings_setint) \
  X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload) X(fluid_synth_all_notes_off)     \
  X(fluid_synth_all_sounds_off) X(fluid_synth_get_program) X(fluid_synth_program_select)          \
  X(fluid_synth_get_active_voice_count)                                                        \
  X(new_fluid_audio_driver) X(delete_fluid_audio_driver)                                        \
  X(new_fluid_player) X(delete_fluid_player) X(fluid_player_add_mem)                            \
  X(fluid_player_play) X(fluid_player_stop) X(fluid_player_get_status)                          \
  X(fluid_player_get_total_ticks) X(fluid_player_set_tick_callback)

// The FluidSynth functions the player calls, and SDL2's audio start from the
// SDL2 that FluidSynth itself uses (its SDL2 output needs the application to
// start SDL's audio). The SDL2 entries are null when FluidSynth was built
// without it.
struct FluidSynthLibrary {
#define TONALIX_FLUIDSYNTH_MEMBER(name) decltype(&::name) name = nullptr;
  TONALIX_FLUIDSYNTH_FUNCTIONS(TONALIX_FLUIDSYNTH_MEMBER)
#undef TONALIX_FLUIDSYNTH_MEMBER
  // What the player plays, reported as it goes to the synthesizer (for the
  // keys that light while they sound). All null when the library lacks one
  // of them: it then plays as before, without the report.
  decltype(&::fluid_player_set_playback_callback) fluid_player_set_playback_callback = nullptr;
  decltype(&::fluid_synth_handle_midi_event) fluid_synth_handle_midi_event = nullptr;
  decltype(&::fluid_midi_event_get_type) fluid_midi_event_get_type = nullptr;
  decltype(&::fluid_midi_event_get_channel) fluid_midi_event_get_channel = nullptr;
  decltype(&::fluid_midi_event_get_key) fluid_midi_event_get_key = nullptr;
  decltype(&::fluid_midi_event_get_velocity) fluid_midi_event_get_velocity = nullptr;
  bool HasPlaybackReport() const { return fluid_player_set_playback_callback != nullptr; }
  int (*SDL_InitSubSystem)(unsigned flags) = nullptr;
  void (*SDL_QuitSubSystem)(unsigned flags) = nullptr;
  int (*SDL_SetHint)(const char* name, const char* value) = nullptr;
  const char* (*SDL_GetError)() = nullptr;
};

// The system's FluidSynth, the one the program was built against. Loaded at
// the first call, from any thread; later calls return the same table. Null
// when it cannot be loaded, with the reason in `error` (English) and
// `errorGerman`.
const FluidSynthLibrary* SystemFluidSynth(std::string* error, std::string* errorGerman = nullptr);

// Loads the FluidSynth library `fileName` and looks up every function. Null
// with the reason in `error` when the library or one of its functions is
// missing (in English, and in German in `errorGerman`). The library is
// never unloaded.
const FluidSynthLibrary* LoadFluidSynth(const std::string& fileName, std::string* error,
                                        std::string* errorGerman = nullptr);

}  // namespace tonalix
