#include "midiout/SequencerPlayer.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include <fluidsynth.h>

#ifdef TONALIX_HAVE_SDL2
#include <SDL.h>
#endif
#ifdef TONALIX_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace tonalix {
namespace {

// FluidSynth reports its errors only through its log. While the loader
// collects the reasons for a failure it points this at a text; every other
// message is dropped (the program keeps no log).
thread_local std::string* g_logSink = nullptr;

void CollectLog(int level, const char* message, void*) {
  if (g_logSink == nullptr || message == nullptr) return;
  if (level != FLUID_PANIC && level != FLUID_ERR) return;
  if (g_logSink->size() > 300) return;
  if (!g_logSink->empty()) *g_logSink += "; ";
  *g_logSink += message;
}

void InstallLogFunctions() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
      fluid_set_log_function(level, CollectLog, nullptr);
  });
}

#ifdef TONALIX_HAVE_ALSA
// ALSA writes its own complaints to the standard error stream; the reason a
// driver failed reaches the user through FluidSynth's message instead.
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

std::string DriverTitle(const std::string& name) {
  if (name == "pulseaudio") return "PulseAudio";
  if (name == "alsa") return "ALSA";
  if (name == "jack") return "JACK";
  if (name == "sdl2") return "SDL2";
  return name;
}

bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

double SecondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

struct SequencerPlayer::Impl {
  Options options;

  // Made by the loader thread, used only after it has been joined.
  std::thread loader;
  bool started = false;
  std::atomic<bool> ready{false};
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_audio_driver_t* driver = nullptr;
  bool sdlAudioInitialized = false;
  std::optional<std::string> loadError;
  std::string soundFontPath;
  std::string driverName;
  double loadSeconds = 0;
  double soundFontSeconds = 0;

  // The player of the open file. Its timer thread reports the position.
  fluid_player_t* player = nullptr;
  bool playStarted = false;
  std::atomic<bool> positionKnown{false};
  std::atomic<int> currentTick{0};
  std::atomic<int> totalTicks{0};

  void Load();
  void WaitForLoading() {
    if (!started) StartLoading();
    if (loader.joinable()) loader.join();
  }
  void StartLoading();
  void ClosePlayer();

  // Called on the player's thread after each step with the tick just played.
  // The tracks are loaded on that thread too, so their length is read here.
  static int OnTick(void* data, int tick) {
    auto* d = static_cast<Impl*>(data);
    if (!d->positionKnown.load(std::memory_order_relaxed)) {
      d->totalTicks.store(fluid_player_get_total_ticks(d->player), std::memory_order_relaxed);
    }
    d->currentTick.store(tick, std::memory_order_relaxed);
    d->positionKnown.store(true, std::memory_order_release);
    return FLUID_OK;
  }
};

std::vector<std::string> SequencerPlayer::DefaultSoundFonts() {
  return {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
          "/usr/share/sounds/sf2/TimGM6mb.sf2"};
}

std::vector<std::string> SequencerPlayer::DefaultAudioDrivers() {
  // PulseAudio is also served by PipeWire desktops.
  return {"pulseaudio", "alsa", "jack", "sdl2"};
}

SequencerPlayer& SequencerPlayer::Instance() {
  static SequencerPlayer instance;
  return instance;
}

SequencerPlayer::SequencerPlayer() : SequencerPlayer(Options{}) {}

SequencerPlayer::SequencerPlayer(Options options) : d_(std::make_unique<Impl>()) {
  d_->options = std::move(options);
}

SequencerPlayer::~SequencerPlayer() {
  if (d_->loader.joinable()) d_->loader.join();
  d_->ClosePlayer();
  // The driver renders from the synthesizer: it goes first.
  if (d_->driver) delete_fluid_audio_driver(d_->driver);
  if (d_->synth) delete_fluid_synth(d_->synth);
  if (d_->settings) delete_fluid_settings(d_->settings);
#ifdef TONALIX_HAVE_SDL2
  if (d_->sdlAudioInitialized) SDL_QuitSubSystem(SDL_INIT_AUDIO);
#endif
}

