// The circle dialog: the clock face of both circles, the LEDs at the root
// and the circle, the short-cuts, choosing a root, and German note names.

#define QTEST_QPA_MOUSE_HANDLING
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "model/Keys.h"
#include "main_fixture.h"
#include "WindowTestKit.h"
#include "ui/tools/RootWindow.h"
#include "ui/dialogs/CircleDialog.h"
#include "ui/frame/Texts.h"
#include "ui/widgets/Led.h"

using namespace tonalix;
using namespace tonalix::ui;
using tonalix::test::TestWindows;

namespace {

// Pure greens read the same whichever end of the packed value holds red. init() puts both into the
// state, and the tests compare the LEDs with them.
constexpr std::uint32_t On = 0x00FF00, Off = 0x008000;

// The list starts at 0 and the buttons at 1, so entry k - 1 is the caption of button k, read
// clockwise from one o'clock to twelve.
QStringList Captions(CircleDialog* d) {
  QStringList out;
  for (int k = 1; k <= 12; ++k) out << d->button(k)->text();
  return out;
}

// Returns the numbers of all lit LEDs, not just the first. Comparing with a list of one number
// therefore also fails if the LED of the former root stays lit.
QList<int> LitLeds(CircleDialog* d) {
  QList<int> out;
  for (int k = 1; k <= 12; ++k)
    if (d->led(k)->color() == On) out << k;
  return out;
}

}  // namespace

