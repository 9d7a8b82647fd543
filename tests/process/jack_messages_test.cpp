// The one owner of libjack's messages: what a hold keeps or drops, holds of
// several threads at once, and libjack itself speaking through it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../common/CaseNames.h"
#include "../common/PrivateJackServer.h"
#include "process/JackMessages.h"
#include "process/JackServer.h"

namespace tonalix::process {
namespace {

using Lines = std::vector<std::string>;
using WhileHeld = JackMessages::WhileHeld;

// An owner that writes into a list instead of the standard error stream.
struct Recorded {
  Lines written;
  JackMessages owner{[this](const std::string& line) { written.push_back(line); }};
};

struct HoldCase {
  const char* what;
  WhileHeld mode;
  std::optional<bool> show;  // nullopt: the hold is destroyed without a release
  Lines written;             // in all, once the hold has gone
};

class JackHoldTest : public ::testing::TestWithParam<HoldCase> {};

TEST_P(JackHoldTest, HeldMessagesAreShownOrDroppedAndTheNextGoStraightOut) {
  const HoldCase& c = GetParam();
  Recorded r;
  r.owner.Deliver("before");
  {
    JackMessages::Hold hold(r.owner, c.mode);
    EXPECT_EQ(r.owner.Holds(), 1);
    r.owner.Deliver("first");
    r.owner.Deliver(nullptr);
    r.owner.Deliver("second");
    EXPECT_EQ(r.written, Lines{"before"}) << "written while held";
    EXPECT_EQ(hold.Kept(), (c.mode == WhileHeld::Keep ? Lines{"first", "second"} : Lines{}));
    if (c.show) {
      hold.Release(*c.show);
      hold.Release(true);  // a second release writes nothing more
    }
  }
  EXPECT_EQ(r.owner.Holds(), 0);
  r.owner.Deliver("after");
  EXPECT_EQ(r.written, c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Needs, JackHoldTest,
    ::testing::Values(
        // The player, when JACK opens or was the last output tried for a Play.
        HoldCase{"kept and shown", WhileHeld::Keep, true, {"before", "first", "second", "after"}},
        // The player, when JACK failed and another output follows, or at start-up.
        HoldCase{"kept and dropped", WhileHeld::Keep, false, {"before", "after"}},
        HoldCase{"kept and never released", WhileHeld::Keep, std::nullopt, {"before", "after"}},
        // The MIDI input, while it looks for a server.
        HoldCase{"dropped", WhileHeld::Drop, true, {"before", "after"}}),
    test::NamedBy(&HoldCase::what));

TEST(JackHold, KeepsAtMostItsLimit) {
  Recorded r;
  JackMessages::Hold hold(r.owner, WhileHeld::Keep);
  for (std::size_t i = 0; i < JackMessages::KeptLimit + 10; ++i) r.owner.Deliver(std::to_string(i).c_str());
  const Lines kept = hold.Kept();
  ASSERT_EQ(kept.size(), JackMessages::KeptLimit);
  EXPECT_EQ(kept.back(), std::to_string(JackMessages::KeptLimit - 1));
}

TEST(JackHold, TheInnerHoldOfAThreadTakesItsMessages) {
  Recorded r;
  JackMessages::Hold outer(r.owner, WhileHeld::Keep);
  {
    JackMessages::Hold inner(r.owner, WhileHeld::Drop);
    EXPECT_EQ(r.owner.Holds(), 2);
    r.owner.Deliver("inner");
  }
  r.owner.Deliver("outer");
  EXPECT_EQ(outer.Kept(), Lines{"outer"});
  EXPECT_TRUE(r.written.empty());
}

// The player's loader thread keeps, the window thread drops: each hold gets
// what its own thread says, and a thread that holds nothing (libjack's own)
// speaks for the hold taken last.
TEST(JackHold, HoldsOfTwoThreadsEachTakeTheirOwnThreadsMessages) {
  Recorded r;
  std::latch dropping(1), keeping(1), spoken(1), done(2);
  Lines keptByLoader;
  std::thread window([&] {
    JackMessages::Hold hold(r.owner, WhileHeld::Drop);
    dropping.count_down();
    spoken.wait();
    r.owner.Deliver("window");
    done.arrive_and_wait();
  });
  std::thread loader([&] {
    dropping.wait();
    JackMessages::Hold hold(r.owner, WhileHeld::Keep);
    keeping.count_down();
    spoken.wait();
    r.owner.Deliver("loader");
    done.arrive_and_wait();
    keptByLoader = hold.Kept();
    hold.Release(true);
  });
  keeping.wait();
  EXPECT_EQ(r.owner.Holds(), 2);
  r.owner.Deliver("libjack");
  spoken.count_down();
  window.join();
  loader.join();
  EXPECT_EQ(keptByLoader, (Lines{"libjack", "loader"}));
  EXPECT_EQ(r.written, (Lines{"libjack", "loader"}));
  EXPECT_EQ(r.owner.Holds(), 0);
}

TEST(JackHold, TheCountStaysRightWhileThreadsHoldAndReleaseAtOnce) {
  Recorded r;
  constexpr int Threads = 4, Rounds = 2000;
  std::atomic<int> mixedUp{0};
  std::latch start(Threads);
  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t)
    threads.emplace_back([&, t] {
      const std::string own = "thread " + std::to_string(t);
      start.arrive_and_wait();
      for (int i = 0; i < Rounds; ++i) {
        JackMessages::Hold hold(r.owner, WhileHeld::Keep);
        if (r.owner.Holds() < 1) ++mixedUp;
        r.owner.Deliver(own.c_str());
        if (hold.Kept() != Lines{own}) ++mixedUp;
        hold.Release(i % 2 == 0);
      }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(mixedUp.load(), 0);
  EXPECT_EQ(r.owner.Holds(), 0);
  EXPECT_EQ(r.written.size(), std::size_t(Threads * Rounds / 2));
}

// libjack itself, asked for a server nobody runs: what it says goes through
// the process's owner, kept or dropped by a hold, and no server is started.
class LibjackSpeaks : public ::testing::Test {
 protected:
  void SetUp() override {
    JackMessages::Hold quiet(ProcessJackMessages(), WhileHeld::Drop);
    if (JackServerAnswers("tonalix probe")) GTEST_SKIP() << "built without libjack";
  }
  test::EnvOverride nobody_{"JACK_DEFAULT_SERVER", "tonalix-nobody-" + std::to_string(::getpid())};
  test::EnvOverride mayStart_{"JACK_NO_START_SERVER", std::nullopt};
};

TEST_F(LibjackSpeaks, ThroughTheProcesssOwnerAndStartsNoServer) {
  JackMessages& owner = ProcessJackMessages();
  const auto t0 = std::chrono::steady_clock::now();

  ::testing::internal::CaptureStderr();
  {
    JackMessages::Hold hold(owner, WhileHeld::Drop);
    EXPECT_FALSE(JackServerAnswers("tonalix probe"));
  }
  std::vector<std::string> kept;
  {
    JackMessages::Hold hold(owner, WhileHeld::Keep);
    EXPECT_FALSE(JackServerAnswers("tonalix probe"));
    kept = hold.Kept();
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "libjack spoke past a hold";
  ASSERT_FALSE(kept.empty());
  EXPECT_NE(kept.front().find("server"), std::string::npos) << kept.front();

  // Nothing held: as libjack would write it.
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(JackServerAnswers("tonalix probe"));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(kept.front() + "\n"), std::string::npos) << err;

  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2)) << "libjack waited for a server";
}

}  // namespace
}  // namespace tonalix::process
