#pragma once
// What the notation window, its page of the chords of a scale and the two
// spelling options do to the state. A handler calls one of these and then
// runs the refresh its result names; nothing here touches a window.

#include <cstdint>
#include <optional>

#include "model/AppState.h"
#include "model/ScaleChords.h"

namespace tonalix {

// The scale whose chords the page shows: an entry of the active scale table
// and its root. It follows the selection while the selection is a scale and
// stays while a chord (one of its own, lit from the page) is selected.
struct ShownScale {
  int Entry = 0;  // 1-based in ActiveScales, 0 none
  int Root = 1;   // 1..12
  bool operator==(const ShownScale&) const = default;
};
// The scale to show after a change of the state: the selected scale in scale
// mode, else `shown` as it was (at the start, before any was shown, the
// selected scale at the selected root).
ShownScale FollowSelection(const AppState& s, std::optional<ShownScale> shown);
// The chords of the shown scale, named from the active chord table; nothing
// when it names no entry of the active scales.
std::optional<ScaleChordTable> ChordsOfShownScale(const AppState& s, const ShownScale& shown);

// What a click on a chord of the page changed.
enum class LightOutcome : std::uint8_t {
  Selection,         // the chord is the selection (refresh path 1)
  SelectionAndList,  // the same, and the list shows chords now (it showed scales)
  LitKeys,           // its keys are lit by hand (refresh path 2)
};
// A chord of the page lit: a chord of the table (Entry > 0) becomes the
// selection at its root in chord mode, inversion 0; any other chord lights
// its keys by hand, the selection left as it is.
LightOutcome LightDegreeChord(AppState& s, const DegreeChord& chord);

// The options page: the position of "Note names" (0 as now with sharps, 1 by
// key) and the "name the bass" box, from the state and into it at OK (a
// position other than 0 or 1, a list with nothing chosen, keeps the stored
// choice).
int NoteNamesChoice(const AppState& s);
void StoreSpellingChoice(AppState& s, int noteNamesChoice, bool nameTheBass);

// The shortcut keys of the two options: each switches its option.
void SwitchSpellByKey(AppState& s);
void SwitchNameTheBass(AppState& s);

}  // namespace tonalix
