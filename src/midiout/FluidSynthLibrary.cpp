/*
 * Loads the synthesizer library at run time and fills a table of function pointers by symbol name.
 * A missing required function fails the load, while the two optional groups are each usable as a
 * whole or marked absent by null pointers. SystemFluidSynth runs this load once per process and
 * hands the same table, or the same failure texts, to each caller.
 */
#include "midiout/FluidSynthLibrary.h"

#include <dlfcn.h>

#include <memory>
#include <mutex>

namespace tonalix {

const FluidSynthLibrary* LoadFluidSynth(const std::string& fileName, std::string* error, std::string* errorGerman) {
  // Either text pointer may be null; the null result lets each failure be a single return
  // statement.
  auto fail = [&](const std::string& reason, const std::string& german) -> const FluidSynthLibrary* {
    if (error != nullptr) *error = reason;
    if (errorGerman != nullptr) *errorGerman = german;
    return nullptr;
  };
  // RTLD_NOW resolves the library's undefined functions here, so an unmet dependency fails the
  // load and not a later call. RTLD_LOCAL keeps its symbols out of the lookups of other libraries.
  void* handle = ::dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // Reading dlerror also clears it, so it is called once and its result kept.
    const char* dl = ::dlerror();
    const std::string why = dl != nullptr ? std::string(": ") + dl : std::string();
    return fail("The synthesizer library " + fileName + " could not be loaded" + why +
                    ". Install FluidSynth (the package libfluidsynth3).",
                "Die Synthesizer-Bibliothek " + fileName + " konnte nicht geladen werden" + why +
                    ". Bitte FluidSynth installieren (das Paket libfluidsynth3).");
  }
  auto lib = std::make_unique<FluidSynthLibrary>();
  std::string missing;
  // Goes on after a missing name, so the message lists them all, as in "a, b" for two.
  auto find = [&](const char* name) {
    void* f = ::dlsym(handle, name);
    if (f == nullptr) missing += (missing.empty() ? "" : ", ") + std::string(name);
    return f;
  };
// The pointer type comes from the header's declaration; decltype does not evaluate the name, so
// this needs no linking against the library.
#define TONALIX_FLUIDSYNTH_FIND(name) lib->name = reinterpret_cast<decltype(&::name)>(find(#name));
  TONALIX_FLUIDSYNTH_FUNCTIONS(TONALIX_FLUIDSYNTH_FIND)
#undef TONALIX_FLUIDSYNTH_FIND
  if (!missing.empty()) {
    ::dlclose(handle);
    return fail("The synthesizer library " + fileName + " lacks " + missing + ".",
                "Der Synthesizer-Bibliothek " + fileName + " fehlt " + missing + ".");
  }
  // The report of what the player plays: all or none.
#define TONALIX_FLUIDSYNTH_OPTIONAL(name) lib->name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name));
  TONALIX_FLUIDSYNTH_OPTIONAL(fluid_player_set_playback_callback)
  TONALIX_FLUIDSYNTH_OPTIONAL(fluid_synth_handle_midi_event)
  TONALIX_FLUIDSYNTH_OPTIONAL(fluid_midi_event_get_type)
  TONALIX_FLUIDSYNTH_OPTIONAL(fluid_midi_event_get_channel)
  TONALIX_FLUIDSYNTH_OPTIONAL(fluid_midi_event_get_key)
  TONALIX_FLUIDSYNTH_OPTIONAL(fluid_midi_event_get_velocity)
#undef TONALIX_FLUIDSYNTH_OPTIONAL
  if (!lib->fluid_player_set_playback_callback || !lib->fluid_synth_handle_midi_event ||
      !lib->fluid_midi_event_get_type || !lib->fluid_midi_event_get_channel || !lib->fluid_midi_event_get_key ||
      !lib->fluid_midi_event_get_velocity) {
    // Only these two mark the group as absent. The event getters may stay set, so a getter that is
    // not null says nothing about the rest.
    lib->fluid_player_set_playback_callback = nullptr;
    lib->fluid_synth_handle_midi_event = nullptr;
  }
  // Looked up through FluidSynth's own dependencies, so they are those of
  // the SDL2 its output uses.
  lib->SDL_InitSubSystem = reinterpret_cast<int (*)(unsigned)>(::dlsym(handle, "SDL_InitSubSystem"));
  lib->SDL_QuitSubSystem = reinterpret_cast<void (*)(unsigned)>(::dlsym(handle, "SDL_QuitSubSystem"));
  lib->SDL_SetHint = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(handle, "SDL_SetHint"));
  lib->SDL_GetError = reinterpret_cast<const char* (*)()>(::dlsym(handle, "SDL_GetError"));
  // All four or none: the player uses them only together.
  if (!lib->SDL_InitSubSystem || !lib->SDL_QuitSubSystem || !lib->SDL_SetHint || !lib->SDL_GetError) {
    lib->SDL_InitSubSystem = nullptr;
    lib->SDL_QuitSubSystem = nullptr;
    lib->SDL_SetHint = nullptr;
    lib->SDL_GetError = nullptr;
  }
  // Kept for the whole run, like the library.
  return lib.release();
}

const FluidSynthLibrary* SystemFluidSynth(std::string* error, std::string* errorGerman) {
  static std::once_flag once;
  static const FluidSynthLibrary* lib = nullptr;
  static std::string reason, german;
  // Threads that arrive during the first load wait for it to finish. A failure is kept as well: a
  // library installed afterwards is found only by a new process.
  std::call_once(once, [] { lib = LoadFluidSynth(TONALIX_FLUIDSYNTH_SONAME, &reason, &german); });
  if (lib == nullptr && error != nullptr) *error = reason;
  if (lib == nullptr && errorGerman != nullptr) *errorGerman = german;
  return lib;
}

}  // namespace tonalix
