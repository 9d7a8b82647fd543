#pragma once
// The memory window: Get and Put buttons of the eight memory slots (slots 1
// to 4 in the left column, 5 to 8 in the right, Get left of Put), the button
// that opens the play-order dialog and the one that plays the memory in the
// current play order.

#include <QPushButton>
#include <array>

#include "ui/frame/ToolWindow.h"
#include "ui/frame/WindowServices.h"

class QLabel;

namespace tonalix::ui {

class MemoryWindow : public ToolWindow, public LanguageAware {
  Q_OBJECT
 public:
  MemoryWindow(WindowHost& host, SessionState& session, DialogOpener& dialogs, PlayRequests& play);

  static constexpr QSize ClientSize{140, 180};

  QPushButton* BtnGet(int slot) const { return btnGet_[static_cast<std::size_t>(slot - 1)]; }
  QPushButton* BtnPut(int slot) const { return btnPut_[static_cast<std::size_t>(slot - 1)]; }
  QPushButton* BtnMemSave() const { return btnMemSave_; }
  QPushButton* BtnMemPlay() const { return btnMemPlay_; }
  QLabel* L_Mem() const { return lMem_; }

  // Slot 1..8.
  void BtnGetClick(int slot);
  void BtnPutClick(int slot);
  // Opens the play-order dialog modally.
  void BtnMemSaveClick();
  // Plays the memory in the current play order.
  void BtnMemPlayClick();

  // The hint of Get button `slot` from the slot and the language.
  void UpdateGetHint(int slot);
  // All eight, after the language or the tables changed.
  void UpdateHints();
  // After the table's texts: the Get hints and the accessible descriptions.
  void LanguageChanged(std::uint8_t language) override;
  // Marks the slot whose step plays (1..8), none for 0.
  void ShowPlayingSlot(int slot);
  // The mark beside the Get button of the slot that plays.
  QWidget* PlayingSlotMark() const { return playingMark_; }
  // A drag from Get button `slot`: the slot goes out as a MIDI file.
  void SlotDragStarted(int slot);

 private:
  std::array<QPushButton*, 8> btnGet_{};
  std::array<QPushButton*, 8> btnPut_{};
  QPushButton* btnMemSave_ = nullptr;
  QPushButton* btnMemPlay_ = nullptr;
  QLabel* lMem_ = nullptr;
  QWidget* playingMark_ = nullptr;
  DialogOpener& dialogs_;
  PlayRequests& play_;
};

}  // namespace tonalix::ui
