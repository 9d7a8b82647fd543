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

#include "ui/frame/SessionState.h"
#include "ui/frame/Texts.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/Controls.h"
#include "ui/frame/Cp1252.h"
#include "ui/widgets/GradientFill.h"
#include "ui/widgets/HintManager.h"
#include "ui/widgets/Led.h"

namespace tonalix::ui {
namespace {

const QString CloseDialogHint = QStringLiteral("close this dialog");

// The interval field: digits only, at most four of them. A typed number
// outside the limits is taken as the nearest limit when the field is read,
// instead of being thrown away.
class FlashingTimeEdit : public QSpinBox {
 public:
  explicit FlashingTimeEdit(QWidget* parent) : QSpinBox(parent) {
    setRange(FlashingTimeMin, FlashingTimeMax);
    setSingleStep(FlashingTimeStep);
    lineEdit()->setMaxLength(FlashingTimeDigits);
  }

 protected:
  QValidator::State validate(QString& input, int&) const override {
    if (input.isEmpty()) return QValidator::Intermediate;
    if (input.size() > FlashingTimeDigits) return QValidator::Invalid;
    for (QChar c : input)
      if (!c.isDigit() || c.unicode() > 0x7F) return QValidator::Invalid;
    return QValidator::Acceptable;
  }
  int valueFromText(const QString& text) const override { return ParseFlashingTime(text.toStdString()); }
  void fixup(QString& input) const override {
    if (input.isEmpty()) input = QString::number(FlashingTimeMin);
  }
};

QFrame* MakeBevel(QWidget* parent, const QRect& place) {
  auto* f = new QFrame(parent);
  f->setFrameStyle(QFrame::Box | QFrame::Sunken);
  f->setLineWidth(1);
  f->setGeometry(place);
  f->setAttribute(Qt::WA_TransparentForMouseEvents);
  return f;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, const QPoint& at) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setObjectName(QString::fromLatin1(name));
  l->move(at);
  l->adjustSize();
  return l;
}

QComboBox* MakeList(QWidget* parent, const char* name, const QRect& place) {
  auto* c = new QComboBox(parent);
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
  const QSignalBlocker block(box);
  box->clear();
  for (const std::string& item : items) box->addItem(FromCp1252(item));
  box->setCurrentIndex(KeepPosition(keep, items.size()));
}

QColor Chooser(QColor initial, QWidget* parent) {
  return QColorDialog::getColor(initial, parent, QStringLiteral("Tonalix"));
}

}  // namespace

