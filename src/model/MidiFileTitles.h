#pragma once
// What a MIDI file dragged out of the program is called: after what it
// holds, in Windows-1252 like the database's names, without the extension.

#include <string>

#include "model/AppState.h"

namespace tonalix {

// The keyboard's lit keys: the selection's root and entry ("C Major") when
// the keys come from it, else the first chord the keys form exactly ("E
// Minor"), else "Keys".
std::string KeyboardFileTitle(const AppState& s);
// Memory slot 1..8: its root and entry when it holds a selection, else
// "Memory 3".
std::string SlotFileTitle(const AppState& s, int slot);
// The memory in the play order: "Memory 1-3-2-1" (slot digits only; an
// empty order is "Memory").
std::string OrderFileTitle(const AppState& s);
// `title` as a file name: characters a file name cannot hold (the slash,
// control characters) become blanks, leading dots go, at most 100 bytes;
// "Tonalix" when nothing is left.
std::string SafeFileTitle(const std::string& title);

}  // namespace tonalix
