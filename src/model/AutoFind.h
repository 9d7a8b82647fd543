#pragma once
// Auto-find: every chord, at every root, that is exactly the lit pitch classes.

#include <string>

#include "model/Database.h"
#include "model/KeyPattern.h"
#include "model/NoteNames.h"

namespace tonalix {

// "C Major / E Minor ..." root-major from C, table order within a root; cut at
// 255 characters. Entries without keys are skipped.
std::string AutoFindChord(const KeyPattern& pressedKeys, const Table& chords,
                          const NoteNameTable& names);

}  // namespace tonalix
