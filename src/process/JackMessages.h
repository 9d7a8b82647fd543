#pragma once
// What libjack says about its server (none running, shared memory not set
// up, a client that could not be made) it hands to one pair of functions
// for the whole process, from whichever thread it is on. Those functions
// lead here, to one owner, installed at start (InstallProcessHooks).
//
// A device that tries JACK holds the messages for as long as it tries:
// while held, the messages of its thread are kept for it (to be shown or
// dropped when it lets go) or dropped at once, as it needs. Messages of a
// thread that holds nothing itself, such as libjack's own threads, count for
// the hold taken last. When nothing is held a message goes straight to the
// standard error stream, one line, as libjack would write it.

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tonalix::process {

class JackMessages {
 public:
  enum class WhileHeld { Keep, Drop };
  // Where a message goes that is not held: one line each.
  using Writer = std::function<void(const std::string& line)>;

  // Writes to the standard error stream.
  JackMessages();
  explicit JackMessages(Writer write);
  JackMessages(const JackMessages&) = delete;
  JackMessages& operator=(const JackMessages&) = delete;

  // One message, from any thread.
  void Deliver(const char* message);

  // The holds taken and not yet let go, on every thread.
  int Holds() const;

  // A hold, taken for as long as it lives; safe from any thread, and holds
  // of several threads may overlap. It is let go at the latest when it is
  // destroyed, then dropping what it kept.
  class Hold {
   public:
    Hold(JackMessages& owner, WhileHeld mode);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    // Lets go: with `show`, what was kept is written now, in its order;
    // otherwise it is dropped. Later calls do nothing.
    void Release(bool show);
    // What has been kept so far (nothing for a dropping hold).
    std::vector<std::string> Kept() const;

   private:
    friend class JackMessages;
    JackMessages& owner_;
    const WhileHeld mode_;
    const std::thread::id thread_;
    std::vector<std::string> kept_;  // under the owner's lock
    bool released_ = false;
  };

  // A hold keeps at most this many messages; libjack repeats itself.
  static constexpr std::size_t KeptLimit = 50;

 private:
  Writer write_;
  mutable std::mutex mutex_;
  std::vector<Hold*> holds_;  // in the order they were taken
};

// The process's own: the one libjack's functions lead to. Made (and the
// functions set) by InstallProcessHooks; a program that did not call it gets
// it at the first use.
JackMessages& ProcessJackMessages();

}  // namespace tonalix::process
