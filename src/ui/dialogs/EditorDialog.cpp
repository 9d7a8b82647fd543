/*
 * Edits the scale and chord tables through a list, a name field and a keyboard, which all show
 * what the model editor_ holds. The editing handlers call an operation of editor_ and pass the bit
 * mask it returns to Apply, which redraws the parts named there. Names are Windows-1252 bytes in
 * the model and QString in the widgets, and are converted wherever they cross. FormActivate opens
 * the model at each show that the program asks for, and OK, Cancel and the close box all leave
 * through done, which reports to the session.
 */
#include "ui/dialogs/EditorDialog.h"

#include <algorithm>
#include <functional>

#include <QFrame>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QValidator>

#include "model/AppState.h"
#include "ui/widgets/Controls.h"
#include "ui/frame/SessionState.h"
#include "ui/frame/Cp1252.h"
#include "ui/frame/Texts.h"
#include "ui/widgets/HintManager.h"
#include "ui/widgets/ItemViewAccessibility.h"
#include "ui/widgets/KeyboardWidget.h"
#include "ui/widgets/Led.h"

namespace tonalix::ui {
namespace {

// Names are Windows-1252 text of at most `maxLength` bytes: what is typed or
// pasted is kept as TypeForCp1252 keeps it (the flat, sharp and triangle
// signs spelled in letters), cut to the length; `leftOut` hears of the
// characters that had to be left out.
class Cp1252Validator : public QValidator {
 public:
  Cp1252Validator(int maxLength, std::function<void(const QString&)> leftOut, QObject* parent)
      : QValidator(parent), maxLength_(maxLength), leftOut_(std::move(leftOut)) {}

  // Corrects the text in place and accepts the result. Returning Invalid would make QLineEdit
  // refuse the whole edit, so a paste with a single unsuitable character would be lost altogether.
  State validate(QString& input, int& pos) const override {
    Cp1252Typing typed = TypeForCp1252(input, pos);
    // The cut follows the conversion because spelling a sign in letters can lengthen the text.
    if (typed.Text.size() > maxLength_) typed.Text.truncate(maxLength_);
    if (typed.Text != input) {
      input = typed.Text;
      // The cursor was worked out before the cut and may lie past the end: with maxLength 5, a
      // cursor of 7 becomes 5.
      pos = std::min(typed.Cursor, static_cast<int>(input.size()));
    }
    // Reports what the conversion dropped; characters cut off for length alone are not mentioned.
    if (!typed.LeftOut.isEmpty() && leftOut_) leftOut_(typed.LeftOut);
    return Acceptable;
  }

