// Tonalix: a music-theory workbench of chords and scales on a piano keyboard.
#include "app/StartUp.h"
#include "process/ProcessHooks.h"

int main(int argc, char** argv) {
  // Before any thread: the environment the program runs in and the one owner
  // of libjack's messages.
  tonalix::process::InstallProcessHooks();
  return tonalix::app::RunTonalix(argc, argv);
}
