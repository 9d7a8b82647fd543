#include "ui/main/WindowTables.h"

#include "ui/frame/DialogFrame.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/CircleDialog.h"
#include "ui/dialogs/EditorDialog.h"
#include "ui/dialogs/SolveDialog.h"
#include "ui/dialogs/PlayOrderDialog.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/dialogs/WelcomeDialog.h"
#include "ui/tools/AutoFindWindow.h"
#include "ui/tools/RootWindow.h"
#include "ui/tools/KeyboardWindow.h"
#include "ui/tools/ChordListWindow.h"
#include "ui/tools/MemoryWindow.h"

namespace tonalix::ui {

const std::vector<ToolWindowRow>& ToolWindowTable() {
  static const std::vector<ToolWindowRow> rows{
      {"TMF_GrTon", &AppState::RootWindowVisible, "CBGrTon", PosGrTon,
       [](WindowContext& c) { return new RootWindow(c); }},
      {"TMF_Keybd", &AppState::KeyboardWindowVisible, "CBKeybd", PosKeybd,
       [](WindowContext& c) { return new KeyboardWindow(c); }},
      {"TMF_Liste", &AppState::ListWindowVisible, "CBListe", PosListe,
       [](WindowContext& c) { return new ChordListWindow(c); }},
      {"TMF_Memry", &AppState::MemoryWindowVisible, "CBMemry", PosMemry,
       [](WindowContext& c) { return new MemoryWindow(c); }},
      {"TMF_AtFnd", &AppState::AutoFindWindowVisible, "CBAtFnd", PosAtFnd,
       [](WindowContext& c) { return new AutoFindWindow(c); }},
  };
  return rows;
}

const std::vector<DialogRow>& DialogTable() {
  static const std::vector<DialogRow> rows{
      {"TDlgAbout", DialogFrame::Centred, [](WindowContext& c) { return new AboutDialog(c); }},
      {"TDlgCircle", PosCircle, [](WindowContext& c) { return new CircleDialog(c); }},
      {"TDlgEdit", PosEdit, [](WindowContext& c) { return new EditorDialog(c); }},
      {"TDlgMemSave", PosMemsave, [](WindowContext& c) { return new PlayOrderDialog(c); }},
      {"TDlgOptions", PosOptions, [](WindowContext& c) { return new OptionsDialog(c); }},
      {"TDlgSolve", PosSolve, [](WindowContext& c) { return new SolveDialog(c); }},
      {"TDlgWelcome", DialogFrame::Centred, [](WindowContext& c) { return new WelcomeDialog(c); }, false},
  };
  return rows;
}

}  // namespace tonalix::ui
