#pragma once
// The program's name as its windows and message boxes show it, and the face
// its windows are laid out for.

#include <QApplication>
#include <QFont>
#include <QString>

#include "version/Version.h"

namespace tonalix::ui {

// The main window's title and the title of the program's message boxes.
inline const QString ProgramCaption = QStringLiteral(TONALIX_PROGRAM_TITLE);

// Makes the program's face every window's: the windows are laid out to the
// pixel for an 8-point sans-serif face; "Arial" resolves to its
// metric-compatible Liberation face.
inline void UseProgramFont() {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  QApplication::setFont(font);
}

}  // namespace tonalix::ui
