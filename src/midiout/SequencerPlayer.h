#pragma once
// The sequencer: plays a Standard MIDI File, handed over as its bytes (no
// file is written or read), through FluidSynth with a General MIDI SoundFont.
//
// The synthesizer, its SoundFont and its audio output are made once, on a
// background thread started at program start, and kept for the whole run, so
// neither start-up nor a Play waits for the SoundFont. The SoundFont's samples
// are read only when an instrument is first chosen, so a large SoundFont costs
// the memory of the instruments played, not of the whole file. When the
// loading ends, `loaded()` is emitted on the thread the player lives in (the
// user-interface thread). Open only makes a player for one file. All calls
// come from that thread; FluidSynth's own threads do the timing and the
// rendering.

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/AppState.h"

namespace tonalix {

class SequencerPlayer : public QObject {
  Q_OBJECT

 public:
  struct Options {
    // SoundFonts in order of preference; the first that loads is used.
    std::vector<std::string> SoundFonts = DefaultSoundFonts();
    // FluidSynth audio drivers tried in turn; the first that opens is kept.
    std::vector<std::string> AudioDrivers = DefaultAudioDrivers();
    // When set, the audio goes to this WAV file in real time (the "file"
    // driver) instead of a sound device.
    std::string WavFile;
  };

  static std::vector<std::string> DefaultSoundFonts();
  static std::vector<std::string> DefaultAudioDrivers();

  SequencerPlayer();
  explicit SequencerPlayer(Options options, QObject* parent = nullptr);
  ~SequencerPlayer() override;
  SequencerPlayer(const SequencerPlayer&) = delete;
  SequencerPlayer& operator=(const SequencerPlayer&) = delete;

  // Starts making the synthesizer, SoundFont and audio output on a background
  // thread. Call once at program start; later calls do nothing.
  void StartLoading();
  // True once the loading (or a new try of the audio outputs) has finished,
  // successfully or not.
  bool IsReady() const;
  // True when an audio output (or the WAV file) is open.
  bool HasAudioOutput() const;

  // Gets the player ready for a Play without blocking: true when Open can
  // run at once. Otherwise it has started what is missing in the background
  // (the loading, or, when no audio output is open, a new try of every
  // output, since a sound server may have started since) and `loaded()`
  // follows when that has ended.
  bool PrepareForPlay();

  // Makes a player for the Standard MIDI File `midi` (its bytes, kept by the
  // player until it is closed). Waits for background work still running
  // (PrepareForPlay avoids that wait). Returns nullopt when the data can be
  // played, else an error text (no SoundFont, no audio output, not MIDI
  // data) in `language` (LanguageEnglish or LanguageGerman; what FluidSynth
  // and the audio outputs say themselves stays as they say it). A player
  // still open is closed first.
  std::optional<std::string> Open(std::vector<std::uint8_t> midi, int language = LanguageEnglish);
  // Called with every note-on and note-off (status | key << 8 | velocity
  // << 16) at the moment the player hands it to the synthesizer, on the
  // player's thread; set it before Open. False when the loaded FluidSynth
  // cannot report what it plays.
  using NoteListener = std::function<void(std::uint32_t message)>;
  void SetNoteListener(NoteListener listener);
  bool ReportsNotes() const;
  // Starts playing from the beginning and returns at once.
  void Play();
  // True from Play until the file's last event has been played.
  bool IsPlaying() const;
  // Stops playing; the notes still sounding are released. Harmless after the end.
  void Stop();
  // Frees the player; the device stays ready for the next Open.
  void Close();

  // For measuring and tests. Valid once IsReady().
  std::string SoundFontPath() const;     // the loaded SoundFont, empty if none
  std::string AudioDriverName() const;   // the FluidSynth driver in use, empty if none
  double LoadSeconds() const;            // time to make synth, SoundFont and driver
  double SoundFontLoadSeconds() const;   // of which the SoundFont
  int ActiveVoices() const;              // voices sounding in the synthesizer now
  void SilenceAll();                     // cuts every sounding voice at once

 signals:
  // The loading or a new try of the audio outputs has ended (IsReady()).
  void loaded();

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace tonalix
