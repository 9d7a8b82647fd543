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
  EditorDialog(WindowHost& host, SessionState& session);

  static constexpr QSize ClientSize{452, 393};

  const Editor& Model() const { return editor_; }

  QPushButton* BtnScales() const { return btnScales_; }
  QPushButton* BtnChords() const { return btnChords_; }
  QPushButton* BtnUp() const { return btnUp_; }
  QPushButton* BtnDown() const { return btnDown_; }
  QPushButton* BtnDelete() const { return btnDelete_; }
  QPushButton* BtnAdd() const { return btnAdd_; }
  QPushButton* BtnChange() const { return btnChange_; }
  QPushButton* BtnUndo() const { return btnUndo_; }
  QPushButton* BtnOk() const { return btnOk_; }
  QPushButton* BtnCancel() const { return btnCancel_; }
  Led* LedScales() const { return ledScales_; }
  Led* LedChords() const { return ledChords_; }
  QListWidget* LBScales() const { return lbScales_; }
  QLineEdit* EditName() const { return editName_; }
  KeyboardWidget* Keyboard() const { return keyboard_; }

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
  void Apply(unsigned view);
  void FillList();
  void UpdateAccessibleTexts();

  Editor editor_;
  bool userRowChange_ = true;  // false while the program itself sets the row

  QPushButton* btnScales_ = nullptr;
  QPushButton* btnChords_ = nullptr;
  QPushButton* btnUp_ = nullptr;
  QPushButton* btnDown_ = nullptr;
  QPushButton* btnDelete_ = nullptr;
  QPushButton* btnAdd_ = nullptr;
  QPushButton* btnChange_ = nullptr;
  QPushButton* btnUndo_ = nullptr;
  QPushButton* btnOk_ = nullptr;
  QPushButton* btnCancel_ = nullptr;
  Led* ledScales_ = nullptr;
  Led* ledChords_ = nullptr;
  QListWidget* lbScales_ = nullptr;
  QLineEdit* editName_ = nullptr;
  KeyboardWidget* keyboard_ = nullptr;
  QFrame* shadow1_ = nullptr;
  QFrame* shadow2_ = nullptr;
};

}  // namespace tonalix::ui