void SequencerPlayer::StartLoading() { d_->StartLoading(); }

void SequencerPlayer::Impl::StartLoading() {
  if (started) return;
  started = true;
  InstallLogFunctions();
  // Without a running JACK server libjack would try to start one and wait
  // for it for seconds. Set here, on the calling thread, before any driver
  // is tried.
  ::setenv("JACK_NO_START_SERVER", "1", 1);
  loader = std::thread([this] { Load(); });
}

void SequencerPlayer::Impl::Load() {
  const auto t0 = std::chrono::steady_clock::now();
  struct Done {
    Impl* d;
    std::chrono::steady_clock::time_point t0;
    ~Done() {
      d->loadSeconds = SecondsSince(t0);
      g_logSink = nullptr;
      d->ready.store(true, std::memory_order_release);
    }
  } done{this, t0};

  std::string log;
  g_logSink = &log;

  settings = new_fluid_settings();
  if (settings == nullptr) {
    loadError = "The synthesizer could not be set up (out of memory).";
    return;
  }
  // The player keeps its own timer thread, so a player can be freed while the
  // audio driver goes on rendering.
  fluid_settings_setstr(settings, "player.timing-source", "system");
  // Notes still ringing at the end of a file are not cut off.
  fluid_settings_setint(settings, "player.reset-synth", 0);
  // A JACK client's outputs start unconnected, which would play to no one:
  // they are wired to the server's playback ports.
  fluid_settings_setint(settings, "audio.jack.autoconnect", 1);
  if (!options.WavFile.empty()) {
    fluid_settings_setstr(settings, "audio.file.name", options.WavFile.c_str());
    fluid_settings_setstr(settings, "audio.file.type", "wav");
  }

  synth = new_fluid_synth(settings);
  if (synth == nullptr) {
    loadError = "The synthesizer could not be created" + (log.empty() ? "" : ": " + log) + ".";
    return;
  }

  // SoundFont: the first of the candidates that loads.
  const auto tFont = std::chrono::steady_clock::now();
  std::string fontTrail;
  for (const std::string& path : options.SoundFonts) {
    if (!IsRegularFile(path)) continue;
    log.clear();
    if (fluid_synth_sfload(synth, path.c_str(), 1) != FLUID_FAILED) {
      soundFontPath = path;
      break;
    }
    fontTrail += (fontTrail.empty() ? "" : "; ") + path + " could not be loaded" +
                 (log.empty() ? "" : " (" + log + ")");
  }
  soundFontSeconds = SecondsSince(tFont);
  if (soundFontPath.empty()) {
    std::string looked;
    for (const std::string& path : options.SoundFonts) looked += (looked.empty() ? "" : ", ") + path;
    loadError = "No General MIDI SoundFont could be loaded (looked for " + looked + ")" +
                (fontTrail.empty() ? "" : ": " + fontTrail) +
                ". Install one, for example the package timgm6mb-soundfont.";
    return;
  }

  // Audio output: the first driver that opens.
  if (!options.WavFile.empty()) {
    log.clear();
    fluid_settings_setstr(settings, "audio.driver", "file");
    driver = new_fluid_audio_driver(settings, synth);
    if (driver == nullptr) {
      loadError = "The audio file \"" + options.WavFile + "\" could not be opened" +
                  (log.empty() ? "" : ": " + log) + ".";
      return;
    }
    driverName = "file";
    return;
  }
#ifdef TONALIX_HAVE_ALSA
  snd_lib_error_set_handler(SilentAlsaError);
#endif
  std::string tried;
  for (const std::string& name : options.AudioDrivers) {
    log.clear();
    std::string reason;
#ifdef TONALIX_HAVE_SDL2
    // FluidSynth's SDL2 driver needs the application to start SDL's audio.
    if (name == "sdl2" && !sdlAudioInitialized) {
      SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        sdlAudioInitialized = true;
      else
        reason = SDL_GetError();
    }
#endif
    if (reason.empty()) {
      if (fluid_settings_setstr(settings, "audio.driver", name.c_str()) != FLUID_OK) {
        reason = "not available";
      } else {
        driver = new_fluid_audio_driver(settings, synth);
        if (driver != nullptr) {
          driverName = name;
          return;
        }
        reason = log.empty() ? "could not be opened" : log;
      }
    }
#ifdef TONALIX_HAVE_SDL2
    if (name == "sdl2" && sdlAudioInitialized) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      sdlAudioInitialized = false;
    }
#endif
    tried += (tried.empty() ? "" : ", ") + DriverTitle(name) + " (" + reason + ")";
  }
  loadError = "No audio output could be opened. Tried: " + (tried.empty() ? "none" : tried) + ".";
}

