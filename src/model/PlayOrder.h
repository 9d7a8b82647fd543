#pragma once
// The play order: a text of slot digits "1".."8", one per position, edited on
// a grid of 16 positions by 8 slots, and the small picture of an order that
// stands beside each of the ten presets.

#include <string>
#include <vector>

namespace tonalix {

inline constexpr int PlayOrderColumns = 16;  // positions the grid shows and edits
inline constexpr int PlayOrderRows = 8;      // slots
inline constexpr int OrderPresetCount = 10;

// True when the grid's LED at position `column` (1..16), slot `row` (1..8) is
// lit: character `column` of `order` is the digit of `row`.
bool OrderLedLit(const std::string& order, int column, int row);

// A click on the LED at `column`, `row` (any mouse button): the order padded
// with "0" to 16 characters, that position switched between the slot and
// "0", then every character other than "1".."8" removed. So a lit LED removes
// its entry (the later ones move left), a dark LED of a used position
// replaces its slot and one right of the last used position appends. An
// order longer than 16 keeps everything after position 16. A position or
// slot outside the grid changes nothing.
std::string LedMouseDown(const std::string& order, int column, int row);

// The preset picture, a miniature of the grid in a rectangle of 36 x 20
// pixels whose origin is the top of the preset's Put button.
struct IconRect {
  int X, Y, W, H;
  bool operator==(const IconRect&) const = default;
};
inline constexpr unsigned IconSilver = 0xC0C0C0;  // RGB
inline constexpr unsigned IconGray = 0x808080;
inline constexpr unsigned IconNavy = 0x000080;
// The frame, filled silver inside a one-pixel gray border: (1,1) to (35,19)
// with the right and bottom edges exclusive.
inline constexpr IconRect IconFrame{1, 1, 34, 18};
// The 2 x 2 navy dots: one for each of the first 16 characters that is a
// slot digit d, at (2 i, 2 d) for character i (from 1). Other characters
// leave their position empty, as the grid shows them.
std::vector<IconRect> IconDots(const std::string& order);

}  // namespace tonalix
