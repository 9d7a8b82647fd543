#pragma once
// The program's name as its windows and message boxes show it.

#include <QString>

namespace tonalix::ui {

// The main window's title and the title of the program's message boxes.
inline const QString ProgramCaption = QStringLiteral("Tonalix 4.0");

}  // namespace tonalix::ui
