#include "ui/main/ShortcutRouter.h"

#include <QApplication>
#include <QKeyEvent>

#include "model/Actions.h"
#include "model/Shortcuts.h"
#include "ui/main/KeyMapping.h"
#include "ui/tools/KeyboardWindow.h"
#include "ui/tools/ChordListWindow.h"
#include "ui/main/MainWindow.h"

namespace tonalix::ui {

ShortcutRouter::ShortcutRouter(MainWindow& main) : QObject(&main), main_(main) { qApp->installEventFilter(this); }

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
  if (main_.IsOwnWindow(w->window())) {
    keyTarget_ = w;
    auto* key = static_cast<QKeyEvent*>(e);
    Run(VirtualKeyOf(*key), key->modifiers());
    keyTarget_ = nullptr;
    // A dialog opened by the shortcut sees key presses of its own while it is
    // open; this one still travels on to the parents and must count once.
    lastKeyEvent_ = e;
    lastKeyReceiver_ = w;
  }
  return false;  // the focused control still receives the key
}

void ShortcutRouter::Run(int virtualKey, Qt::KeyboardModifiers /*shift*/) {
  const Shortcut sc = LookUpShortcut(virtualKey);
  if (ApplyShortcut(main_.State(), sc)) {
    main_.SelectionChanged();
    return;
  }
  ChordListWindow* list = main_.Liste();
  KeyboardWindow* keyboard = main_.Keybd();
  switch (sc.Action) {
    case ShortcutAction::None:
    case ShortcutAction::SelectRoot:
    case ShortcutAction::SelectInversion:
      return;
    case ShortcutAction::ScalesList:
      if (list != nullptr) list->BtnScalesClick();
      return;
    case ShortcutAction::ChordsList:
      if (list != nullptr) list->BtnChordsClick();
      return;
    case ShortcutAction::Solve:
      if (keyboard != nullptr) keyboard->BtnSolveClick();
      return;
    case ShortcutAction::Save:
      if (keyboard != nullptr) keyboard->BtnSaveClick();
      return;
    case ShortcutAction::Play:
      if (keyboard != nullptr) keyboard->BtnPlayClick();
      return;
    case ShortcutAction::Edit:
      main_.BtnEditClick();
      return;
    case ShortcutAction::Options:
      main_.BtnOptionsClick();
      return;
    case ShortcutAction::About:
      main_.BtnAboutClick();
      return;
    case ShortcutAction::Help:
      main_.BtnHelpClick();
      return;
    case ShortcutAction::ListUp:
      if (list != nullptr) list->MoveHighlight(-1);
      return;
    case ShortcutAction::ListDown:
      if (list != nullptr) list->MoveHighlight(1);
      return;
  }
}

}  // namespace tonalix::ui
