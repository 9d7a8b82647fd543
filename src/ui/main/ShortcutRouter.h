#pragma once
// The shortcut routing: every key press that reaches a window of the main
// window (the main window, its tool windows) is seen once, before the
// focused control handles it, and run as the shortcut of its key code. A
// shortcut that opens a dialog (or the file dialog) is posted to run after
// the key press, so no modal loop runs inside the key handling.

#include <QObject>
#include <QPointer>
#include <Qt>

class QWidget;

namespace tonalix::ui {

class SessionState;
class ShortcutCommands;
class WindowRegistry;

class ShortcutRouter : public QObject {
  Q_OBJECT
 public:
  // Installs itself as the application's event filter. `windows` tells
  // which windows' keys are shortcuts; `commands` are what the windows offer.
  ShortcutRouter(SessionState& session, const WindowRegistry& windows, const ShortcutCommands& commands);
  ~ShortcutRouter() override;

  // The shortcut handler (`TasteAuswerten`): `virtualKey` is the key code
  // (upper-case letter, main-row digit, arrow); the shift state makes no
  // difference. Root and inversion keys change the selection (refresh path
  // 1); the others run the command of the window that offers it, with
  // `keyTarget` the control the key press went to.
  void Run(int virtualKey, Qt::KeyboardModifiers shift, QWidget* keyTarget = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  SessionState& session_;
  const WindowRegistry& windows_;
  const ShortcutCommands& commands_;
  // A key press travels from the focused control up to its window; the
  // handler sees it once.
  const QEvent* lastKeyEvent_ = nullptr;
  QPointer<QWidget> lastKeyReceiver_;
};

}  // namespace tonalix::ui
