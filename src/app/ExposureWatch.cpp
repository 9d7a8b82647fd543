#include "app/ExposureWatch.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace tonalix::app {

void ExposureWatch::WhenExposed(const std::vector<QWidget*>& windows, int latestMs, std::function<void()> done) {
  auto* watch = new ExposureWatch(windows, latestMs, std::move(done));
  // Checked from the event loop, so `done` never runs inside the caller.
  QTimer::singleShot(0, watch, &ExposureWatch::CheckAll);
}

ExposureWatch::ExposureWatch(const std::vector<QWidget*>& windows, int latestMs, std::function<void()> done)
    : done_(std::move(done)), latest_(new QTimer(this)) {
  for (QWidget* w : windows) {
    if (w == nullptr || !w->isVisible()) continue;
    windows_.emplace_back(w);
    if (QWindow* handle = w->windowHandle()) handle->installEventFilter(this);
  }
  latest_->setSingleShot(true);
  connect(latest_, &QTimer::timeout, this, &ExposureWatch::Finish);
  latest_->start(latestMs);
}

bool ExposureWatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose) {
    // The window is exposed once the toolkit has handled the event.
    QTimer::singleShot(0, this, &ExposureWatch::CheckAll);
  }
  return QObject::eventFilter(watched, event);
}

void ExposureWatch::CheckAll() {
  for (const QPointer<QWidget>& w : windows_) {
    if (w.isNull() || !w->isVisible()) continue;  // gone or hidden since: not waited for
    const QWindow* handle = w->windowHandle();
    if (handle != nullptr && !handle->isExposed()) return;
  }
  Finish();
}

void ExposureWatch::Finish() {
  if (!done_) return;
  latest_->stop();
  std::function<void()> done = std::move(done_);
  done_ = nullptr;
  deleteLater();
  done();
}

}  // namespace tonalix::app
