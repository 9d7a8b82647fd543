#pragma once
// Waits until windows are on the screen: the window system has exposed each
// of them (under a window manager, once it has placed and mapped them).

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QTimer;

namespace tonalix::app {

class ExposureWatch : public QObject {
 public:
  // Calls `done` once, on this thread, when every one of `windows` that is
  // visible has been exposed, or after `latestMs` if one never is (a window
  // on another workspace, a minimized main window). The watch deletes
  // itself afterwards.
  static void WhenExposed(const std::vector<QWidget*>& windows, int latestMs, std::function<void()> done);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ExposureWatch(const std::vector<QWidget*>& windows, int latestMs, std::function<void()> done);
  void CheckAll();
  void Finish();

  std::vector<QPointer<QWidget>> windows_;
  std::function<void()> done_;
  QTimer* latest_;
};

}  // namespace tonalix::app
