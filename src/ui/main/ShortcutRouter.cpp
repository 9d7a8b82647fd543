#include "ui/main/ShortcutRouter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include "model/Actions.h"
#include "model/Shortcuts.h"
#include "ui/frame/SessionState.h"
#include "ui/frame/WindowServices.h"
#include "ui/main/KeyMapping.h"
#include "ui/main/WindowRegistry.h"

namespace tonalix::ui {

namespace {

// The commands that open a modal window (a dialog or the file dialog).
bool OpensModalWindow(ShortcutAction a) {
  switch (a) {
    case ShortcutAction::Solve:
    case ShortcutAction::Save:
    case ShortcutAction::Edit:
    case ShortcutAction::Options:
    case ShortcutAction::About:
      return true;
    default:
      return false;
  }
}

}  // namespace

ShortcutRouter::ShortcutRouter(SessionState& session, const WindowRegistry& windows, const ShortcutCommands& commands)
    : session_(session), windows_(windows), commands_(commands) {
  qApp->installEventFilter(this);
}

ShortcutRouter::~ShortcutRouter() { qApp->removeEventFilter(this); }

bool ShortcutRouter::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  // The same event reaches the focused control's parents when the control
  // does not take it; it counts once.
  if (e == lastKeyEvent_ && lastKeyReceiver_ && !lastKeyReceiver_->isWindow() &&
      lastKeyReceiver_->parentWidget() == w) {
    lastKeyReceiver_ = w;
    return false;
  }
  lastKeyEvent_ = e;
  lastKeyReceiver_ = w;
  if (!windows_.IsOwnWindow(w->window())) return false;
  auto* key = static_cast<QKeyEvent*>(e);
  const int virtualKey = VirtualKeyOf(*key);
  const Qt::KeyboardModifiers shift = key->modifiers();
  if (OpensModalWindow(LookUpShortcut(virtualKey).Action)) {
    // Opened once the key press has been handled; a modal window that came
    // up in between (the same key pressed twice) takes the keys instead.
    QTimer::singleShot(0, this, [this, virtualKey, shift] {
      if (QApplication::activeModalWidget() == nullptr) Run(virtualKey, shift);
    });
  } else {
    Run(virtualKey, shift, w);
  }
  return false;  // the focused control still receives the key
}

void ShortcutRouter::Run(int virtualKey, Qt::KeyboardModifiers /*shift*/, QWidget* keyTarget) {
  const Shortcut sc = LookUpShortcut(virtualKey);
  if (ApplyShortcut(session_.State(), sc)) {
    session_.SelectionChanged();
    return;
  }
  commands_.Run(sc.Action, keyTarget);
}

}  // namespace tonalix::ui
