#include "ui/frame/FramePanel.h"

#include <QFrame>
#include <QIcon>

#include "ui/widgets/HintManager.h"

namespace tonalix::ui {

FramePanel AddFramePanel(QWidget* window, QSize clientSize, TitleBar::Kind kind) {
  // The borderless windows belong to the main window and carry no icon of
  // their own. Without one set, the toolkit would copy the main window's
  // icon into each of them, and the window manager would read every copy.
  window->setWindowIcon(QIcon());
  auto* panel = new QFrame(window);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setLineWidth(1);
  panel->setGeometry(0, 0, clientSize.width(), clientSize.height());
  HintManager::instance().setHint(panel, QStringLiteral("|Tonalix"));

  auto* bar = new TitleBar(kind, window, panel);
  bar->setGeometry(2, 2, clientSize.width() - 4, 13);
  return {panel, bar};
}

}  // namespace tonalix::ui
