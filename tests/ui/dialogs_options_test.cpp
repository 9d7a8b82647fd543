// The options dialog: its two pages and their controls at their places, the
// interval field's limits, loading from the state at every opening, OK
// writing every field, Cancel and the close box writing nothing but the
// language (which switches at once), the colour buttons, the language's own
// lists and the instrument files; through the main window, its steps after
// every close and the shortcut T.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

#include "WindowTestKit.h"
#include "main_fixture.h"
#include "model/AppState.h"
#include "model/Keys.h"
#include "model/Options.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/frame/Texts.h"
#include "ui/frame/TitleBar.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/GradientFill.h"
#include "ui/widgets/HintManager.h"
#include "ui/widgets/KeyboardWidget.h"
#include "ui/widgets/Led.h"
#include "ui/tools/KeyboardWindow.h"

using namespace tonalix;
using namespace tonalix::ui;

namespace {

// The dialog's context: the state with the shipped instrument lists; the
// kit's language switch applies the texts to the dialog and counts.
class TestContext : public test::TestWindows {
 public:
  // ProgramDir must end in a slash: both the default here and the temporary folder in
  // missingOrShortInstrumentFiles are passed that way.
  explicit TestContext(const std::string& programDir = std::string(TONALIX_SOURCE_DIR) + "/data/") {
    State().ProgramDir = programDir;
  }
};

// A state unlike the defaults in every field the dialog edits.
void Customise(AppState& s) {
  // The instrument and the octave count from 1, while their lists count from 0: 41 shows as row 40
  // and octave 4 as row 3. The input mode below counts from 0 and equals its row.
  s.MidiInstrument = 41;
  s.MidiOctave = 4;
  s.FlashingLeds = true;
  s.ShowHints = false;
  // Colours are stored with red in the lowest byte: 0x00FFFF is red plus green, so yellow, and
  // 0x004080 has red 0x80 and green 0x40. A test that reads them as RGB would mix up red and blue.
  s.LedColorOn = 0x00FFFF;
  s.LedColorOff = 0x004080;
  s.MidiInMode = 1;
  s.BlinkInterval = 850;
  s.BackgroundFrom = 0x112233;
  s.BackgroundTo = 0x445566;
}

// Compares the ten fields that Customise sets. Language is left out on purpose, because it changes
// even when the dialog is cancelled. A new option in the dialog has to be added both here and in
// Customise, or a Cancel that writes it goes unnoticed.
bool SameOptions(const AppState& a, const AppState& b) {
  return a.MidiInstrument == b.MidiInstrument && a.MidiOctave == b.MidiOctave && a.FlashingLeds == b.FlashingLeds &&
         a.ShowHints == b.ShowHints && a.LedColorOn == b.LedColorOn && a.LedColorOff == b.LedColorOff &&
         a.MidiInMode == b.MidiInMode && a.BlinkInterval == b.BlinkInterval &&
         a.BackgroundFrom == b.BackgroundFrom && a.BackgroundTo == b.BackgroundTo;
}

// Runs `step` on the options dialog once it is the modal window.
void WhenOpen(test::TestMainWindow& form, std::function<void(OptionsDialog*)> step, bool* ran) {
  // Must be called before the dialog is opened, because opening blocks the caller in the dialog's
  // own event loop and the timer fires inside that loop. The step is copied into the lambda, but
  // the form and the flag are not, so both must outlive the timer.
  QTimer::singleShot(50, &form, [&form, step, ran] {
    auto* d = qobject_cast<OptionsDialog*>(form.Dialog(QStringLiteral("TDlgOptions")));
    *ran = d != nullptr && QApplication::activeModalWidget() == d;
    // The flag is already set at this point, since the step usually closes the dialog and the
    // caller checks the flag right after. With no dialog found the step is skipped and the flag is
    // false.
    if (d != nullptr) step(d);
  });
}

// Reads the texts in row order, so that one comparison covers count, order and wording; an empty
// box gives an empty list.
QStringList Items(const QComboBox* box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
  return out;
}

}  // namespace