OptionsDialog::OptionsDialog(WindowHost& host, SessionState& session)
    : DialogFrame(host, session, QStringLiteral("TDlgOptions"), ClientSize, PosOptions), chooser_(&Chooser) {
  setWindowTitle(QStringLiteral("Options"));
  QWidget* p = panel();
  titleBar()->setGeometry(2, 1, 376, 13);
  titleBar()->label()->move(329 - 2, 1 - 1);
  titleBar()->closeButton()->move(367 - 2, 3 - 1);

  notebook_ = new QStackedWidget(p);
  notebook_->setObjectName(QStringLiteral("Notebook"));
  notebook_->setGeometry(1, 14, 376, 163);
  auto* general = new QWidget;
  general->setObjectName(QStringLiteral("General"));
  auto* colors = new QWidget;
  colors->setObjectName(QStringLiteral("Colors"));
  notebook_->addWidget(general);
  notebook_->addWidget(colors);

  tabSet_ = new QTabBar(p);
  tabSet_->setObjectName(QStringLiteral("TabSet"));
  tabSet_->setShape(QTabBar::RoundedSouth);
  tabSet_->setDrawBase(false);
  tabSet_->setExpanding(false);
  tabSet_->setGeometry(2, 176, 375, 21);
  // One tab per notebook page.
  tabSet_->addTab(QStringLiteral("General Options"));
  tabSet_->addTab(QStringLiteral("Colors"));
  connect(tabSet_, &QTabBar::currentChanged, this, &OptionsDialog::TabSetClick);

  // --- general page ---
  MakeBevel(general, {8, 8, 169, 33});
  MakeBevel(general, {185, 8, 180, 33});
  MakeBevel(general, {8, 49, 151, 33});
  MakeBevel(general, {167, 49, 198, 33});
  MakeBevel(general, {8, 91, 358, 33});

  lLanguage_ = MakeLabel(general, "L_Language", "Language:", {16, 18});
  cbLanguage_ = MakeList(general, "CBLanguage", {76, 14, 90, 21});
  cbFlashingLeds_ = MakeCheck(general, "CBFlashingLEDs", "Flashing LEDs", {194, 16, 96, 17});
  eFlashingTime_ = new FlashingTimeEdit(general);
  eFlashingTime_->setObjectName(QStringLiteral("EFlashingTime"));
  eFlashingTime_->setGeometry(291, 13, 49, 22);
  label4_ = MakeLabel(general, "Label4", "ms", {345, 16});
  cbShowHints_ = MakeCheck(general, "CBShowHints", "Show Hints", {16, 57, 79, 17});
  lMidiInput_ = MakeLabel(general, "L_MidiInput", "MIDI Input Mode:", {178, 59});
  cbMidiInMode_ = MakeList(general, "CBMidiInMode", {269, 55, 90, 21});
  lInstrument_ = MakeLabel(general, "L_Instrument", "Instr. For Reproduction:", {16, 101});
  cbInstrument_ = MakeList(general, "CBInstrument", {136, 97, 145, 21});
  cbOktave_ = MakeList(general, "CBOktave", {288, 97, 71, 21});
  btnOK_ = MakeDialogButton(general, QStringLiteral("BtnOK"), QStringLiteral("OK"), {208, 131, 73, 20});
  btnCancel_ = MakeDialogButton(general, QStringLiteral("BtnCancel"), QStringLiteral("Cancel"), {290, 131, 73, 20});

  // --- colours page ---
  MakeBevel(colors, {8, 8, 357, 45});
  MakeBevel(colors, {8, 64, 357, 45});
  lLedColors_ = MakeLabel(colors, "L_LEDColors", "LED Colors:", {20, 20});
  btnLedColorOn_ = MakeDialogButton(colors, QStringLiteral("BtnLEDColorOn"), QStringLiteral("On"), {124, 15, 57, 20});
  ledOn_ = MakeLed(colors, QStringLiteral("LedOn"), {149, 43}, DefaultLedColorOn);
  btnLedColorOff_ =
      MakeDialogButton(colors, QStringLiteral("BtnLEDColorOff"), QStringLiteral("Off"), {200, 15, 57, 20});
  ledOff_ = MakeLed(colors, QStringLiteral("LedOff"), {225, 43}, DefaultLedColorOff);
  btnDefaultColor_ =
      MakeDialogButton(colors, QStringLiteral("BtnDefaultColor"), QStringLiteral("Default"), {293, 15, 57, 20});
  lBackground_ = MakeLabel(colors, "L_Background", "Background Colors:", {20, 80});
  btnBgColFrom_ = MakeDialogButton(colors, QStringLiteral("BtnBGColFrom"), QStringLiteral("From"), {124, 75, 57, 20});
  btnBgColTo_ = MakeDialogButton(colors, QStringLiteral("BtnBGColTo"), QStringLiteral("To"), {200, 75, 57, 20});
  gfExample_ = new GradientFill(colors);
  gfExample_->setObjectName(QStringLiteral("GFExample"));
  gfExample_->setDirection(GradientFill::Vertical);
  gfExample_->setSteps(16);
  gfExample_->setGeometry(278, 70, 79, 32);
  btnOk2_ = MakeDialogButton(colors, QStringLiteral("BntOk2"), QStringLiteral("OK"), {208, 131, 73, 20});
  btnCancel2_ = MakeDialogButton(colors, QStringLiteral("BtnCancel2"), QStringLiteral("Cancel"), {290, 131, 73, 20});

  // English lists until the language switch runs.
  Refill(cbLanguage_, LanguageItems(LanguageEnglish), 0);
  Refill(cbOktave_, OctaveItems(LanguageEnglish), 2);
  Refill(cbMidiInMode_, MidiInModeItems(LanguageEnglish), 0);
  Refill(cbInstrument_, BuiltInInstruments(), 0);

  HintManager& hints = HintManager::instance();
  hints.setHint(cbFlashingLeds_, QStringLiteral("flashing keyboard LEDs"));
  hints.setHint(eFlashingTime_, QStringLiteral("choose the flashing speed"));
  hints.setHint(cbShowHints_, QStringLiteral("show quickhints like this one"));
  hints.setHint(cbMidiInMode_, QStringLiteral("choose a MIDI input mode"));
  hints.setHint(cbInstrument_, QStringLiteral("choose a instrument for the reproduction"));
  hints.setHint(cbOktave_, QStringLiteral("choose a octave"));
  hints.setHint(btnOK_, CloseDialogHint);
  hints.setHint(btnCancel_, QStringLiteral("close this dialog and ignore all changes"));
  hints.setHint(btnLedColorOn_, QStringLiteral("choose a color"));
  hints.setHint(btnLedColorOff_, QStringLiteral("choose a color"));
  hints.setHint(btnDefaultColor_, QStringLiteral("choose the default green colors for the LEDs"));
  hints.setHint(btnBgColFrom_, QStringLiteral("Begin Color"));
  hints.setHint(btnBgColTo_, QStringLiteral("End Color"));
  hints.setHint(gfExample_, QStringLiteral("Example"));
  hints.setHint(btnOk2_, CloseDialogHint);
  hints.setHint(btnCancel2_, CloseDialogHint);

  connect(cbLanguage_, &QComboBox::activated, this, &OptionsDialog::CBLanguageChange);
  connect(btnLedColorOn_, &QPushButton::clicked, this, &OptionsDialog::BtnLEDColorOnClick);
  connect(btnLedColorOff_, &QPushButton::clicked, this, &OptionsDialog::BtnLEDColorOffClick);
  connect(btnDefaultColor_, &QPushButton::clicked, this, &OptionsDialog::BtnDefaultColorClick);
  connect(btnBgColFrom_, &QPushButton::clicked, this, &OptionsDialog::BtnBGColFromClick);
  connect(btnBgColTo_, &QPushButton::clicked, this, &OptionsDialog::BtnBGColToClick);
  for (QPushButton* ok : {btnOK_, btnOk2_}) connect(ok, &QPushButton::clicked, this, &OptionsDialog::BtnOKClick);
  for (QPushButton* cancel : {btnCancel_, btnCancel2_})
    connect(cancel, &QPushButton::clicked, this, &OptionsDialog::BtnCancelClick);

  const std::uint8_t language = state_.Language;
  ApplyTexts(this, language);
  LanguageChanged(language);
  FormActivate();
}

