#include "ui/frame/ScreenArea.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#ifdef TONALIX_HAVE_XCB
#include <xcb/xcb.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

namespace {

// Watches a window's widget for its shows and its native window for
// exposures. The window manager places a window some time after it is
// mapped, and nothing tells the program when it is done: the cached place
// is checked against the server's after each exposure and a few times in
// the first second after each show.
class PlaceGuard : public QObject {
 public:
  explicit PlaceGuard(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Show) {
      if (handle_ == nullptr && window_.windowHandle()) {
        handle_ = window_.windowHandle();
        handle_->installEventFilter(this);
      }
      for (int ms : {100, 400, 1000}) QTimer::singleShot(ms, this, [this] { Check(); });
    } else if (watched == handle_ && event->type() == QEvent::Expose && handle_->isExposed()) {
      QTimer::singleShot(0, this, [this] { Check(); });
    }
    return false;
  }

 private:
  void Check() {
    if (!window_.isVisible() || handle_ == nullptr) return;
    const QPoint server = ScreenPosition(window_);
    // A place the server gave twice running is where the window manager put
    // the window; one read while it is still placing it, or while the user
    // drags the window, is not taken.
    const bool settled = server == lastServer_ && QGuiApplication::mouseButtons() == Qt::NoButton;
    lastServer_ = server;
    if (!settled || handle_->framePosition() == server) return;
    // Asked to stand where it stands, the window does not move; the window
    // manager confirms the place, and the toolkit's cache (the window's
    // and the widget's) takes it.
    handle_->setFramePosition(server);
  }

  QWidget& window_;
  QPointer<QWindow> handle_;
  QPoint lastServer_{-32768, -32768};
};

}  // namespace

void KeepPlaceTrue(QWidget& window) { new PlaceGuard(window); }

bool MaximizeTakesEffect() {
#ifdef TONALIX_HAVE_XCB
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
  const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
  if (c == nullptr) return true;
  auto atom = [c](const char* name) -> xcb_atom_t {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r != nullptr ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return a;
  };
  const xcb_atom_t supported = atom("_NET_SUPPORTED");
  const xcb_atom_t maximized = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
  if (supported == XCB_ATOM_NONE || maximized == XCB_ATOM_NONE) return false;  // no window manager ever ran
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (screen == nullptr) return true;
  xcb_get_property_reply_t* p = xcb_get_property_reply(
      c, xcb_get_property(c, 0, screen->root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr);
  if (p == nullptr) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(p));
  const int count = xcb_get_property_value_length(p) / static_cast<int>(sizeof(xcb_atom_t));
  const bool found = std::find(atoms, atoms + std::max(count, 0), maximized) != atoms + std::max(count, 0);
  std::free(p);
  return found;
#else
  return true;
#endif
}

std::vector<ScreenRect> AvailableScreens() {
  std::vector<ScreenRect> out;
  const QScreen* primary = QGuiApplication::primaryScreen();
  auto add = [&out](const QScreen* s) {
    const QRect r = s->availableGeometry();
    out.push_back({r.x(), r.y(), r.width(), r.height()});
  };
  if (primary != nullptr) add(primary);
  for (const QScreen* s : QGuiApplication::screens())
    if (s != primary) add(s);
  return out;
}

}  // namespace tonalix::ui
