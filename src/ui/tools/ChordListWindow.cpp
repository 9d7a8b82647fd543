/*
 * Shows the active chords or scales as a list and lets the user pick a row or change between the
 * two. The shared AppState holds the mode and selection; the list is a copy of it, rebuilt by the
 * fill methods. User actions change the state first and then tell the session, whose
 * selectionChanged signal brings RefreshDisplay to set the LEDs. Row changes made by code run
 * inside programmatic(), to keep them apart from a row the user chose.
 */
#include "ui/tools/ChordListWindow.h"

#include <QFrame>

#include "model/Actions.h"
#include "ui/frame/SessionState.h"
#include "ui/frame/Texts.h"
#include "ui/widgets/Controls.h"
#include "ui/frame/Cp1252.h"
#include "ui/widgets/Led.h"

namespace tonalix::ui {

namespace {

QRect ButtonAt(int x) { return QRect(x, 142, 117, 20); }

}  // namespace

ChordListWindow::ChordListWindow(WindowHost& host, SessionState& session, ShortcutCommands& commands)
    : ToolWindow(host, session, QStringLiteral("TMF_Liste"), QSize(276, 180), &AppState::ListWindowVisible) {
  QWidget* p = panel();
  p->setObjectName(QStringLiteral("PnScale"));

  lbScales_ = new EntryListBox(p);
  lbScales_->setObjectName(QStringLiteral("LBScales"));
  lbScales_->setGeometry(2, 16, 272, 116);
  QFont f = lbScales_->font();
  f.setPixelSize(11);
  lbScales_->setFont(f);
  QPalette pal = lbScales_->palette();
  // Gives the list's background the button colour of its own palette in place of the usual text
  // field colour.
  pal.setColor(QPalette::Base, pal.color(QPalette::Button));
  lbScales_->setPalette(pal);
  connect(lbScales_, &EntryListBox::rowChosen, this, &ChordListWindow::LBScalesClick);

  MakeGreyBar(p, QStringLiteral("Linie1"), QRect(2, 134, 272, 1));

  btnScales_ = MakeButton(p, QStringLiteral("BtnScales"), QStringLiteral("Scales"), ButtonAt(10));
  btnChords_ = MakeButton(p, QStringLiteral("BtnChords"), QStringLiteral("Chords"), ButtonAt(143));
  connect(btnScales_, &QPushButton::clicked, this, &ChordListWindow::BtnScalesClick);
  connect(btnChords_, &QPushButton::clicked, this, &ChordListWindow::BtnChordsClick);

  // The LEDs are as far apart as the buttons (197 - 64 and 143 - 10 are both 133), so a button
  // that moves needs its LED moved too.
  ledScales_ = MakeLed(p, QStringLiteral("LedScales"), QPoint(64, 165));
  ledChords_ = MakeLed(p, QStringLiteral("LedChords"), QPoint(197, 165));

  connect(&session, &SessionState::selectionChanged, this, &ChordListWindow::RefreshDisplay);
  // The constructor does not call a fill itself: the rows come with this signal, a mode switch or
  // a direct call to a fill method.
  connect(&session, &SessionState::listRefillRequested, this, &ChordListWindow::FillForMode);
  connect(&session, &SessionState::listRowHighlightRequested, this, &ChordListWindow::HighlightRow);
  commands.Provide(ShortcutAction::ScalesList, [this](QWidget*) { BtnScalesClick(); });
  commands.Provide(ShortcutAction::ChordsList, [this](QWidget*) { BtnChordsClick(); });
  // The two list shortcuts pass on the control that got the key press, because MoveHighlight must
  // know whether the list handles the key itself.
  commands.Provide(ShortcutAction::ListUp, [this](QWidget* target) { MoveHighlight(-1, target); });
  commands.Provide(ShortcutAction::ListDown, [this](QWidget* target) { MoveHighlight(1, target); });
  ApplyTexts(this, state_.Language);
}

void ChordListWindow::LanguageChanged(std::uint8_t) { RefreshDisplay(); }

void ChordListWindow::Fill(const Table& table, int selected) {
  // Hidden while it is refilled, so it repaints once.
  lbScales_->hide();
  lbScales_->programmatic([&] {
    lbScales_->clear();
    // Counts from 1 while Entries counts from 0: a Count of 3 reads Entries[0] to Entries[2]. A
    // Count above TableCapacity is cut off there.
    for (int i = 1; i <= table.Count && i <= TableCapacity; ++i) {
      auto* item = new QListWidgetItem(FromCp1252(table.Entries[static_cast<std::size_t>(i - 1)].Name));
      item->setSizeHint(QSize(0, 13));
      // The list owns the item from here on, and the clear() of the next fill deletes it.
      lbScales_->addItem(item);
    }
    // Row selected - 1; 0 or a number past the end highlights nothing.
    lbScales_->setCurrentRow(selected >= 1 && selected <= lbScales_->count() ? selected - 1 : -1);
  });
  lbScales_->show();
}

void ChordListWindow::PutChordsToLBScales() { Fill(state_.ActiveChords(), state_.SelectedChord); }
void ChordListWindow::PutScalesToLBScales() { Fill(state_.ActiveScales(), state_.SelectedScale); }

void ChordListWindow::FillForMode() {
  // Any mode other than ScaleMode counts as chords. RefreshDisplay makes the same test, so list
  // and LEDs agree.
  if (state_.KeyMode != ScaleMode)
    PutChordsToLBScales();
  else
    PutScalesToLBScales();
}

void ChordListWindow::LBScalesClick() {
  // The state is changed before the session is told, so that listeners reading it find the new
  // choice.
  ChooseListRow(state_, lbScales_->currentRow());
  session_.SelectionChanged();
}

void ChordListWindow::SwitchTo(std::uint8_t mode) {
  // On false the rows and highlight stay as they are and nothing is announced. Otherwise the list
  // is refilled first, so it already shows the new mode when listeners run.
  if (!SwitchListMode(state_, mode)) return;
  FillForMode();
  session_.SelectionChanged();
}

void ChordListWindow::BtnScalesClick() { SwitchTo(ScaleMode); }
void ChordListWindow::BtnChordsClick() { SwitchTo(ChordMode); }

void ChordListWindow::MoveHighlight(int delta, QWidget* keyTarget) {
  // With the focus in the list its own arrow-key handling moves the row (and
  // selects it); moving it here as well would skip a row.
  if (lbScales_->hasFocus() || (keyTarget != nullptr && (keyTarget == lbScales_ || lbScales_->isAncestorOf(keyTarget))))
    return;
  // With no highlight r is -1: down goes to row 0 and up does nothing. In a list of 5 rows, down
  // stops at row 4; in an empty one -1 >= -1 returns at once.
  const int r = lbScales_->currentRow();
  const int target = r + delta;
  if (delta < 0 && r <= 0) return;
  if (delta > 0 && r >= lbScales_->count() - 1) return;
  lbScales_->programmatic([&] { lbScales_->setCurrentRow(target); });
}

void ChordListWindow::HighlightRow(int row) {
  lbScales_->programmatic([&] { lbScales_->setCurrentRow(row); });
}

void ChordListWindow::RefreshDisplay() {
  const AppState& s = state_;
  const bool chordMode = s.KeyMode != ScaleMode;
  ledChords_->setColor(chordMode ? s.LedColorOn : s.LedColorOff);
  ledScales_->setColor(chordMode ? s.LedColorOff : s.LedColorOn);
  const bool en = s.Language == LanguageEnglish;
  ledChords_->setMeaning(en ? QStringLiteral("Chords") : QStringLiteral("Akkorde"), chordMode, s.Language);
  ledScales_->setMeaning(en ? QStringLiteral("Scales") : QStringLiteral("Skalen"), !chordMode, s.Language);
}

}  // namespace tonalix::ui
