// The memory window in the main window: its layout and texts, Put and Get
// with the refresh they run, the Get hints, the play-order dialog it opens,
// its Play, its keys, and the memory and presets kept over a restart.

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "main_fixture.h"
#include "midiout/MidiWriter.h"
#include "midiout/PatternWriter.h"
#include "midiout/PlaybackController.h"
#include "ui/dialogs/PlayOrderDialog.h"
#include "ui/frame/TitleBar.h"
#include "ui/tools/MemoryWindow.h"
#include "main_fixture.h"
#include "ui/widgets/HintManager.h"
#include "ui/widgets/KeyboardWidget.h"
#include "ui/widgets/Led.h"

using namespace tonalix;
using namespace tonalix::ui;
using tonalix::test::MakeMainform;
using tonalix::test::ProgramFolder;

namespace {

MemoryWindow* Memry(test::TestMainWindow& f) { return static_cast<MemoryWindow*>(f.Tool(QStringLiteral("TMF_Memry"))); }
PlayOrderDialog* MemSave(test::TestMainWindow& f) { return static_cast<PlayOrderDialog*>(f.Dialog(QStringLiteral("TDlgMemSave"))); }
QString GetHint(MemoryWindow* m, int n) { return HintManager::instance().hint(m->BtnGet(n)); }

std::string Lit(std::initializer_list<int> keys) {
  std::string p(36, '0');
  for (int k : keys) p[static_cast<std::size_t>(k - 1)] = '1';
  return p;
}

// The keys the keyboard window shows lit.
QList<int> ShownKeys(test::TestMainWindow& f) {
  QList<int> out;
  const std::uint32_t on = f.State().LedColorOn;
  for (int k = 1; k <= 36; ++k)
    if (f.Keybd()->Keyboard()->led(k)->color() == on) out << k;
  return out;
}

// Clicks the dialog's LED at `column`, `row`.
void ClickLed(PlayOrderDialog* d, int column, int row) { QTest::mouseClick(d->LedAt(column, row), Qt::LeftButton); }

}  // namespace

class MainMemoryTest : public QObject {
  Q_OBJECT
 private slots:
  // The shared test player must not be destroyed at exit while it is still
  // loading in the background.
  void cleanupTestCase() { QTRY_VERIFY_WITH_TIMEOUT(tonalix::test::TestPlayer().IsReady(), 10000); }

  void layoutTextsAndSwitch() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    MemoryWindow* m = Memry(*form);
    QVERIFY(m != nullptr);
    QCOMPARE(m->objectName(), QStringLiteral("TMF_Memry"));
    QCOMPARE(m->size(), QSize(140, 180));
    QCOMPARE(m->parentWidget(), form.get());
    QVERIFY(m->isVisible());
    QCOMPARE(m->pos(), QPoint(160, 160));  // the default place
    QCOMPARE(m->L_Mem()->text(), QStringLiteral("Memory:"));
    QVERIFY(m->L_Mem()->font().bold());
    // Slots 1-4 left, 5-8 right, top to bottom; Get left of Put.
    for (int n = 1; n <= 8; ++n) {
      QPushButton* get = m->findChild<QPushButton*>(QStringLiteral("BtnGet%1").arg(n));
      QPushButton* put = m->findChild<QPushButton*>(QStringLiteral("BtnPut%1").arg(n));
      QVERIFY(get == m->BtnGet(n) && put == m->BtnPut(n));
      QCOMPARE(get->text(), QStringLiteral("G"));
      QCOMPARE(put->text(), QStringLiteral("P"));
      QCOMPARE(get->y(), put->y());
      QVERIFY(get->geometry().right() < put->x());
      QCOMPARE(get->accessibleName(), QStringLiteral("Get slot %1").arg(n));
      QCOMPARE(put->accessibleName(), QStringLiteral("Put slot %1").arg(n));
      QVERIFY(QRect(QPoint(0, 0), m->size()).contains(put->geometry().adjusted(0, 0, 5, 5)));
      if (n % 4 != 1) QVERIFY(get->y() > m->BtnGet(n - 1)->y());
    }
    QVERIFY(m->BtnPut(1)->geometry().right() < m->BtnGet(5)->x());
    QCOMPARE(m->BtnGet(5)->y(), m->BtnGet(1)->y());
    QCOMPARE(m->BtnMemSave()->text(), QStringLiteral("S / P"));
    QCOMPARE(m->BtnMemPlay()->text(), QStringLiteral("Play"));
    QCOMPARE(m->BtnMemSave()->y(), m->BtnMemPlay()->y());
    QVERIFY(m->BtnMemSave()->y() > m->BtnGet(4)->geometry().bottom());
    QVERIFY(m->BtnMemSave()->x() < m->BtnMemPlay()->x());
    // The hints after the language is applied, and as descriptions.
    QCOMPARE(HintManager::instance().hint(m->BtnPut(3)), QStringLiteral("put the chord or the scale"));
    QCOMPARE(m->BtnPut(3)->accessibleDescription(), QStringLiteral("put the chord or the scale"));
    QCOMPARE(HintManager::instance().hint(m->BtnMemPlay()), QStringLiteral("play the memory in the last selected order"));
    QCOMPARE(GetHint(m, 1), QStringLiteral("Get C Major, inversion: 0"));
    QCOMPARE(m->BtnGet(1)->accessibleDescription(), GetHint(m, 1));

