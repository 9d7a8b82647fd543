/*
 * Holds the two tables that pair a window's name and position with a lambda that makes it. Looking
 * up a table creates no window: that happens when a caller invokes a row's Make with its
 * WindowContext, and the caller receives the new object as a plain pointer. Both tables are
 * constant and shared by all callers.
 */
#include "ui/main/WindowTables.h"

#include "ui/dialogs/DialogFrame.h"
#include "ui/dialogs/DlgAbout.h"
#include "ui/dialogs/DlgCircle.h"
#include "ui/dialogs/DlgEdit.h"
#include "ui/dialogs/DlgSolve.h"
#include "ui/dialogs/DlgMemSave.h"
#include "ui/dialogs/DlgOptions.h"
#include "ui/dialogs/DlgWelcome.h"
#include "ui/main/AtFnd.h"
#include "ui/main/GrTon.h"
#include "ui/main/Keybd.h"
#include "ui/main/Liste.h"
#include "ui/main/Memry.h"

namespace tonalix::ui {

const std::vector<ToolWindowRow>& ToolWindowTable() {
  // Built at the first call and kept until the program ends, so references to rows stay valid.
  // Visible is a pointer to member: state.*row.Visible reads the flag of whichever AppState is
  // given.
  static const std::vector<ToolWindowRow> rows{
      {"TMF_GrTon", &AppState::RootWindowVisible, "CBGrTon", PosGrTon,
       [](WindowContext& c) { return new TMF_GrTon(c); }},
      {"TMF_Keybd", &AppState::KeyboardWindowVisible, "CBKeybd", PosKeybd,
       [](WindowContext& c) { return new TMF_Keybd(c); }},
      {"TMF_Liste", &AppState::ListWindowVisible, "CBListe", PosListe,
       [](WindowContext& c) { return new TMF_Liste(c); }},
      {"TMF_Memry", &AppState::MemoryWindowVisible, "CBMemry", PosMemry,
       [](WindowContext& c) { return new TMF_Memry(c); }},
      {"TMF_AtFnd", &AppState::AutoFindWindowVisible, "CBAtFnd", PosAtFnd,
       [](WindowContext& c) { return new TMF_AtFnd(c); }},
  };
  return rows;
}

const std::vector<DialogRow>& DialogTable() {
  // Rows that stop after the factory keep SplashStep at its default of true; the welcome row alone
  // passes false.
  static const std::vector<DialogRow> rows{
      {"TDlgAbout", DialogFrame::Centred, [](WindowContext& c) { return new TDlgAbout(c); }},
      {"TDlgCircle", PosCircle, [](WindowContext& c) { return new TDlgCircle(c); }},
      {"TDlgEdit", PosEdit, [](WindowContext& c) { return new TDlgEdit(c); }},
      {"TDlgMemSave", PosMemsave, [](WindowContext& c) { return new TDlgMemSave(c); }},
      {"TDlgOptions", PosOptions, [](WindowContext& c) { return new TDlgOptions(c); }},
      {"TDlgSolve", PosSolve, [](WindowContext& c) { return new TDlgSolve(c); }},
      {"TDlgWelcome", DialogFrame::Centred, [](WindowContext& c) { return new TDlgWelcome(c); }, false},
  };
  return rows;
}

}  // namespace tonalix::ui
