// The note names' page of the options dialog: its tab, controls and texts in
// both languages, loading at every opening, OK storing and Cancel not; after
// its OK every window names notes by key and auto-find names the bass; the
// shortcut keys of the notation window and the two options; and the new
// data-file section written at the close.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include "main_fixture.h"
#include "ui/dialogs/CircleDialog.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/dialogs/SolveDialog.h"
#include "ui/dialogs/SpellingPage.h"
#include "ui/tools/MemoryWindow.h"
#include "ui/tools/NotationWindow.h"
#include "ui/widgets/HintManager.h"

using namespace tonalix;
using namespace tonalix::ui;

namespace {

void WhenOpen(test::TestMainWindow& form, std::function<void(OptionsDialog*)> step, bool* ran) {
  QTimer::singleShot(50, &form, [&form, step, ran] {
    auto* d = qobject_cast<OptionsDialog*>(form.Dialog(QStringLiteral("TDlgOptions")));
    *ran = d != nullptr && QApplication::activeModalWidget() == d;
    if (d != nullptr) step(d);
  });
}

SpellingPage* PageOf(OptionsDialog* d) {
  for (OptionsPage* p : d->pages())
    if (auto* s = qobject_cast<SpellingPage*>(p)) return s;
  return nullptr;
}

// E flat major selected: E flat G B flat lit.
const QString EbMajor = QStringLiteral("Selected Key=4\r\nSelected Chord=1\r\nKey Mode=1\r\n");

class SpellingTest : public QObject {
  Q_OBJECT

 private slots:
  void thePageLoadsStoresAndSpeaksBothLanguages() {
    test::ProgramFolder folder;
    auto form = test::MakeMainform(folder);
    auto* d = qobject_cast<OptionsDialog*>(form->Dialog(QStringLiteral("TDlgOptions")));
    QVERIFY(d != nullptr);
    SpellingPage* page = PageOf(d);
    QVERIFY(page != nullptr);
    QCOMPARE(d->controls().TabSet->count(), 3);
    QCOMPARE(d->controls().TabSet->tabText(2), QStringLiteral("Note Names"));
    QCOMPARE(page->LNoteNames()->text(), QStringLiteral("Note Names:"));
    QCOMPARE(page->CBNoteNames()->count(), 2);
    QVERIFY(page->CBNoteNames()->itemText(0).startsWith(QStringLiteral("as now")));
    QVERIFY(page->CBNoteNames()->itemText(1).startsWith(QStringLiteral("by key")));
    QVERIFY(page->CBNameTheBass()->text().startsWith(QStringLiteral("Name The Bass")));
    QVERIFY(HintManager::instance().hint(page->CBNoteNames()).endsWith(QStringLiteral("Shortcut: F7")));
    QCOMPARE(page->CBNameTheBass()->accessibleName(), page->CBNameTheBass()->text());

    AppState& s = form->State();
    // Opening loads; Cancel keeps the stored values; OK stores.
    bool ran = false;
    WhenOpen(*form, [](OptionsDialog* dlg) {
      QCOMPARE(PageOf(dlg)->CBNoteNames()->currentIndex(), 0);
      QVERIFY(!PageOf(dlg)->CBNameTheBass()->isChecked());
      PageOf(dlg)->CBNoteNames()->setCurrentIndex(1);
      PageOf(dlg)->CBNameTheBass()->setChecked(true);
      PageOf(dlg)->cancelButton()->click();
    }, &ran);
    form->BtnOptions()->click();
    QVERIFY(ran);
    QVERIFY(!s.SpellByKey && !s.NameTheBass);
    WhenOpen(*form, [](OptionsDialog* dlg) {
      QCOMPARE(PageOf(dlg)->CBNoteNames()->currentIndex(), 0);  // the cancelled choice is gone
      PageOf(dlg)->CBNoteNames()->setCurrentIndex(1);
      PageOf(dlg)->CBNameTheBass()->setChecked(true);
      PageOf(dlg)->okButton()->click();
    }, &ran);
    form->BtnOptions()->click();
    QVERIFY(ran);
    QVERIFY(s.SpellByKey && s.NameTheBass);

    // German: the tab, the label, the list's items (its choice kept), the box.
    form->ChangeLanguage(LanguageGerman);
    d->FormActivate();
    QCOMPARE(d->controls().TabSet->tabText(2), QStringLiteral("Notennamen"));
    QCOMPARE(page->LNoteNames()->text(), QStringLiteral("Notennamen:"));
    QVERIFY(page->CBNoteNames()->itemText(1).startsWith(QStringLiteral("nach Tonart")));
    QCOMPARE(page->CBNoteNames()->currentIndex(), 1);
    QVERIFY(page->CBNameTheBass()->text().startsWith(QStringLiteral("Bass benennen")));
    QCOMPARE(page->cancelButton()->text(), QStringLiteral("Abbruch"));
  }

