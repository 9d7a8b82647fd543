#include "ui/main/WindowRegistry.h"

#include <algorithm>

#include "model/WindowFit.h"
#include "ui/frame/DialogFrame.h"
#include "ui/frame/ScreenArea.h"
#include "ui/frame/SessionState.h"
#include "ui/frame/Texts.h"
#include "ui/frame/TitleBar.h"
#include "ui/frame/ToolWindow.h"

namespace tonalix::ui {

WindowRegistry::WindowRegistry(QWidget& owner, SessionState& session) : owner_(owner), state_(session.State()) {
  for (const ToolWindowRow& row : ToolWindowTable()) tools_.push_back({&row, nullptr});
  for (const DialogRow& row : DialogTable()) dialogs_.push_back({&row, nullptr});
  connect(&session, &SessionState::languageChanged, this,
          [this](std::uint8_t language) { ApplyLanguage(Windows(), language); });
}

WindowRegistry::~WindowRegistry() { DestroyWindows(); }

void WindowRegistry::CreateWindows(const WindowServices& services, const std::function<void(int)>& windowCreated) {
  // The owner is window 1 of the order; a row without a window keeps its
  // place (and its splash LED).
  int k = 1;
  auto created = [&] {
    ++k;
    if (windowCreated && k <= 12) windowCreated(k);
  };
  for (ToolSlot& slot : tools_) {
    if (slot.Row->Make && slot.Window == nullptr) slot.Window = slot.Row->Make(services);
    if (slot.Row->SplashStep) created();
  }
  for (DialogSlot& slot : dialogs_) {
    if (slot.Row->Make && slot.Window == nullptr) slot.Window = slot.Row->Make(services);
    if (slot.Row->SplashStep) created();
  }
}

void WindowRegistry::DestroyWindows() {
  for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it) {
    delete it->Window;
    it->Window = nullptr;
  }
  for (auto it = tools_.rbegin(); it != tools_.rend(); ++it) {
    delete it->Window;
    it->Window = nullptr;
  }
}

int WindowRegistry::Open(DialogId dialog) {
  DialogFrame* d = Dialog(dialog);
  return d != nullptr ? d->exec() : -1;
}

ToolWindow* WindowRegistry::Tool(ToolId id) const {
  for (const ToolSlot& slot : tools_)
    if (slot.Row->Id == id) return slot.Window;
  return nullptr;
}

DialogFrame* WindowRegistry::Dialog(DialogId id) const {
  for (const DialogSlot& slot : dialogs_)
    if (slot.Row->Id == id) return slot.Window;
  return nullptr;
}

std::vector<ToolWindow*> WindowRegistry::ToolWindows() const {
  std::vector<ToolWindow*> out;
  for (const ToolSlot& slot : tools_)
    if (slot.Window != nullptr) out.push_back(slot.Window);
  return out;
}

std::vector<QWidget*> WindowRegistry::Windows() const {
  std::vector<QWidget*> out{&owner_};
  for (const ToolSlot& slot : tools_)
    if (slot.Window != nullptr) out.push_back(slot.Window);
  for (const DialogSlot& slot : dialogs_)
    if (slot.Window != nullptr) out.push_back(slot.Window);
  return out;
}

bool WindowRegistry::IsOwnWindow(const QWidget* window) const {
  if (window == &owner_) return true;
  return std::any_of(tools_.begin(), tools_.end(), [window](const ToolSlot& s) { return s.Window == window; });
}

namespace {

// The stored place of a window of `size`, moved onto the screen when its
// title bar could not be grabbed there.
WindowPosition Reachable(const WindowPosition& p, QSize size, const std::vector<ScreenRect>& screens) {
  const ScreenRect r = KeepReachable({p.X, p.Y, size.width(), size.height()}, screens);
  return {static_cast<std::int16_t>(r.X), static_cast<std::int16_t>(r.Y)};
}

}  // namespace

void WindowRegistry::MoveToStoredPositions() {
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

void WindowRegistry::FitFirstLayoutToScreen() {
  const std::vector<ScreenRect> screens = AvailableScreens();
  if (screens.empty()) return;
  std::vector<ScreenRect> layout;
  std::vector<bool> shown;
  std::vector<WindowPosition*> places;
  for (const ToolSlot& slot : tools_) {
    if (slot.Window == nullptr) continue;
    WindowPosition& p = state_.WindowPositions[static_cast<std::size_t>(slot.Row->Position)];
    layout.push_back({p.X, p.Y, slot.Window->width(), slot.Window->height()});
    shown.push_back(state_.*(slot.Row->Visible));
    places.push_back(&p);
  }
  // A maximized owner fills the area (the window manager may not have made
  // it so yet); one that is not, or that no window manager maximizes, has
  // its tool bar where it stands.
  const ScreenRect& area = screens.front();
  const bool filling = (owner_.windowState() & Qt::WindowMaximized) && MaximizeTakesEffect();
  const QPoint origin = filling ? QPoint(area.X, area.Y) : ScreenPosition(owner_);
  const std::vector<ScreenRect> fitted = FitFirstLayout(layout, area, origin.x(), origin.y(), shown);
  for (std::size_t i = 0; i < places.size(); ++i)
    *places[i] = {static_cast<std::int16_t>(fitted[i].X), static_cast<std::int16_t>(fitted[i].Y)};
}

void WindowRegistry::StorePositions(bool askWindowSystem) {
  for (const ToolSlot& slot : tools_) {
    if (slot.Window == nullptr) continue;
    WindowPosition& p = state_.WindowPositions[static_cast<std::size_t>(slot.Row->Position)];
    // Where the window really is (a hidden one keeps the place it was
    // hidden at, see ApplyWindowStates).
    const QPoint at = askWindowSystem ? ScreenPosition(*slot.Window) : slot.Window->pos();
    p.X = static_cast<std::int16_t>(at.x());
    p.Y = static_cast<std::int16_t>(at.y());
  }
}

void WindowRegistry::ApplyWindowStates() {
  for (const ToolSlot& slot : tools_) {
    const bool flag = state_.*(slot.Row->Visible);
    if (slot.Window == nullptr || slot.Window->isVisible() == flag) continue;
    // A window being hidden keeps its real place for the next show and the
    // close, whatever the toolkit's cache says.
    if (!flag) slot.Window->move(ScreenPosition(*slot.Window));
    slot.Window->setVisible(flag);
  }
}

void WindowRegistry::SetLowColour() {
  for (ToolWindow* w : ToolWindows()) w->titleBar()->setLowColour(true);
}

}  // namespace tonalix::ui
