/*
 * Converts between QColor and a packed integer with red in the lowest byte, so 0x0000FF is pure
 * red.
 */
#pragma once
// Colours are stored as 0x00BBGGRR values.

#include <QColor>
#include <cstdint>

namespace tonalix::ui {

// Bits 24 to 31 are ignored; the result is opaque.
inline QColor ColorFromBgr(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

// Alpha is dropped.
inline std::uint32_t BgrFromColor(QColor c) {
  return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
         (static_cast<std::uint32_t>(c.blue()) << 16);
}

}  // namespace tonalix::ui
