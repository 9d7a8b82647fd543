#include "ui/frame/ToolWindow.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include "ui/frame/FramePanel.h"
#include "ui/frame/TitleBar.h"
#include "ui/frame/WindowContext.h"

#ifdef TONALIX_HAVE_XCB
#include <QWindow>
#include <xcb/xcb.h>
#include <cmath>
#include <cstdlib>
#endif

namespace tonalix::ui {

QPoint ScreenPosition(const QWidget& window) {
  const QPoint cached(window.x(), window.y());
#ifdef TONALIX_HAVE_XCB
  if (!window.isWindow() || !window.isVisible() || window.windowHandle() == nullptr) return cached;
  // Only the xcb platform's windows are X windows (the offscreen platform may
  // hold an X connection too, but its window ids are its own).
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return cached;
  const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
  if (c == nullptr) return cached;
  const auto id = static_cast<xcb_window_t>(window.winId());
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
  if (geometry == nullptr) return cached;
  const xcb_window_t root = geometry->root;
  std::free(geometry);
  xcb_translate_coordinates_reply_t* at =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr);
  if (at == nullptr) return cached;
  QPoint client(at->dst_x, at->dst_y);
  std::free(at);
  // The server counts device pixels, the toolkit device-independent ones.
  const qreal ratio = window.windowHandle()->devicePixelRatio();
  if (ratio > 0 && ratio != 1.0)
    client = QPoint(static_cast<int>(std::lround(client.x() / ratio)), static_cast<int>(std::lround(client.y() / ratio)));
  // From the client area to the frame by the margins the window manager
  // announced (none for the borderless windows).
  return client + (window.frameGeometry().topLeft() - window.geometry().topLeft());
#else
  return cached;
#endif
}

ToolWindowFrame::ToolWindowFrame(QWidget* mainWindow, const QString& className, QSize clientSize)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint), className_(className) {
  setObjectName(className);
  setFixedSize(clientSize);

  const FramePanel frame = AddFramePanel(this, clientSize, TitleBar::ToolBar);
  panel_ = frame.Panel;
  titleBar_ = frame.Bar;
  // In window coordinates the label stands at (width - 52, 1) and the close
  // button at (width - 14, 3); both are children of the bar at (2, 2), so the
  // label's empty top row is cut off by the bar.
  titleBar_->label()->move(clientSize.width() - 52 - 2, -1);
  titleBar_->closeButton()->move(clientSize.width() - 14 - 2, 1);
  connect(titleBar_, &TitleBar::closeClicked, this, &ToolWindowFrame::closeRequested);
}

bool ToolWindowFrame::event(QEvent* event) {
  // A drag whose mouse-up went elsewhere ends when the window is activated.
  // The press that activates the window is not such a drag: on X11 the
  // activation comes after that press, while its button is still down.
  if (event->type() == QEvent::WindowActivate && QGuiApplication::mouseButtons() == Qt::NoButton)
    titleBar_->resetDrag();
  return QWidget::event(event);
}

ToolWindow::ToolWindow(WindowContext& context, const QString& className, QSize clientSize,
                               bool AppState::*visibleFlag)
    : ToolWindowFrame(context.OwnerWindow(), className, clientSize), context_(context), visibleFlag_(visibleFlag) {
  titleBar()->setMainWindowSizeProvider([this] { return context_.MainWindowSize(); });
  titleBar()->setLowColour(context.LowColourMode());
  connect(this, &ToolWindowFrame::closeRequested, this, &ToolWindow::BtnCloseClick);
}

void ToolWindow::BtnCloseClick() {
  context_.State().*visibleFlag_ = false;
  context_.UpdateWindowStates();
}

void ToolWindow::closeEvent(QCloseEvent* e) {
  if (context_.Closing()) {
    e->accept();
    return;
  }
  e->ignore();
  BtnCloseClick();
}

}  // namespace tonalix::ui
