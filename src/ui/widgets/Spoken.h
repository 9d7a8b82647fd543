#pragma once
// The words screen readers say for the program's keys and indicators, in
// English or German (the state of a LED, whether a key is lit, the note of a
// key). Everything else a reader says comes from the text table.

#include <QString>
#include <cstdint>

namespace tonalix::ui {

// Note 1..12 (1 = C) as a reader says it: "C", "C#" ... "B" in English,
// "C", "Cis" ... "H" in German; empty outside 1..12.
QString SpokenNote(int note, std::uint8_t language);
// The state of a LED: "on" / "off", "an" / "aus".
QString SpokenOnOff(bool on, std::uint8_t language);
// What a lit key adds to its name: "lit", "leuchtet".
QString SpokenLit(std::uint8_t language);

}  // namespace tonalix::ui
