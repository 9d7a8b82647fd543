// The main window's part of the window tables: creating the windows of every
// row, finding them, showing them per their flags, their stored positions.
#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "model/WindowFit.h"
#include "ui/frame/DialogFrame.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ToolWindows.h"
#include "ui/main/WindowTables.h"

namespace tonalix::ui {

void MainWindow::CreateWindows(const std::function<void(int)>& windowCreated) {
  // The main window is window 1 of the order; a row without a window keeps
  // its place (and its splash LED).
  int k = 1;
  auto created = [&] {
    ++k;
    if (windowCreated && k <= 12) windowCreated(k);
  };
  for (ToolSlot& slot : tools_) {
    if (slot.Row->Make) slot.Window = slot.Row->Make(*this);
    created();
  }
  for (DialogSlot& slot : dialogs_) {
    if (slot.Row->Make) slot.Window = slot.Row->Make(*this);
    if (slot.Row->SplashStep) created();
  }
}

ToolWindow* MainWindow::Tool(const QString& className) const {
  for (const ToolSlot& slot : tools_)
    if (className == QLatin1String(slot.Row->ClassName)) return slot.Window;
  return nullptr;
}

DialogFrame* MainWindow::Dialog(const QString& className) const {
  for (const DialogSlot& slot : dialogs_)
    if (className == QLatin1String(slot.Row->ClassName)) return slot.Window;
  return nullptr;
}

QWidget* MainWindow::Window(const QString& className) const {
  if (QWidget* w = Tool(className)) return w;
  return Dialog(className);
}

RootWindow* MainWindow::GrTon() const { return static_cast<RootWindow*>(Tool(QStringLiteral("TMF_GrTon"))); }
KeyboardWindow* MainWindow::Keybd() const { return static_cast<KeyboardWindow*>(Tool(QStringLiteral("TMF_Keybd"))); }
ChordListWindow* MainWindow::Liste() const { return static_cast<ChordListWindow*>(Tool(QStringLiteral("TMF_Liste"))); }
AutoFindWindow* MainWindow::AtFnd() const { return static_cast<AutoFindWindow*>(Tool(QStringLiteral("TMF_AtFnd"))); }

std::vector<ToolWindowFrame*> MainWindow::ToolWindows() const {
  std::vector<ToolWindowFrame*> out;
  for (const ToolSlot& slot : tools_)
    if (slot.Window != nullptr) out.push_back(slot.Window);
  return out;
}

std::vector<QWidget*> MainWindow::Windows() const {
  std::vector<QWidget*> out{const_cast<MainWindow*>(this)};
  for (const ToolSlot& slot : tools_)
    if (slot.Window != nullptr) out.push_back(slot.Window);
  for (const DialogSlot& slot : dialogs_)
    if (slot.Window != nullptr) out.push_back(slot.Window);
  return out;
}

bool MainWindow::IsOwnWindow(const QWidget* window) const {
  if (window == this) return true;
  return std::any_of(tools_.begin(), tools_.end(), [window](const ToolSlot& s) { return s.Window == window; });
}

QCheckBox* MainWindow::CheckBox(const QString& name) const {
  for (const ToolSlot& slot : tools_)
    if (name == QLatin1String(slot.Row->CheckBox)) return slot.Box;
  return nullptr;
}

namespace {

// The available areas of the screens, the primary one first.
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

// The stored place of a window of `size`, moved onto the screen when its
// title bar could not be grabbed there.
WindowPosition Reachable(const WindowPosition& p, QSize size, const std::vector<ScreenRect>& screens) {
  const ScreenRect r = KeepReachable({p.X, p.Y, size.width(), size.height()}, screens);
  return {static_cast<std::int16_t>(r.X), static_cast<std::int16_t>(r.Y)};
}

}  // namespace

void MainWindow::MoveWindowsToStoredPositions() {
  const std::vector<ScreenRect> screens = AvailableScreens();
  // The dialogs take their positions from WindowPositions when they open.
  for (const DialogSlot& slot : dialogs_) {
    const int index = slot.Row->Position;
    if (slot.Window == nullptr || index < 0 || index >= WindowPositionCount) continue;
    WindowPosition& p = state_.WindowPositions[static_cast<std::size_t>(index)];
    p = Reachable(p, slot.Window->size(), screens);
  }
  for (const ToolSlot& slot : tools_) {
    if (slot.Window == nullptr) continue;
    WindowPosition& p = state_.WindowPositions[static_cast<std::size_t>(slot.Row->Position)];
    p = Reachable(p, slot.Window->size(), screens);
    slot.Window->move(p.X, p.Y);
  }
}

void MainWindow::KeepMainWindowOnScreen() {
  const std::vector<ScreenRect> screens = AvailableScreens();
  if (screens.empty()) return;
  const ScreenRect stored{x(), y(), width(), height()};
  ScreenRect r = LimitToScreen(stored, screens.front());
  r = KeepReachable(r, screens);
  if (r.Width != stored.Width || r.Height != stored.Height) resize(r.Width, r.Height);
  if (r.X != stored.X || r.Y != stored.Y) move(r.X, r.Y);
}

void MainWindow::StoreWindowPositions() {
  for (const ToolSlot& slot : tools_) {
    if (slot.Window == nullptr) continue;
    WindowPosition& p = state_.WindowPositions[static_cast<std::size_t>(slot.Row->Position)];
    // Where the window really is (a hidden one keeps the place it was
    // hidden at, see UpdateWindowStates).
    const QPoint at = ScreenPosition(*slot.Window);
    p.X = static_cast<std::int16_t>(at.x());
    p.Y = static_cast<std::int16_t>(at.y());
  }
}

void MainWindow::UpdateWindowStates() {
  for (const ToolSlot& slot : tools_) {
    const bool flag = state_.*(slot.Row->Visible);
    if (slot.Window == nullptr || slot.Window->isVisible() == flag) continue;
    // A window being hidden keeps its real place for the next show and the
    // close, whatever the toolkit's cache says.
    if (!flag) slot.Window->move(ScreenPosition(*slot.Window));
    slot.Window->setVisible(flag);
  }
  for (const ToolSlot& slot : tools_) slot.Box->setChecked(state_.*(slot.Row->Visible));
}

int MainWindow::OpenDialog(const QString& className) {
  DialogFrame* d = Dialog(className);
  return d != nullptr ? d->exec() : -1;
}

}  // namespace tonalix::ui
