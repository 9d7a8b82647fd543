/*
 * Passes each libjack message either to the writer or to a Hold, which may keep or discard it. A
 * Hold enters itself in the owner's list when made and leaves it on release, so the owner must
 * outlive its holds. The owner's one mutex guards that list and the kept lines of every hold.
 */
#include "process/JackMessages.h"

#include <algorithm>
#include <cstdio>

#ifdef TONALIX_HAVE_JACK
#include <jack/jack.h>
#endif

namespace tonalix::process {

namespace {

void WriteToStderr(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

#ifdef TONALIX_HAVE_JACK
void FromLibjack(const char* message) { ProcessJackMessages().Deliver(message); }
#endif

}  // namespace

JackMessages::JackMessages() : JackMessages(WriteToStderr) {}

JackMessages::JackMessages(Writer write) : write_(std::move(write)) {}

void JackMessages::Deliver(const char* message) {
  if (message == nullptr) return;
  std::lock_guard lock(mutex_);
  if (holds_.empty()) {
    // The writer runs under the lock, so it must not call back into this object: the mutex is not
    // recursive.
    write_(message);
    return;
  }
  // This thread's latest hold, else the latest of all.
  const std::thread::id self = std::this_thread::get_id();
  // Searched from the back, so of nested holds on one thread the innermost gets the message.
  const auto own = std::find_if(holds_.rbegin(), holds_.rend(), [self](const Hold* h) { return h->thread_ == self; });
  Hold& hold = own != holds_.rend() ? **own : *holds_.back();
  // Once KeptLimit is reached the earliest messages stay and later ones are discarded.
  if (hold.mode_ == WhileHeld::Keep && hold.kept_.size() < KeptLimit) hold.kept_.emplace_back(message);
}

int JackMessages::Holds() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(holds_.size());
}

JackMessages::Hold::Hold(JackMessages& owner, WhileHeld mode)
    : owner_(owner), mode_(mode), thread_(std::this_thread::get_id()) {
  std::lock_guard lock(owner_.mutex_);
  owner_.holds_.push_back(this);
}

JackMessages::Hold::~Hold() { Release(false); }

void JackMessages::Hold::Release(bool show) {
  std::lock_guard lock(owner_.mutex_);
  // The destructor also comes through here, so after an explicit Release it must find nothing left
  // to do.
  if (released_) return;
  released_ = true;
  std::erase(owner_.holds_, this);
  // Written under the lock, so that no message of another thread comes
  // between them.
  if (show)
    for (const std::string& line : kept_) owner_.write_(line);
  kept_.clear();
}

std::vector<std::string> JackMessages::Hold::Kept() const {
  std::lock_guard lock(owner_.mutex_);
  return kept_;
}

JackMessages& ProcessJackMessages() {
  // Never destroyed: libjack's threads may still speak while the program
  // ends.
  static JackMessages* const owner = [] {
    auto* m = new JackMessages();
#ifdef TONALIX_HAVE_JACK
    jack_set_error_function(FromLibjack);
    jack_set_info_function(FromLibjack);
#endif
    return m;
  }();
  return *owner;
}

}  // namespace tonalix::process
