#pragma once
// The program's windows: it creates the tool windows and dialogs of the
// window tables in the program's window order, finds them by id, opens the
// dialogs, shows and hides the tool windows per their flags, places them at
// their stored positions and stores where they are at the close, and applies
// each language switch to every window in the text table's order. The
// windows are children of the owner (so they stay above it and minimize with
// it) but are deleted by the registry, dialogs first, before anything they
// were given goes away.

#include <QObject>
#include <functional>
#include <vector>

#include "ui/frame/WindowServices.h"
#include "ui/main/WindowTables.h"

class QWidget;

namespace tonalix::ui {

class DialogFrame;
class ToolWindow;

class WindowRegistry : public QObject, public DialogOpener {
  Q_OBJECT
 public:
  // `owner` is the main window; it is window 1 of the program's order.
  WindowRegistry(QWidget& owner, SessionState& session);
  ~WindowRegistry() override;

  // Creates the windows of every row, handing each what its factory picks
  // from `services`. After the k-th window of the order (k = 2..12; rows
  // without a window count in their place) `windowCreated(k)` runs.
  void CreateWindows(const WindowServices& services, const std::function<void(int)>& windowCreated = {});
  // Deletes every window the registry made (dialogs first).
  void DestroyWindows();

  int Open(DialogId dialog) override;
  ToolWindow* Tool(ToolId id) const;
  DialogFrame* Dialog(DialogId id) const;
  // The tool windows that exist, in the table's order.
  std::vector<ToolWindow*> ToolWindows() const;
  // The owner, every tool window and every dialog that exists.
  std::vector<QWidget*> Windows() const;
  // The owner or one of its tool windows (the windows whose key presses are
  // shortcuts).
  bool IsOwnWindow(const QWidget* window) const;

  // Every window at its stored position, moved onto a screen where its title
  // bar could not be grabbed (the dialogs take theirs when they open).
  void MoveToStoredPositions();
  // The first start's layout of the tool windows (their WindowPositions)
  // fitted to the primary screen's available area, from the owner's top
  // left (the area's when the owner is maximized); MoveToStoredPositions
  // then puts them there.
  void FitFirstLayoutToScreen();
  // The tool windows' real positions into the state (the close); without
  // `askWindowSystem` the places the toolkit knows (the window system is gone).
  void StorePositions(bool askWindowSystem = true);
  // Shows and hides the tool windows per their visibility flags.
  void ApplyWindowStates();
  // Solid title bars (screens of 8 bits per pixel or fewer).
  void SetLowColour();

 private:
  struct ToolSlot {
    const ToolWindowRow* Row;
    ToolWindow* Window;
  };
  struct DialogSlot {
    const DialogRow* Row;
    DialogFrame* Window;
  };

  QWidget& owner_;
  AppState& state_;
  std::vector<ToolSlot> tools_;
  std::vector<DialogSlot> dialogs_;
};

}  // namespace tonalix::ui