 private:
  int maxLength_;
  std::function<void(const QString&)> leftOut_;
};

// The status line's note on characters a name cannot hold.
QString LeftOutMessage(const QString& characters, std::uint8_t language) {
  if (language == LanguageGerman)
    return QStringLiteral("Ein Name kann nur Zeichen aus Windows-1252 speichern: \u201E%1\u201C wurde weggelassen")
        .arg(characters);
  return QStringLiteral("A name can only hold Windows-1252 characters: \u201C%1\u201D was left out").arg(characters);
}

// Return in the name field must not press a button.
QPushButton* MakeEditButton(QWidget* parent, const char* name, const char* caption, int x, int y, int w) {
  return MakeDialogButton(parent, QString::fromLatin1(name), QString::fromLatin1(caption), QRect(x, y, w, 20));
}

void ButtonFaceBackground(QWidget* w) {
  // The list and the line edit paint their background with the Base role, so giving it the Button
  // colour makes them blend with the dialog.
  QPalette pal = w->palette();
  pal.setColor(QPalette::Base, pal.color(QPalette::Button));
  w->setPalette(pal);
}

}  // namespace

EditorDialog::EditorDialog(WindowHost& host, SessionState& session, UserMessages& messages)
    : DialogFrame(host, session, QStringLiteral("TDlgEdit"), ClientSize, PosEdit),
      messages_(messages),
      editor_(session.State().Db) {
  QWidget* p = panel();
  // The title bar's label and close box at the editor's own places.
  titleBar()->label()->move(401 - 2, 1 - 2);
  // The places are given in panel coordinates, and the title bar itself starts at (2, 2): the
  // close box at (439, 3) on the panel is at (437, 1) inside the bar.
  titleBar()->closeButton()->move(439 - 2, 3 - 2);

  c_.BtnScales = MakeEditButton(p, "BtnScales", "Scales", 13, 27, 109);
  c_.LedScales = MakeLed(p, QStringLiteral("LedScales"), QPoint(61, 50));
  c_.BtnChords = MakeEditButton(p, "BtnChords", "Chords", 13, 67, 109);
  c_.LedChords = MakeLed(p, QStringLiteral("LedChords"), QPoint(61, 90));
  c_.BtnUp = MakeEditButton(p, "BtnUp", "Move Up", 13, 152, 109);
  c_.BtnDown = MakeEditButton(p, "BtnDown", "Move Down", 13, 184, 109);
  c_.BtnDelete = MakeEditButton(p, "BtnDelete", "Delete", 13, 251, 109);
  c_.BtnAdd = MakeEditButton(p, "BtnAdd", "Add", 13, 283, 109);
  c_.BtnChange = MakeEditButton(p, "BtnChange", "Change", 13, 315, 109);
  c_.BtnUndo = MakeEditButton(p, "BtnUndo", "Undo", 13, 355, 109);
  // Nothing can be undone yet; from the first Apply on, the button follows editor_.UndoEnabled().
  c_.BtnUndo->setEnabled(false);

  DetachItemViewParts();
  c_.LBScales = new QListWidget(p);
  c_.LBScales->setObjectName(QStringLiteral("LBScales"));
  c_.LBScales->setGeometry(149, 27, 282, 177);
  c_.LBScales->setSelectionMode(QAbstractItemView::SingleSelection);
  c_.LBScales->setUniformItemSizes(true);
  QFont f = c_.LBScales->font();
  f.setPixelSize(11);
  c_.LBScales->setFont(f);
  ButtonFaceBackground(c_.LBScales);
  // A row the user reaches, by the mouse or by the arrow keys, counts as a
  // click; a click on the highlighted row refreshes as well.
  connect(c_.LBScales, &QListWidget::currentRowChanged, this, [this](int) {
    // FillList also changes the current row. Without this test it would come back here through
    // Choose and Apply while the list is still being built.
    if (userRowChange_) LBScalesClick();
  });
  connect(c_.LBScales, &QListWidget::clicked, this, [this](const QModelIndex&) {
    // A click on a different row arrives here after currentRowChanged has already handled it, so
    // Choose is called twice with the same row.
    if (userRowChange_) LBScalesClick();
  });

  c_.EditName = new QLineEdit(p);
  c_.EditName->setObjectName(QStringLiteral("EditName"));
  c_.EditName->setGeometry(149, 219, 281, 20);
  c_.EditName->setMaxLength(static_cast<int>(MaxNameLength));  // one byte per character
  // The line edit is the validator's parent and deletes it.
  c_.EditName->setValidator(new Cp1252Validator(
      static_cast<int>(MaxNameLength),
      [this](const QString& chars) { messages_.ShowStatus(LeftOutMessage(chars, state_.Language)); }, c_.EditName));
  ButtonFaceBackground(c_.EditName);
  // textEdited is sent for the user's typing but not for setText, so the name UpdateDisplay puts
  // into the field is not written back to the model.
  connect(c_.EditName, &QLineEdit::textEdited, this,
          [this](const QString& text) { editor_.SetName(ToCp1252(text)); });

  c_.Shadow1 = MakeGreyBar(p, QStringLiteral("Shadow1"), QRect(157, 331, 282, 9));
  c_.Shadow2 = MakeGreyBar(p, QStringLiteral("Shadow2"), QRect(430, 259, 9, 73));
  c_.Keyboard = new KeyboardWidget(2, p);
  c_.Keyboard->setObjectName(QStringLiteral("Keyboard"));
  c_.Keyboard->move(149, 251);
  connect(c_.Keyboard, &KeyboardWidget::keyMouseDown, this, &EditorDialog::KeyboardMouseDown);

  c_.BtnOk = MakeEditButton(p, "BtnOk", "OK", 149, 355, 129);
  c_.BtnCancel = MakeEditButton(p, "BtnCancel", "Cancel", 301, 355, 133);

  connect(c_.BtnScales, &QPushButton::clicked, this, &EditorDialog::BtnScalesClick);
  connect(c_.BtnChords, &QPushButton::clicked, this, &EditorDialog::BtnChordsClick);
  connect(c_.BtnUp, &QPushButton::clicked, this, &EditorDialog::BtnUpClick);
  connect(c_.BtnDown, &QPushButton::clicked, this, &EditorDialog::BtnDownClick);
  connect(c_.BtnDelete, &QPushButton::clicked, this, &EditorDialog::BtnDeleteClick);
  connect(c_.BtnAdd, &QPushButton::clicked, this, &EditorDialog::BtnAddClick);
  connect(c_.BtnChange, &QPushButton::clicked, this, &EditorDialog::BtnChangeClick);
  connect(c_.BtnUndo, &QPushButton::clicked, this, &EditorDialog::BtnUndoClick);
  connect(c_.BtnOk, &QPushButton::clicked, this, &EditorDialog::BtnOkClick);
  connect(c_.BtnCancel, &QPushButton::clicked, this, &EditorDialog::BtnCancelClick);

  // The texts of the language switch's table, in English until it runs.
  auto& hints = HintManager::instance();
  hints.setHint(c_.BtnScales, QStringLiteral("switch to the scales list"));
  hints.setHint(c_.BtnChords, QStringLiteral("switch to the chords list"));
  hints.setHint(c_.BtnUp, QStringLiteral("move the selected entry up"));
  hints.setHint(c_.BtnDown, QStringLiteral("move the selected entry down"));
  hints.setHint(c_.BtnDelete, QStringLiteral("delete the selected entry"));
  hints.setHint(c_.BtnAdd, QStringLiteral("create a new entry"));
  hints.setHint(c_.BtnChange, QStringLiteral("update the selected entry"));
  hints.setHint(c_.BtnUndo, QStringLiteral("undo the last operation"));
  hints.setHint(c_.BtnOk, QStringLiteral("close the dialog"));
  hints.setHint(c_.BtnCancel, QStringLiteral("close the dialog and ignore all changes"));
  hints.setHint(c_.LBScales, QStringLiteral("choose a scale or chord key|Shortcuts: use the cursor keys"));
  hints.setHint(c_.EditName, QStringLiteral("edit the name of the selected entry"));
  c_.Keyboard->setHintForAll(QStringLiteral("click to switch the LED"));
  // Has to follow the creation of the controls and their hints; UpdateAccessibleTexts then copies
  // the resulting captions and hints.
  ApplyTexts(this, state_.Language);
  UpdateAccessibleTexts();
}

void EditorDialog::UpdateAccessibleTexts() {
  // Names: the caption, or what the control is (the text table's names);
  // the mode LEDs and the keys and their LEDs say whether they are on;
  // descriptions: the short part of the hint in the current language.
  for (QPushButton* b : {c_.BtnScales, c_.BtnChords, c_.BtnUp, c_.BtnDown, c_.BtnDelete, c_.BtnAdd, c_.BtnChange, c_.BtnUndo,
                         c_.BtnOk, c_.BtnCancel})
    b->setAccessibleName(b->text());
  ShowModeLeds();
  titleBar()->setAccessibleName(QStringLiteral("Tonalix"));
  c_.Keyboard->setSpokenNames(state_.Language, true);
  HintManager& hints = HintManager::instance();
  // findChildren searches recursively, so widgets nested inside other controls are reached as
  // well. Those without a hint keep the description they have.
  for (QWidget* w : panel()->findChildren<QWidget*>()) {
    const QString hint = hints.hint(w);
    if (hint.isEmpty()) continue;
    w->setAccessibleDescription(ShortHint(hint));
  }
}

void EditorDialog::LanguageChanged(std::uint8_t) { UpdateAccessibleTexts(); }

void EditorDialog::showEvent(QShowEvent* e) {
  DialogFrame::showEvent(e);
  // A spontaneous show, such as a restore after minimising, must not open the model again in the
  // middle of an edit.
  if (!e->spontaneous()) FormActivate();
}

void EditorDialog::FormActivate() {
  const AppState& s = state_;
  UpdateAccessibleTexts();
  // Starts with the mode and the entries now selected in the main state; the mask returned by Open
  // decides what is drawn first.
  Apply(editor_.Open(s.KeyMode, s.SelectedChord, s.SelectedScale));
}

// Redraws by the bits of view. ViewEntry covers the keyboard too, as UpdateDisplay ends with
// PressedKeysZeigen; ViewKeys alone spares the name field. The Undo button is set whatever the
// mask, so even a mask of 0 brings it up to date.
void EditorDialog::Apply(unsigned view) {
  if (view & ViewList) FillList();
  if (view & ViewEntry) UpdateDisplay();
  if (view & ViewKeys) PressedKeysZeigen();
  c_.BtnUndo->setEnabled(editor_.UndoEnabled());
}

void EditorDialog::FillList() {
  // Removed and filled again; the edited row is highlighted, none for 0.
  const Table& t = editor_.Current();
  // clear and setCurrentRow both can emit currentRowChanged, which must not be taken for the
  // user's choice. The flag goes up again at the end, so an early return added in between would
  // leave the list deaf to the user.
  userRowChange_ = false;
  c_.LBScales->clear();
  // i counts from 1, entries and list rows from 0: with three valid entries, i = 1 to 3 reads
  // Entries[0] to Entries[2] into rows 0 to 2. An empty table leaves the list empty.
  for (int i = 1; i <= t.validCount(); ++i) {
    auto* item = new QListWidgetItem(FromCp1252(t.Entries[static_cast<std::size_t>(i - 1)].Name));
    item->setSizeHint(QSize(0, 13));
    c_.LBScales->addItem(item);
  }
  const int row = editor_.HighlightedRow();
  c_.LBScales->setCurrentRow(row);
  // Without a highlighted row there is no item to scroll to: item would return nullptr for a
  // negative row.
  if (row >= 0) c_.LBScales->scrollToItem(c_.LBScales->item(row));
  userRowChange_ = true;
}

// The list shows the table of the editor's mode.
void EditorDialog::PutChordsToLBScales() { FillList(); }
void EditorDialog::PutScalesToLBScales() { FillList(); }

void EditorDialog::UpdateDisplay() {
  const AppState& s = state_;
  const bool scales = editor_.Mode() == ScaleMode;
  // Exactly one of the two LEDs is lit, since any mode other than ScaleMode counts as chords.
  c_.LedScales->setColor(scales ? s.LedColorOn : s.LedColorOff);
  c_.LedChords->setColor(scales ? s.LedColorOff : s.LedColorOn);
  ShowModeLeds();
  c_.EditName->setText(FromCp1252(editor_.Name()));
  PressedKeysZeigen();
}

// Needed after a change of mode (from UpdateDisplay) and of language (from UpdateAccessibleTexts),
// because the spoken meaning depends on both.
void EditorDialog::ShowModeLeds() {
  // A screen reader hears which list is shown ("Scales, on").
  const bool scales = editor_.Mode() == ScaleMode;
  const std::uint8_t language = state_.Language;
  const bool en = language == LanguageEnglish;
  c_.LedScales->setMeaning(en ? QStringLiteral("Scales") : QStringLiteral("Skalen"), scales, language);
  c_.LedChords->setMeaning(en ? QStringLiteral("Chords") : QStringLiteral("Akkorde"), !scales, language);
}

void EditorDialog::PressedKeysZeigen() {
  const AppState& s = state_;
  c_.Keyboard->setLeds(editor_.EditedPattern(), true, s.LedColorOn, s.LedColorOff);
}

// Passes the zero-based row, which is -1 when the list has no current row.
void EditorDialog::LBScalesClick() { Apply(editor_.Choose(c_.LBScales->currentRow())); }
void EditorDialog::BtnScalesClick() { Apply(editor_.SwitchToScales()); }
void EditorDialog::BtnChordsClick() { Apply(editor_.SwitchToChords()); }

// The mouse button is ignored, so any of them toggles the key.
void EditorDialog::KeyboardMouseDown(int position, Qt::MouseButton) { Apply(editor_.ToggleKey(position)); }

void EditorDialog::BtnChangeClick() {
  // Takes the field's text once more, because text set by the program sends no textEdited and
  // would otherwise be missed.
  editor_.SetName(ToCp1252(c_.EditName->text()));
  Apply(editor_.Change());
}

void EditorDialog::BtnAddClick() {
  editor_.SetName(ToCp1252(c_.EditName->text()));
  Apply(editor_.Add());
}

void EditorDialog::BtnDeleteClick() { Apply(editor_.Delete()); }
void EditorDialog::BtnUpClick() { Apply(editor_.MoveUp()); }
void EditorDialog::BtnDownClick() { Apply(editor_.MoveDown()); }
void EditorDialog::BtnUndoClick() { Apply(editor_.Undo()); }

// Nothing is written here: the edits already stand in the tables.
void EditorDialog::BtnOkClick() { done(Accepted); }
void EditorDialog::BtnCloseClick() { BtnOkClick(); }

void EditorDialog::BtnCancelClick() {
  // Must come before done, whose TablesEdited call has to find the restored tables.
  editor_.Cancel();
  // Calls done directly because reject is overridden to act as OK and would report Accepted.
  done(Rejected);
}

void EditorDialog::reject() { BtnOkClick(); }

void EditorDialog::done(int result) {
  // Read before QDialog::done hides the window, as it would be false afterwards. A second done on
  // a hidden dialog therefore does not notify the session again.
  const bool wasVisible = isVisible();
  QDialog::done(result);
  if (wasVisible) session_.TablesEdited();
}

void EditorDialog::keyPressEvent(QKeyEvent* e) {
  // Escape does not close the editor: only OK, Cancel and the close box do.
  if (e->key() == Qt::Key_Escape) {
    // Accepted so that the key goes no further. QDialog would turn Escape into reject, which here
    // closes the editor like OK.
    e->accept();
    return;
  }
  DialogFrame::keyPressEvent(e);
}

}  // namespace tonalix::ui
