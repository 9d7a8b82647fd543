/*
 * Builds the options notebook at fixed pixel places and moves the settings between its controls
 * and the program's state. FormActivate loads the controls, at construction and at every opening;
 * edits then stay in the controls until an OK button gathers them with Values, stores them and
 * lets each added page store its own. The LEDs and the gradient example hold the picked colours
 * themselves, so there is no second copy to keep in step. A language choice goes to the session at
 * once. The texts must be applied before LanguageChanged runs, because it measures and copies
 * captions.
 */
#include "ui/dialogs/OptionsDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>

#include "datafile/InstrumentFile.h"
#include "ui/dialogs/OptionsPage.h"
#include "ui/frame/SessionState.h"
#include "ui/frame/Texts.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/ElidedComboBox.h"
#include "ui/frame/Cp1252.h"
#include "ui/widgets/GradientFill.h"
#include "ui/widgets/HintManager.h"
#include "ui/widgets/Led.h"

namespace tonalix::ui {
namespace {

const QString CloseDialogHint = QStringLiteral("close this dialog");

// The bevels of the general page that hold a check box: the flashing LEDs
// with the interval field and its "ms", and the hints.
constexpr QRect FlashingBevel(185, 8, 180, 33);
constexpr QRect HintsBevel(8, 49, 151, 33);
// Inside a bevel, clear of its two-pixel frame.
QRect Inner(const QRect& bevel) { return bevel.adjusted(2, 2, -2, -2); }

// The interval field: digits only, at most four of them. A typed number
// outside the limits is taken as the nearest limit when the field is read,
// instead of being thrown away.
class FlashingTimeEdit : public QSpinBox {
 public:
  // The range governs the arrow steps and setValue; typed text goes through the overrides below,
  // which judge by digits and not by value.
  explicit FlashingTimeEdit(QWidget* parent) : QSpinBox(parent) {
    setRange(FlashingTimeMin, FlashingTimeMax);
    setSingleStep(FlashingTimeStep);
    lineEdit()->setMaxLength(FlashingTimeDigits);
  }

