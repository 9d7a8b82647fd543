#pragma once
// The main window's two tables: its tool windows and its dialogs, in the
// program's window order. Creation order, the splash LEDs, visibility,
// stored positions, the language switch and the display refresh all go
// through them, so a new tool window or dialog is one class of its own plus
// one row here. A row without a factory is a window the program does not
// have yet: it keeps its place in the order (and its splash LED), and
// opening it does nothing.

#include <functional>
#include <vector>

#include "model/AppState.h"

namespace tonalix::ui {

class DialogFrame;
class ToolWindow;
class WindowContext;

struct ToolWindowRow {
  const char* ClassName;   // the window's objectName ("TMF_GrTon")
  bool AppState::*Visible;  // its visibility flag
  const char* CheckBox;     // the main window's check box for the flag
  int Position;             // its WindowPositionIndex
  std::function<ToolWindow*(WindowContext&)> Make;
};

struct DialogRow {
  const char* ClassName;  // the dialog's objectName ("TDlgSolve")
  int Position;           // its WindowPositionIndex, or DialogFrame::Centred
  std::function<DialogFrame*(WindowContext&)> Make;
  bool SplashStep = true;  // has an LED of the splash (all but the welcome window)
};

// Root, keyboard, list, memory, auto-find.
const std::vector<ToolWindowRow>& ToolWindowTable();
// About box, circle, editor, play order, options, solve; then the welcome
// window, which is created last and has no splash LED.
const std::vector<DialogRow>& DialogTable();

}  // namespace tonalix::ui
