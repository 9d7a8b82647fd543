/*
 * Holds the rows that WindowRegistry walks to create, find, place and delete the windows. Each row
 * ties an id and a position index to a factory that picks what its window needs from
 * WindowServices, so constructor differences stay in the lambdas. Row order counts: creation
 * follows it, and deletion runs backwards through each table.
 */
#include "ui/main/WindowTables.h"

#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/CircleDialog.h"
#include "ui/dialogs/EditorDialog.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/dialogs/PlayOrderDialog.h"
#include "ui/dialogs/SolveDialog.h"
#include "ui/dialogs/SpellingPage.h"
#include "ui/dialogs/WelcomeDialog.h"
#include "ui/frame/DialogFrame.h"
#include "ui/tools/AutoFindWindow.h"
#include "ui/tools/ChordListWindow.h"
#include "ui/tools/KeyboardWindow.h"
#include "ui/tools/MemoryWindow.h"
#include "ui/tools/NotationWindow.h"
#include "ui/tools/RootWindow.h"

namespace tonalix::ui {

// The registry indexes WindowPositions with a tool row's Position directly, so it must be a real
// index. The owner is window 1, so Root to AutoFind report splash steps 2 to 6; Notation's closing
// false keeps it out of the count.
const std::vector<ToolWindowRow>& ToolWindowTable() {
  using S = const WindowServices&;
  // Built on the first call and kept until the program ends, because the registry's slots store
  // pointers to these rows.
  static const std::vector<ToolWindowRow> rows{
      {ToolId::Root, "TMF_GrTon", &AppState::RootWindowVisible, "CBGrTon", PosGrTon,
       [](S s) { return new RootWindow(s.Host, s.Session, s.Dialogs); }},
      {ToolId::Keyboard, "TMF_Keybd", &AppState::KeyboardWindowVisible, "CBKeybd", PosKeybd,
       [](S s) { return new KeyboardWindow(s.Host, s.Session, s.Dialogs, s.Play, s.Messages, s.Commands); }},
      {ToolId::ChordList, "TMF_Liste", &AppState::ListWindowVisible, "CBListe", PosListe,
       [](S s) { return new ChordListWindow(s.Host, s.Session, s.Commands); }},
      {ToolId::Memory, "TMF_Memry", &AppState::MemoryWindowVisible, "CBMemry", PosMemry,
       [](S s) { return new MemoryWindow(s.Host, s.Session, s.Dialogs, s.Play); }},
      {ToolId::AutoFind, "TMF_AtFnd", &AppState::AutoFindWindowVisible, "CBAtFnd", PosAtFnd,
       [](S s) { return new AutoFindWindow(s.Host, s.Session); }},
      {ToolId::Notation, "TMF_Notat", &AppState::NotationWindowVisible, "CBNotat", PosNotat,
       [](S s) { return new NotationWindow(s.Host, s.Session, s.Play); }, false},
  };
  return rows;
}

// Splash steps go on from the tool windows: About is 7 and Solve is 12, the last step reported.
// Another row that counts would push the later ones past 12, where the callback is no longer run.
const std::vector<DialogRow>& DialogTable() {
  using S = const WindowServices&;
  static const std::vector<DialogRow> rows{
      {DialogId::About, "TDlgAbout", DialogFrame::Centred, [](S s) { return new AboutDialog(s.Host, s.Session); }},
      {DialogId::Circle, "TDlgCircle", PosCircle, [](S s) { return new CircleDialog(s.Host, s.Session); }},
      {DialogId::Editor, "TDlgEdit", PosEdit, [](S s) { return new EditorDialog(s.Host, s.Session, s.Messages); }},
      {DialogId::PlayOrder, "TDlgMemSave", PosMemsave,
       [](S s) { return new PlayOrderDialog(s.Host, s.Session, s.Play, s.Messages); }},
      {DialogId::Options, "TDlgOptions", PosOptions,
       [](S s) {
         // The page is added inside the factory, so the registry receives the dialog with it
         // already in place.
         auto* d = new OptionsDialog(s.Host, s.Session);
         d->AddPage(new SpellingPage);
         return d;
       }},
      {DialogId::Solve, "TDlgSolve", PosSolve, [](S s) { return new SolveDialog(s.Host, s.Session, s.Messages); }},
      {DialogId::Welcome, "TDlgWelcome", DialogFrame::Centred, [](S s) { return new WelcomeDialog(s.Host, s.Session); },
       false},
  };
  return rows;
}

}  // namespace tonalix::ui