 protected:
  // Any one to four digits are acceptable here, even a number outside the limits, because
  // valueFromText brings it into range later. Empty text is Intermediate and not Invalid,
  // otherwise the user could not delete the last digit to type a new number.
  QValidator::State validate(QString& input, int&) const override {
    if (input.isEmpty()) return QValidator::Intermediate;
    if (input.size() > FlashingTimeDigits) return QValidator::Invalid;
    // isDigit() is also true for the digits of other scripts, such as the Arabic-Indic ones, which
    // toStdString() would turn into several bytes each. The second test leaves just 0 to 9.
    for (QChar c : input)
      if (!c.isDigit() || c.unicode() > 0x7F) return QValidator::Invalid;
    return QValidator::Acceptable;
  }
  int valueFromText(const QString& text) const override { return ParseFlashingTime(text.toStdString()); }
  // Qt calls this when editing ends on text that is not yet acceptable. With the validator above
  // that is the empty field, which becomes the lower limit.
  void fixup(QString& input) const override {
    if (input.isEmpty()) input = QString::number(FlashingTimeMin);
  }
};

// Sizes the label to the text given here. A translated caption can be longer, so LanguageChanged
// has to call adjustSize again.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, const QPoint& at) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setObjectName(QString::fromLatin1(name));
  l->move(at);
  l->adjustSize();
  return l;
}

QComboBox* MakeList(QWidget* parent, const char* name, const QRect& place, bool longNames = false) {
  QComboBox* c = longNames ? new ElidedComboBox(parent) : new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(false);  // only its own items
  c->setGeometry(place);
  c->setMaxVisibleItems(12);
  return c;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const char* text, const QRect& place) {
  auto* c = new QCheckBox(QString::fromUtf8(text), parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setGeometry(place);
  return c;
}

// Refills a list with `items`, keeping the selected position when the new
// list has it (else nothing is selected).
void Refill(QComboBox* box, const std::vector<std::string>& items, int keep) {
  // clear() and the first addItem() both change the current index, as Qt selects the first item
  // put into an empty list. Blocked, these passing positions reach no slot.
  const QSignalBlocker block(box);
  box->clear();
  for (const std::string& item : items) box->addItem(FromCp1252(item));
  // Has to be set even when nothing is to be selected, since the list stands at its first item
  // after the filling.
  box->setCurrentIndex(KeepPosition(keep, items.size()));
}

// Runs modally and returns an invalid colour when the user cancels. The callers test isValid() and
// then leave their colour as it was.
QColor Chooser(QColor initial, QWidget* parent) {
  return QColorDialog::getColor(initial, parent, QStringLiteral("Tonalix"));
}

}  // namespace

OptionsDialog::OptionsDialog(WindowHost& host, SessionState& session)
    : DialogFrame(host, session, QStringLiteral("TDlgOptions"), ClientSize, PosOptions), chooser_(&Chooser) {
  setWindowTitle(QStringLiteral("Options"));
  QWidget* p = panel();
  titleBar()->setGeometry(2, 1, 376, 13);
  // Children of the title bar are placed relative to it, and the bar starts at (2, 1) of the
  // panel. The subtractions turn panel places into bar places: 329 becomes 327 and 367 becomes
  // 365.
  titleBar()->label()->move(329 - 2, 1 - 1);
  titleBar()->closeButton()->move(367 - 2, 3 - 1);

  c_.Notebook = new QStackedWidget(p);
  c_.Notebook->setObjectName(QStringLiteral("Notebook"));
  c_.Notebook->setGeometry(1, 14, 376, 163);
  auto* general = new QWidget;
  general->setObjectName(QStringLiteral("General"));
  auto* colors = new QWidget;
  colors->setObjectName(QStringLiteral("Colors"));
  // The notebook becomes the parent of both pages here. The order gives them the indexes 0 and 1,
  // which the tabs must share, because TabSetClick uses the tab's index as the page's.
  c_.Notebook->addWidget(general);
  c_.Notebook->addWidget(colors);

  c_.TabSet = new QTabBar(p);
  c_.TabSet->setObjectName(QStringLiteral("TabSet"));
  c_.TabSet->setShape(QTabBar::RoundedSouth);
  c_.TabSet->setDrawBase(false);
  c_.TabSet->setExpanding(false);
  // The notebook covers the rows 14 to 176, so the tabs share its last row and join the page
  // without a gap.
  c_.TabSet->setGeometry(2, 176, 375, 21);
  // One tab per notebook page.
  c_.TabSet->addTab(QStringLiteral("General Options"));
  c_.TabSet->addTab(QStringLiteral("Colors"));
  // Connected after the tabs are in: the first addTab() makes its tab current and emits
  // currentChanged, which would run TabSetClick in the middle of the construction. Tabs appended
  // later by AddPage leave the current one alone.
  connect(c_.TabSet, &QTabBar::currentChanged, this, &OptionsDialog::TabSetClick);

  // --- general page ---
  MakeBevel(general, {8, 8, 169, 33});
  MakeBevel(general, FlashingBevel);
  MakeBevel(general, HintsBevel);
  MakeBevel(general, {167, 49, 198, 33});
  MakeBevel(general, {8, 91, 358, 33});

  c_.LLanguage = MakeLabel(general, "L_Language", "Language:", {16, 18});
  c_.CBLanguage = MakeList(general, "CBLanguage", {76, 14, 90, 21});
  c_.CBFlashingLEDs = MakeCheck(general, "CBFlashingLEDs", "Flashing LEDs", {194, 16, 96, 17});
  c_.EFlashingTime = new FlashingTimeEdit(general);
  c_.EFlashingTime->setObjectName(QStringLiteral("EFlashingTime"));
  c_.EFlashingTime->setGeometry(291, 13, 49, 22);
  c_.Label4 = MakeLabel(general, "Label4", "ms", {345, 16});
  c_.CBShowHints = MakeCheck(general, "CBShowHints", "Show Hints", {16, 57, 79, 17});
  c_.LMidiInput = MakeLabel(general, "L_MidiInput", "MIDI Input Mode:", {178, 59});
  c_.CBMidiInMode = MakeList(general, "CBMidiInMode", {269, 55, 90, 21});
  c_.LInstrument = MakeLabel(general, "L_Instrument", "Instr. For Reproduction:", {16, 101});
  // The instruments' names are longer than their box.
  c_.CBInstrument = MakeList(general, "CBInstrument", {136, 97, 145, 21}, true);
  c_.CBOktave = MakeList(general, "CBOktave", {288, 97, 71, 21});
  c_.BtnOK = MakeDialogButton(general, QStringLiteral("BtnOK"), QStringLiteral("OK"), {208, 131, 73, 20});
  c_.BtnCancel = MakeDialogButton(general, QStringLiteral("BtnCancel"), QStringLiteral("Cancel"), {290, 131, 73, 20});

  // --- colours page ---
  MakeBevel(colors, {8, 8, 357, 45});
  MakeBevel(colors, {8, 64, 357, 45});
  c_.LLedColors = MakeLabel(colors, "L_LEDColors", "LED Colors:", {20, 20});
  c_.BtnLEDColorOn = MakeDialogButton(colors, QStringLiteral("BtnLEDColorOn"), QStringLiteral("On"), {124, 15, 57, 20});
  c_.LedOn = MakeLed(colors, QStringLiteral("LedOn"), {149, 43}, DefaultLedColorOn);
  c_.BtnLEDColorOff =
      MakeDialogButton(colors, QStringLiteral("BtnLEDColorOff"), QStringLiteral("Off"), {200, 15, 57, 20});
  c_.LedOff = MakeLed(colors, QStringLiteral("LedOff"), {225, 43}, DefaultLedColorOff);
  c_.BtnDefaultColor =
      MakeDialogButton(colors, QStringLiteral("BtnDefaultColor"), QStringLiteral("Default"), {293, 15, 57, 20});
  c_.LBackground = MakeLabel(colors, "L_Background", "Background Colors:", {20, 80});
  c_.BtnBGColFrom = MakeDialogButton(colors, QStringLiteral("BtnBGColFrom"), QStringLiteral("From"), {124, 75, 57, 20});
  c_.BtnBGColTo = MakeDialogButton(colors, QStringLiteral("BtnBGColTo"), QStringLiteral("To"), {200, 75, 57, 20});
  c_.GFExample = new GradientFill(colors);
  c_.GFExample->setObjectName(QStringLiteral("GFExample"));
  c_.GFExample->setDirection(GradientFill::Vertical);
  c_.GFExample->setSteps(16);
  c_.GFExample->setGeometry(278, 70, 79, 32);
  c_.BntOk2 = MakeDialogButton(colors, QStringLiteral("BntOk2"), QStringLiteral("OK"), {208, 131, 73, 20});
  c_.BtnCancel2 = MakeDialogButton(colors, QStringLiteral("BtnCancel2"), QStringLiteral("Cancel"), {290, 131, 73, 20});

  // English lists until the language switch runs.
  Refill(c_.CBLanguage, LanguageItems(LanguageEnglish), 0);
  Refill(c_.CBOktave, OctaveItems(LanguageEnglish), 2);
  Refill(c_.CBMidiInMode, MidiInModeItems(LanguageEnglish), 0);
  Refill(c_.CBInstrument, BuiltInInstruments(), 0);

  HintManager& hints = HintManager::instance();
  hints.setHint(c_.CBFlashingLEDs, QStringLiteral("flashing keyboard LEDs"));
  hints.setHint(c_.EFlashingTime, QStringLiteral("choose the flashing speed"));
  hints.setHint(c_.CBShowHints, QStringLiteral("show quickhints like this one"));
  hints.setHint(c_.CBMidiInMode, QStringLiteral("choose a MIDI input mode"));
  hints.setHint(c_.CBInstrument, QStringLiteral("choose a instrument for the reproduction"));
  hints.setHint(c_.CBOktave, QStringLiteral("choose a octave"));
  hints.setHint(c_.BtnOK, CloseDialogHint);
  hints.setHint(c_.BtnCancel, QStringLiteral("close this dialog and ignore all changes"));
  hints.setHint(c_.BtnLEDColorOn, QStringLiteral("choose a color"));
  hints.setHint(c_.BtnLEDColorOff, QStringLiteral("choose a color"));
  hints.setHint(c_.BtnDefaultColor, QStringLiteral("choose the default green colors for the LEDs"));
  hints.setHint(c_.BtnBGColFrom, QStringLiteral("Begin Color"));
  hints.setHint(c_.BtnBGColTo, QStringLiteral("End Color"));
  hints.setHint(c_.GFExample, QStringLiteral("Example"));
  hints.setHint(c_.BntOk2, CloseDialogHint);
  hints.setHint(c_.BtnCancel2, CloseDialogHint);

  // activated comes from a choice by the user and not from setCurrentIndex. LanguageChanged and
  // FormActivate can therefore set this list without starting another language switch.
  connect(c_.CBLanguage, &QComboBox::activated, this, &OptionsDialog::CBLanguageChange);
  connect(c_.BtnLEDColorOn, &QPushButton::clicked, this, &OptionsDialog::BtnLEDColorOnClick);
  connect(c_.BtnLEDColorOff, &QPushButton::clicked, this, &OptionsDialog::BtnLEDColorOffClick);
  connect(c_.BtnDefaultColor, &QPushButton::clicked, this, &OptionsDialog::BtnDefaultColorClick);
  connect(c_.BtnBGColFrom, &QPushButton::clicked, this, &OptionsDialog::BtnBGColFromClick);
  connect(c_.BtnBGColTo, &QPushButton::clicked, this, &OptionsDialog::BtnBGColToClick);
  // Either OK stores the values of all pages, not just those of the page it stands on.
  for (QPushButton* ok : {c_.BtnOK, c_.BntOk2}) connect(ok, &QPushButton::clicked, this, &OptionsDialog::BtnOKClick);
  for (QPushButton* cancel : {c_.BtnCancel, c_.BtnCancel2})
    connect(cancel, &QPushButton::clicked, this, &OptionsDialog::BtnCancelClick);

  // The order matters: ApplyTexts sets the captions, LanguageChanged measures and copies them and
  // fills the lists, and FormActivate selects positions in the lists, which need their final items
  // by then.
  const std::uint8_t language = state_.Language;
  ApplyTexts(this, language);
  LanguageChanged(language);
  FormActivate();
}

// A spontaneous show event comes from the window system, for instance when a minimized window is
// restored. Loading the state then would throw away what the user has changed but not yet
// confirmed, so that case ends early.
void OptionsDialog::showEvent(QShowEvent* e) {
  DialogFrame::showEvent(e);
  if (e->spontaneous()) return;
  // In the low-colour mode the main window's background is flat.
  const bool low = host_.LowColourMode();
  c_.BtnBGColFrom->setEnabled(!low);
  c_.BtnBGColTo->setEnabled(!low);
  FormActivate();
}

// Overwrites whatever the controls hold. During construction pages_ is still empty; a page added
// later is loaded by AddPage, and from then on by the loop here.
void OptionsDialog::FormActivate() {
  const OptionsValues v = LoadOptions(state_);
  {
    const QSignalBlocker b1(c_.CBInstrument), b2(c_.CBOktave), b3(c_.CBMidiInMode), b4(c_.CBLanguage);
    // The stored position is checked against the list as it is now, since a list of instruments
    // may have become shorter than it was when the position was stored.
    c_.CBInstrument->setCurrentIndex(KeepPosition(v.Instrument, static_cast<std::size_t>(c_.CBInstrument->count())));
    c_.CBOktave->setCurrentIndex(KeepPosition(v.Octave, static_cast<std::size_t>(c_.CBOktave->count())));
    c_.CBFlashingLEDs->setChecked(v.FlashingLeds);
    c_.CBShowHints->setChecked(v.ShowHints);
    c_.LedOn->setColor(v.LedOn);
    c_.LedOff->setColor(v.LedOff);
    // A negative mode leaves the list at its present selection; passed on, it would clear the
    // selection.
    if (v.MidiInMode >= 0) c_.CBMidiInMode->setCurrentIndex(v.MidiInMode);
    // The interval is text in the values, because Values returns the field as typed. It is read
    // here with the same parser that the field uses for typing.
    c_.EFlashingTime->setValue(ParseFlashingTime(v.FlashingTime));
    c_.CBLanguage->setCurrentIndex(v.Language);
  }
  c_.GFExample->setColors(ColorFromBgr(v.BackgroundFrom), ColorFromBgr(v.BackgroundTo));
  for (OptionsPage* page : pages_) page->Load(state_);
  // The page shown last stays.
  c_.Notebook->setCurrentIndex(c_.TabSet->currentIndex());
}

// `page` must not be null. Notebook, tab bar and pages_ each grow by one entry, in the same order;
// TabSetClick and LanguageChanged rely on these positions matching. The page gets its language
// before its values, as the dialog's own controls do in the constructor, so that Load finds the
// texts and lists ready.
void OptionsDialog::AddPage(OptionsPage* page) {
  pages_.push_back(page);
  c_.Notebook->addWidget(page);
  c_.TabSet->addTab(page->TabCaption(state_.Language));
  connect(page->okButton(), &QPushButton::clicked, this, &OptionsDialog::BtnOKClick);
  connect(page->cancelButton(), &QPushButton::clicked, this, &OptionsDialog::BtnCancelClick);
  // The base page creates its button with the English caption. Copying the general page's caption
  // gives the added page the current language without an entry of its own.
  page->cancelButton()->setText(c_.BtnCancel->text());
  page->LanguageChanged(state_.Language);
  page->Load(state_);
}

// QTabBar reports -1 when no tab is current, which the range test leaves out. The notebook is then
// named after the page it really shows, and not after `index`.
void OptionsDialog::TabSetClick(int index) {
  if (index >= 0 && index < c_.Notebook->count()) c_.Notebook->setCurrentIndex(index);
  c_.Notebook->setAccessibleName(c_.TabSet->tabText(c_.Notebook->currentIndex()));
}

// Position 0 is English and any other German. LanguageChanged maps the other way when it selects
// the list's item, so the two must be changed together.
void OptionsDialog::CBLanguageChange(int index) {
  session_.ChangeLanguage(index == 0 ? LanguageEnglish : LanguageGerman);
}

// Changes the LED in the dialog, which serves as the store for the picked colour until OK. The
// chooser starts from the LED's present colour, so a second pick goes on from the first.
void OptionsDialog::chooseLedColour(Led* led) {
  const QColor c = chooser_(ColorFromBgr(led->color()), this);
  if (c.isValid()) led->setColor(BgrFromColor(c));
}

void OptionsDialog::BtnLEDColorOnClick() { chooseLedColour(c_.LedOn); }
void OptionsDialog::BtnLEDColorOffClick() { chooseLedColour(c_.LedOff); }

// Like a picked colour, the defaults go to the dialog's LEDs and reach the state at OK.
void OptionsDialog::BtnDefaultColorClick() {
  c_.LedOn->setColor(DefaultLedColorOn);
  c_.LedOff->setColor(DefaultLedColorOff);
}

// setColors takes both ends at once, so the end that is not being chosen is read back from the
// example and handed in unchanged.
void OptionsDialog::BtnBGColFromClick() {
  const QColor c = chooser_(c_.GFExample->beginColor(), this);
  if (c.isValid()) c_.GFExample->setColors(c, c_.GFExample->endColor());
}

void OptionsDialog::BtnBGColToClick() {
  const QColor c = chooser_(c_.GFExample->endColor(), this);
  if (c.isValid()) c_.GFExample->setColors(c_.GFExample->beginColor(), c);
}

// Reads the controls and changes nothing. A list without a selection gives -1, so whoever takes
// these values must expect a position that is no item.
OptionsValues OptionsDialog::Values() const {
  OptionsValues v;
  v.Instrument = c_.CBInstrument->currentIndex();
  v.Octave = c_.CBOktave->currentIndex();
  v.FlashingLeds = c_.CBFlashingLEDs->isChecked();
  v.ShowHints = c_.CBShowHints->isChecked();
  v.LedOn = c_.LedOn->color();
  v.LedOff = c_.LedOff->color();
  v.MidiInMode = c_.CBMidiInMode->currentIndex();
  // What the field shows, even while it is still being typed.
  v.FlashingTime = c_.EFlashingTime->cleanText().toStdString();
  v.Language = c_.CBLanguage->currentIndex();
  v.BackgroundFrom = BgrFromColor(c_.GFExample->beginColor());
  v.BackgroundTo = BgrFromColor(c_.GFExample->endColor());
  return v;
}

void OptionsDialog::BtnOKClick() {
  AppState& s = state_;
  // The pages store after the general values. Should a page write a setting that StoreOptions has
  // also written, the page's value is the one that stays.
  StoreOptions(s, Values());
  for (OptionsPage* page : pages_) page->Store(s);
  // The field may still show a number outside the limits or none at all; it now shows the interval
  // that was stored.
  c_.EFlashingTime->setValue(s.BlinkInterval);
  // The main window's background takes the new colours when the options
  // are announced as changed, after the dialog closes.
  accept();
}

// Nothing has to be undone, as the edits live in the controls and the next opening loads them
// again from the state.
void OptionsDialog::BtnCancelClick() { reject(); }

void OptionsDialog::BtnCloseClick() { reject(); }

// The old position is read while the arguments are evaluated, before Refill clears the list. It is
// the position that is kept and not the name, so the entry there may read differently afterwards.
void OptionsDialog::fillInstruments(std::uint8_t language) {
  Refill(c_.CBInstrument, InstrumentList(state_.ProgramDir, language), c_.CBInstrument->currentIndex());
}

// Expects the captions of the new language to be in the controls already, since most steps here
// read them. The language list is the exception to keeping positions: its selection follows
// `language`, so it is right however the switch was started.
void OptionsDialog::LanguageChanged(std::uint8_t language) {
  Refill(c_.CBOktave, OctaveItems(language), c_.CBOktave->currentIndex());
  Refill(c_.CBMidiInMode, MidiInModeItems(language), c_.CBMidiInMode->currentIndex());
  Refill(c_.CBLanguage, LanguageItems(language), language == LanguageEnglish ? 0 : 1);
  fillInstruments(language);
  // The labels have fixed sizes, and a longer caption would be cut off at the old width.
  for (QLabel* l : {c_.LLanguage, c_.LMidiInput, c_.LInstrument, c_.LLedColors, c_.LBackground}) l->adjustSize();
  layOutCheckBoxes();
  // The tabs of the general and colours pages take their pages' captions
  // (the text table's).
  for (int i = 0; i < 2; ++i) c_.TabSet->setTabText(i, c_.Notebook->widget(i)->property("text").toString());
  // The added pages' tabs are the last ones. With one added page there are three tabs, 3 - 1 = 2,
  // so pages_[0] has the tab at index 2.
  const int first = c_.TabSet->count() - static_cast<int>(pages_.size());
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    OptionsPage* page = pages_[i];
    c_.TabSet->setTabText(first + static_cast<int>(i), page->TabCaption(language));
    page->cancelButton()->setText(c_.BtnCancel->text());
    page->LanguageChanged(language);
  }
  // Comes last because the accessible names are made from the captions, labels and list items set
  // above.
  updateAccessibility();
}

