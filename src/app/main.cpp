// Tonalix: a music-theory workbench of chords and scales on a piano keyboard.
#include "app/StartUp.h"

int main(int argc, char** argv) { return tonalix::app::RunTonalix(argc, argv); }
