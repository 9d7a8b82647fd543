#pragma once
// The program's name as its windows and message boxes show it.

#include <QString>

#include "version/Version.h"

namespace tonalix::ui {

// The main window's title and the title of the program's message boxes.
inline const QString ProgramCaption = QStringLiteral(TONALIX_PROGRAM_TITLE);

}  // namespace tonalix::ui
