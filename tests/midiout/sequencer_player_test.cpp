#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <thread>

#include "MidiOutTestUtil.h"
#include "midiout/MidiWriter.h"
#include "midiout/SequencerPlayer.h"

namespace tonalix {
namespace {

using namespace std::chrono_literals;
using test::Keys;

// Polls like the play request does; returns the seconds until the end.
double PlayToEnd(SequencerPlayer& player) {
  const auto t0 = std::chrono::steady_clock::now();
  player.Play();
  while (player.IsPlaying() && std::chrono::steady_clock::now() - t0 < 10s) std::this_thread::sleep_for(5ms);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  player.Stop();
  player.Close();
  return seconds;
}

// Renders into a WAV file with the pinned SoundFont.
SequencerPlayer::Options RenderTo(const std::string& wav) {
  SequencerPlayer::Options o;
  o.SoundFonts = {test::PinnedSoundFont};
  o.WavFile = wav;
  return o;
}

// A playback through the real synthesizer and SoundFont, rendered in real
// time into a WAV file: sound starts with the notes, lasts as long as they do
// and the player is free right after the last note, not seconds later.
TEST(SequencerPlayback, ChordSoundsAsLongAsItsNotes) {
  TONALIX_REQUIRE_PINNED_SOUNDFONT();
  test::ScratchDir dir;
  // Six notes: the chord lasts 6 x 128 ticks = 1 s.
  const auto midi = BuildMidiFile({NoteGroup{ChordMode, Keys({1, 5, 8, 13, 17, 20})}}, 1, 3);
  double played = 0;
  {
    SequencerPlayer player(RenderTo(dir.File("out.wav")));
    player.StartLoading();
    ASSERT_EQ(player.Open(midi), std::nullopt);
    EXPECT_EQ(player.AudioDriverName(), "file");
    EXPECT_EQ(player.SoundFontPath(), test::PinnedSoundFont);
    std::this_thread::sleep_for(200ms);  // silence before the notes
    played = PlayToEnd(player);
    std::this_thread::sleep_for(300ms);  // the release rings on
  }
  EXPECT_GT(played, 0.9);
  EXPECT_LT(played, 1.5);

  const test::Wav wav = test::ReadWav(dir.File("out.wav"));
  ASSERT_GT(wav.SampleRate, 0);
  ASSERT_GT(wav.Seconds(), 1.3);
  // Find the onset in 10 ms windows.
  constexpr double Window = 0.01, Audible = 0.005;
  const double onset = wav.Onset(Window, Audible);
  ASSERT_GE(onset, 0.1) << "no silence before the notes";
  // Audible in every window of the chord's second.
  for (double t = onset; t < onset + 1.0 - Window; t += Window)
    EXPECT_GT(wav.Rms(t, Window), Audible) << "silent at " << t - onset << " s into the chord";
  // Fuller once all six notes sound than with the first alone: the notes
  // start 1/6 s apart (C4 E4 G4 C5 E5 G5), so the last 0.1 s of the chord
  // holds every note and its first 0.1 s only C4. Measured per note at its
  // own pitch rather than as one loudness, since the first note's attack is
  // as loud as the six decaying notes together. E4, G4 and E5 are no
  // overtones of C4 (C5 and G5 are), so they must rise from next to nothing.
  const double first = onset + 0.02, last = onset + 0.85, length = 0.1;
  const double c4 = 261.63;
  EXPECT_GT(wav.Tone(first, length, c4), 0.003) << "C4 not heard at the start";
  for (const auto& [name, hz] : {std::pair{"E4", 329.63}, {"G4", 392.00}, {"E5", 659.26}}) {
    const double before = wav.Tone(first, length, hz), after = wav.Tone(last, length, hz);
    EXPECT_GT(after, 0.001) << name << " not heard once all notes sound";
    EXPECT_GT(after, 5 * before) << name << " already sounds while only C4 should";
  }
}

// An instrument's samples are read when a file first chooses it: every
// instrument sounds at its first Play, also after others, and again after it
// was let go.
TEST(SequencerPlayback, EachInstrumentSoundsFromItsFirstPlay) {
  TONALIX_REQUIRE_PINNED_SOUNDFONT();
  test::ScratchDir dir;
  SequencerPlayer player(RenderTo(dir.File("out.wav")));
  for (const int instrument : {1, 41, 1, 74, 20}) {
    ASSERT_EQ(player.Open(BuildMidiFile({NoteGroup{ChordMode, Keys({1, 5})}}, instrument, 3)), std::nullopt);
    const auto t0 = std::chrono::steady_clock::now();
    player.Play();
    while (player.ActiveVoices() == 0 && std::chrono::steady_clock::now() - t0 < 1s) std::this_thread::sleep_for(1ms);
    EXPECT_GT(player.ActiveVoices(), 0) << "instrument " << instrument << " sounded no voice";
    while (player.IsPlaying() && std::chrono::steady_clock::now() - t0 < 3s) std::this_thread::sleep_for(5ms);
    player.Stop();
    player.Close();
    player.SilenceAll();
  }
}

TEST(SequencerPlayback, FileWithoutNotesEndsAtOnce) {
  TONALIX_REQUIRE_PINNED_SOUNDFONT();
  test::ScratchDir dir;
  SequencerPlayer player(RenderTo(dir.File("out.wav")));
  ASSERT_EQ(player.Open(BuildMidiFile({}, 1, 3)), std::nullopt);
  EXPECT_LT(PlayToEnd(player), 0.5);
}

TEST(SequencerPlayback, StopEndsPlayingAndThePlayerCanOpenAgain) {
  TONALIX_REQUIRE_PINNED_SOUNDFONT();
  test::ScratchDir dir;
  const auto midi = BuildMidiFile({NoteGroup{ScaleMode, std::string(36, '1')}}, 1, 3);
  SequencerPlayer player(RenderTo(dir.File("out.wav")));
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(player.Open(midi), std::nullopt);
    player.Play();
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(player.IsPlaying());
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    player.Close();
  }
}

TEST(SequencerOpen, FailsWithATextSayingWhatWasTried) {
  TONALIX_REQUIRE_PINNED_SOUNDFONT();
  test::ScratchDir dir;
  const auto midi = BuildMidiFile({NoteGroup{ChordMode, Keys({1})}}, 1, 3);
  test::WriteText(dir.File("text.mid"), "this is no MIDI file at all");
  const std::string text = "this is no MIDI file at all";

  struct Case {
    const char* name;
    SequencerPlayer::Options options;
    std::vector<std::uint8_t> data;
    std::vector<std::string> mentions;
    std::vector<std::string> german;  // what the German text says
  };
  SequencerPlayer::Options noFont = RenderTo(dir.File("a.wav"));
  noFont.SoundFonts = {dir.File("missing.sf2"), dir.File("text.mid")};
  SequencerPlayer::Options toFile = RenderTo(dir.File("b.wav"));
  SequencerPlayer::Options badWav = RenderTo(dir.File("no-folder/c.wav"));
  const std::vector<Case> cases{
      {"NoSoundFont", noFont, midi, {"SoundFont", dir.File("missing.sf2"), "timgm6mb-soundfont"},
       {"Kein General-MIDI-SoundFont", dir.File("missing.sf2"), "Paket timgm6mb-soundfont"}},
      {"NotMidiData", toFile, {text.begin(), text.end()}, {"no Standard MIDI File"}, {"keine Standard-MIDI-Datei"}},
      {"Nothing", toFile, {}, {"no Standard MIDI File"}, {"keine Standard-MIDI-Datei"}},
      {"OnlyTheTag", toFile, {'M', 'T', 'h', 'd'}, {"no Standard MIDI File"}, {"keine Standard-MIDI-Datei"}},
      {"AudioFileCannotBeOpened", badWav, midi, {dir.File("no-folder/c.wav")},
       {"Die Audiodatei", dir.File("no-folder/c.wav"), "konnte nicht ge\u00F6ffnet werden"}},
  };
  for (const Case& c : cases) {
    SequencerPlayer player(c.options);
    const auto german = player.Open(c.data, LanguageGerman);
    ASSERT_TRUE(german.has_value()) << c.name;
    for (const std::string& m : c.german) EXPECT_NE(german->find(m), std::string::npos) << c.name << ": " << *german;
    const auto error = player.Open(c.data);
    ASSERT_TRUE(error.has_value()) << c.name;
    for (const std::string& m : c.mentions) EXPECT_NE(error->find(m), std::string::npos) << c.name << ": " << *error;
    player.Play();
    EXPECT_FALSE(player.IsPlaying()) << c.name;
  }
}

// No sound server and no sound card exist on the build machine, so the real
// drivers fail here; the text names every one that was tried.
TEST(SequencerOpen, NoAudioDeviceNamesEveryDriverTried) {
  TONALIX_REQUIRE_PINNED_SOUNDFONT();
  test::ScratchDir dir;
  const auto midi = BuildMidiFile({NoteGroup{ChordMode, Keys({1})}}, 1, 3);
  SequencerPlayer::Options options;
  options.SoundFonts = {test::PinnedSoundFont};
  SequencerPlayer player(options);
  player.StartLoading();
  const auto t0 = std::chrono::steady_clock::now();
  const auto error = player.Open(midi);
  if (!error) GTEST_SKIP() << "this machine has audio output: " << player.AudioDriverName();
  for (const char* name : {"PulseAudio", "ALSA", "JACK", "SDL2"})
    EXPECT_NE(error->find(name), std::string::npos) << *error;
  // and what the user can do about it.
  EXPECT_NE(error->find("Start PulseAudio or PipeWire, or a JACK server"), std::string::npos) << *error;
  // In German as well, with the same outputs named.
  const auto german = player.Open(midi, LanguageGerman);
  ASSERT_TRUE(german.has_value());
  EXPECT_NE(german->find("Keine Audioausgabe lie\u00DF sich \u00F6ffnen. Versucht: "), std::string::npos) << *german;
  EXPECT_NE(german->find("PulseAudio"), std::string::npos) << *german;
  // libjack must not wait for a server of its own.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, 4s);
}

}  // namespace
}  // namespace tonalix
