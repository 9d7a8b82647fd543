/*
 * Computes the needed environment settings through a reader function, then applies them and
 * prepares the libjack message owner, once per process.
 */
#include "process/ProcessHooks.h"

#include <cstdlib>
#include <mutex>

#include "process/JackMessages.h"

namespace tonalix::process {

namespace {
bool NonEmpty(const char* value) { return value != nullptr && *value != '\0'; }
}  // namespace

std::vector<EnvironmentSetting> StartEnvironment(const EnvironmentReader& read) {
  std::vector<EnvironmentSetting> out;
  if (NonEmpty(read("WAYLAND_DISPLAY")) && NonEmpty(read("DISPLAY")) && read("QT_QPA_PLATFORM") == nullptr)
    out.push_back({"QT_QPA_PLATFORM", "xcb;wayland"});
  if (read("QT_XCB_GL_INTEGRATION") == nullptr) out.push_back({"QT_XCB_GL_INTEGRATION", "none"});
  out.push_back({"JACK_NO_START_SERVER", "1"});
  return out;
}

void InstallProcessHooks() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The list is complete before the first setenv. Overwriting matters only for
    // JACK_NO_START_SERVER, as the Qt names are listed only when unset.
    for (const EnvironmentSetting& s : StartEnvironment([](const char* name) { return std::getenv(name); }))
      ::setenv(s.Name.c_str(), s.Value.c_str(), 1);
    ProcessJackMessages();
  });
}

}  // namespace tonalix::process