// The tests set the root and the circle in the session state, show the dialog, and then read
// captions and LEDs from its widgets. Clicks are checked in the other direction, by what they
// leave in the state and by how often the kit heard a selection change. The last test does the
// same through the real main window.
class CircleDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    ctx_ = std::make_unique<TestWindows>();
    AppState& s = ctx_->State();
    // The chord tables of both languages are filled before SetLanguage() activates one of them.
    // SelectedChord counts from 1, so the value 1 set below means Entries[0].
    s.Db.EnglishChords.Entries[0] = {"Major", "100010010000000000000000"};
    s.Db.EnglishChords.Count = 1;
    s.Db.GermanChords = s.Db.EnglishChords;
    test::SetLanguage(s, LanguageEnglish);
    s.LedColorOn = On;
    s.LedColorOff = Off;
    s.KeyMode = ChordMode;
    s.SelectedChord = 1;
    dlg_ = std::make_unique<CircleDialog>(*ctx_, ctx_->session);
  }
  void cleanup() {
    dlg_.reset();
    ctx_.reset();
  }

  void layout() {
    QCOMPARE(dlg_->objectName(), QString("TDlgCircle"));
    QCOMPARE(dlg_->size(), QSize(342, 275));
    QVERIFY(dlg_->isModal());
    QVERIFY(dlg_->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(dlg_->windowTitle(), QString("Fifth/Fourth Circle"));
    for (int k = 1; k <= 12; ++k) {
      QPushButton* b = dlg_->findChild<QPushButton*>(QStringLiteral("Btn%1").arg(k));
      QVERIFY(b);
      QCOMPARE(b, dlg_->button(k));
      QCOMPARE(b->size(), QSize(25, 20));
      Led* l = dlg_->findChild<Led*>(QStringLiteral("Led%1").arg(k));
      QCOMPARE(l, dlg_->led(k));
      QCOMPARE(l->size(), QSize(12, 5));
      // QRect::bottom() is the last row inside the button, so a greater y means the LED does not
      // overlap it.
      QVERIFY(l->y() > b->geometry().bottom());  // below its button
      QVERIFY(QRect(QPoint(0, 0), dlg_->size()).contains(b->geometry()));
    }
    // Like a clock: 12 at the top, 3 at the right, 6 at the bottom, 9 at the left.
    auto centre = [this](int k) { return dlg_->button(k)->geometry().center(); };
    // y grows downwards, so the top of the clock has the smallest y.
    QVERIFY(centre(12).y() < centre(3).y() && centre(6).y() > centre(3).y());
    QVERIFY(centre(3).x() > centre(12).x() && centre(9).x() < centre(12).x());
    // One pixel of play is allowed because the centre of a rectangle is rounded to whole pixels.
    QVERIFY(std::abs(centre(12).x() - centre(6).x()) <= 1 && std::abs(centre(3).y() - centre(9).y()) <= 1);
    for (const char* name : {"BtnFourth", "LedFourth", "BtnFifth", "LedFifth", "L_Fourth", "BtnShortFourth", "L_Fifth",
                             "BtnShortFifth", "BtnCancel", "BtnClose"})
      QVERIFY2(dlg_->findChild<QWidget*>(name), name);
    QCOMPARE(dlg_->BtnFourth()->text(), QString("Fourth Circle"));
    QCOMPARE(dlg_->BtnFifth()->text(), QString("Fifth Circle"));
    QVERIFY(dlg_->BtnFifth()->y() > dlg_->BtnFourth()->y());
    QCOMPARE(dlg_->findChild<QLabel*>("L_Fourth")->text(), QString("Fourth:"));
    QCOMPARE(dlg_->button(1)->accessibleDescription(), QString("choose the new root"));
    QVERIFY(!dlg_->BtnShortFifth()->accessibleName().isEmpty());

    // Applies the German texts to the dialog alone; the language in the state stays English.
    ApplyTexts(dlg_.get(), LanguageGerman);
    QCOMPARE(dlg_->windowTitle(), QString("Quinten- und Quartenzirkel"));
    QCOMPARE(dlg_->BtnFourth()->text(), QString("Quartenzirkel"));
    QCOMPARE(dlg_->findChild<QPushButton*>("BtnCancel")->text(), QString("Abbruch"));
  }

  // Captions of both circles, switching keeps the dialog open and the LED on
  // the root's button; the choice of circle stays in the state.
  void bothCirclesAndTheLed_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << int(LanguageEnglish);
    QTest::newRow("German") << int(LanguageGerman);
  }
  void bothCirclesAndTheLed() {
    QFETCH(int, language);
    AppState& s = ctx_->State();
    test::SetLanguage(s, static_cast<std::uint8_t>(language));
    // Of the twelve note names, B is the one that German writes differently here, as H. The sharps
    // keep their names in both languages.
    const QString b = language == LanguageGerman ? "H" : "B";
    // Keys count from 1 at C, so 12 is B. A step on the circle of fifths is 7 semitones: button 5
    // is 35 semitones from C, 35 % 12 = 11, which is key 12. With fourths a step is 5 semitones,
    // and button 7 comes to the same 35. That is why the lit LED moves from 5 to 7 while the root
    // stays.
    s.SelectedKey = 12;
    s.CircleMode = 0;
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
    QCOMPARE(Captions(dlg_.get()), (QStringList{"G", "D", "A", "E", b, "F#", "C#", "G#", "D#", "A#", "F", "C"}));
    QCOMPARE(LitLeds(dlg_.get()), QList<int>{5});
    QCOMPARE(dlg_->LedFifth()->color(), On);
    QCOMPARE(dlg_->LedFourth()->color(), Off);

    QTest::mouseClick(dlg_->BtnFourth(), Qt::LeftButton);
    QVERIFY(dlg_->isVisible());
    QCOMPARE(int(s.CircleMode), 1);
    QCOMPARE(Captions(dlg_.get()), (QStringList{"F", "A#", "D#", "G#", "C#", "F#", b, "E", "A", "D", "G", "C"}));
    QCOMPARE(LitLeds(dlg_.get()), QList<int>{7});
    QCOMPARE(dlg_->LedFifth()->color(), Off);
    QCOMPARE(dlg_->LedFourth()->color(), On);

    QTest::mouseClick(dlg_->BtnFifth(), Qt::LeftButton);
    QCOMPARE(int(s.CircleMode), 0);
    QCOMPARE(LitLeds(dlg_.get()), QList<int>{5});
    QCOMPARE(dlg_->LedFifth()->color(), On);

    // The circle chosen last is shown at the next opening; Cancel keeps it.
    QTest::mouseClick(dlg_->BtnFourth(), Qt::LeftButton);
    QTest::mouseClick(dlg_->findChild<QPushButton*>("BtnCancel"), Qt::LeftButton);
    QVERIFY(!dlg_->isVisible());
    QCOMPARE(int(s.CircleMode), 1);
    // Switching circles and cancelling are not a choice of root, so nothing may be announced and
    // the root stays at 12.
    QCOMPARE(ctx_->selectionChanged, 0);
    QCOMPARE(int(s.SelectedKey), 12);
    // The root is changed while the dialog is hidden, so the next show() has to read it again. Key
    // 1 is C, which sits at twelve o'clock on both circles.
    s.SelectedKey = 1;
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
    QCOMPARE(dlg_->button(1)->text(), QString("F"));
    QCOMPARE(LitLeds(dlg_.get()), QList<int>{12});
    QCOMPARE(dlg_->LedFourth()->color(), On);
  }

  void shortCutCaptions_data() {
    QTest::addColumn<int>("root");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("fourth");
    QTest::addColumn<QString>("fifth");
    // A fourth is 5 semitones up and a fifth 7, both wrapping after 12. For F, key 6, the fourth
    // is key 11, A#, and the fifth would be key 13, which wraps to 1, C.
    QTest::newRow("B") << 12 << int(LanguageEnglish) << "E" << "F#";
    QTest::newRow("F") << 6 << int(LanguageEnglish) << "A#" << "C";
    QTest::newRow("F# in German") << 7 << int(LanguageGerman) << "H" << "C#";
    QTest::newRow("E in German") << 5 << int(LanguageGerman) << "A" << "H";
  }
  void shortCutCaptions() {
    QFETCH(int, root);
    QFETCH(int, language);
    QFETCH(QString, fourth);
    QFETCH(QString, fifth);
    AppState& s = ctx_->State();
    test::SetLanguage(s, static_cast<std::uint8_t>(language));
    s.SelectedKey = static_cast<std::uint8_t>(root);
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
    QCOMPARE(dlg_->BtnShortFourth()->text(), fourth);
    QCOMPARE(dlg_->BtnShortFifth()->text(), fifth);
    // The fifth's short-cut makes that note the root and closes.
    QTest::mouseClick(dlg_->BtnShortFifth(), Qt::LeftButton);
    QVERIFY(!dlg_->isVisible());
    // This is (root - 1 + 7) % 12 + 1 in short form: the root is taken to a count from 0, raised
    // by 7 semitones and taken back. Root 12 gives 18 % 12 + 1 = 7, F#.
    QCOMPARE(int(s.SelectedKey), (root + 6) % 12 + 1);
    QCOMPARE(ctx_->selectionChanged, 1);
  }

  // Choosing a note: the root follows, hand-lit keys give way to the
  // selection's keys at the new root; mode, entry and inversion stay.
  void choosingARootOnTheFourthCircle() {
    AppState& s = ctx_->State();
    s.SelectedKey = 1;
    s.CircleMode = 0;
    s.SelectedInversion = 1;
    s.PressedKeys = std::string(KeyboardKeys, '0');
    // The string counts from 0, so index 1 is the second key, C#. It is not part of the F chord
    // chosen below, so a key left over from before would show in the comparison.
    s.PressedKeys[1] = '1';  // lit by hand
    s.PatternFromSelection = false;
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
    QTest::mouseClick(dlg_->BtnFourth(), Qt::LeftButton);
    QPushButton* f = nullptr;
    for (int k = 1; k <= 12; ++k)
      if (dlg_->button(k)->text() == "F") f = dlg_->button(k);
    // The search goes by caption; on the circle of fourths F is one step from C and so has to be
    // button 1.
    QCOMPARE(f, dlg_->button(1));
    QTest::mouseClick(f, Qt::LeftButton);
    QVERIFY(!dlg_->isVisible());
    QCOMPARE(dlg_->result(), int(QDialog::Accepted));
    QCOMPARE(int(s.SelectedKey), 6);
    QCOMPARE(int(s.KeyMode), int(ChordMode));
    QCOMPARE(int(s.SelectedChord), 1);
    QCOMPARE(int(s.SelectedInversion), 1);
    QCOMPARE(ctx_->selectionChanged, 1);
    QVERIFY(s.PatternFromSelection);
    // The expected pattern is computed for root 6 with inversion 1, so it also proves that the
    // inversion was used and not merely kept.
    QCOMPARE(s.PressedKeys.substr(0, 36), ComputeKeysToLight("100010010000000000000000", 6, ChordMode, 1).substr(0, 36));
    QCOMPARE(int(s.CircleMode), 1);
  }

  // In the program: the circle button of the root window opens it, and a
  // chosen note becomes the root in the root window.
  void openedFromTheRootWindow() {
    test::ProgramFolder folder;
    auto form = test::MakeMainform(folder);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto* circle = qobject_cast<CircleDialog*>(form->Dialog(QStringLiteral("TDlgCircle")));
    QVERIFY(circle);
    QVERIFY(circle->windowFlags() & Qt::WindowStaysOnTopHint);
    // Set before the opening, so that button 1 carries F and not G.
    form->State().CircleMode = 1;
    QTimer choose;
    choose.setInterval(20);
    int opened = 0;
    connect(&choose, &QTimer::timeout, [&] {
      // The timer also fires before the dialog is up and after it has closed; those ticks must do
      // nothing.
      if (QApplication::activeModalWidget() != circle || !circle->isVisible()) return;
      ++opened;
      circle->button(1)->click();  // "F" on the circle of fourths
    });
    choose.start();
    // The click does not return until the modal dialog has closed, so the timer has to be running
    // by now and the results can be read at once below.
    QTest::mouseClick(form->GrTon()->BtnCircle(), Qt::LeftButton);
    QCOMPARE(opened, 1);
    QVERIFY(!circle->isVisible());
    QCOMPARE(int(form->State().SelectedKey), 6);
    QCOMPARE(form->GrTon()->findChild<Led*>(QStringLiteral("LedKeyF"))->color(), form->State().LedColorOn);
  }

 private:
  // Members are destroyed in reverse order, so the dialog goes before the kit here too, as in
  // cleanup().
  std::unique_ptr<TestWindows> ctx_;
  std::unique_ptr<CircleDialog> dlg_;
};

QTEST_MAIN(CircleDialogTest)
#include "dialogs_circle_test.moc"