// QtTest calls init and cleanup around each test function and each data row, so every run starts
// with a fresh state and a dialog that has not been shown yet. Most tests work on the dialog alone
// with the kit's context; the last one goes through a real main window.
class DlgOptionsTest : public QObject {
  Q_OBJECT
 private slots:
  // The state is customised before the dialog is built and the dialog is not shown here, so each
  // test decides when the controls are loaded. Without the entry in languageWindows a language
  // switch would not reach the dialog's texts.
  void init() {
    ctx_ = new TestContext;
    Customise(ctx_->State());
    dlg_ = new OptionsDialog(*ctx_, ctx_->session);
    ctx_->languageWindows = {dlg_};
    chosen_ = QColor();
    // Stands in for the modal colour dialog, which would block the test. It notes the preset
    // colour and returns chosen_ as it is at the moment of the click, so a test can set a new
    // answer before each button. An invalid QColor stands for a cancelled choice.
    dlg_->SetColourChooser([this](QColor initial, QWidget*) {
      presets_ << initial;
      return chosen_;
    });
  }
  // The dialog was built on the context, so it goes first. The presets belong to the test object,
  // which lives through all tests; left uncleared, they would spoil the count in colourButtons.
  void cleanup() {
    delete dlg_;
    delete ctx_;
    presets_.clear();
  }

