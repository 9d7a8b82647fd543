// The close under fault injection: every system call of the save made to
// fail, and the process killed (SIGKILL, in a child of its own) before each
// of them, on a file system with hard links and on ones where `link` fails as
// on FAT (EPERM) or across file systems (EXDEV). After every case there must
// be a complete data file holding the old or the new state, and a copy
// holding a complete earlier one; the next start reads the data file and the
// next close cleans up whatever the interrupted one left.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>

#include "../common/ScratchDir.h"
#include "datafile/PosixFile.h"
#include "datafile/Settings.h"

namespace tonalix {
namespace {

namespace fs = std::filesystem;

// What the injecting table does; one process, one save at a time.
struct Plan {
  int calls = 0;      // calls made so far
  int failAt = 0;     // this call fails with failErrno (0: none)
  int failErrno = EIO;
  int killAt = 0;     // the process is killed before this call (0: never)
  int linkErrno = 0;  // every link fails with this errno (0: links work)
} plan;

// True when the call that is about to be made is to fail; kills the process
// first when it is the chosen one.
bool Inject() {
  ++plan.calls;
  if (plan.calls == plan.killAt) ::raise(SIGKILL);
  if (plan.calls == plan.failAt) {
    errno = plan.failErrno;
    return true;
  }
  return false;
}

const FileCalls& Injecting() {
  static const FileCalls calls{
      [](const char* p, int f, mode_t m) { return Inject() ? -1 : SystemFileCalls().open(p, f, m); },
      [](int fd, void* b, std::size_t n) -> ssize_t { return Inject() ? -1 : SystemFileCalls().read(fd, b, n); },
      [](int fd, const void* b, std::size_t n) -> ssize_t {
        return Inject() ? -1 : SystemFileCalls().write(fd, b, n);
      },
      [](int fd) { return Inject() ? -1 : SystemFileCalls().fsync(fd); },
      [](int fd) {
        // A failing close still releases the descriptor, as on Linux.
        if (Inject()) {
          (void)SystemFileCalls().close(fd);
          return -1;
        }
        return SystemFileCalls().close(fd);
      },
      [](int fd, struct stat* st) { return Inject() ? -1 : SystemFileCalls().fstat(fd, st); },
      [](const char* p, struct stat* st) { return Inject() ? -1 : SystemFileCalls().lstat(p, st); },
      [](const char* p, char* b, std::size_t n) -> ssize_t {
        return Inject() ? -1 : SystemFileCalls().readlink(p, b, n);
      },
      [](const char* a, const char* b) {
        if (Inject()) return -1;
        if (plan.linkErrno != 0) {
          errno = plan.linkErrno;
          return -1;
        }
        return SystemFileCalls().link(a, b);
      },
      [](const char* a, const char* b) { return Inject() ? -1 : SystemFileCalls().rename(a, b); },
      [](const char* p) { return Inject() ? -1 : SystemFileCalls().unlink(p); },
      [](int fd, mode_t m) { return Inject() ? -1 : SystemFileCalls().fchmod(fd, m); },
      [](int fd, uid_t u, gid_t g) { return Inject() ? -1 : SystemFileCalls().fchown(fd, u, g); },
      [](const char* p, int m) { return Inject() ? -1 : SystemFileCalls().access(p, m); },
  };
  return calls;
}

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

AppState stateWithOctave(const fs::path& dir, int octave) {
  AppState s;
  SetFileNames(s, dir.string());
  s.MidiOctave = static_cast<std::int8_t>(octave);
  s.Db.EnglishChords.Count = 1;
  s.Db.EnglishChords.Entries[0] = {"Dur", "100010010000000000000000"};
  return s;
}

// The files before the close: the copy holds an older state, the data file
// the old one (or is missing, as after a first start).
struct Scenario {
  const char* what;
  bool dataFile;
};

struct Outcome {
  bool saved = false;     // the save returned success
  bool finished = false;  // the save ran to its end (not killed)
  std::string error;      // the error text of a failed save
};

// Runs one save with `p` injected, in a child when it may be killed.
Outcome RunSave(const AppState& s, const Plan& p) {
  if (p.killAt == 0) {
    plan = p;
    ScopedFileCalls scoped(Injecting());
    const std::optional<std::string> error = SaveDataFile(s, nullptr);
    return {!error.has_value(), true, error.value_or("")};
  }
  const pid_t child = ::fork();
  if (child == 0) {
    plan = p;
    ScopedFileCalls scoped(Injecting());
    const bool saved = !SaveDataFile(s, nullptr).has_value();
    ::_exit(saved ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return {false, false, {}};
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0, true, {}};
}

// Counts the calls of one save without faults.
int CountCalls(const Scenario& sc, const Plan& mode, const std::string& older, const std::string& old,
               const AppState& s) {
  ScratchDir dir;
  AppState here = s;
  SetFileNames(here, dir.Path());
  put(here.CopyFileName, older);
  if (sc.dataFile) put(here.DataFileName, old);
  Plan p = mode;
  RunSave(here, p);
  return plan.calls;
}

TEST(SaveFaults, NoFailureAndNoKillLosesTheDataFileOrTheCopy) {
  const std::pair<const char*, int> fileSystems[] = {
      {"hard links", 0}, {"no hard links (EPERM, as on FAT)", EPERM}, {"link across file systems (EXDEV)", EXDEV}};
  const Scenario scenarios[] = {{"an old data file and a copy", true}, {"only a copy (no data file)", false}};
  int injected = 0;
  int losses = 0;
  for (const auto& [fsName, linkErrno] : fileSystems) {
    for (const Scenario& sc : scenarios) {
      ScratchDir probe;
      const std::string older = DataFileText(stateWithOctave(probe.Dir(), 1), nullptr);
      const std::string old = DataFileText(stateWithOctave(probe.Dir(), 2), nullptr);
      const AppState fresh = stateWithOctave(probe.Dir(), 4);
      const std::string next = DataFileText(fresh, nullptr);
      Plan mode;
      mode.linkErrno = linkErrno;
      const int calls = CountCalls(sc, mode, older, old, fresh);
      ASSERT_GT(calls, 5);

      // Fail each call in turn (with two different errors), and kill before
      // each call and after the last.
      for (int k = 1; k <= calls + 1; ++k) {
        for (int kind = 0; kind < 3; ++kind) {
          if (kind < 2 && k > calls) continue;
          Plan p = mode;
          if (kind == 0) p.failAt = k, p.failErrno = EIO;
          if (kind == 1) p.failAt = k, p.failErrno = ENOSPC;
          if (kind == 2) p.killAt = k;
          SCOPED_TRACE(std::string(fsName) + ", " + sc.what + (kind == 2 ? ", killed before call " : ", failing call ") +
                       std::to_string(k));
          ScratchDir dir;
          AppState s = fresh;
          SetFileNames(s, dir.Path());
          put(s.CopyFileName, older);
          if (sc.dataFile) put(s.DataFileName, old);

          const Outcome outcome = RunSave(s, p);
          ++injected;
          const int failuresBefore = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();

          // The data file: the old or the new state, complete; the new one
          // once the save said it was saved.
          const bool hasData = fs::exists(s.DataFileName);
          const std::string data = contents(s.DataFileName);
          if (sc.dataFile) {
            EXPECT_TRUE(hasData);
            EXPECT_TRUE(data == old || data == next);
          } else {
            EXPECT_TRUE(!hasData || data == next);
          }
          if (outcome.saved) {
            EXPECT_EQ(data, next);
          }
          if (outcome.finished && !outcome.saved && sc.dataFile) {
            EXPECT_EQ(data, old);
          }
          // A failed save says why: the system's text for the error that
          // made it fail, beside the file's name.
          if (outcome.finished && !outcome.saved) {
            EXPECT_NE(outcome.error.find(std::string(": ") + std::strerror(p.failErrno)), std::string::npos)
                << outcome.error;
            EXPECT_NE(outcome.error.find(dir.Path()), std::string::npos) << outcome.error;
          }
          // The copy: a complete earlier state, never the new one; kept as
          // it was while there is no old data file.
          const std::string copy = contents(s.CopyFileName);
          if (sc.dataFile) {
            EXPECT_TRUE(copy == older || copy == old);
          } else {
            EXPECT_EQ(copy, older);
          }

          // The next start reads a data file, or the copy when there never
          // was one; the next close cleans up and leaves the two files.
          const OpenedDataFile opened = OpenDataFile(s);
          if (sc.dataFile || hasData) {
            EXPECT_EQ(opened.Source, DataFileSource::DataFile);
          } else {
            EXPECT_NE(opened.Source, DataFileSource::None);
          }
          const std::string before = hasData ? data : std::string();
          EXPECT_EQ(SaveDataFile(s, nullptr), std::nullopt);
          EXPECT_EQ(contents(s.DataFileName), next);
          EXPECT_EQ(contents(s.CopyFileName), hasData ? before : older);
          const std::vector<std::string> names = dir.Names();
          EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
                    (std::set<std::string>{"tonalix.dat", "tona_cop.dat"}));

          if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() != failuresBefore)
            ++losses;
        }
      }
    }
  }
  std::cout << "[ FAULTS   ] " << injected << " faults injected, " << losses << " losses\n";
  EXPECT_EQ(losses, 0);
  EXPECT_GT(injected, 100);
}

}  // namespace
}  // namespace tonalix
