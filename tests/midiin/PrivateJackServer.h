#pragma once
// A JACK server on its dummy backend (a sound card's clock without a sound
// card), run as a child process under a server name of this process's own,
// so that parallel runs never meet and the user's own server, if one runs,
// is never touched. While it lives, libjack in this process finds it by
// that name and may start no server of its own. Also used by the benchmark,
// so free of GoogleTest.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tonalix::test {

// The full path of a program on PATH, empty when there is none.
inline std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// Sets an environment variable (or unsets it for nullopt) and restores the
// old value at the end.
class EnvOverride {
 public:
  EnvOverride(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~EnvOverride() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class PrivateJackServer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit PrivateJackServer(std::string logPath) : logPath_(std::move(logPath)) {}
  ~PrivateJackServer() { Stop(); }
  PrivateJackServer(const PrivateJackServer&) = delete;
  PrivateJackServer& operator=(const PrivateJackServer&) = delete;

  // Starts the server with `period` frames per cycle at `rate` frames a
  // second and waits until it accepts clients. On failure `why` says what
  // is missing.
  bool Start(int period, std::string& why, int rate = 48000) {
    const std::string jackd = FindProgram("jackd");
    jackLsp_ = FindProgram("jack_lsp");
    if (jackd.empty() || jackLsp_.empty()) {
      why = "jackd or jack_lsp is not installed (Debian package jackd2)";
      return false;
    }
    name_ = "tonalix-midiin-" + std::to_string(::getpid()) + "-" + std::to_string(++Count());
    serverEnv_.emplace("JACK_DEFAULT_SERVER", name_);
    noStartEnv_.emplace("JACK_NO_START_SERVER", "1");
    // Synchronous: a cycle waits for every client instead of dropping what a
    // late one sends, so a busy machine delays messages but never loses them.
    pid_ = Spawn({jackd, "--no-realtime", "--sync", "-n", name_, "-d", "dummy", "-r", std::to_string(rate), "-p",
                  std::to_string(period)},
                 logPath_);
    if (pid_ < 0) {
      why = "jackd could not be started";
      return false;
    }
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
      if (HasExited(pid_)) {
        why = "jackd cannot run here:\n" + Log();
        return false;
      }
      if (Accepts()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    why = "jackd accepted no client within 5 s:\n" + Log();
    return false;
  }

  void Stop() {
    if (HasExited(pid_)) return;
    ::kill(pid_, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    while (!HasExited(pid_) && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!HasExited(pid_)) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }

  // True when a client can connect to the server of the current name.
  bool Accepts() const {
    FILE* pipe = ::popen(("timeout 2 '" + jackLsp_ + "' >/dev/null 2>&1").c_str(), "r");
    return pipe != nullptr && ::pclose(pipe) == 0;
  }

  const std::string& Name() const { return name_; }
  std::string Log() const {
    std::ifstream in(logPath_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  static int& Count() {
    static int n = 0;
    return n;
  }

  // Starts a program with its output going to `logPath`. The child is ended
  // by the kernel if this process dies first, so no server outlives a crash.
  static pid_t Spawn(const std::vector<std::string>& args, const std::string& logPath) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (log < 0 || null < 0) {
      if (log >= 0) ::close(log);
      if (null >= 0) ::close(null);
      return -1;
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
      // Only async-signal-safe calls between fork and exec.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (::getppid() != parent) ::_exit(127);
      ::dup2(null, 0);
      ::dup2(log, 1);
      ::dup2(log, 2);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(log);
    ::close(null);
    return pid;
  }

  static bool HasExited(pid_t& pid) {
    if (pid <= 0) return true;
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == 0) return false;
    pid = -1;
    return true;
  }

  std::string logPath_, jackLsp_, name_;
  std::optional<EnvOverride> serverEnv_, noStartEnv_;
  pid_t pid_ = -1;
};

}  // namespace tonalix::test
