#pragma once
// A JACK server on its dummy backend (a sound card's clock without a sound
// card), run as a child process under a server name of this process's own,
// so that parallel runs never meet and the user's own server, if one runs,
// is never touched. While it lives, libjack in this process finds it by
// that name and may start no server of its own. Used by the MIDI input and
// playback tests and by the MIDI input benchmark, so free of GoogleTest.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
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

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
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

// Starts a program with its output going to `logPath`. The child is ended by
// the kernel if this process dies first, so no server outlives a crash.
inline pid_t Spawn(const std::vector<std::string>& args, const std::string& logPath) {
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

// True once the child has ended (and has been reaped).
inline bool HasExited(pid_t& pid) {
  if (pid <= 0) return true;
  int status = 0;
  if (::waitpid(pid, &status, WNOHANG) == 0) return false;
  pid = -1;
  return true;
}

// Waits at most `limit` for the child to end by itself.
inline bool WaitForExit(pid_t& pid, std::chrono::steady_clock::duration limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!HasExited(pid)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Asks the child to end, and kills it when it has not within two seconds.
inline void Terminate(pid_t& pid) {
  if (HasExited(pid)) return;
  ::kill(pid, SIGTERM);
  if (WaitForExit(pid, std::chrono::seconds(2))) return;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  pid = -1;
}

// What differs between the servers the tests start.
struct JackServerOptions {
  // The server's name is this, the process id and a count.
  std::string NamePrefix = "tonalix-";
  // Synchronous: a cycle waits for every client instead of dropping what a
  // late one sends, so a busy machine delays messages but never loses them.
  bool Sync = false;
  // How long the server may take to accept clients.
  std::chrono::seconds StartLimit{5};
  // When the server counts as ready; by default once a client can connect.
  std::function<bool()> Ready = nullptr;
};

class PrivateJackServer {
 public:
  using Clock = std::chrono::steady_clock;
  using Options = JackServerOptions;

  explicit PrivateJackServer(std::string logPath, Options options = {})
      : logPath_(std::move(logPath)), options_(std::move(options)) {}
  ~PrivateJackServer() { Stop(); }
  PrivateJackServer(const PrivateJackServer&) = delete;
  PrivateJackServer& operator=(const PrivateJackServer&) = delete;

  // Finds the JACK programs, gives the next server a name of its own and
  // points libjack in this process at that name, with no server of its own
  // to start, from now on. On failure `why` says what is missing. Start
  // does this itself unless it was done since the last start.
  bool Prepare(std::string& why) {
    jackd_ = FindProgram("jackd");
    jackLsp_ = FindProgram("jack_lsp");
    if (jackd_.empty() || jackLsp_.empty()) {
      why = "jackd or jack_lsp is not installed (Debian package jackd2)";
      return false;
    }
    name_ = options_.NamePrefix + std::to_string(::getpid()) + "-" + std::to_string(++Count());
    serverEnv_.emplace("JACK_DEFAULT_SERVER", name_);
    noStartEnv_.emplace("JACK_NO_START_SERVER", "1");
    prepared_ = true;
    return true;
  }

  // Starts the server with `period` frames per cycle at `rate` frames a
  // second and waits until it is ready. On failure `why` says what is
  // missing.
  bool Start(int period, std::string& why, int rate = 48000) {
    if (!prepared_ && !Prepare(why)) return false;
    prepared_ = false;
    std::vector<std::string> args{jackd_, "--no-realtime"};
    if (options_.Sync) args.push_back("--sync");
    args.insert(args.end(), {"-n", name_, "-d", "dummy", "-r", std::to_string(rate), "-p", std::to_string(period)});
    pid_ = Spawn(args, logPath_);
    if (pid_ < 0) {
      why = "jackd could not be started";
      return false;
    }
    const auto deadline = Clock::now() + options_.StartLimit;
    while (Clock::now() < deadline) {
      if (HasExited(pid_)) {
        why = "jackd cannot run here:\n" + Log();
        return false;
      }
      if (options_.Ready ? options_.Ready() : Accepts()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    why = "jackd accepted no client within " + std::to_string(options_.StartLimit.count()) + " s:\n" + Log();
    return false;
  }

  void Stop() { Terminate(pid_); }

  // True when a client can connect to the server of the current name.
  bool Accepts() const {
    FILE* pipe = ::popen(("timeout 2 '" + jackLsp_ + "' >/dev/null 2>&1").c_str(), "r");
    return pipe != nullptr && ::pclose(pipe) == 0;
  }

  const std::string& Name() const { return name_; }
  // The full path of jack_lsp, once prepared.
  const std::string& JackLsp() const { return jackLsp_; }
  std::string Log() const { return ReadText(logPath_); }

 private:
  static int& Count() {
    static int n = 0;
    return n;
  }

  std::string logPath_;
  Options options_;
  std::string jackd_, jackLsp_, name_;
  std::optional<EnvOverride> serverEnv_, noStartEnv_;
  bool prepared_ = false;
  pid_t pid_ = -1;
};

}  // namespace tonalix::test