bool SequencerPlayer::IsReady() const { return d_->ready.load(std::memory_order_acquire); }

std::optional<std::string> SequencerPlayer::Open(const std::string& midiPath) {
  d_->WaitForLoading();
  d_->ClosePlayer();
  if (d_->loadError) return d_->loadError;

  // FluidSynth's player takes any file and only fails once it plays; the file
  // is checked here so that a bad one is reported.
  if (!IsRegularFile(midiPath))
    return "The file \"" + midiPath + "\" cannot be played: it does not exist.";
  if (!fluid_is_midifile(midiPath.c_str()))
    return "The file \"" + midiPath + "\" cannot be played: it is not a MIDI file.";

  fluid_player_t* player = new_fluid_player(d_->synth);
  if (player == nullptr) return std::string("The MIDI player could not be created.");
  if (fluid_player_add(player, midiPath.c_str()) != FLUID_OK) {
    delete_fluid_player(player);
    return std::string("The MIDI player could not be created.");
  }
  d_->positionKnown.store(false);
  d_->currentTick.store(0);
  d_->totalTicks.store(0);
  d_->playStarted = false;
  d_->player = player;
  fluid_player_set_tick_callback(player, &Impl::OnTick, d_.get());
  return std::nullopt;
}

void SequencerPlayer::Play() {
  if (d_->player == nullptr || d_->playStarted) return;
  d_->playStarted = true;
  fluid_player_play(d_->player);
}

bool SequencerPlayer::IsPlaying() const {
  if (d_->player == nullptr || !d_->playStarted) return false;
  if (fluid_player_get_status(d_->player) != FLUID_PLAYER_PLAYING) return false;
  // Once the last event has been played the file is over, though FluidSynth
  // would keep its player running for a while to let the notes ring.
  if (d_->positionKnown.load(std::memory_order_acquire) &&
      d_->currentTick.load(std::memory_order_relaxed) >= d_->totalTicks.load(std::memory_order_relaxed))
    return false;
  return true;
}

void SequencerPlayer::Stop() {
  if (d_->player != nullptr) fluid_player_stop(d_->player);
}

void SequencerPlayer::Close() { d_->ClosePlayer(); }

void SequencerPlayer::Impl::ClosePlayer() {
  if (player == nullptr) return;
  fluid_player_stop(player);
  if (playStarted) {
    // A step of the player's timer thread that began before the stop may
    // still be running; one timer period later it has finished, and the
    // player's later steps see it stopped and touch nothing of the file.
    std::this_thread::sleep_for(std::chrono::milliseconds(6));
  }
  delete_fluid_player(player);
  player = nullptr;
  playStarted = false;
}

std::string SequencerPlayer::SoundFontPath() const { return IsReady() ? d_->soundFontPath : std::string(); }
std::string SequencerPlayer::AudioDriverName() const { return IsReady() ? d_->driverName : std::string(); }
double SequencerPlayer::LoadSeconds() const { return IsReady() ? d_->loadSeconds : 0.0; }
double SequencerPlayer::SoundFontLoadSeconds() const { return IsReady() ? d_->soundFontSeconds : 0.0; }

int SequencerPlayer::ActiveVoices() const {
  if (!IsReady() || d_->synth == nullptr) return 0;
  return fluid_synth_get_active_voice_count(d_->synth);
}

void SequencerPlayer::SilenceAll() {
  if (IsReady() && d_->synth != nullptr) fluid_synth_all_sounds_off(d_->synth, -1);
}

}  // namespace tonalix