void OptionsDialog::layOutCheckBoxes() {
  // The check boxes keep the program's face and are as wide as their
  // captions need. What fits stays at its place; a longer caption of the
  // flashing LEDs moves the box to the left edge of its bevel and the
  // interval field and its "ms" to the right, as far as the bevel allows.
  const QRect flashing = Inner(FlashingBevel);
  QCheckBox* box = c_.CBFlashingLEDs;
  QSpinBox* field = c_.EFlashingTime;
  QLabel* ms = c_.Label4;
  // The width of "ms" goes into both limits below, so it has to be up to date first.
  ms->adjustSize();
  const int boxWidth = std::max(96, box->sizeHint().width());
  int boxX = 194, fieldX = 291, msX = 345;
  constexpr int FieldWidth = 49, Gap = 2;
  // The bevel's inside runs from 187 to 362. Take a box needing 130 pixels and an "ms" 14 wide:
  // the field would go to 194 + 130 + 2 = 326 but is held at 363 - 14 - 3 - 49 = 297, "ms" lands
  // at min(351, 349) = 349, and the box moves left to max(187, 165) = 187.
  if (boxX + boxWidth + Gap > fieldX) {
    fieldX = std::min(boxX + boxWidth + Gap, flashing.right() + 1 - ms->width() - 3 - FieldWidth);
    msX = std::min(fieldX + FieldWidth + 5, flashing.right() + 1 - ms->width());
    boxX = std::max(flashing.left(), fieldX - Gap - boxWidth);
  }
  // When even the left edge does not give enough room, the box is cut so that it ends before the
  // field. In the example above it gets 297 - 2 - 187 = 108 of its 130 pixels.
  box->setGeometry(boxX, 16, std::min(boxWidth, fieldX - Gap - boxX), 17);
  field->setGeometry(fieldX, 13, FieldWidth, 22);
  ms->move(msX, 16);
  const QRect hints = Inner(HintsBevel);
  // Nothing stands to the right of this box, so it just grows in place, from 79 pixels up to the
  // bevel's inner edge: 157 - 16 = 141.
  c_.CBShowHints->setGeometry(16, 57, std::min(std::max(79, c_.CBShowHints->sizeHint().width()), hints.right() + 1 - 16),
                              17);
}