void OptionsDialog::showEvent(QShowEvent* e) {
  DialogFrame::showEvent(e);
  if (e->spontaneous()) return;
  // In the low-colour mode the main window's background is flat.
  const bool low = host_.LowColourMode();
  btnBgColFrom_->setEnabled(!low);
  btnBgColTo_->setEnabled(!low);
  FormActivate();
}

void OptionsDialog::FormActivate() {
  const OptionsValues v = LoadOptions(state_);
  {
    const QSignalBlocker b1(cbInstrument_), b2(cbOktave_), b3(cbMidiInMode_), b4(cbLanguage_);
    cbInstrument_->setCurrentIndex(KeepPosition(v.Instrument, static_cast<std::size_t>(cbInstrument_->count())));
    cbOktave_->setCurrentIndex(KeepPosition(v.Octave, static_cast<std::size_t>(cbOktave_->count())));
    cbFlashingLeds_->setChecked(v.FlashingLeds);
    cbShowHints_->setChecked(v.ShowHints);
    ledOn_->setColor(v.LedOn);
    ledOff_->setColor(v.LedOff);
    if (v.MidiInMode >= 0) cbMidiInMode_->setCurrentIndex(v.MidiInMode);
    eFlashingTime_->setValue(ParseFlashingTime(v.FlashingTime));
    cbLanguage_->setCurrentIndex(v.Language);
  }
  gfExample_->setColors(ColorFromBgr(v.BackgroundFrom), ColorFromBgr(v.BackgroundTo));
  // The page shown last stays.
  notebook_->setCurrentIndex(tabSet_->currentIndex());
}

void OptionsDialog::TabSetClick(int index) {
  if (index >= 0 && index < notebook_->count()) notebook_->setCurrentIndex(index);
}

void OptionsDialog::CBLanguageChange(int index) {
  session_.ChangeLanguage(index == 0 ? LanguageEnglish : LanguageGerman);
}

void OptionsDialog::chooseLedColour(Led* led) {
  const QColor c = chooser_(ColorFromBgr(led->color()), this);
  if (c.isValid()) led->setColor(BgrFromColor(c));
}

void OptionsDialog::BtnLEDColorOnClick() { chooseLedColour(ledOn_); }
void OptionsDialog::BtnLEDColorOffClick() { chooseLedColour(ledOff_); }

void OptionsDialog::BtnDefaultColorClick() {
  ledOn_->setColor(DefaultLedColorOn);
  ledOff_->setColor(DefaultLedColorOff);
}

void OptionsDialog::BtnBGColFromClick() {
  const QColor c = chooser_(gfExample_->beginColor(), this);
  if (c.isValid()) gfExample_->setColors(c, gfExample_->endColor());
}

void OptionsDialog::BtnBGColToClick() {
  const QColor c = chooser_(gfExample_->endColor(), this);
  if (c.isValid()) gfExample_->setColors(gfExample_->beginColor(), c);
}

