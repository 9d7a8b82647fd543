#pragma once
// Windows-1252 conversion at the windows' edge: texts below the user
// interface are Windows-1252 bytes.

#include <QString>
#include <string>

namespace tonalix::ui {

// Every byte maps to a character; the five bytes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same
// value, so a round trip keeps them.
QString FromCp1252(const std::string& bytes);

// Characters without a Windows-1252 byte become '?'.
std::string ToCp1252(const QString& text);

}  // namespace tonalix::ui