    // German.
    form->ChangeLanguage(LanguageGerman);
    QCOMPARE(m->L_Mem()->text(), QStringLiteral("Speicher:"));
    QCOMPARE(m->BtnGet(8)->text(), QStringLiteral("L"));
    QCOMPARE(m->BtnPut(8)->text(), QStringLiteral("S"));
    QCOMPARE(m->BtnMemSave()->text(), QStringLiteral("S / W"));
    QCOMPARE(m->BtnMemPlay()->text(), QStringLiteral("Wdg."));
    QCOMPARE(m->BtnPut(1)->accessibleDescription(), QStringLiteral("Speichern der Skale oder des Akkordes"));
    QCOMPARE(GetHint(m, 1), QStringLiteral("Laden von C Dur, Umkehrung: 0"));
    QCOMPARE(m->BtnGet(1)->accessibleDescription(), GetHint(m, 1));

    // Its check box and close button, as the other tool windows.
    QTest::mouseClick(form->CBMemry(), Qt::LeftButton);
    QVERIFY(!form->State().MemoryWindowVisible && !m->isVisible());
    QTest::mouseClick(form->CBMemry(), Qt::LeftButton);
    QVERIFY(form->State().MemoryWindowVisible && m->isVisible());
    QTest::mouseClick(m->titleBar()->closeButton(), Qt::LeftButton);
    QVERIFY(!form->State().MemoryWindowVisible && !m->isVisible() && !form->CBMemry()->isChecked());
  }

  void putAndGetRunTheRefresh() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    AppState& s = form->State();
    MemoryWindow* m = Memry(*form);
    ChordListWindow* list = form->Liste();

    // Seventh at D, first inversion, into slot 2.
    s.SelectedChord = 2;
    s.SelectedKey = 3;
    s.SelectedInversion = 1;
    form->SelectionChanged();
    const QList<int> seventh = ShownKeys(*form);
    m->BtnPut(2)->click();
    QCOMPARE(GetHint(m, 2), QStringLiteral("Get D Seventh, inversion: 1"));

    // A hand-lit key set into slot 3.
    QTest::mouseClick(form->Keybd()->Keyboard()->key(1), Qt::LeftButton);
    QTest::mouseClick(form->Keybd()->Keyboard()->key(2), Qt::LeftButton);
    const KeyPattern handLit = s.PressedKeys;
    m->BtnPut(3)->click();
    QCOMPARE(GetHint(m, 3), QStringLiteral("Get user keys - no selected chord / scale"));

    // Scales in the list, another root: Get of the chord slot brings the
    // chords back with its entry highlighted and its keys recomputed.
    list->BtnScales()->click();
    s.SelectedKey = 8;
    form->SelectionChanged();
    QCOMPARE(list->LBScales()->item(0)->text(), QStringLiteral("Major scale"));
    m->BtnGet(2)->click();
    QCOMPARE(int(s.KeyMode), int(ChordMode));
    QCOMPARE(list->LBScales()->item(0)->text(), QStringLiteral("Major"));
    QCOMPARE(list->LBScales()->currentRow(), 1);
    QCOMPARE(int(s.SelectedKey), 3);
    QCOMPARE(int(s.SelectedInversion), 1);
    QCOMPARE(ShownKeys(*form), seventh);
    QVERIFY(s.PatternFromSelection);
    QCOMPARE(list->LedChords()->color(), s.LedColorOn);
    QCOMPARE(form->GrTon()->LedKey(3)->color(), s.LedColorOn);

    // The hand-lit slot: exactly its keys, the selection of its moment.
    s.SelectedChord = 3;
    form->SelectionChanged();
    list->LBScales()->programmatic([&] { list->LBScales()->setCurrentRow(2); });
    list->LBScales()->item(0)->setData(Qt::UserRole, 42);  // lost by a refill
    m->BtnGet(3)->click();
    QCOMPARE(s.PressedKeys, handLit);
    QVERIFY(!s.PatternFromSelection);
    QCOMPARE(int(s.SelectedChord), 2);
    QCOMPARE(list->LBScales()->currentRow(), 1);
    // The mode stayed: the row moved, the list was not filled again.
    QCOMPARE(list->LBScales()->item(0)->data(Qt::UserRole).toInt(), 42);
    // ... and a Put of it elsewhere stays hand-lit.
    m->BtnPut(7)->click();
    QVERIFY(!s.Memory[6].Orig);
    QCOMPARE(GetHint(m, 7), QStringLiteral("Get user keys - no selected chord / scale"));

    // B is H and the names German in the hints after the switch.
    s.SelectedKey = 12;
    s.SelectedChord = 1;
    form->SelectionChanged();
    m->BtnPut(1)->click();
    QCOMPARE(GetHint(m, 1), QStringLiteral("Get B Major, inversion: 1"));
    form->ChangeLanguage(LanguageGerman);
    QCOMPARE(GetHint(m, 1), QStringLiteral("Laden von H Dur, Umkehrung: 1"));
    QCOMPARE(GetHint(m, 3), QStringLiteral("Benutzerdefinierte Tasten - kein ausgewählter Akkord / -Skale"));
    // The German chord table has no third entry: a slot naming it reads as
    // hand-lit and its Get lights its stored keys.
    s.Memory[4] = MemorySlot{true, ChordMode, 1, 3, 0, Lit({1, 8})};
    form->Events().SlotsChanged();
    QCOMPARE(GetHint(m, 5), QStringLiteral("Benutzerdefinierte Tasten - kein ausgewählter Akkord / -Skale"));
    m->BtnGet(5)->click();
    QCOMPARE(ShownKeys(*form), (QList<int>{1, 8}));
    QCOMPARE(int(s.SelectedChord), 1);

    // An entry renamed in the database editor: the hints follow its close.
    s.ActiveChords().Entries[0].Name = "Dur (neu)";
    form->Events().TablesEdited();
    QCOMPARE(GetHint(m, 1), QStringLiteral("Laden von H Dur (neu), Umkehrung: 1"));
  }

  void keysGoToTheShortcutsAndButtonsOpenAndPlay() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    form->show();
    AppState& s = form->State();
    MemoryWindow* m = Memry(*form);
    // "X" is the root D.
    QTest::keyClick(m->BtnGet(1), Qt::Key_X);
    QCOMPARE(int(s.SelectedKey), 3);

    // S / P opens the play-order dialog modally; it shows the slots.
    PlayOrderDialog* d = MemSave(*form);
    QVERIFY(d != nullptr);
    bool shown = false;
    QTimer::singleShot(100, d, [&] {
      shown = d->isVisible() && QApplication::activeModalWidget() == d;
      QCOMPARE(d->Line(1)->accessibleName(), QStringLiteral("1: C Major, inversion: 0"));
      d->BtnOK()->click();
    });
    m->BtnMemSave()->click();
    QVERIFY(shown);
    QVERIFY(!d->isVisible());

    // Play plays the memory in the current order, the dialog closed.
    QString message;
    tonalix::test::AnswerNextMessageBox(&message);
    QVERIFY(!s.PlaybackBusy);
    m->BtnMemPlay()->click();
    QVERIFY2(s.PlaybackBusy || !message.isEmpty(), "no play request");
    form->Playback()->Shutdown();
  }

  // A user stores C major, a hand-lit cluster and a scale at A in slots 1 to
  // 3, orders 1-3-2-1 on the grid, puts the order into preset 4, saves it as
  // .mid and .xp; after a restart the slots and the preset are back and the
  // order is the default one.
  void doneScenarioSurvivesARestart() {
    ProgramFolder folder;
    QList<MemorySlot> stored;
    {
      auto form = MakeMainform(folder);
      AppState& s = form->State();
      MemoryWindow* m = Memry(*form);
      m->BtnPut(1)->click();  // C Major
      for (int key : {2, 3, 4, 5, 8})  // C major becomes the cluster C, C#, D, D#
        QTest::mouseClick(form->Keybd()->Keyboard()->key(key), Qt::LeftButton);
      QCOMPARE(s.PressedKeys.substr(0, 36), Lit({1, 2, 3, 4}));
      m->BtnPut(2)->click();
      QVERIFY(!s.Memory[1].Orig);
      form->Liste()->BtnScales()->click();
      form->GrTon()->BtnKey(10)->click();  // A
      m->BtnPut(3)->click();
      QCOMPARE(GetHint(m, 3), QStringLiteral("Get A Major scale"));

      PlayOrderDialog* d = MemSave(*form);
      d->show();
      for (int r = 1; r <= 8; ++r) ClickLed(d, 1, r);  // "12345678" emptied from the front
      QCOMPARE(QString::fromStdString(s.PlayOrder), QString());
      ClickLed(d, 1, 1);
      ClickLed(d, 2, 3);
      ClickLed(d, 3, 2);
      ClickLed(d, 4, 1);
      QCOMPARE(QString::fromStdString(s.PlayOrder), QStringLiteral("1321"));
      d->BtnPut(4)->click();
      QCOMPARE(QString::fromStdString(s.OrderPreset[3]), QStringLiteral("1321"));
      QCOMPARE(d->Line(2)->accessibleName(), QStringLiteral("2: User defined keys - no selected chord / scale"));
      d->SaveTo(folder.path(QStringLiteral("progression.mid")));
      d->SaveTo(folder.path(QStringLiteral("progression.xp")));
      d->hide();
      // 1-3-2-1: the chord, the scale, the cluster, the chord.
      const std::vector<NoteGroup> groups{{ChordMode, s.Memory[0].Keys},
                                          {ScaleMode, s.Memory[2].Keys},
                                          {ChordMode, s.Memory[1].Keys},
                                          {ChordMode, s.Memory[0].Keys}};
      const auto mid = BuildMidiFile(groups, 1, 3);
      QCOMPARE(folder.read(QStringLiteral("progression.mid")),
               QByteArray(reinterpret_cast<const char*>(mid.data()), qsizetype(mid.size())));
      const auto xp = BuildPatternFile(groups, true);
      QCOMPARE(folder.read(QStringLiteral("progression.xp")),
               QByteArray(reinterpret_cast<const char*>(xp.data()), qsizetype(xp.size())));
      for (const MemorySlot& slot : s.Memory) stored << slot;
      QVERIFY(form->close());
    }
    auto form = MakeMainform(folder);
    const AppState& s = form->State();
    for (int n = 0; n < 8; ++n) QVERIFY2(s.Memory[static_cast<std::size_t>(n)] == stored[n], qPrintable(QString::number(n + 1)));
    QCOMPARE(QString::fromStdString(s.OrderPreset[3]), QStringLiteral("1321"));
    QCOMPARE(QString::fromStdString(s.PlayOrder), QStringLiteral("12345678"));
    QCOMPARE(GetHint(Memry(*form), 3), QStringLiteral("Get A Major scale"));
  }
};

QTEST_MAIN(MainMemoryTest)
#include "main_memory_test.moc"
