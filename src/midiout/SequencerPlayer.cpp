#include "midiout/SequencerPlayer.h"

#include <QMetaObject>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <iterator>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "midiout/FluidSynthLibrary.h"
#include "process/JackMessages.h"
#include "process/JackServer.h"

#ifdef TONALIX_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace tonalix {
namespace {

// A message for the error box in both languages, made where the details
// are known and shown in the language of the moment it is shown.
struct Message {
  std::string English, German;
  const std::string& In(int language) const { return language == LanguageEnglish ? English : German; }
};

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

void InstallLogFunctions(const FluidSynthLibrary& fl) {
  static std::once_flag once;
  std::call_once(once, [&fl] {
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) fl.fluid_set_log_function(level, CollectLog, nullptr);
  });
}

#ifdef TONALIX_HAVE_ALSA
// ALSA writes its own complaints to the standard error stream; the reason a
// driver failed reaches the user through FluidSynth's message instead.
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// The name of the client that asks whether a JACK server runs.
constexpr const char* JackProbeClient = "Tonalix";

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

// The channel the MIDI files play on, and one they never use.
constexpr int FileChannel = 0;
constexpr int KeepChannel = 15;

// SDL2's audio subsystem and the hint that leaves the program's signals alone.
constexpr unsigned SdlInitAudio = 0x00000010u;
constexpr const char* SdlHintNoSignalHandlers = "SDL_NO_SIGNAL_HANDLERS";

double SecondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

struct SequencerPlayer::Impl {
  SequencerPlayer* owner = nullptr;
  Options options;

  // Background work (the loading, a new try of the audio outputs). What it
  // makes is used only once `ready` is set, or after it has been joined.
  std::thread worker;
  bool started = false;
  std::atomic<bool> ready{false};
  // FluidSynth, loaded by the first loading.
  const FluidSynthLibrary* fl = nullptr;
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_audio_driver_t* driver = nullptr;
  bool sdlAudioInitialized = false;
  std::optional<Message> loadError;   // no synthesizer or SoundFont: final
  std::optional<Message> audioError;  // no audio output at the last try
  std::string soundFontPath;
  std::string driverName;
  double loadSeconds = 0;
  double soundFontSeconds = 0;

  // The player of the open MIDI data, and the data. Its timer thread reports
  // the position.
  fluid_player_t* player = nullptr;
  std::vector<std::uint8_t> midi;
  bool playStarted = false;
  std::atomic<bool> positionKnown{false};
  std::atomic<int> currentTick{0};
  std::atomic<int> totalTicks{0};
  NoteListener noteListener;

  void StartLoading();
  // Runs `work` on the worker thread; `ready` is clear until it has ended,
  // then `loaded()` is queued to the owner's thread.
  void RunInBackground(void (Impl::*work)(bool), bool atPlay);
  void WaitForWork() {
    if (!started) StartLoading();
    if (worker.joinable()) worker.join();
  }
  void Load(bool atPlay);
  void OpenAudio(bool atPlay);
  void ClosePlayer();

  // Called on the player's thread for every event of the file: it goes to
  // the synthesizer as it would without us, and its notes to the listener.
  static int OnEvent(void* data, fluid_midi_event_t* event) {
    auto* d = static_cast<Impl*>(data);
    const int result = d->fl->fluid_synth_handle_midi_event(d->synth, event);
    const int type = d->fl->fluid_midi_event_get_type(event);
    if ((type == 0x90 || type == 0x80) && d->noteListener) {
      const auto channel = static_cast<std::uint32_t>(d->fl->fluid_midi_event_get_channel(event) & 0x0F);
      const auto key = static_cast<std::uint32_t>(d->fl->fluid_midi_event_get_key(event) & 0x7F);
      const auto velocity = static_cast<std::uint32_t>(d->fl->fluid_midi_event_get_velocity(event) & 0x7F);
      d->noteListener(static_cast<std::uint32_t>(type) | channel | key << 8 | velocity << 16);
    }
    return result;
  }

