#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "MidiOutTestUtil.h"
#include "midiout/MidiWriter.h"
#include "midiout/PlaybackController.h"
#include "midiout/SaveCommands.h"

namespace tonalix {
namespace {

using test::Keys;

// A program folder with the state's files, and a player that renders into a
// WAV file there with the pinned SoundFont. A playback writes no file: the
// folder holds nothing but the WAV file, whatever happens.
class PlaybackTest : public ::testing::Test {
 protected:
  PlaybackTest() {
    SetFileNames(state, dir.Path());
    state.KeyMode = ChordMode;
    state.PressedKeys = Keys({1, 5, 8});  // 0.5 s
    state.PlayOrder = "1";
    options.SoundFonts = {test::PinnedSoundFont};
    options.WavFile = dir.File("out.wav");
  }
  void SetUp() override { TONALIX_REQUIRE_PINNED_SOUNDFONT(); }

  // Nothing but the rendered sound in the program folder.
  bool NoFileWritten() const {
    const std::vector<std::string> names = dir.Names();
    return names.empty() || names == std::vector<std::string>{"out.wav"};
  }

  // Runs the event loop until `finished` or the time is up.
  bool RunUntilFinished(PlaybackController& c, int timeoutMs = 5000) {
    QEventLoop loop;
    QObject::connect(&c, &PlaybackController::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == 0;
  }

  test::ScratchDir dir;
  AppState state;
  SequencerPlayer::Options options;
};

TEST_F(PlaybackTest, PlaysWhileTheEventLoopRunsAndCleansUp) {
  SequencerPlayer player(options);
  PlaybackController c(state, player);
  QSignalSpy finished(&c, &PlaybackController::finished);
  QSignalSpy failed(&c, &PlaybackController::failed);

  // Other events are handled during the playback: no nested wait blocks them.
  int ticksWhileBusy = 0;
  QTimer other;
  other.setInterval(20);
  QObject::connect(&other, &QTimer::timeout, [&] { ticksWhileBusy += state.PlaybackBusy ? 1 : 0; });
  other.start();

  QElapsedTimer clock;
  clock.start();
  c.PlayKeyboard();
  ASSERT_EQ(failed.count(), 0) << (failed.isEmpty() ? "" : failed.first().first().toString().toStdString());
  EXPECT_TRUE(c.IsBusy());
  EXPECT_TRUE(state.PlaybackBusy);
  EXPECT_TRUE(NoFileWritten());

  ASSERT_TRUE(RunUntilFinished(c));
  EXPECT_GE(clock.elapsed(), 450);
  EXPECT_LT(clock.elapsed(), 1500);
  EXPECT_GT(ticksWhileBusy, 10);
  EXPECT_FALSE(state.PlaybackBusy);
  EXPECT_TRUE(NoFileWritten());
  EXPECT_EQ(finished.count(), 1);
}

// The keys sounding, as the synthesizer is handed their notes: the memory
// in its order lights each slot's keys at the file's times (within a frame
// of 60 Hz) and marks the slot, and everything goes dark at the end.
TEST_F(PlaybackTest, TheKeysSoundingFollowTheSynthesizerAndTheSlot) {
  SequencerPlayer player(options);
  player.StartLoading();
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.IsReady(); }, 10000));
  if (!player.ReportsNotes()) GTEST_SKIP() << "this FluidSynth cannot report what it plays";
  state.Memory[0] = {false, ChordMode, 1, 1, 0, Keys({1, 5, 8})};
  state.Memory[1] = {false, ScaleMode, 1, 1, 0, Keys({13, 15})};
  state.PlayOrder = "12";
  PlaybackController c(state, player);
  struct Light {
    qint64 Ms;
    KeyPattern Keys;
    int Slot;
  };
  std::vector<Light> lights;
  QElapsedTimer clock;
  QObject::connect(&c, &PlaybackController::soundingChanged,
                   [&](const KeyPattern& k, int slot) { lights.push_back({clock.elapsed(), k, slot}); });
  clock.start();
  c.PlayMemory();
  ASSERT_TRUE(RunUntilFinished(c));
  // Note-ons light one key more each: C, C E, C E G, then the scale's steps.
  std::vector<Light> ons;
  for (std::size_t i = 0; i < lights.size(); ++i)
    if (std::count(lights[i].Keys.begin(), lights[i].Keys.end(), '1') >
        (i == 0 ? 0 : std::count(lights[i - 1].Keys.begin(), lights[i - 1].Keys.end(), '1')))
      ons.push_back(lights[i]);
  ASSERT_EQ(ons.size(), 5u);
  EXPECT_EQ(ons[2].Keys, Keys({1, 5, 8}));
  EXPECT_EQ(ons[2].Slot, 1);
  EXPECT_EQ(ons[3].Keys, Keys({13}));
  EXPECT_EQ(ons[3].Slot, 2);
  EXPECT_EQ(ons[4].Keys, Keys({15}));
  const double at[] = {0, 1000.0 / 6, 2000.0 / 6, 500, 500 + 1000.0 / 4};
  for (std::size_t i = 1; i < ons.size(); ++i)
    EXPECT_NEAR(double(ons[i].Ms - ons[0].Ms), at[i], 17.0) << "note-on " << i;
  EXPECT_EQ(lights.back().Keys, Keys({}));
  EXPECT_EQ(lights.back().Slot, 0);
}