void OptionsDialog::updateAccessibility() {
  setAccessibleName(windowTitle());
  titleBar()->setAccessibleName(QStringLiteral("Tonalix"));
  c_.Notebook->setAccessibleName(c_.TabSet->tabText(c_.Notebook->currentIndex()));
  // A label's caption ends in a colon that should not be read out as part of a name: "Language:"
  // gives "Language".
  auto strip = [](const QString& label) {
    QString s = label;
    if (s.endsWith(QLatin1Char(':'))) s.chop(1);
    return s;
  };
  c_.CBLanguage->setAccessibleName(strip(c_.LLanguage->text()));
  // The field has no label of its own, so it borrows the caption of the check box beside it and
  // adds the unit.
  c_.EFlashingTime->setAccessibleName(c_.CBFlashingLEDs->text() + QStringLiteral(" (ms)"));
  c_.CBMidiInMode->setAccessibleName(strip(c_.LMidiInput->text()));
  c_.CBInstrument->setAccessibleName(strip(c_.LInstrument->text()));
  // "Octave" or "Oktave", as the list's items say.
  c_.CBOktave->setAccessibleName(c_.CBOktave->itemText(0).section(QLatin1Char(' '), 0, 0));
  // Check boxes and push buttons share no text() in QWidget. Reading the "text" property lets one
  // loop serve both without casts, and the list's type is spelled out because the pointers differ
  // in type.
  for (QWidget* w : std::initializer_list<QWidget*>{c_.CBFlashingLEDs, c_.CBShowHints, c_.BtnOK, c_.BtnCancel, c_.BtnLEDColorOn,
                                                    c_.BtnLEDColorOff, c_.BtnDefaultColor, c_.BtnBGColFrom, c_.BtnBGColTo,
                                                    c_.BntOk2, c_.BtnCancel2})
    w->setAccessibleName(w->property("text").toString());
  for (QLabel* l : {c_.LLanguage, c_.LMidiInput, c_.LInstrument, c_.LLedColors, c_.LBackground, c_.Label4})
    l->setAccessibleName(l->text());
  // Joined from two captions, for example "LED Colors" and "On", because an LED shows no text.
  c_.LedOn->setAccessibleName(strip(c_.LLedColors->text()) + QLatin1Char(' ') + c_.BtnLEDColorOn->text());
  c_.LedOff->setAccessibleName(strip(c_.LLedColors->text()) + QLatin1Char(' ') + c_.BtnLEDColorOff->text());
  c_.GFExample->setAccessibleName(strip(c_.LBackground->text()));
  HintManager& hints = HintManager::instance();
  // findChildren goes through the whole tree, so the controls inside the notebook's pages are
  // reached too. A widget without a hint keeps the description it has.
  for (QWidget* w : findChildren<QWidget*>()) {
    const QString hint = hints.hint(w);
    if (!hint.isEmpty() && hint != QStringLiteral("|Tonalix")) w->setAccessibleDescription(ShortHint(hint));
  }
}

}  // namespace tonalix::ui
