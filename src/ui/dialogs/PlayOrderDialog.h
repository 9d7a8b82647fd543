#pragma once
// The play-order dialog: the order of the memory slots on a grid of 16
// positions by 8 slots, what each slot holds, ten user presets of orders with
// a small picture of each, and Play and Save of the memory in the order.
// It keeps no state of its own between openings: the order and the presets
// live in the application state.

#include <QSize>
#include <array>
#include <cstdint>

#include "ui/frame/DialogFrame.h"
#include "ui/frame/SaveFileDialog.h"
#include "ui/frame/WindowServices.h"

class QLabel;
class QPainter;
class QPushButton;

namespace tonalix::ui {

class Led;

// The pictures of the ten presets, drawn in the strip's own coordinates: the
// strip starts at the top of the dialog, so a picture's origin (1, top of its
// preset's Put button) puts it level with its buttons.
class PresetStrip : public QWidget {
  Q_OBJECT
 public:
  PresetStrip(const AppState& state, QWidget* parent);
  // The top of each preset's Put button, in the dialog.
  void setPresetTops(const std::array<int, 10>& tops) { tops_ = tops; }
  // Draws preset k (1..10) at once.
  void DrawIcon(int k);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void Draw(QPainter& p, int k) const;
  const AppState& state_;
  std::array<int, 10> tops_{};
};

// This dialog's save-file dialog: the program's save-file dialog with the
// memory's filter and title, "mid" appended when no extension is typed (the
// pattern filter appends "xp"); it asks before an existing file is replaced
// and refuses a folder that does not exist.
class MemSaveFileDialog : public SaveFileDialog {
  Q_OBJECT
 public:
  explicit MemSaveFileDialog(QWidget* parent, std::uint8_t language = LanguageEnglish);
};

class PlayOrderDialog : public DialogFrame, public LanguageAware {
  Q_OBJECT
 public:
  PlayOrderDialog(WindowHost& host, SessionState& session, PlayRequests& play, UserMessages& messages);

  static constexpr QSize ClientSize{440, 300};
  static const QString SaveFilter;
  static const QString SaveTitle;

  // Position 1..16 (column A..P), slot 1..8 (row).
  Led* LedAt(int column, int row) const;
  QLabel* RowLabel(int slot) const { return rowLabels_[Index(slot)]; }
  QLabel* Line(int slot) const { return lines_[Index(slot)]; }
  QPushButton* BtnGet(int k) const { return btnGet_[Index(k)]; }
  QPushButton* BtnPut(int k) const { return btnPut_[Index(k)]; }
  PresetStrip* PaintBox() const { return paintBox_; }
  QPushButton* BtnPlay() const { return btnPlay_; }
  QPushButton* BtnSave() const { return btnSave_; }
  QPushButton* BtnOK() const { return btnOk_; }

  // Every activation: the grid and the eight description lines.
  void FormActivate();
  void UpdateLEDs();
  // The one handler of all 128 LEDs, for any mouse button.
  void LedMouseDown(int column, int row);
  // Presets 1..10.
  void BtnGetClick(int k);
  void BtnPutClick(int k);
  void BtnPlayClick();
  void BtnSaveClick();
  void BtnOKClick();
  // Writes the memory in the order to `path` (MIDI or pattern by its
  // extension) and shows a write error; the second half of Save.
  void SaveTo(const QString& path);

  void LanguageChanged(std::uint8_t language) override;
  // A drag from the Save button: the memory in the order goes out as one
  // MIDI file ("Memory 1-3-2-1.mid").
  void OrderDragStarted();

 protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  static std::size_t Index(int n) { return static_cast<std::size_t>(n - 1); }
  PlayRequests& play_;
  UserMessages& messages_;
  void UpdateAccessibleTexts();

  std::array<Led*, 16 * 8> leds_{};
  std::array<QLabel*, 8> rowLabels_{};
  std::array<QLabel*, 8> lines_{};
  std::array<QPushButton*, 10> btnGet_{};
  std::array<QPushButton*, 10> btnPut_{};
  PresetStrip* paintBox_ = nullptr;
  QPushButton* btnPlay_ = nullptr;
  QPushButton* btnSave_ = nullptr;
  QPushButton* btnOk_ = nullptr;
  QLabel* lOrder_ = nullptr;
  QLabel* lPresets_ = nullptr;
};

}  // namespace tonalix::ui
