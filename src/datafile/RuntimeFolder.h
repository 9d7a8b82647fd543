#pragma once
// The user's private runtime folder: where a running program keeps what
// lives only while it runs (the single-instance socket and lock), out of
// reach of every other user.
//
// $XDG_RUNTIME_DIR is taken only when it is what the XDG rules ask for: a
// folder (not a link) owned by this user with mode 0700. Otherwise the folder
// "tonalix-<uid>" in the temporary folder ($TMPDIR, else /tmp) is made, or
// taken when it is this user's own private folder already; a folder of that
// name that another user made (or one that is a link, or open to others) is
// never used. Then, as a last resort, a fresh private folder is made there
// with mkdtemp, which only this start knows. Nothing here follows a link.

#include <string>

#include "datafile/DataLocation.h"

namespace tonalix {

struct RuntimeFolder {
  std::string Path;     // without a trailing '/'; empty when no folder could be had
  bool Stable = false;  // every start of this user finds this folder; false for
                        // a fresh one of this start alone (remove it at the end)
  std::string Note;     // why a folder was passed over, for the standard error
                        // stream; empty when the first choice was taken
};

// Finds or makes the folder. `env` looks up environment variables (getenv
// by default).
RuntimeFolder PrivateRuntimeFolder(const EnvironmentLookup& env = {});

// True when `dir` itself (not a link) is a folder owned by the effective
// user with mode 0700. Otherwise false, with what is wrong in `why`.
bool IsPrivateFolder(const std::string& dir, std::string* why = nullptr);

}  // namespace tonalix
