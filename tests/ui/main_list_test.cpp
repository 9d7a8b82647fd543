// The chord and scale list window: fill, highlight, click and mode switch.

#include <QPushButton>
#include <QtTest>

#include "main_fixture.h"
#include "main_fixture.h"
#include "ui/widgets/KeyboardWidget.h"

using namespace tonalix;
using namespace tonalix::ui;
using tonalix::test::MakeMainform;
using tonalix::test::ProgramFolder;

namespace {
// Checks the list window through a full main window rather than alone, so a click or key press
// runs the same path as in the program: the list changes the selection in the shared state, the
// lit keys are recomputed from it and the other windows follow. Each test builds its own program
// folder before the window that reads it, so no selection carries over. Expected rows and key
// counts come from the small database in the fixture; changing its entries changes the numbers
// here.
QStringList Rows(QListWidget* l) {
  QStringList out;
  for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
  return out;
}
}  // namespace

class MainListTest : public QObject {
  Q_OBJECT
 private slots:
  void layoutAsDrawn() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    ChordListWindow* w = form->Liste();
    QCOMPARE(w->LBScales()->geometry(), QRect(2, 16, 272, 116));
    QCOMPARE(w->BtnScales()->geometry(), QRect(10, 142, 117, 20));
    QCOMPARE(w->BtnChords()->geometry(), QRect(143, 142, 117, 20));
    // Found by object name: after a rename findChild returns null here.
    QCOMPARE(w->findChild<QWidget*>(QStringLiteral("Linie1"))->geometry(), QRect(2, 134, 272, 1));
    QCOMPARE(w->findChild<QWidget*>(QStringLiteral("LedScales"))->geometry(), QRect(64, 165, 12, 5));
    QCOMPARE(w->findChild<QWidget*>(QStringLiteral("LedChords"))->geometry(), QRect(197, 165, 12, 5));
    QVERIFY(w->findChild<QWidget*>(QStringLiteral("PnScale")) != nullptr);
  }

  // Qt Test pairs this with the test of the same name, and the column names must match its QFETCH
  // names. The data file counts entries from 1 and the list counts rows from 0, so entry 2 is row
  // 1; entry 7 of three has no row and gives -1.
  void fillHighlightsTheSelectedEntry_data() {
    QTest::addColumn<QString>("general");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("row");
    QTest::newRow("chords, second") << "Selected Chord=2\r\n" << QStringList{"Major", "Seventh", "Fifth"} << 1;
    QTest::newRow("chords, past the end") << "Selected Chord=7\r\n" << QStringList{"Major", "Seventh", "Fifth"} << -1;
    QTest::newRow("scales") << "Key Mode=0\r\nSelected Scale=2\r\n" << QStringList{"Major scale", "Chromatic"} << 1;
  }
  void fillHighlightsTheSelectedEntry() {
    QFETCH(QString, general);
    QFETCH(QStringList, rows);
    QFETCH(int, row);
    ProgramFolder folder(general);
    auto form = MakeMainform(folder);
    QCOMPARE(Rows(form->Liste()->LBScales()), rows);
    QCOMPARE(form->Liste()->LBScales()->currentRow(), row);
    // The form is never shown here, so isVisible() would be false; isVisibleTo() asks only whether
    // the list itself is hidden inside its window.
    QVERIFY(form->Liste()->LBScales()->isVisibleTo(form->Liste()));
  }

  void emptyTableGivesEmptyList() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    form->State().Db.ActiveChords.Count = 0;
    form->Liste()->PutChordsToLBScales();
    QCOMPARE(form->Liste()->LBScales()->count(), 0);
    QCOMPARE(form->Liste()->LBScales()->currentRow(), -1);
    // Having no row to highlight must not write back into the selection.
    QCOMPARE(int(form->State().SelectedChord), 1);
  }

  void clickSelectsAndRecomputes() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    EntryListBox* l = form->Liste()->LBScales();
    form->Liste()->show();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(1)).center());
    QCOMPARE(int(form->State().SelectedChord), 2);
    // Seventh is 100010010010, four keys; the Major selected before has three, so 4 shows that the
    // keys were recomputed.
    QCOMPARE(countLit(form->State().PressedKeys, 1, 36), 4);
    QCOMPARE(form->AtFnd()->LAutoFound()->text(), QStringLiteral("C Seventh"));
    // Pressed on one row and let go on another: the row let go on is chosen.
    QTest::mousePress(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(0)).center());
    QTest::mouseMove(l->viewport(), l->visualItemRect(l->item(2)).center());
    QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(2)).center());
    QCOMPARE(l->currentRow(), 2);
    QCOMPARE(int(form->State().SelectedChord), 3);
    // Back to row 1 first, as Down on the last row would have nowhere to go.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(1)).center());
    QCOMPARE(int(form->State().SelectedChord), 2);
    // Moving the row with the keyboard while the list has the focus selects too.
    l->setFocus();
    QTest::keyClick(l, Qt::Key_Down);
    QCOMPARE(l->currentRow(), 2);
    QCOMPARE(int(form->State().SelectedChord), 3);
  }

  void modeSwitchKeepsBothIndices() {
    ProgramFolder folder(QStringLiteral("Selected Chord=3\r\nSelected Scale=2\r\n"));
    auto form = MakeMainform(folder);
    ChordListWindow* w = form->Liste();
    QTest::mouseClick(w->BtnScales(), Qt::LeftButton);
    QCOMPARE(Rows(w->LBScales()), (QStringList{"Major scale", "Chromatic"}));
    QCOMPARE(w->LBScales()->currentRow(), 1);
    QCOMPARE(countLit(form->State().PressedKeys, 1, 36), 12);
    // The button of the list already shown changes nothing.
    QTest::mouseClick(form->Keybd()->Keyboard()->key(30), Qt::LeftButton);
    QTest::mouseClick(w->BtnScales(), Qt::LeftButton);
    // 12 chromatic keys plus the one lit by hand; a recompute would have dropped it and given 12
    // again.
    QCOMPARE(countLit(form->State().PressedKeys, 1, 36), 13);
    QTest::mouseClick(w->BtnChords(), Qt::LeftButton);
    QCOMPARE(w->LBScales()->currentRow(), 2);
    QCOMPARE(int(form->State().SelectedChord), 3);
    QCOMPARE(int(form->State().SelectedScale), 2);
    // Fifth has two keys, so switching back recomputes from the chord and key 30 is gone.
    QCOMPARE(countLit(form->State().PressedKeys, 1, 36), 2);
  }
};

QTEST_MAIN(MainListTest)
#include "main_list_test.moc"
