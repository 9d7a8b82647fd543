/*
 * Tests for a running JACK server by opening a short-lived client.
 */
#include "process/JackServer.h"

#include "process/JackMessages.h"

#ifdef TONALIX_HAVE_JACK
#include <jack/jack.h>
#endif

namespace tonalix::process {

bool JackServerAnswers(const std::string& clientName) {
#ifdef TONALIX_HAVE_JACK
  ProcessJackMessages();  // libjack's functions lead there before it speaks
  jack_status_t status{};
  // JackNoStartServer makes the open fail when no server runs, instead of launching one.
  jack_client_t* client = jack_client_open(clientName.c_str(), JackNoStartServer, &status);
  if (client == nullptr) return false;
  jack_client_close(client);
  return true;
#else
  (void)clientName;
  return true;
#endif
}

}  // namespace tonalix::process