// Play pressed while the SoundFont still loads: the request returns at once
// without opening anything, counts as busy (a second request is ignored),
// other events go on being handled, and the chord plays once the player has
// reported that it loaded.
TEST_F(PlaybackTest, RequestWhileLoadingPlaysOnceLoadedWithoutBlocking) {
  {
    SequencerPlayer player(options);
    PlaybackController c(state, player);
    QSignalSpy loaded(&player, &SequencerPlayer::loaded);
    QSignalSpy finished(&c, &PlaybackController::finished);
    QSignalSpy failed(&c, &PlaybackController::failed);
    int ticksBeforeLoaded = 0;
    QTimer other;
    other.setInterval(1);
    QObject::connect(&other, &QTimer::timeout, [&] { ticksBeforeLoaded += loaded.isEmpty() ? 1 : 0; });
    other.start();

    c.PlayKeyboard();  // the loading starts with this request
    EXPECT_TRUE(c.IsBusy());
    EXPECT_FALSE(player.IsPlaying()) << "the request opened the player before the loading was reported";
    EXPECT_EQ(loaded.count(), 0);
    state.PressedKeys = Keys({2, 3, 4, 6});
    c.PlayKeyboard();
    c.PlayMemory();

    ASSERT_TRUE(RunUntilFinished(c));
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_GT(ticksBeforeLoaded, 0) << "no event was handled while the SoundFont loaded";
    EXPECT_FALSE(state.PlaybackBusy);
    EXPECT_TRUE(NoFileWritten());
  }
  // The WAV file is complete once the player is gone.
  EXPECT_GT(test::ReadWav(dir.File("out.wav")).Rms(0, 10), 0.001) << "nothing was played";
}

// The program ends while a request still waits for the loading.
TEST_F(PlaybackTest, ShutdownWhileWaitingForTheLoadingDropsTheRequest) {
  SequencerPlayer player(options);
  {
    PlaybackController c(state, player);
    c.PlayKeyboard();
    ASSERT_TRUE(c.IsBusy());
    c.Shutdown();
    EXPECT_FALSE(state.PlaybackBusy);
    EXPECT_TRUE(NoFileWritten());
    QSignalSpy loaded(&player, &SequencerPlayer::loaded);
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(NoFileWritten());
  }
}

TEST_F(PlaybackTest, RequestWhileBusyIsIgnored) {
  SequencerPlayer player(options);
  PlaybackController c(state, player);
  QSignalSpy finished(&c, &PlaybackController::finished);

  c.PlayMemory();
  ASSERT_TRUE(c.IsBusy());
  // A keyboard request and a second memory request while the memory plays.
  state.PressedKeys = Keys({2, 3, 4, 6});
  c.PlayKeyboard();
  c.PlayMemory();

  ASSERT_TRUE(RunUntilFinished(c));
  QCoreApplication::processEvents();
  EXPECT_EQ(finished.count(), 1);
  EXPECT_TRUE(NoFileWritten());
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.wav"});

  // Free again afterwards.
  c.PlayKeyboard();
  EXPECT_TRUE(c.IsBusy());
  ASSERT_TRUE(RunUntilFinished(c));
}

TEST_F(PlaybackTest, NothingLitEndsNormally) {
  state.PressedKeys = Keys({});
  SequencerPlayer player(options);
  PlaybackController c(state, player);
  c.PlayKeyboard();
  ASSERT_TRUE(RunUntilFinished(c, 2000));
  EXPECT_FALSE(state.PlaybackBusy);
  EXPECT_TRUE(NoFileWritten());
}

TEST_F(PlaybackTest, FailedOpenReportsAndLeavesTheFlagClear) {
  options.SoundFonts = {dir.File("missing.sf2")};
  SequencerPlayer player(options);
  PlaybackController c(state, player);
  QSignalSpy failed(&c, &PlaybackController::failed);
  c.PlayKeyboard();
  ASSERT_TRUE(failed.wait(5000));
  ASSERT_EQ(failed.count(), 1);
  EXPECT_TRUE(failed.first().first().toString().contains("SoundFont"));
  EXPECT_FALSE(state.PlaybackBusy);
  // The next request tries again.
  c.PlayMemory();
  EXPECT_EQ(failed.count(), 2);
  c.Shutdown();
  EXPECT_TRUE(NoFileWritten());
}

// A program folder nobody may write (here: one that does not exist) is no
// hindrance: nothing is written there.
TEST_F(PlaybackTest, PlaysWithoutAnyFolderToWriteTo) {
  SetFileNames(state, dir.File("no-such-folder"));
  SequencerPlayer player(options);
  PlaybackController c(state, player);
  QSignalSpy failed(&c, &PlaybackController::failed);
  c.PlayKeyboard();
  ASSERT_TRUE(RunUntilFinished(c));
  EXPECT_EQ(failed.count(), 0);
  EXPECT_FALSE(state.PlaybackBusy);
  EXPECT_TRUE(NoFileWritten());
}

TEST_F(PlaybackTest, ShutdownDuringPlaybackStopsAndCleansUp) {
  state.KeyMode = ScaleMode;
  state.PressedKeys = std::string(36, '1');  // several seconds
  SequencerPlayer player(options);
  {
    PlaybackController c(state, player);
    c.PlayKeyboard();
    ASSERT_TRUE(c.IsBusy());
    QTimer::singleShot(100, &c, [&c] { c.Shutdown(); });
    QElapsedTimer clock;
    clock.start();
    while (c.IsBusy() && clock.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_FALSE(state.PlaybackBusy);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(NoFileWritten());
    EXPECT_LT(clock.elapsed(), 1000);
  }
  // Destroying a controller in the middle of a playback does the same.
  {
    PlaybackController c(state, player);
    c.PlayKeyboard();
    ASSERT_TRUE(c.IsBusy());
  }
  EXPECT_FALSE(state.PlaybackBusy);
  EXPECT_TRUE(NoFileWritten());
}

}  // namespace
}  // namespace tonalix
