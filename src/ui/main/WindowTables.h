#pragma once
// The program's two tables of windows: its tool windows and its dialogs, in
// the program's window order. Creation order, the splash LEDs, visibility,
// stored positions, the language switch and opening a dialog all go through
// them, so a new tool window or dialog is one class of its own, one id and
// one row here, plus the subscriptions it needs. A row without a factory is a
// window the program does not have: it keeps its place in the order (and its
// splash LED), and opening it does nothing.

#include <functional>
#include <vector>

#include "model/AppState.h"
#include "ui/frame/WindowServices.h"

namespace tonalix::ui {

class DialogFrame;
class ToolWindow;

struct ToolWindowRow {
  ToolId Id;
  const char* ClassName;   // the window's objectName ("TMF_GrTon")
  bool AppState::*Visible;  // its visibility flag
  const char* CheckBox;     // the main window's check box for the flag
  int Position;             // its WindowPositionIndex
  std::function<ToolWindow*(const WindowServices&)> Make;
  bool SplashStep = true;  // has an LED of the splash (the five windows of old)
};

struct DialogRow {
  DialogId Id;
  const char* ClassName;  // the dialog's objectName ("TDlgSolve")
  int Position;           // its WindowPositionIndex, or DialogFrame::Centred
  std::function<DialogFrame*(const WindowServices&)> Make;
  bool SplashStep = true;  // has an LED of the splash (all but the welcome window)
};

// Root, keyboard, list, memory, auto-find; then the notation window, which
// came later and has no splash LED.
const std::vector<ToolWindowRow>& ToolWindowTable();
// About box, circle, editor, play order, options, solve; then the welcome
// window, which is created last and has no splash LED.
const std::vector<DialogRow>& DialogTable();

}  // namespace tonalix::ui