  // Called on the player's thread after each step with the tick just played.
  // The tracks are loaded on that thread too, so their length is read here.
  static int OnTick(void* data, int tick) {
    auto* d = static_cast<Impl*>(data);
    if (!d->positionKnown.load(std::memory_order_relaxed)) {
      d->totalTicks.store(d->fl->fluid_player_get_total_ticks(d->player), std::memory_order_relaxed);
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

SequencerPlayer::SequencerPlayer() : SequencerPlayer(Options{}) {}

SequencerPlayer::SequencerPlayer(Options options, QObject* parent) : QObject(parent), d_(std::make_unique<Impl>()) {
  d_->owner = this;
  d_->options = std::move(options);
}

SequencerPlayer::~SequencerPlayer() {
  if (d_->worker.joinable()) d_->worker.join();
  d_->ClosePlayer();
  // The driver renders from the synthesizer: it goes first.
  if (d_->driver) d_->fl->delete_fluid_audio_driver(d_->driver);
  if (d_->synth) d_->fl->delete_fluid_synth(d_->synth);
  if (d_->settings) d_->fl->delete_fluid_settings(d_->settings);
  if (d_->sdlAudioInitialized) d_->fl->SDL_QuitSubSystem(SdlInitAudio);
}

void SequencerPlayer::StartLoading() { d_->StartLoading(); }

void SequencerPlayer::Impl::StartLoading() {
  if (started) return;
  started = true;
  RunInBackground(&Impl::Load, false);
}

void SequencerPlayer::Impl::RunInBackground(void (Impl::*work)(bool), bool atPlay) {
  if (worker.joinable()) worker.join();  // the previous work has ended (ready)
  ready.store(false, std::memory_order_release);
  worker = std::thread([this, work, atPlay] {
    (this->*work)(atPlay);
    ready.store(true, std::memory_order_release);
    // Queued to the owner's thread; dropped if the owner is gone by then.
    QMetaObject::invokeMethod(owner, [o = owner] { emit o->loaded(); }, Qt::QueuedConnection);
  });
}

bool SequencerPlayer::IsReady() const { return d_->ready.load(std::memory_order_acquire); }

bool SequencerPlayer::HasAudioOutput() const { return IsReady() && d_->driver != nullptr; }

bool SequencerPlayer::PrepareForPlay() {
  if (!d_->started) {
    StartLoading();
    return false;
  }
  if (!IsReady()) return false;
  if (!d_->loadError && d_->driver == nullptr) {
    d_->RunInBackground(&Impl::OpenAudio, true);
    return false;
  }
  return true;
}

void SequencerPlayer::Impl::Load(bool atPlay) {
  const auto t0 = std::chrono::steady_clock::now();
  std::string log;
  g_logSink = &log;
  struct Done {
    Impl* d;
    std::chrono::steady_clock::time_point t0;
    ~Done() {
      d->loadSeconds = SecondsSince(t0);
      g_logSink = nullptr;
    }
  } done{this, t0};

  // The library itself is loaded here, off the user-interface thread.
  std::string why, whyGerman;
  fl = SystemFluidSynth(&why, &whyGerman);
  if (fl == nullptr) {
    loadError = Message{why, whyGerman};
    return;
  }
  InstallLogFunctions(*fl);

  settings = fl->new_fluid_settings();
  if (settings == nullptr) {
    loadError = Message{"The synthesizer could not be set up (out of memory).",
                        "Der Synthesizer konnte nicht eingerichtet werden (kein Speicher frei)."};
    return;
  }
  // The player keeps its own timer thread, so a player can be freed while the
  // audio driver goes on rendering.
  fl->fluid_settings_setstr(settings, "player.timing-source", "system");
  // Notes still ringing at the end of a file are not cut off.
  fl->fluid_settings_setint(settings, "player.reset-synth", 0);
  // An instrument's samples are read from the SoundFont when a file first
  // chooses it, and let go when no channel uses it any more.
  fl->fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  // A JACK client's outputs start unconnected, which would play to no one:
  // they are wired to the server's playback ports.
  fl->fluid_settings_setint(settings, "audio.jack.autoconnect", 1);
  if (!options.WavFile.empty()) {
    fl->fluid_settings_setstr(settings, "audio.file.name", options.WavFile.c_str());
    fl->fluid_settings_setstr(settings, "audio.file.type", "wav");
  }

  synth = fl->new_fluid_synth(settings);
  if (synth == nullptr) {
    const std::string said = log.empty() ? "" : ": " + log;
    loadError = Message{"The synthesizer could not be created" + said + ".",
                        "Der Synthesizer konnte nicht erzeugt werden" + said + "."};
    return;
  }

  // SoundFont: the first of the candidates that loads. No channel is given
  // an instrument here (every played file chooses its own), so no samples
  // are read until the first Play.
  const auto tFont = std::chrono::steady_clock::now();
  std::string fontTrail, fontTrailGerman;
  for (const std::string& path : options.SoundFonts) {
    if (!IsRegularFile(path)) continue;
    log.clear();
    if (fl->fluid_synth_sfload(synth, path.c_str(), /*reset_presets=*/0) != FLUID_FAILED) {
      soundFontPath = path;
      break;
    }
    const std::string said = log.empty() ? "" : " (" + log + ")";
    fontTrail += (fontTrail.empty() ? "" : "; ") + path + " could not be loaded" + said;
    fontTrailGerman += (fontTrailGerman.empty() ? "" : "; ") + path + " ließ sich nicht laden" + said;
  }
  soundFontSeconds = SecondsSince(tFont);
  if (soundFontPath.empty()) {
    std::string looked;
    for (const std::string& path : options.SoundFonts) looked += (looked.empty() ? "" : ", ") + path;
    loadError = Message{"No General MIDI SoundFont could be loaded (looked for " + looked + ")" +
                            (fontTrail.empty() ? "" : ": " + fontTrail) +
                            ". Install one, for example the package timgm6mb-soundfont.",
                        "Kein General-MIDI-SoundFont ließ sich laden (gesucht: " + looked + ")" +
                            (fontTrailGerman.empty() ? "" : ": " + fontTrailGerman) +
                            ". Bitte einen installieren, zum Beispiel das Paket timgm6mb-soundfont."};
    return;
  }
  OpenAudio(atPlay);
}

// The audio output: the WAV file, or the first driver that opens. Runs at
// the loading and again at a Play while no output is open.
void SequencerPlayer::Impl::OpenAudio(bool atPlay) {
  std::string log;
  std::string* outerSink = g_logSink;
  g_logSink = &log;
  struct Restore {
    std::string* sink;
    ~Restore() { g_logSink = sink; }
  } restore{outerSink};

  audioError.reset();
  if (!options.WavFile.empty()) {
    fl->fluid_settings_setstr(settings, "audio.driver", "file");
    driver = fl->new_fluid_audio_driver(settings, synth);
    if (driver == nullptr) {
      const std::string said = log.empty() ? "" : ": " + log;
      loadError = Message{"The audio file \"" + options.WavFile + "\" could not be opened" + said + ".",
                          "Die Audiodatei \"" + options.WavFile + "\" konnte nicht geöffnet werden" + said + "."};
      return;
    }
    driverName = "file";
    return;
  }
#ifdef TONALIX_HAVE_ALSA
  snd_lib_error_set_handler(SilentAlsaError);
#endif
  // While the JACK output is tried, what libjack says is held, and shown
  // only where it concerns the user: when JACK opens (it is the output in
  // use), or when JACK was the last output tried for a Play that found none.
  std::optional<process::JackMessages::Hold> jackSays;
  std::string tried, triedGerman;
  std::string lastTried;
  for (const std::string& name : options.AudioDrivers) {
    log.clear();
    lastTried = name;
    if (name == "jack") jackSays.emplace(process::ProcessJackMessages(), process::JackMessages::WhileHeld::Keep);
    std::string reason, reasonGerman;
    // FluidSynth's SDL2 driver needs the application to start SDL's audio.
    if (name == "sdl2" && !sdlAudioInitialized && fl->SDL_InitSubSystem != nullptr) {
      fl->SDL_SetHint(SdlHintNoSignalHandlers, "1");
      if (fl->SDL_InitSubSystem(SdlInitAudio) == 0)
        sdlAudioInitialized = true;
      else
        reason = fl->SDL_GetError();
    }
    // FluidSynth's JACK driver lets libjack start a server of its own when
    // none runs, and wait for it for seconds: it is asked only once a server
    // has answered (the words are the driver's own for a missing server).
    if (name == "jack" && !process::JackServerAnswers(JackProbeClient)) reason = "Failed to connect to Jack server.";
    if (reason.empty()) {
      if (fl->fluid_settings_setstr(settings, "audio.driver", name.c_str()) != FLUID_OK) {
        reason = "not available";
        reasonGerman = "nicht vorhanden";
      } else {
        driver = fl->new_fluid_audio_driver(settings, synth);
        if (driver != nullptr) {
          driverName = name;
          if (name == "jack") jackSays->Release(/*show=*/true);
          return;
        }
        reason = log.empty() ? "could not be opened" : log;
        reasonGerman = log.empty() ? "ließ sich nicht öffnen" : log;
      }
    }
    if (name == "sdl2" && sdlAudioInitialized) {
      fl->SDL_QuitSubSystem(SdlInitAudio);
      sdlAudioInitialized = false;
    }
    // What JACK said counts only if no later output is tried.
    if (name == "jack" && &name != &options.AudioDrivers.back()) jackSays.reset();
    tried += (tried.empty() ? "" : ", ") + DriverTitle(name) + " (" + reason + ")";
    // The outputs' own words (SDL's, JACK's) stay as they are.
    triedGerman += (triedGerman.empty() ? "" : ", ") + DriverTitle(name) + " (" +
                   (reasonGerman.empty() ? reason : reasonGerman) + ")";
  }
  if (lastTried == "jack" && jackSays) jackSays->Release(/*show=*/atPlay);
  audioError = Message{"No audio output could be opened. Tried: " + (tried.empty() ? "none" : tried) +
                           ". Start PulseAudio or PipeWire, or a JACK server, and press Play again.",
                       "Keine Audioausgabe ließ sich öffnen. Versucht: " + (triedGerman.empty() ? "keine" : triedGerman) +
                           ". Bitte PulseAudio oder PipeWire oder einen JACK-Server starten und erneut Wiedergabe "
                           "drücken."};
}

std::optional<std::string> SequencerPlayer::Open(std::vector<std::uint8_t> midi, int language) {
  const bool english = language == LanguageEnglish;
  d_->WaitForWork();
  d_->ClosePlayer();
  if (d_->loadError) return d_->loadError->In(language);
  if (d_->driver == nullptr)
    return d_->audioError ? d_->audioError->In(language)
                          : std::string(english ? "No audio output is open." : "Keine Audioausgabe ist offen.");

  // FluidSynth's player takes any data and only fails once it plays; the
  // data is checked here so that bad data is reported: a Standard MIDI File
  // begins with its 14-byte header chunk "MThd".
  static constexpr std::uint8_t HeaderTag[] = {'M', 'T', 'h', 'd'};
  if (midi.size() < 14 || !std::equal(std::begin(HeaderTag), std::end(HeaderTag), midi.begin()))
    return std::string(english ? "The notes cannot be played: the data is no Standard MIDI File."
                               : "Die Noten lassen sich nicht spielen: die Daten sind keine Standard-MIDI-Datei.");

  fluid_player_t* player = d_->fl->new_fluid_player(d_->synth);
  if (player == nullptr) return std::string(english ? "The MIDI player could not be created." : "Der MIDI-Player konnte nicht erzeugt werden.");
  // The player reads the data when it starts; it is kept here until the
  // player is deleted.
  d_->midi = std::move(midi);
  if (d_->fl->fluid_player_add_mem(player, d_->midi.data(), d_->midi.size()) != FLUID_OK) {
    d_->fl->delete_fluid_player(player);
    d_->midi.clear();
    return std::string(english ? "The MIDI player could not be created." : "Der MIDI-Player konnte nicht erzeugt werden.");
  }
  d_->positionKnown.store(false);
  d_->currentTick.store(0);
  d_->totalTicks.store(0);
  d_->playStarted = false;
  d_->player = player;
  d_->fl->fluid_player_set_tick_callback(player, &Impl::OnTick, d_.get());
  if (d_->fl->HasPlaybackReport() && d_->noteListener)
    d_->fl->fluid_player_set_playback_callback(player, &Impl::OnEvent, d_.get());
  return std::nullopt;
}

void SequencerPlayer::SetNoteListener(NoteListener listener) {
  // Never while a player runs: its thread reads the listener.
  if (d_->player == nullptr) d_->noteListener = std::move(listener);
}

bool SequencerPlayer::ReportsNotes() const { return IsReady() && d_->fl != nullptr && d_->fl->HasPlaybackReport(); }

void SequencerPlayer::Play() {
  if (d_->player == nullptr || d_->playStarted) return;
  d_->playStarted = true;
  d_->fl->fluid_player_play(d_->player);
}

bool SequencerPlayer::IsPlaying() const {
  if (d_->player == nullptr || !d_->playStarted) return false;
  if (d_->fl->fluid_player_get_status(d_->player) != FLUID_PLAYER_PLAYING) return false;
  // Once the last event has been played the file is over, though FluidSynth
  // would keep its player running for a while to let the notes ring.
  if (d_->positionKnown.load(std::memory_order_acquire) &&
      d_->currentTick.load(std::memory_order_relaxed) >= d_->totalTicks.load(std::memory_order_relaxed))
    return false;
  return true;
}

void SequencerPlayer::Stop() {
  if (d_->player != nullptr) d_->fl->fluid_player_stop(d_->player);
}

void SequencerPlayer::Close() { d_->ClosePlayer(); }

void SequencerPlayer::Impl::ClosePlayer() {
  if (player == nullptr) return;
  // Deleting the player ends and joins its timer thread, so no step of it
  // runs afterwards.
  fl->delete_fluid_player(player);
  player = nullptr;
  midi.clear();
  if (playStarted) {
    // A stopped player releases its notes at its next step, which the delete
    // may have ended first: notes still held are released here (their
    // release rings on as usual).
    fl->fluid_synth_all_notes_off(synth, -1);
    // Every file chooses its instrument anew on its channel, which would let
    // go of the samples and read them again for the same instrument. A
    // channel no file plays on keeps the last instrument chosen, so a Play
    // repeated with it reads nothing, and the one before it is let go.
    int font = 0, bank = 0, program = 0;
    if (fl->fluid_synth_get_program(synth, FileChannel, &font, &bank, &program) == FLUID_OK)
      fl->fluid_synth_program_select(synth, KeepChannel, font, bank, program);
  }
  playStarted = false;
}

std::string SequencerPlayer::SoundFontPath() const { return IsReady() ? d_->soundFontPath : std::string(); }
std::string SequencerPlayer::AudioDriverName() const { return IsReady() ? d_->driverName : std::string(); }
double SequencerPlayer::LoadSeconds() const { return IsReady() ? d_->loadSeconds : 0.0; }
double SequencerPlayer::SoundFontLoadSeconds() const { return IsReady() ? d_->soundFontSeconds : 0.0; }

int SequencerPlayer::ActiveVoices() const {
  if (!IsReady() || d_->synth == nullptr) return 0;
  return d_->fl->fluid_synth_get_active_voice_count(d_->synth);
}

void SequencerPlayer::SilenceAll() {
  if (IsReady() && d_->synth != nullptr) d_->fl->fluid_synth_all_sounds_off(d_->synth, -1);
}

}  // namespace tonalix
