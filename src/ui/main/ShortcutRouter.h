#pragma once
// The shortcut routing: every key press that reaches a window of the main
// window (the main window, its tool windows) is seen once, before the
// focused control handles it, and run as the shortcut of its key code.

#include <QObject>
#include <QPointer>
#include <Qt>

class QWidget;

namespace tonalix::ui {

class MainWindow;

class ShortcutRouter : public QObject {
  Q_OBJECT
 public:
  // Installs itself as the application's event filter.
  explicit ShortcutRouter(MainWindow& main);
  ~ShortcutRouter() override;

  // The shortcut handler (`TasteAuswerten`): `virtualKey` is the key code
  // (upper-case letter, main-row digit, arrow); the shift state makes no
  // difference. Root and inversion keys change the selection (refresh path
  // 1); the others press the button of the window that has it.
  void Run(int virtualKey, Qt::KeyboardModifiers shift);

  // The control the key press being handled was sent to (during Run from a
  // key press only; else null).
  QWidget* KeyTarget() const { return keyTarget_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  MainWindow& main_;
  // A key press travels from the focused control up to its window; the
  // handler sees it once.
  const QEvent* lastKeyEvent_ = nullptr;
  QPointer<QWidget> lastKeyReceiver_;
  QWidget* keyTarget_ = nullptr;
};

}  // namespace tonalix::ui
