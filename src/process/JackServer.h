#pragma once
// Whether a JACK server runs, asked without ever starting one.

#include <string>

namespace tonalix::process {

// Opens a client named `clientName` on the default server (JACK_DEFAULT_SERVER
// or "default") and closes it again; true when that worked. libjack's
// messages about it go to the process's JackMessages, so a hold taken around
// the call keeps them. Without libjack in this build the answer is true:
// whoever asks then tries JACK as if it ran.
bool JackServerAnswers(const std::string& clientName);

}  // namespace tonalix::process