  // An empty text or hint means that this property is not checked for the row, not that it must be
  // empty.
  void controlsAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    auto row = [](const char* n, QRect r, const char* t, const char* h) {
      QTest::newRow(n) << QString::fromLatin1(n) << r << QString::fromUtf8(t) << QString::fromUtf8(h);
    };
    // Places are relative to the parent widget: those of the title bar, the notebook and the tabs
    // count from the dialog, while CBLanguage's {76, 14} counts from its page. The notebook covers
    // the rows 14 to 176 and the tabs start at 176, so the two share one pixel row.
    row("GFTitelLeiste", {2, 1, 376, 13}, "", "");
    row("Notebook", {1, 14, 376, 163}, "", "");
    row("TabSet", {2, 176, 375, 21}, "", "");
    row("CBLanguage", {76, 14, 90, 21}, "", "");
    row("CBFlashingLEDs", {194, 16, 96, 17}, "Flashing LEDs", "flashing keyboard LEDs");
    row("EFlashingTime", {291, 13, 49, 22}, "", "choose the flashing speed");
    row("CBShowHints", {16, 57, 79, 17}, "Show Hints", "show quickhints like this one");
    row("CBMidiInMode", {269, 55, 90, 21}, "", "choose a MIDI input mode");
    row("CBInstrument", {136, 97, 145, 21}, "", "choose a instrument for the reproduction");
    row("CBOktave", {288, 97, 71, 21}, "", "choose a octave");
    row("BtnOK", {208, 131, 73, 20}, "OK", "close this dialog");
    row("BtnCancel", {290, 131, 73, 20}, "Cancel", "close this dialog and ignore all changes");
    row("BtnLEDColorOn", {124, 15, 57, 20}, "On", "choose a color");
    row("LedOn", {149, 43, 12, 5}, "", "");
    row("BtnLEDColorOff", {200, 15, 57, 20}, "Off", "choose a color");
    row("LedOff", {225, 43, 12, 5}, "", "");
    row("BtnDefaultColor", {293, 15, 57, 20}, "Default", "choose the default green colors for the LEDs");
    row("BtnBGColFrom", {124, 75, 57, 20}, "From", "Begin Color");
    row("BtnBGColTo", {200, 75, 57, 20}, "To", "End Color");
    row("GFExample", {278, 70, 79, 32}, "", "Example");
    // The lookup matches object names exactly, so this must be spelled as in the dialog. Both
    // pages have their own OK and Cancel at the same place, which is why the rectangles repeat
    // those of BtnOK and BtnCancel.
    row("BntOk2", {208, 131, 73, 20}, "OK", "close this dialog");
    row("BtnCancel2", {290, 131, 73, 20}, "Cancel", "close this dialog");
  }
  void controlsAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QCOMPARE(dlg_->size(), QSize(379, 199));
    // The search goes through all levels, so it also finds controls inside the pages. Exactly one
    // match is required: a missing or doubled name ends the test here, before front() could be
    // called on an empty list.
    const QList<QWidget*> found = dlg_->findChildren<QWidget*>(name);
    QCOMPARE(found.size(), 1);
    QWidget* w = found.front();
    // The check boxes are as wide as their captions need at the program's
    // face and the interval field follows the first one (widgets_fit_test);
    // their rows and heights are the designed ones.
    if (name == QLatin1String("CBFlashingLEDs") || name == QLatin1String("CBShowHints") ||
        name == QLatin1String("EFlashingTime")) {
      QCOMPARE(w->y(), place.y());
      QCOMPARE(w->height(), place.height());
      QVERIFY(w->width() >= place.width());
    } else {
      QCOMPARE(w->geometry(), place);
    }
    // Reading the text as a property spares a cast to each control's class.
    if (!text.isEmpty()) QCOMPARE(w->property("text").toString(), text);
    if (!hint.isEmpty()) {
      // The hint must be in two places: with the hint manager for the mouse and as the accessible
      // description for screen readers.
      QCOMPARE(HintManager::instance().hint(w), hint);
      QCOMPARE(w->accessibleDescription(), hint);
    }
    QVERIFY(!w->accessibleName().isEmpty() || name == QLatin1String("Notebook"));
  }

  void labelsPagesAndLists() {
    auto label = [this](const char* name) { return dlg_->findChild<QLabel*>(QString::fromLatin1(name)); };
    const struct {
      const char* name;
      QPoint at;
      const char* text;
    } labels[] = {{"L_Language", {16, 18}, "Language:"},
                  {"Label4", {345, 16}, "ms"},
                  {"L_MidiInput", {178, 59}, "MIDI Input Mode:"},
                  {"L_Instrument", {16, 101}, "Instr. For Reproduction:"},
                  {"L_LEDColors", {20, 20}, "LED Colors:"},
                  {"L_Background", {20, 80}, "Background Colors:"}};
    for (const auto& l : labels) {
      QLabel* w = label(l.name);
      // Checked before the pointer is used; the name is the failure message, because the loop
      // would otherwise not tell which label is missing.
      QVERIFY2(w != nullptr, l.name);
      QCOMPARE(w->pos(), l.at);
      QCOMPARE(w->text(), QString::fromLatin1(l.text));
    }
    QCOMPARE(dlg_->windowTitle(), QStringLiteral("Options"));
    QCOMPARE(dlg_->controls().TabSet->count(), 2);
    QCOMPARE(dlg_->controls().TabSet->tabText(0), QStringLiteral("General Options"));
    QCOMPARE(dlg_->controls().TabSet->tabText(1), QStringLiteral("Colors"));
    // South means the tabs hang below the pages, which fits their place at y 176.
    QCOMPARE(dlg_->controls().TabSet->shape(), QTabBar::RoundedSouth);
    QCOMPARE(dlg_->controls().Notebook->widget(0)->objectName(), QStringLiteral("General"));
    QCOMPARE(dlg_->controls().Notebook->widget(1)->objectName(), QStringLiteral("Colors"));
    QCOMPARE(dlg_->controls().CBLanguage->parentWidget(), dlg_->controls().Notebook->widget(0));
    QCOMPARE(dlg_->controls().GFExample->parentWidget(), dlg_->controls().Notebook->widget(1));
    for (QComboBox* box : {dlg_->controls().CBLanguage, dlg_->controls().CBMidiInMode, dlg_->controls().CBInstrument, dlg_->controls().CBOktave})
      QVERIFY2(!box->isEditable(), qPrintable(box->objectName()));
    QCOMPARE(Items(dlg_->controls().CBLanguage), (QStringList{"English", "German"}));
    QCOMPARE(Items(dlg_->controls().CBMidiInMode), (QStringList{"Off", "Switch", "Toggle"}));
    QCOMPARE(Items(dlg_->controls().CBOktave), (QStringList{"Octave 1", "Octave 2", "Octave 3", "Octave 4", "Octave 5"}));
    // The texts count from 1 and the rows from 0: row 14 reads "15 Tubular Bells" and row 127 "128
    // Gunshot". This offset is what turns a row into the stored instrument number.
    QCOMPARE(dlg_->controls().CBInstrument->count(), 128);
    QCOMPARE(dlg_->controls().CBInstrument->itemText(0), QStringLiteral("01 Acoustic Grand Piano"));
    QCOMPARE(dlg_->controls().CBInstrument->itemText(14), QStringLiteral("15 Tubular Bells"));
    QCOMPARE(dlg_->controls().CBInstrument->itemText(127), QStringLiteral("128 Gunshot"));
    QCOMPARE(dlg_->controls().GFExample->direction(), GradientFill::Vertical);
    QCOMPARE(dlg_->controls().GFExample->steps(), 16);
  }

  void openingLoadsEveryControlFromTheState() {
    // Showing the dialog is what loads the controls; building it in init is not relied on for
    // that.
    dlg_->show();
    QCOMPARE(dlg_->controls().CBInstrument->currentIndex(), 40);
    QCOMPARE(dlg_->controls().CBOktave->currentIndex(), 3);
    QVERIFY(dlg_->controls().CBFlashingLEDs->isChecked());
    QVERIFY(!dlg_->controls().CBShowHints->isChecked());
    QCOMPARE(dlg_->controls().LedOn->color(), 0x00FFFFu);
    QCOMPARE(dlg_->controls().LedOff->color(), 0x004080u);
    QCOMPARE(dlg_->controls().CBMidiInMode->currentIndex(), 1);
    QCOMPARE(dlg_->controls().EFlashingTime->value(), 850);
    // Customise leaves the language alone, so this is the default, English, in row 0.
    QCOMPARE(dlg_->controls().CBLanguage->currentIndex(), 0);
    // The LEDs hold the stored number itself, but the gradient holds QColors, so the expected
    // value is converted: 0x112233 becomes red 0x33, green 0x22, blue 0x11.
    QCOMPARE(dlg_->controls().GFExample->beginColor(), ColorFromBgr(0x112233));
    QCOMPARE(dlg_->controls().GFExample->endColor(), ColorFromBgr(0x445566));
    QCOMPARE(dlg_->pos(), QPoint(130, 130));  // its stored place
  }

  // Changes every control away from what the state holds.
  void changeEverything() {
    dlg_->controls().CBInstrument->setCurrentIndex(14);
    dlg_->controls().CBOktave->setCurrentIndex(1);
    dlg_->controls().CBFlashingLEDs->setChecked(false);
    dlg_->controls().CBShowHints->setChecked(true);
    // The answer has to be set before the click, since the click runs the chooser at once. Red is
    // stored as 0x0000FF and the blue that follows as 0xFF0000, which okWritesEveryField relies
    // on.
    chosen_ = QColor(255, 0, 0);
    dlg_->controls().BtnLEDColorOn->click();
    chosen_ = QColor(0, 0, 255);
    dlg_->controls().BtnLEDColorOff->click();
    dlg_->controls().CBMidiInMode->setCurrentIndex(2);
    dlg_->controls().EFlashingTime->setValue(1200);
    chosen_ = QColor(10, 20, 30);
    dlg_->controls().BtnBGColFrom->click();
    chosen_ = QColor(40, 50, 60);
    dlg_->controls().BtnBGColTo->click();
  }

  void cancelAndCloseBoxWriteNothingButTheLanguage_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<bool>("secondPage");
    QTest::newRow("Cancel") << false << false;
    QTest::newRow("Cancel of the colours page") << false << true;
    QTest::newRow("close box") << true << false;
  }
  void cancelAndCloseBoxWriteNothingButTheLanguage() {
    QFETCH(bool, closeBox);
    // The page itself is not turned: click() also works on a button of a hidden page, as long as
    // it is enabled.
    QFETCH(bool, secondPage);
    // A copy, not a reference; a reference would change along with the state and the comparison
    // below could not fail.
    const AppState before = ctx_->State();
    dlg_->show();
    changeEverything();
    dlg_->BtnDefaultColorClick();
    // The language takes effect at once, before the dialog closes.
    dlg_->CBLanguageChange(1);
    QCOMPARE(ctx_->State().Language, LanguageGerman);
    QCOMPARE(ctx_->languageSwitches, 1);
    QCOMPARE(dlg_->windowTitle(), QStringLiteral("Einstellungen"));
    if (closeBox)
      dlg_->titleBar()->closeButton()->click();
    else
      (secondPage ? dlg_->controls().BtnCancel2 : dlg_->controls().BtnCancel)->click();
    QVERIFY(!dlg_->isVisible());
    QCOMPARE(dlg_->result(), int(QDialog::Rejected));
    QVERIFY(SameOptions(ctx_->State(), before));
    QCOMPARE(ctx_->State().Language, LanguageGerman);
    // Reopening shows the stored values again, not the cancelled ones.
    dlg_->show();
    QCOMPARE(dlg_->controls().CBInstrument->currentIndex(), 40);
    QCOMPARE(dlg_->controls().LedOn->color(), 0x00FFFFu);
    QCOMPARE(dlg_->controls().EFlashingTime->value(), 850);
    // The language is the one choice that survives the Cancel, and the list is itself translated,
    // so row 1 now reads "Deutsch" instead of "German".
    QCOMPARE(dlg_->controls().CBLanguage->currentIndex(), 1);
    QCOMPARE(dlg_->controls().CBLanguage->currentText(), QStringLiteral("Deutsch"));
  }

  void okWritesEveryField_data() {
    QTest::addColumn<bool>("secondPage");
    QTest::newRow("OK") << false;
    QTest::newRow("OK of the colours page") << true;
  }
  void okWritesEveryField() {
    QFETCH(bool, secondPage);
    dlg_->show();
    changeEverything();
    (secondPage ? dlg_->controls().BntOk2 : dlg_->controls().BtnOK)->click();
    QVERIFY(!dlg_->isVisible());
    QCOMPARE(dlg_->result(), int(QDialog::Accepted));
    const AppState& s = ctx_->State();
    // Row 14 was chosen, so 14 + 1 = 15 is stored; the octave's row 1 likewise becomes 2, while
    // the input mode is stored as its row, 2.
    QCOMPARE(s.MidiInstrument, 15);
    QCOMPARE(s.MidiOctave, 2);
    QVERIFY(!s.FlashingLeds);
    QVERIFY(s.ShowHints);
    QCOMPARE(s.LedColorOn, 0x0000FFu);
    QCOMPARE(s.LedColorOff, 0xFF0000u);
    QCOMPARE(s.MidiInMode, 2);
    QCOMPARE(s.BlinkInterval, 1200);
    QCOMPARE(s.BackgroundFrom, BgrFromColor(QColor(10, 20, 30)));
    QCOMPARE(s.BackgroundTo, BgrFromColor(QColor(40, 50, 60)));
    // changeEverything does not touch the language, so OK must leave it as it was.
    QCOMPARE(s.Language, LanguageEnglish);
  }

  void colourButtons() {
    dlg_->show();
    // The chooser opens preset with the current colour; cancelling it keeps it.
    chosen_ = QColor();
    dlg_->controls().BtnLEDColorOn->click();
    QCOMPARE(presets_.back(), ColorFromBgr(0x00FFFF));
    QCOMPARE(dlg_->controls().LedOn->color(), 0x00FFFFu);
    dlg_->controls().BtnBGColTo->click();
    QCOMPARE(presets_.back(), ColorFromBgr(0x445566));
    QCOMPARE(dlg_->controls().GFExample->endColor(), ColorFromBgr(0x445566));
    dlg_->controls().BtnLEDColorOff->click();
    QCOMPARE(presets_.back(), ColorFromBgr(0x004080));
    dlg_->controls().BtnBGColFrom->click();
    QCOMPARE(presets_.back(), ColorFromBgr(0x112233));
    // One preset for each of the four clicks, cancelled ones included.
    QCOMPARE(presets_.size(), 4);
    // Default: the two greens.
    dlg_->controls().BtnDefaultColor->click();
    QCOMPARE(dlg_->controls().LedOn->color(), 0x00FF00u);
    QCOMPARE(dlg_->controls().LedOff->color(), 0x008000u);
    QCOMPARE(ctx_->State().LedColorOn, 0x00FFFFu);  // nothing written before OK
  }

  void intervalFieldStepsBetweenTheLimitsAndClamps() {
    dlg_->show();
    QSpinBox* e = dlg_->controls().EFlashingTime;
    QCOMPARE(e->minimum(), 50);
    QCOMPARE(e->maximum(), 9999);
    QCOMPARE(e->singleStep(), 50);
    QCOMPARE(e->findChild<QLineEdit*>()->maxLength(), 4);
    // Stepping stops at the limits and does not wrap round: from 50 down stays 50. At the top,
    // 9950 + 50 would be 10000 and is cut to 9999, so the maximum is reached although it is no
    // multiple of the step.
    e->setValue(50);
    e->stepDown();
    QCOMPARE(e->value(), 50);
    e->stepUp();
    QCOMPARE(e->value(), 100);
    e->setValue(9950);
    e->stepUp();
    QCOMPARE(e->value(), 9999);
    e->stepUp();
    QCOMPARE(e->value(), 9999);
    // Typed text: digits only, four at most.
    e->setFocus();
    // Everything is selected so that the typed keys replace the old value. From "12x345" the x is
    // refused, 1, 2, 3 and 4 fill the field and the 5 finds no room.
    e->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(e->findChild<QLineEdit*>(), QStringLiteral("12x345"));
    QCOMPARE(e->cleanText(), QStringLiteral("1234"));
    // A typed 0 still in the field when OK takes it becomes the minimum.
    e->findChild<QLineEdit*>()->setText(QStringLiteral("0"));
    dlg_->BtnOKClick();
    QCOMPARE(ctx_->State().BlinkInterval, 50);
    dlg_->show();
    // An emptied field must not end up as 0 either; 50 is both the minimum and the value stored
    // just before.
    dlg_->controls().EFlashingTime->findChild<QLineEdit*>()->setText(QString());
    dlg_->BtnOKClick();
    QCOMPARE(ctx_->State().BlinkInterval, 50);
  }

  void lastPageShownStays() {
    dlg_->show();
    QCOMPARE(dlg_->controls().Notebook->currentIndex(), 0);
    dlg_->controls().TabSet->setCurrentIndex(1);
    QCOMPARE(dlg_->controls().Notebook->currentIndex(), 1);
    dlg_->controls().BtnCancel2->click();
    // The page is not part of the state; it stays because closing only hides the dialog and the
    // same object is shown again.
    dlg_->show();
    QCOMPARE(dlg_->controls().TabSet->currentIndex(), 1);
    QCOMPARE(dlg_->controls().Notebook->currentIndex(), 1);
    dlg_->controls().TabSet->setCurrentIndex(0);
    QCOMPARE(dlg_->controls().Notebook->currentIndex(), 0);
  }

  void lowColourModeDisablesTheBackgroundButtons() {
    // Has to be set before the dialog is shown, as the buttons are enabled or disabled at each
    // opening; the second show below proves that the choice is made anew.
    ctx_->lowColour = true;
    dlg_->show();
    QVERIFY(!dlg_->controls().BtnBGColFrom->isEnabled());
    QVERIFY(!dlg_->controls().BtnBGColTo->isEnabled());
    QVERIFY(dlg_->controls().BtnLEDColorOn->isEnabled());
    dlg_->controls().BtnOK->click();
    ctx_->lowColour = false;
    dlg_->show();
    QVERIFY(dlg_->controls().BtnBGColFrom->isEnabled());
  }

  void languageSwitchRefillsTheListsKeepingTheirPositions() {
    dlg_->show();
    dlg_->controls().CBInstrument->setCurrentIndex(14);  // not yet stored
    dlg_->controls().CBOktave->setCurrentIndex(1);
    dlg_->controls().CBMidiInMode->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand to start the switch.
    dlg_->controls().CBLanguage->setCurrentIndex(1);
    emit dlg_->controls().CBLanguage->activated(1);  // as the user's choice
    QCOMPARE(ctx_->State().Language, LanguageGerman);
    QCOMPARE(Items(dlg_->controls().CBLanguage), (QStringList{"Englisch", "Deutsch"}));
    QCOMPARE(dlg_->controls().CBLanguage->currentIndex(), 1);
    QCOMPARE(Items(dlg_->controls().CBOktave), (QStringList{"Oktave 1", "Oktave 2", "Oktave 3", "Oktave 4", "Oktave 5"}));
    QCOMPARE(dlg_->controls().CBOktave->currentIndex(), 1);
    QCOMPARE(Items(dlg_->controls().CBMidiInMode), (QStringList{"Aus", "Einschalter", "Umschalter"}));
    QCOMPARE(dlg_->controls().CBMidiInMode->currentIndex(), 2);
    QCOMPARE(dlg_->controls().CBInstrument->count(), 128);
    // The state still says 41, so reloading from it would select row 40. Row 14 shows that the
    // refill keeps the position in the box and that an unsaved choice survives the switch.
    QCOMPARE(dlg_->controls().CBInstrument->currentIndex(), 14);
    QCOMPARE(dlg_->controls().CBInstrument->currentText(), QStringLiteral("15 Röhrenglocken"));
    QCOMPARE(dlg_->findChild<QLabel*>(QStringLiteral("L_Instrument"))->text(), QStringLiteral("Instr. für Wiedergabe:"));
    QCOMPARE(dlg_->controls().BtnCancel->text(), QStringLiteral("Abbruch"));
    QCOMPARE(HintManager::instance().hint(dlg_->titleBar()->closeButton()), QStringLiteral("Fenster schließen"));
    QCOMPARE(dlg_->controls().CBOktave->accessibleDescription(), QStringLiteral("Auswahl einer Oktave für die Wiedergabe"));
    // Labels grow with their German texts.
    QLabel* bg = dlg_->findChild<QLabel*>(QStringLiteral("L_Background"));
    QCOMPARE(bg->text(), QStringLiteral("Hintegrundfarben:"));
    QVERIFY(bg->width() >= bg->sizeHint().width());

    dlg_->CBLanguageChange(0);
    QCOMPARE(ctx_->State().Language, LanguageEnglish);
    QCOMPARE(Items(dlg_->controls().CBLanguage), (QStringList{"English", "German"}));
    // The handler was called directly with 0 and nobody moved the box, so the dialog itself must
    // bring the row in line with the language.
    QCOMPARE(dlg_->controls().CBLanguage->currentIndex(), 0);
    QCOMPARE(dlg_->controls().CBInstrument->currentText(), QStringLiteral("15 Tubular Bells"));
    QCOMPARE(dlg_->controls().CBOktave->currentText(), QStringLiteral("Octave 2"));
    QCOMPARE(dlg_->windowTitle(), QStringLiteral("Options"));
    // OK then stores what was chosen before the switches.
    dlg_->BtnOKClick();
    QCOMPARE(ctx_->State().MidiInstrument, 15);
    QCOMPARE(ctx_->State().MidiOctave, 2);
  }

  void missingOrShortInstrumentFiles() {
    QTemporaryDir dir;
    QFile shortList(dir.filePath(QStringLiteral("instr_d.dat")));
    QVERIFY(shortList.open(QIODevice::WriteOnly));
    shortList.write("01 Eins\r\n02 Zwei\r\n");
    // Closed before the dialog reads it, so that the two lines are really on disk.
    shortList.close();
    TestContext ctx(QFile::encodeName(dir.path()).toStdString() + "/");
    ctx.State().MidiInstrument = 41;
    // Declared after its context and therefore destroyed before it, the same order as in cleanup.
    OptionsDialog dlg(ctx, ctx.session);
    ctx.languageWindows = {&dlg};
    dlg.show();
    // No instr_e.dat: the built-in English list, never an empty one.
    QCOMPARE(dlg.controls().CBInstrument->count(), 128);
    QCOMPARE(dlg.controls().CBInstrument->currentIndex(), 40);
    // A German list of two lines: position 41 is not there, nothing is
    // selected, and OK keeps the stored instrument.
    dlg.CBLanguageChange(1);
    QCOMPARE(Items(dlg.controls().CBInstrument), (QStringList{"01 Eins", "02 Zwei"}));
    QCOMPARE(dlg.controls().CBInstrument->currentIndex(), -1);
    dlg.BtnOKClick();
    // With nothing selected the row is -1, and the usual row + 1 would store 0, which is no
    // instrument.
    QCOMPARE(ctx.State().MidiInstrument, 41);
    // Back to English (file missing): the built-in list again.
    dlg.show();
    dlg.CBLanguageChange(0);
    QCOMPARE(dlg.controls().CBInstrument->count(), 128);
    QCOMPARE(dlg.controls().CBInstrument->itemText(127), QStringLiteral("128 Gunshot"));
  }

  void throughTheMainWindowEveryCloseRunsItsSteps() {
    tonalix::test::ProgramFolder folder(QStringLiteral("Show Hints=1\r\nFlashing LEDs=0\r\n"));
    auto form = tonalix::test::MakeMainform(folder);
    AppState& s = form->State();
    OptionsDialog* d = qobject_cast<OptionsDialog*>(form->Dialog(QStringLiteral("TDlgOptions")));
    QVERIFY(d != nullptr);
    d->SetColourChooser([](QColor, QWidget*) { return QColor(255, 0, 0); });
    // A text the dialog's closing must replace, just as BlinkPhase is set to false so that finding
    // it true afterwards proves the steps ran.
    form->L_Hint()->setText(QStringLiteral("Shortcut: T"));
    s.BlinkPhase = false;

    // Hints off, a red LED colour, a new background and interval, OK.
    bool ran = false;
    // Armed before the click below, which does not return until the step has closed the dialog.
    WhenOpen(*form, [](OptionsDialog* dlg) {
      dlg->controls().CBShowHints->setChecked(false);
      dlg->controls().BtnLEDColorOn->click();
      dlg->controls().BtnBGColFrom->click();
      dlg->controls().EFlashingTime->setValue(300);
      dlg->controls().CBInstrument->setCurrentIndex(14);
      dlg->controls().CBOktave->setCurrentIndex(1);
      dlg->controls().BtnOK->click();
    }, &ran);
    form->BtnOptions()->click();
    QVERIFY(ran);
    QVERIFY(!d->isVisible());
    QVERIFY(s.BlinkPhase);
    QCOMPARE(form->L_Hint()->text(), QStringLiteral("Tonalix"));
    // The hint manager is one object for the whole program, so its switch outlasts this form; the
    // last part of the test turns it on again.
    QVERIFY(!HintManager::instance().isEnabled());
    QCOMPARE(form->LEDBlinkTimer()->interval(), 300);
    QCOMPARE(form->BackgroundFill()->beginColor(), QColor(255, 0, 0));
    QCOMPARE(int(s.MidiInstrument), 15);
    QCOMPARE(int(s.MidiOctave), 2);
    // The lit keys show the new colour at once.
    const int lit = static_cast<int>(s.PressedKeys.find('1')) + 1;
    QVERIFY(lit >= 1);
    QCOMPARE(form->Keybd()->Keyboard()->led(lit)->color(), 0x0000FFu);

    // Cancel, opened by the shortcut T: the steps run as well; hints back on
    // only through OK.
    s.BlinkPhase = false;
    ran = false;
    WhenOpen(*form, [](OptionsDialog* dlg) {
      dlg->controls().CBShowHints->setChecked(true);
      dlg->controls().BtnCancel->click();
    }, &ran);
    QTest::keyClick(form.get(), Qt::Key_T);
    // Waits with the event loop running, so the test does not depend on the shortcut being handled
    // within the key click itself.
    QTRY_VERIFY(ran);
    QVERIFY(s.BlinkPhase);
    QVERIFY(!s.ShowHints);
    QCOMPARE(form->L_Hint()->text(), QStringLiteral("Tonalix"));

    // The close box likewise; then hints on again through OK.
    s.BlinkPhase = false;
    WhenOpen(*form, [](OptionsDialog* dlg) { dlg->titleBar()->closeButton()->click(); }, &ran);
    form->BtnOptionsClick();
    QVERIFY(ran);
    QVERIFY(s.BlinkPhase);
    WhenOpen(*form, [](OptionsDialog* dlg) {
      dlg->controls().CBShowHints->setChecked(true);
      dlg->controls().BntOk2->click();
    }, &ran);
    form->BtnOptionsClick();
    QVERIFY(ran);
    QVERIFY(HintManager::instance().isEnabled());
    // Done while the form still exists. At the end of the function the form is destroyed first and
    // the program folder after it, because the folder was declared earlier.
    form->Playback()->Shutdown();
  }

 private:
  // Both are made in init and deleted in cleanup, so they are valid only while a test runs.
  TestContext* ctx_ = nullptr;
  OptionsDialog* dlg_ = nullptr;
  QColor chosen_;
  QList<QColor> presets_;
};

// Supplies main with the application object that widgets need. The moc file has to be included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(DlgOptionsTest)
#include "dialogs_options_test.moc"