  void afterOkEveryWindowNamesNotesByKeyAndTheFileKeepsIt() {
    test::ProgramFolder folder(EbMajor);
    auto form = test::MakeMainform(folder);
    AppState& s = form->State();
    QCOMPARE(form->AtFnd()->LAutoFound()->text(), QStringLiteral("D# Major"));
    auto* memory = static_cast<MemoryWindow*>(form->Tool(QStringLiteral("TMF_Memry")));
    memory->BtnPutClick(1);

    bool ran = false;
    WhenOpen(*form, [](OptionsDialog* dlg) {
      PageOf(dlg)->CBNoteNames()->setCurrentIndex(1);
      PageOf(dlg)->CBNameTheBass()->setChecked(true);
      dlg->controls().BtnOK->click();  // the general page's OK stores the page as well
    }, &ran);
    form->BtnOptions()->click();
    QVERIFY(ran);

    // Auto-find, the notation window, the memory hint.
    QCOMPARE(form->AtFnd()->LAutoFound()->text(), QStringLiteral("E\u266D Major"));
    auto* notation = static_cast<NotationWindow*>(form->Tool(QStringLiteral("TMF_Notat")));
    QCOMPARE(notation->LNotes()->text(), QStringLiteral("E\u266D G B\u266D"));
    QCOMPARE(HintManager::instance().hint(memory->BtnGet(1)), QStringLiteral("Get E\u266D Major, inversion: 0"));
    // The circle: captions by key, and a caption chooses its root.
    auto* circle = qobject_cast<CircleDialog*>(form->Dialog(QStringLiteral("TDlgCircle")));
    circle->FormActivate();
    QCOMPARE(circle->button(9)->text(), QStringLiteral("E\u266D"));
    QCOMPARE(circle->button(9)->accessibleName(), QStringLiteral("E flat"));
    QCOMPARE(circle->BtnShortFifth()->text(), QStringLiteral("B\u266D"));
    // The solve trees show E♭, their saved text says "Eb", and a line chooses.
    auto* solve = qobject_cast<SolveDialog*>(form->Dialog(QStringLiteral("TDlgSolve")));
    solve->FormActivate();
    SolveTreeModel* chords = solve->controls().ChordModel;
    const QModelIndex header = chords->index(0, 0);
    const QModelIndex root = chords->index(0, 0, header);
    QCOMPARE(chords->data(root, Qt::DisplayRole).toString(), QStringLiteral(" E\u266D"));
    QTemporaryDir dir;
    QVERIFY(solve->SaveTreeTo(SolveKind::Chords, dir.filePath(QStringLiteral("chords.txt"))));
    QFile saved(dir.filePath(QStringLiteral("chords.txt")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("\t Eb\r\n\t\t Major\r\n"));
    solve->controls().OC->setCurrentIndex(chords->index(0, 0, root));
    solve->OCClick();
    QCOMPARE(solve->preview().Pending.Root, 4);

    // G first: the bass named.
    s.PressedKeys = std::string(36, '0');
    for (int p : {8, 11, 16}) s.PressedKeys[static_cast<std::size_t>(p - 1)] = '1';
    s.PatternFromSelection = false;
    form->Events().LitKeysChanged();
    QCOMPARE(form->AtFnd()->LAutoFound()->text(), QStringLiteral("E\u266D Major/G"));

    // The close writes the new section; the settings of old stay as they were.
    QVERIFY(form->close());
    const QByteArray file = folder.read(QStringLiteral("tonalix.dat"));
    QVERIFY(file.contains("[Spelling]\r\nBy Key=1\r\nName The Bass=1\r\n"));
    QVERIFY(file.contains("[Notation Window]\r\nM_Notat=0\r\n"));
    QVERIFY(file.contains("\r\nSelected Key=4\r\n"));
  }

  void theShortcutKeys() {
    test::ProgramFolder folder(EbMajor);
    auto form = test::MakeMainform(folder);
    AppState& s = form->State();
    QWidget* notation = form->Tool(QStringLiteral("TMF_Notat"));
    QVERIFY(notation != nullptr && !notation->isVisible());
    QCheckBox* box = form->CheckBox("CBNotat");
    QVERIFY(box != nullptr && !box->isChecked());
    QCOMPARE(box->text(), QStringLiteral("Staff"));

    QTest::keyClick(form->CBKeybd(), Qt::Key_F6);
    QVERIFY(s.NotationWindowVisible && box->isChecked() && notation->isVisible());
    QTest::keyClick(form->AtFnd(), Qt::Key_F7);
    QVERIFY(s.SpellByKey);
    QCOMPARE(form->AtFnd()->LAutoFound()->text(), QStringLiteral("E\u266D Major"));
    QTest::keyClick(form->AtFnd(), Qt::Key_F7);
    QCOMPARE(form->AtFnd()->LAutoFound()->text(), QStringLiteral("D# Major"));
    QTest::keyClick(notation, Qt::Key_F8);
    QVERIFY(s.NameTheBass);
    QTest::keyClick(notation, Qt::Key_F6);
    QVERIFY(!s.NotationWindowVisible && !box->isChecked() && !notation->isVisible());
    // Unchecking and checking its switch hides and shows it as the others.
    box->click();
    QVERIFY(notation->isVisible());
  }
};

}  // namespace

QTEST_MAIN(SpellingTest)
#include "dialogs_spelling_test.moc"