OptionsValues OptionsDialog::Values() const {
  OptionsValues v;
  v.Instrument = cbInstrument_->currentIndex();
  v.Octave = cbOktave_->currentIndex();
  v.FlashingLeds = cbFlashingLeds_->isChecked();
  v.ShowHints = cbShowHints_->isChecked();
  v.LedOn = ledOn_->color();
  v.LedOff = ledOff_->color();
  v.MidiInMode = cbMidiInMode_->currentIndex();
  // What the field shows, even while it is still being typed.
  v.FlashingTime = eFlashingTime_->cleanText().toStdString();
  v.Language = cbLanguage_->currentIndex();
  v.BackgroundFrom = BgrFromColor(gfExample_->beginColor());
  v.BackgroundTo = BgrFromColor(gfExample_->endColor());
  return v;
}

void OptionsDialog::BtnOKClick() {
  AppState& s = state_;
  StoreOptions(s, Values());
  eFlashingTime_->setValue(s.BlinkInterval);
  // The main window's background takes the new colours when the options
  // are announced as changed, after the dialog closes.
  accept();
}

void OptionsDialog::BtnCancelClick() { reject(); }

void OptionsDialog::BtnCloseClick() { reject(); }

void OptionsDialog::fillInstruments(std::uint8_t language) {
  Refill(cbInstrument_, InstrumentList(state_.ProgramDir, language), cbInstrument_->currentIndex());
}

void OptionsDialog::LanguageChanged(std::uint8_t language) {
  Refill(cbOktave_, OctaveItems(language), cbOktave_->currentIndex());
  Refill(cbMidiInMode_, MidiInModeItems(language), cbMidiInMode_->currentIndex());
  Refill(cbLanguage_, LanguageItems(language), language == LanguageEnglish ? 0 : 1);
  fillInstruments(language);
  for (QLabel* l : {lLanguage_, lMidiInput_, lInstrument_, lLedColors_, lBackground_}) l->adjustSize();
  // The check boxes keep their places and sizes: a caption too long for its
  // box is set a pixel or two smaller.
  for (QCheckBox* c : {cbFlashingLeds_, cbShowHints_}) {
    QFont f = c->font();
    for (int px = 11; px >= 9; --px) {
      f.setPixelSize(px);
      c->setFont(f);
      if (c->sizeHint().width() <= c->width()) break;
    }
  }
  updateAccessibility();
}

void OptionsDialog::updateAccessibility() {
  setAccessibleName(windowTitle());
  titleBar()->setAccessibleName(QStringLiteral("Tonalix"));
  notebook_->setAccessibleName(tabSet_->tabText(notebook_->currentIndex()));
  tabSet_->setAccessibleName(QStringLiteral("Pages"));
  auto strip = [](const QString& label) {
    QString s = label;
    if (s.endsWith(QLatin1Char(':'))) s.chop(1);
    return s;
  };
  cbLanguage_->setAccessibleName(strip(lLanguage_->text()));
  eFlashingTime_->setAccessibleName(cbFlashingLeds_->text() + QStringLiteral(" (ms)"));
  cbMidiInMode_->setAccessibleName(strip(lMidiInput_->text()));
  cbInstrument_->setAccessibleName(strip(lInstrument_->text()));
  // "Octave" or "Oktave", as the list's items say.
  cbOktave_->setAccessibleName(cbOktave_->itemText(0).section(QLatin1Char(' '), 0, 0));
  for (QWidget* w : std::initializer_list<QWidget*>{cbFlashingLeds_, cbShowHints_, btnOK_, btnCancel_, btnLedColorOn_,
                                                    btnLedColorOff_, btnDefaultColor_, btnBgColFrom_, btnBgColTo_,
                                                    btnOk2_, btnCancel2_})
    w->setAccessibleName(w->property("text").toString());
  for (QLabel* l : {lLanguage_, lMidiInput_, lInstrument_, lLedColors_, lBackground_, label4_})
    l->setAccessibleName(l->text());
  ledOn_->setAccessibleName(strip(lLedColors_->text()) + QLatin1Char(' ') + btnLedColorOn_->text());
  ledOff_->setAccessibleName(strip(lLedColors_->text()) + QLatin1Char(' ') + btnLedColorOff_->text());
  gfExample_->setAccessibleName(strip(lBackground_->text()));
  HintManager& hints = HintManager::instance();
  for (QWidget* w : findChildren<QWidget*>()) {
    const QString hint = hints.hint(w);
    if (!hint.isEmpty() && hint != QStringLiteral("|Tonalix")) w->setAccessibleDescription(ShortHint(hint));
  }
}

}  // namespace tonalix::ui
