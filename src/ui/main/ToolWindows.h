#pragma once
// The four tool windows of this program's main window: root and inversion,
// keyboard, chord and scale list, auto-find. Each is a view on the main
// window's AppState; every change runs one of the main window's two refresh
// paths.

#include <QListWidget>
#include <QString>
#include <array>

#include "model/AppState.h"
#include "model/Database.h"
#include "ui/dialogs/ToolWindow.h"

class QLabel;
class QPushButton;

namespace tonalix::ui {

class KeyboardWidget;
class Led;
class TMainform;

// The twelve roots in chromatic order: control name suffix and caption.
struct RootButtonInfo {
  const char* Note;     // "C", "Cis", ... "B"
  const char* Caption;  // "C", "C#", ... "B"
  bool Sharp;
};
extern const std::array<RootButtonInfo, 12> RootButtons;

// The part every tool window of the main window shares: its visibility flag
// in AppState, the close button that clears it, and a close from the window
// system, which acts as the close button until the program itself ends.
class MainToolWindow : public ToolWindow {
  Q_OBJECT
 public:
  MainToolWindow(TMainform& main, const QString& className, QSize clientSize,
                 bool AppState::*visibleFlag);

  void BtnCloseClick();

 protected:
  void closeEvent(QCloseEvent* e) override;

  TMainform& main_;

 private:
  bool AppState::*visibleFlag_;
};

// --- root and inversion window -------------------------------------------
class TMF_GrTon : public MainToolWindow {
  Q_OBJECT
 public:
  explicit TMF_GrTon(TMainform& main);

  QPushButton* BtnKey(int root) const { return keyButtons_[static_cast<std::size_t>(root - 1)]; }
  Led* LedKey(int root) const { return keyLeds_[static_cast<std::size_t>(root - 1)]; }
  // Inversion buttons and LEDs: 0..5, and -1 for the automatic one.
  QPushButton* BtnInv(int inversion) const { return invButtons_[Slot(inversion)]; }
  Led* LedInv(int inversion) const { return invLeds_[Slot(inversion)]; }
  QPushButton* BtnCircle() const { return btnCircle_; }

  void BtnKeyClick(int root);
  void BtnInv0Click(int inversion);
  void BtnCircleClick();

 private:
  static std::size_t Slot(int inversion) { return inversion < 0 ? 6 : static_cast<std::size_t>(inversion); }

  std::array<QPushButton*, 12> keyButtons_{};
  std::array<Led*, 12> keyLeds_{};
  std::array<QPushButton*, 7> invButtons_{};
  std::array<Led*, 7> invLeds_{};
  QPushButton* btnCircle_ = nullptr;
};

// --- keyboard window -----------------------------------------------------
class TMF_Keybd : public MainToolWindow {
  Q_OBJECT
 public:
  explicit TMF_Keybd(TMainform& main);

  KeyboardWidget* Keyboard() const { return keyboard_; }
  QPushButton* BtnSolve() const { return btnSolve_; }
  QPushButton* BtnSave() const { return btnSave_; }
  QPushButton* BtnPlay() const { return btnPlay_; }

  void KeyboardMouseDown(int position, Qt::MouseButton button);
  void BtnSolveClick();
  void BtnSaveClick();
  void BtnPlayClick();

  // Writes the lit keys to `path` (MIDI or pattern by its extension) and
  // shows a write error; the second half of Save, after the file dialog.
  void SaveTo(const QString& path);

  static const QString SaveFilter;

 private:
  KeyboardWidget* keyboard_ = nullptr;
  QPushButton* btnSolve_ = nullptr;
  QPushButton* btnSave_ = nullptr;
  QPushButton* btnPlay_ = nullptr;
};

// The list box of the list window: a click, or moving the current row with
// the keyboard while it has the focus, selects the entry; changes made by the
// program do not.
class ScaleListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit ScaleListBox(QWidget* parent);
  // Runs `f` with the row changes it makes counted as the program's own.
  template <typename F>
  void programmatic(F f) {
    const bool was = programmatic_;
    programmatic_ = true;
    f();
    programmatic_ = was;
  }

 signals:
  void rowChosen();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  bool programmatic_ = false;
  bool mouseHeld_ = false;
  int rowAtPress_ = -1;
  bool chosenByClick_ = false;
};

// --- chord and scale list window -----------------------------------------
class TMF_Liste : public MainToolWindow {
  Q_OBJECT
 public:
  explicit TMF_Liste(TMainform& main);

  ScaleListBox* LBScales() const { return lbScales_; }
  QPushButton* BtnScales() const { return btnScales_; }
  QPushButton* BtnChords() const { return btnChords_; }
  Led* LedScales() const { return ledScales_; }
  Led* LedChords() const { return ledChords_; }

  void PutChordsToLBScales();
  void PutScalesToLBScales();
  // The fill for the current KeyMode.
  void FillForMode();
  void LBScalesClick();
  void BtnScalesClick();
  void BtnChordsClick();
  // The arrow-key shortcuts: move the highlight by one row without selecting.
  void MoveHighlight(int delta);

 private:
  void Fill(const Table& table, int selected);

  ScaleListBox* lbScales_ = nullptr;
  QPushButton* btnScales_ = nullptr;
  QPushButton* btnChords_ = nullptr;
  Led* ledScales_ = nullptr;
  Led* ledChords_ = nullptr;
};

// The auto-find text line: centred, black with a grey drop shadow.
class AutoFoundLabel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText)
 public:
  explicit AutoFoundLabel(QWidget* parent);
  QString text() const { return text_; }
  void setText(const QString& text);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QString text_;
};

// --- auto-find window ----------------------------------------------------
class TMF_AtFnd : public MainToolWindow {
  Q_OBJECT
 public:
  explicit TMF_AtFnd(TMainform& main);

  AutoFoundLabel* LAutoFound() const { return label_; }

 private:
  AutoFoundLabel* label_ = nullptr;
};

}  // namespace tonalix::ui
