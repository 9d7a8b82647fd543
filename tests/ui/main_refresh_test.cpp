// The two refresh paths: a selection change recomputes the keys and refreshes
// every indicator; a hand click on the keyboard only shows the keys and runs
// the auto-find.

#include <QPushButton>
#include <QtTest>

#include "main_fixture.h"
#include "midiout/PlaybackController.h"
#include "main_fixture.h"
#include "ui/widgets/KeyboardWidget.h"
#include "ui/widgets/Led.h"

using namespace tonalix;
using namespace tonalix::ui;
using tonalix::test::MakeMainform;
using tonalix::test::ProgramFolder;

namespace {
constexpr std::uint32_t On = 0x00FF00;
constexpr std::uint32_t Off = 0x008000;

QString Lit(const AppState& s) {
  QString out;
  for (int p = 1; p <= KeyboardKeys; ++p)
    if (isLit(s.PressedKeys, p)) out += QString::number(p) + QLatin1Char(' ');
  return out.trimmed();
}

QString LitLeds(KeyboardWindow* k) {
  QString out;
  for (int p = 1; p <= KeyboardKeys; ++p)
    if (k->Keyboard()->led(p)->color() == On) out += QString::number(p) + QLatin1Char(' ');
  return out.trimmed();
}

QString EnabledInversions(RootWindow* g) {
  QString out;
  for (int k = 0; k <= 5; ++k)
    if (g->BtnInv(k)->isEnabled()) out += QString::number(k);
  if (g->BtnInv(-1)->isEnabled()) out += QLatin1Char('A');
  return out;
}

int LitInversionLed(RootWindow* g) {
  int found = -2;
  for (int k = -1; k <= 5; ++k)
    if (g->LedInv(k)->color() == On) found = found == -2 ? k : 99;
  return found;  // -2: none lit, 99: more than one
}
}  // namespace

