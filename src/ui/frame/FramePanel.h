#pragma once
// The inside of every borderless window of the program: a lowered panel
// filling the window ("Panel1", hint "|Tonalix") and the title bar on it at
// (2, 2), width - 4 wide and 13 high.

#include <QSize>

#include "ui/frame/TitleBar.h"

class QFrame;
class QWidget;

namespace tonalix::ui {

struct FramePanel {
  QFrame* Panel;
  TitleBar* Bar;
};

// Builds the panel and a title bar of `kind` in `window`, whose client area
// is `clientSize`.
FramePanel AddFramePanel(QWidget* window, QSize clientSize, TitleBar::Kind kind);

}  // namespace tonalix::ui
