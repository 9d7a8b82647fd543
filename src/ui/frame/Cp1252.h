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

// What a field of Windows-1252 text keeps of `text`, typed or pasted with the
// cursor at `cursor`: the flat and sharp signs become "b" and "#", the
// triangle of a major seventh (also as a delta or increment sign) "maj", as
// chord names are written here; any other character the code page lacks is
// left out and named in `LeftOut`; control characters are left out silently.
// The cursor keeps its place in the text.
struct Cp1252Typing {
  QString Text;
  int Cursor = 0;
  QString LeftOut;
};
Cp1252Typing TypeForCp1252(const QString& text, int cursor);

}  // namespace tonalix::ui