class MainRefreshTest : public QObject {
  Q_OBJECT
 private slots:
  void rootButtonRecomputesAndRefreshes() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    RootWindow* g = form->GrTon();
    QTest::mouseClick(g->BtnKey(3), Qt::LeftButton);
    const AppState& s = form->State();
    QCOMPARE(int(s.SelectedKey), 3);
    QVERIFY(s.PatternFromSelection);
    QCOMPARE(Lit(s), QStringLiteral("3 7 10"));  // D F# A
    QCOMPARE(LitLeds(form->Keybd()), QStringLiteral("3 7 10"));
    for (int root = 1; root <= 12; ++root) QCOMPARE(g->LedKey(root)->color(), root == 3 ? On : Off);
    QCOMPARE(form->Liste()->LedChords()->color(), On);
    QCOMPARE(form->Liste()->LedScales()->color(), Off);
    QCOMPARE(form->AtFnd()->LAutoFound()->text(), QStringLiteral("D Major"));
  }

  void inversionIsLoweredToLitKeys_data() {
    QTest::addColumn<int>("chord");
    QTest::addColumn<int>("inversion");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("enabled");
    QTest::newRow("triad, 4 -> 2") << 1 << 4 << 2 << "012A";
    QTest::newRow("triad, 5 -> 2") << 1 << 5 << 2 << "012A";
    QTest::newRow("triad, 1 stays") << 1 << 1 << 1 << "012A";
    QTest::newRow("triad, automatic stays") << 1 << -1 << -1 << "012A";
    QTest::newRow("four notes, 5 -> 3") << 2 << 5 << 3 << "0123A";
    QTest::newRow("interval, 3 -> 1") << 3 << 3 << 1 << "01A";
    QTest::newRow("no entry lights nothing: -1") << 9 << 2 << -1 << "A";
  }
  void inversionIsLoweredToLitKeys() {
    QFETCH(int, chord);
    QFETCH(int, inversion);
    QFETCH(int, after);
    QFETCH(QString, enabled);
    ProgramFolder folder(QStringLiteral("Selected Chord=%1\r\n").arg(chord));
    auto form = MakeMainform(folder);
    form->State().SelectedInversion = static_cast<std::int8_t>(inversion);
    form->SelectionChanged();
    QCOMPARE(int(form->State().SelectedInversion), after);
    QCOMPARE(EnabledInversions(form->GrTon()), enabled);
    QCOMPARE(LitInversionLed(form->GrTon()), after);
  }

  void scaleModeDisablesAllInversionButtons() {
    ProgramFolder folder(QStringLiteral("Selected Inversion=2\r\n"));
    auto form = MakeMainform(folder);
    RootWindow* g = form->GrTon();
    QCOMPARE(LitInversionLed(g), 2);
    QTest::mouseClick(form->Liste()->BtnScales(), Qt::LeftButton);
    QCOMPARE(int(form->State().KeyMode), int(ScaleMode));
    QCOMPARE(EnabledInversions(g), QString());
    QCOMPARE(LitInversionLed(g), -2);
    QCOMPARE(int(form->State().SelectedInversion), 2);  // kept for chord mode
    QCOMPARE(Lit(form->State()), QStringLiteral("1 3 5 6 8 10 12"));
    QCOMPARE(form->Liste()->LedScales()->color(), On);
    QCOMPARE(form->Liste()->LedChords()->color(), Off);
    // Back in chord mode the earlier inversion shows again.
    QTest::mouseClick(form->Liste()->BtnChords(), Qt::LeftButton);
    QCOMPARE(LitInversionLed(g), 2);
    QCOMPARE(EnabledInversions(g), QStringLiteral("012A"));
  }

  void handClickShowsKeysOnly() {
    ProgramFolder folder(QStringLiteral("Selected Inversion=2\r\n"));
    auto form = MakeMainform(folder);
    KeyboardWindow* k = form->Keybd();
    const AppState& s = form->State();
    QCOMPARE(Lit(s), QStringLiteral("8 13 17"));  // C major, second inversion: G C E
    // Light two more keys by hand, one on its key and one on its LED.
    QTest::mouseClick(k->Keyboard()->key(20), Qt::LeftButton);
    QTest::mouseClick(k->Keyboard()->led(24), Qt::LeftButton);
    QVERIFY(!s.PatternFromSelection);
    QCOMPARE(Lit(s), QStringLiteral("8 13 17 20 24"));
    QCOMPARE(LitLeds(k), QStringLiteral("8 13 17 20 24"));
    // The selection and the inversion indicators stay as they were.
    QCOMPARE(int(s.SelectedInversion), 2);
    QCOMPARE(EnabledInversions(form->GrTon()), QStringLiteral("012A"));
    QCOMPARE(LitInversionLed(form->GrTon()), 2);
    // The auto-find follows the keys: G C E G B is no chord of the table.
    QCOMPARE(form->AtFnd()->LAutoFound()->text(), QString());
    // A second click darkens the key again.
    QTest::mouseClick(k->Keyboard()->key(20), Qt::LeftButton);
    QTest::mouseClick(k->Keyboard()->key(24), Qt::LeftButton);
    QCOMPARE(Lit(s), QStringLiteral("8 13 17"));
    QCOMPARE(form->AtFnd()->LAutoFound()->text(), QStringLiteral("C Major"));
    // A new root discards the hand-made keys.
    QTest::mouseClick(k->Keyboard()->key(20), Qt::LeftButton);
    QTest::mouseClick(form->GrTon()->BtnKey(1), Qt::LeftButton);
    QVERIFY(s.PatternFromSelection);
    QCOMPARE(Lit(s), QStringLiteral("8 13 17"));
  }

  void handLitKeysCountAtTheNextRefresh() {
    ProgramFolder folder(QStringLiteral("Selected Chord=3\r\n"));  // two notes
    auto form = MakeMainform(folder);
    QCOMPARE(EnabledInversions(form->GrTon()), QStringLiteral("01A"));
    QTest::mouseClick(form->Keybd()->Keyboard()->key(30), Qt::LeftButton);
    QCOMPARE(EnabledInversions(form->GrTon()), QStringLiteral("01A"));  // path 2 leaves them
    form->UpdateDisplay();  // a refresh without recomputation counts the hand-lit key
    QCOMPARE(EnabledInversions(form->GrTon()), QStringLiteral("012A"));
  }

  void blinkTimerTogglesOnlyWhenFlashing() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    Led* c1 = form->Keybd()->Keyboard()->led(1);
    QCOMPARE(c1->color(), On);
    form->LEDBlinkTimerTimer();
    QVERIFY(form->State().BlinkPhase);
    QCOMPARE(c1->color(), On);
    form->State().FlashingLeds = true;
    form->LEDBlinkTimerTimer();
    QVERIFY(!form->State().BlinkPhase);
    QCOMPARE(c1->color(), Off);
    form->LEDBlinkTimerTimer();
    QCOMPARE(c1->color(), On);
    QCOMPARE(form->LEDBlinkTimer()->interval(), 500);
    QVERIFY(form->LEDBlinkTimer()->isActive());
  }

  void rightClickPlaysWithoutChangingKeys() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    const KeyPattern before = form->State().PressedKeys;
    // Without a sound device here the play request may fail with a message.
    QString message;
    tonalix::test::AnswerNextMessageBox(&message);
    QVERIFY(!form->State().PlaybackBusy);
    QTest::mouseClick(form->Keybd()->Keyboard()->key(2), Qt::RightButton);
    // A play was requested: it runs or waits for the SoundFont (busy), or it
    // failed and said so in the error box.
    QVERIFY2(form->State().PlaybackBusy || !message.isEmpty(), "no play request");
    QCOMPARE(form->State().PressedKeys, before);
    QVERIFY(form->State().PatternFromSelection);
    form->Playback()->Shutdown();
  }
};

QTEST_MAIN(MainRefreshTest)
#include "main_refresh_test.moc"
