#pragma once
// The database editor: rename and redefine chords and scales of the current
// language, append, delete, move them and undo the last of these, on its own
// two-octave keyboard. It works directly on the active tables; Cancel puts
// back what they held when it opened, OK and the close box keep the changes.
// However it closes, the main window's steps after the editor run.

#include <QListWidget>
#include <cstdint>

#include "model/Editor.h"
#include "ui/frame/DialogFrame.h"
#include "ui/frame/WindowServices.h"

class QFrame;
class QLineEdit;
class QPushButton;

namespace tonalix::ui {

class KeyboardWidget;
class Led;

class EditorDialog : public DialogFrame, public LanguageAware {
  Q_OBJECT
 public:
  // The dialog's controls (tests reach them here).
  struct Controls {
    QPushButton* BtnScales = nullptr;
    QPushButton* BtnChords = nullptr;
    QPushButton* BtnUp = nullptr;
    QPushButton* BtnDown = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnAdd = nullptr;
    QPushButton* BtnChange = nullptr;
    QPushButton* BtnUndo = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
    Led* LedScales = nullptr;
    Led* LedChords = nullptr;
    QListWidget* LBScales = nullptr;
    QLineEdit* EditName = nullptr;
    KeyboardWidget* Keyboard = nullptr;
    QFrame* Shadow1 = nullptr;
    QFrame* Shadow2 = nullptr;
  };
  const Controls& controls() const { return c_; }

  // `messages` takes the status line's note on characters a name cannot
  // hold.
  EditorDialog(WindowHost& host, SessionState& session, UserMessages& messages);

  static constexpr QSize ClientSize{452, 393};

  const Editor& Model() const { return editor_; }

  // The editor opens (called when it is shown).
  void FormActivate();
  // The mode LEDs, the name field and the keyboard from the edited entry.
  void UpdateDisplay();
  // The keyboard's LEDs from the edited pattern; they never flash.
  void PressedKeysZeigen();
  // Fill the list with the entries of the mode's table.
  void PutChordsToLBScales();
  void PutScalesToLBScales();

  void LBScalesClick();
  void BtnScalesClick();
  void BtnChordsClick();
  void KeyboardMouseDown(int position, Qt::MouseButton button);
  void BtnChangeClick();
  void BtnAddClick();
  void BtnDeleteClick();
  void BtnUpClick();
  void BtnDownClick();
  void BtnUndoClick();
  void BtnOkClick();
  void BtnCloseClick() override;
  void BtnCancelClick();

  void LanguageChanged(std::uint8_t language) override;

  // Closing by any way but Cancel keeps the changes.
  void reject() override;
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  Controls c_;
  UserMessages& messages_;
  void Apply(unsigned view);
  void FillList();
  void UpdateAccessibleTexts();
  void ShowModeLeds();

  Editor editor_;
  bool userRowChange_ = true;  // false while the program itself sets the row
};

}  // namespace tonalix::ui
