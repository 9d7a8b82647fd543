/*
 * Builds the memory window and connects its Get, Put, save and play buttons to the model functions
 * that work on the shared `state_`. Put writes a slot and refreshes its hint; Get recalls a slot
 * and then has the session update the rest of the program. Signals from the session come back the
 * other way, refreshing the hints when slots or options change and moving the playing mark as
 * steps sound. Slot numbers count from 1, while the button arrays and `state_.Memory` count from
 * 0, hence the `slot - 1` at each access.
 */
#include "ui/tools/MemoryWindow.h"

#include <QLabel>

#include "model/ByKey.h"
#include "model/Memory.h"
#include "midiout/PlayRequests.h"
#include "ui/frame/SessionState.h"
#include "ui/frame/Texts.h"
#include "ui/widgets/Controls.h"
#include "ui/frame/Cp1252.h"
#include "ui/frame/MidiDrag.h"
#include "midiout/SaveCommands.h"
#include "model/MidiFileTitles.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/HintManager.h"

namespace tonalix::ui {
namespace {

// Layout (client 140 x 180): two columns of Get/Put pairs, 24 x 20 buttons
// at a pitch of 26 pixels down, each pair's buttons 31 pixels apart so their
// shadows stay clear; the save/play and play buttons side by side below.
constexpr int RowY = 36;
constexpr int RowPitch = 26;
constexpr int ButtonW = 24;
constexpr int ButtonH = 20;
constexpr std::array<int, 2> GetX{8, 76};
constexpr int PutOffset = 31;
// The fourth row starts at 36 + 3 * 26 = 114 and ends at 134, which leaves 12 pixels above the
// bottom buttons. A larger pitch or a fifth row has to move this value too.
constexpr int BottomY = 146;

}  // namespace

MemoryWindow::MemoryWindow(WindowHost& host, SessionState& session, DialogOpener& dialogs, PlayRequests& play)
    : ToolWindow(host, session, QStringLiteral("TMF_Memry"), ClientSize, &AppState::MemoryWindowVisible),
      dialogs_(dialogs),
      play_(play) {
  QWidget* p = panel();

  lMem_ = new QLabel(QStringLiteral("Memory:"), p);
  lMem_->setObjectName(QStringLiteral("L_Mem"));
  QFont bold = lMem_->font();
  bold.setBold(true);
  lMem_->setFont(bold);
  lMem_->setGeometry(8, 19, 100, 14);

  for (int n = 1; n <= MemorySlotCount; ++n) {
    // Slots run down the columns, four to a column. Slot 6 gives column 5 / 4 = 1 and row 5 % 4 =
    // 1, so its Get button is at x 76, y 36 + 26 = 62 and its Put button at x 107.
    const int column = (n - 1) / 4;
    const int y = RowY + RowPitch * ((n - 1) % 4);
    const int x = GetX[static_cast<std::size_t>(column)];
    QPushButton* get = MakeButton(p, QStringLiteral("BtnGet%1").arg(n), QStringLiteral("G"), QRect(x, y, ButtonW, ButtonH));
    QPushButton* put = MakeButton(p, QStringLiteral("BtnPut%1").arg(n), QStringLiteral("P"),
                                  QRect(x + PutOffset, y, ButtonW, ButtonH));
    HintManager::instance().setHint(put, QStringLiteral("Put the chord or the scale"));
    // `n` is captured by value, so each handler keeps its own slot number after the loop has moved
    // on.
    connect(get, &QPushButton::clicked, this, [this, n] { BtnGetClick(n); });
    connect(put, &QPushButton::clicked, this, [this, n] { BtnPutClick(n); });
    btnGet_[static_cast<std::size_t>(n - 1)] = get;
    new ButtonDragSource(get, [this, n] { SlotDragStarted(n); });
    btnPut_[static_cast<std::size_t>(n - 1)] = put;
  }

  btnMemSave_ = MakeButton(p, QStringLiteral("BtnMemSave"), QStringLiteral("S / P"), QRect(8, BottomY, 55, 21));
  btnMemPlay_ = MakeButton(p, QStringLiteral("BtnMemPlay"), QStringLiteral("Play"), QRect(76, BottomY, 55, 21));
  HintManager& hints = HintManager::instance();
  hints.setHint(btnMemSave_, QStringLiteral("save or play the memory as MIDI file or Fasttracker 2 pattern"));
  hints.setHint(btnMemPlay_, QStringLiteral("play the memory in the last selected order"));
  connect(btnMemSave_, &QPushButton::clicked, this, &MemoryWindow::BtnMemSaveClick);
  connect(btnMemPlay_, &QPushButton::clicked, this, &MemoryWindow::BtnMemPlayClick);

  // A bar left of the Get button of the slot whose step plays.
  playingMark_ = new QWidget(p);
  playingMark_->setObjectName(QStringLiteral("PlayingSlotMark"));
  playingMark_->setAutoFillBackground(true);
  playingMark_->hide();

  // The texts go in before UpdateHints, which copies the captions into the accessible names; in
  // the other order the names would keep the captions set above.
  ApplyTexts(this, state_.Language);
  UpdateHints();
  connect(&session, &SessionState::slotsChanged, this, &MemoryWindow::UpdateHints);
  // The hints name roots in the spelling the options choose.
  connect(&session, &SessionState::optionsChanged, this, &MemoryWindow::UpdateHints);
  // Only the slot number matters here; the sounding keys that come with the signal are ignored.
  connect(&session, &SessionState::soundingKeysChanged, this, [this](const KeyPattern&, int slot) { ShowPlayingSlot(slot); });
}

// Storing changes one slot, so only that slot's Get hint is rebuilt.
void MemoryWindow::BtnPutClick(int slot) {
  StoreInSlot(state_, slot);
  UpdateGetHint(slot);
}

// Recalls the slot into the state, then tells the session just as much as the outcome asks for.
// When `Done` is false nothing is refreshed. The row is highlighted last, because a refill before
// it replaces the list that `ListRow` points into.
void MemoryWindow::BtnGetClick(int slot) {
  const GetOutcome out = RecallSlot(state_, slot);
  if (!out.Done) return;
  // The list is filled again only for the other mode (the fill highlights
  // the selected entry without choosing it).
  if (out.ModeChanged) session_.RefillList();
  if (out.Recompute)
    session_.SelectionChanged();
  else
    session_.UpdateDisplay();
  // The slot's entry highlighted, without the list's click handling.
  session_.HighlightListRow(out.ListRow);
}

void MemoryWindow::ShowPlayingSlot(int slot) {
  // A number outside 1..8, such as 0 when no slot plays, hides the mark, and the return keeps the
  // array index below valid.
  if (slot < 1 || slot > MemorySlotCount) {
    playingMark_->hide();
    return;
  }
  const QRect get = btnGet_[static_cast<std::size_t>(slot - 1)]->geometry();
  // The mark is 3 pixels wide and starts 5 to the left of the button, so 2 pixels stay free
  // between them: for slot 1 it covers x 3 to 5 beside the button at 8. The colour is read at each
  // call, so a changed LED colour shows from the next step on.
  playingMark_->setGeometry(get.x() - 5, get.y(), 3, get.height());
  QPalette pal = playingMark_->palette();
  pal.setColor(QPalette::Window, ColorFromBgr(state_.LedColorOn));
  playingMark_->setPalette(pal);
  playingMark_->setAccessibleName((state_.Language == LanguageEnglish ? QStringLiteral("Slot %1 playing")
                                                                        : QStringLiteral("Speicherplatz %1 spielt"))
                                      .arg(slot));
  playingMark_->show();
  playingMark_->raise();
}

void MemoryWindow::SlotDragStarted(int slot) {
  if (slot < 1 || slot > MemorySlotCount) return;
  const MemorySlot& m = state_.Memory[static_cast<std::size_t>(slot - 1)];
  // A slot whose mode is anything but ScaleMode goes out as a chord.
  const NoteGroup group{m.Mode == ScaleMode ? ScaleMode : ChordMode, m.Keys};
  QString error;
  const QString path =
      WriteDragFile(SlotFileTitle(state_, slot), {group}, state_.MidiInstrument, state_.MidiOctave, state_.Language,
                    &error);
  // An empty path means there is no file to hand over, so no drag starts.
  if (!path.isEmpty()) StartMidiFileDrag(btnGet_[static_cast<std::size_t>(slot - 1)], path);
}

void MemoryWindow::BtnMemSaveClick() { dialogs_.Open(DialogId::PlayOrder); }

void MemoryWindow::BtnMemPlayClick() { play_.PlayMemory(); }

void MemoryWindow::UpdateGetHint(int slot) {
  // The Put handler passes its slot on unchecked, so the range is tested here before the array is
  // indexed.
  if (slot < 1 || slot > MemorySlotCount) return;
  HintManager::instance().setHint(btnGet_[static_cast<std::size_t>(slot - 1)],
                                  QString::fromUtf8(SlotGetHintText(state_, slot, TextForm::Screen)));
}

// The parameter is not needed, since the hint texts are built from `state_`.
void MemoryWindow::LanguageChanged(std::uint8_t) { UpdateHints(); }

void MemoryWindow::UpdateHints() {
  for (int n = 1; n <= MemorySlotCount; ++n) UpdateGetHint(n);
  // The names follow the captions, which the language may have changed; the
  // descriptions follow the hints by themselves (HintManager::setHint).
  lMem_->setAccessibleName(lMem_->text());
  btnMemSave_->setAccessibleName(btnMemSave_->text());
  btnMemPlay_->setAccessibleName(btnMemPlay_->text());
}

}  // namespace tonalix::ui
