#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>

#include <filesystem>

#include "MidiOutTestUtil.h"
#include "midiout/MidiWriter.h"
#include "midiout/PlaybackController.h"
#include "midiout/SaveCommands.h"

namespace tonalix {
namespace {

using test::Keys;

// A program folder, a state whose temporary file lies in it, and a player
// that renders into a WAV file there with the pinned SoundFont.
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

  bool TempFileExists() const { return std::filesystem::exists(state.TempFileName); }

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
  EXPECT_TRUE(TempFileExists());
  EXPECT_EQ(test::ReadBytes(state.TempFileName), BuildMidiFile({KeyboardGroup(state)}, 1, 3));

  ASSERT_TRUE(RunUntilFinished(c));
  EXPECT_GE(clock.elapsed(), 450);
  EXPECT_LT(clock.elapsed(), 1500);
  EXPECT_GT(ticksWhileBusy, 10);
  EXPECT_FALSE(state.PlaybackBusy);
  EXPECT_FALSE(TempFileExists());
  EXPECT_EQ(finished.count(), 1);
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
    const auto firstFile = test::ReadBytes(state.TempFileName);
    state.PressedKeys = Keys({2, 3, 4, 6});
    c.PlayKeyboard();
    c.PlayMemory();
    EXPECT_EQ(test::ReadBytes(state.TempFileName), firstFile);

    ASSERT_TRUE(RunUntilFinished(c));
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_GT(ticksBeforeLoaded, 0) << "no event was handled while the SoundFont loaded";
    EXPECT_FALSE(state.PlaybackBusy);
    EXPECT_FALSE(TempFileExists());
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
    EXPECT_FALSE(TempFileExists());
    QSignalSpy loaded(&player, &SequencerPlayer::loaded);
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(TempFileExists());
  }
}

TEST_F(PlaybackTest, RequestWhileBusyIsIgnored) {
  SequencerPlayer player(options);
  PlaybackController c(state, player);
  QSignalSpy finished(&c, &PlaybackController::finished);

  c.PlayMemory();
  ASSERT_TRUE(c.IsBusy());
  const auto firstFile = test::ReadBytes(state.TempFileName);
  // A keyboard request and a second memory request while the memory plays.
  state.PressedKeys = Keys({2, 3, 4, 6});
  c.PlayKeyboard();
  c.PlayMemory();
  EXPECT_EQ(test::ReadBytes(state.TempFileName), firstFile);

  ASSERT_TRUE(RunUntilFinished(c));
  QCoreApplication::processEvents();
  EXPECT_EQ(finished.count(), 1);
  EXPECT_FALSE(TempFileExists());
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
  EXPECT_FALSE(TempFileExists());
}

TEST_F(PlaybackTest, FailedOpenReportsAndLeavesFlagClearAndFileOnDisk) {
  options.SoundFonts = {dir.File("missing.sf2")};
  SequencerPlayer player(options);
  PlaybackController c(state, player);
  QSignalSpy failed(&c, &PlaybackController::failed);
  c.PlayKeyboard();
  ASSERT_TRUE(failed.wait(5000));
  ASSERT_EQ(failed.count(), 1);
  EXPECT_TRUE(failed.first().first().toString().contains("SoundFont"));
  EXPECT_FALSE(state.PlaybackBusy);
  EXPECT_TRUE(TempFileExists());
  // The next request tries again.
  c.PlayMemory();
  EXPECT_EQ(failed.count(), 2);
  // The program's end removes what the failed request left.
  c.Shutdown();
  EXPECT_FALSE(TempFileExists());
}

TEST_F(PlaybackTest, UnwritableTemporaryFileIsReported) {
  SetFileNames(state, dir.File("no-such-folder"));
  SequencerPlayer player(options);
  PlaybackController c(state, player);
  QSignalSpy failed(&c, &PlaybackController::failed);
  c.PlayKeyboard();
  ASSERT_EQ(failed.count(), 1);
  EXPECT_TRUE(failed.first().first().toString().contains("tonalix.tmp"));
  EXPECT_FALSE(state.PlaybackBusy);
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
    EXPECT_FALSE(TempFileExists());
    EXPECT_LT(clock.elapsed(), 1000);
  }
  // Destroying a controller in the middle of a playback does the same.
  {
    PlaybackController c(state, player);
    c.PlayKeyboard();
    ASSERT_TRUE(c.IsBusy());
  }
  EXPECT_FALSE(state.PlaybackBusy);
  EXPECT_FALSE(TempFileExists());
}

}  // namespace
}  // namespace tonalix
