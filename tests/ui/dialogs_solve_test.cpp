// The solve dialog: its layout and texts, the trees it builds at activation,
// previewing and taking over a result, the check box, expand and shrink,
// saving and printing a tree.

#define QTEST_QPA_MOUSE_HANDLING
#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

#include "model/Keys.h"
#include "main_fixture.h"
#include "WindowTestKit.h"
#include "ui/tools/KeyboardWindow.h"
#include "ui/dialogs/SolveDialog.h"
#include "ui/frame/Texts.h"
#include "ui/widgets/KeyboardWidget.h"
#include "ui/widgets/Led.h"

using namespace tonalix;
using namespace tonalix::ui;
using tonalix::test::TestWindows;

namespace {

// Prepare copies both colours into the state. LitLeds counts an LED as lit when its colour equals
// On, so the two values must differ or dark keys would read as lit.
constexpr std::uint32_t On = 0x00FF00, Off = 0x008000;

// Empties the table first, so a second call replaces the entries instead of adding to them. Count
// serves as the next free index while filling. The tests number entries from 1: Mixolydian, third
// in its list, sits at index 2 and is expected as entry 3.
void Fill(Table& t, std::initializer_list<std::pair<const char*, const char*>> entries) {
  t = Table{};
  for (const auto& [name, keys] : entries) {
    t.Entries[t.Count].Name = name;
    t.Entries[t.Count].Keys = keys;
    ++t.Count;
  }
}

// A small database in both languages: two chords, the chromatic scale and
// two scales that hold C E G B-flat.
void Prepare(AppState& s) {
  // Character n of a key string stands for key n counted from the root. The "7" string has ones at
  // 1, 5, 8 and 11, which under C are C, E, G and B-flat. Both languages list the same patterns in
  // the same order, so an entry number means the same chord in either.
  Fill(s.Db.EnglishChords, {{"Major", "100010010000000000000000"}, {"7", "100010010010000000000000"}});
  Fill(s.Db.GermanChords, {{"Dur", "100010010000000000000000"}, {"7", "100010010010000000000000"}});
  // The order fixes the entry numbers expected further down: Ionian is 2 and Mixolydian 3.
  // Changing it means changing the rows of clickedLinesAndOk_data and the expected text of the
  // German save.
  Fill(s.Db.EnglishScales, {{"Chromatic", "111111111111000000000000"},
                            {"Ionian", "101011010101000000000000"},
                            {"Mixolydian", "101011010110000000000000"}});
  Fill(s.Db.GermanScales, {{"Chromatisch", "111111111111000000000000"},
                           {"Ionisch", "101011010101000000000000"},
                           {"Mixolydisch", "101011010110000000000000"}});
  test::SetLanguage(s, LanguageEnglish);
  s.LedColorOn = On;
  s.LedColorOff = Off;
}

// Builds a pattern from key positions counted from 1, so Lit({1, 5, 8}) sets the characters at 0,
// 4 and 7. Positions must lie between 1 and KeyboardKeys. Their order is irrelevant, and an empty
// list means no key is lit.
KeyPattern Lit(std::initializer_list<int> positions) {
  KeyPattern p(KeyboardKeys, '0');
  for (int pos : positions) p[static_cast<std::size_t>(pos - 1)] = '1';
  return p;
}

// Reads the preview back from the LED colours of the widget itself. The result is ascending, so
// expected lists must be written in ascending order too.
std::vector<int> LitLeds(KeyboardWidget* k) {
  std::vector<int> out;
  for (int p = 1; p <= 36; ++p)
    if (k->led(p)->color() == On) out.push_back(p);
  return out;
}

// Find compares this text in full, including the leading blank: a root line is " C", not "C".
QString TextOf(SolveTreeModel* m, const QModelIndex& i) { return m->data(i, Qt::DisplayRole).toString(); }

// The index of the line whose ancestors' and own texts are `path`.
QModelIndex Find(SolveTreeModel* m, const QStringList& path) {
  // An invalid index stands for the invisible root, so the first round searches the top lines and
  // each later round the children of the last match. The first matching row wins. A missing part,
  // and also an empty path, gives an invalid index, so callers can check isValid().
  QModelIndex at;
  for (const QString& part : path) {
    QModelIndex next;
    for (int r = 0; r < m->rowCount(at) && !next.isValid(); ++r)
      if (TextOf(m, m->index(r, 0, at)) == part) next = m->index(r, 0, at);
    if (!next.isValid()) return {};
    at = next;
  }
  return at;
}

// Scrolls first because a click outside the visible part of the viewport would miss the line. The
// macro at the top of the file sends mouse events through the window, so the dialog has to be
// shown before this is called.
void Click(QTreeView* view, const QModelIndex& index) {
  view->scrollTo(index);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// These must equal the dialog's header lines to the letter, wording and leading blank included,
// because Find and the comparisons match whole strings. The PDF tests trim them first, as
// indentation is checked separately there.
const char* const ExactOne = " The selected keys corresponds to the chord";
const char* const PartNone = " ... but they are no part of another one.";
const char* const NoScale = " The selected keys corresponds to no scale ...";
const char* const PartMany = " ... but they are part of the following ones:";

}  // namespace

// Every test, and every data row, gets a fresh TestWindows and a fresh dialog from init(). The
// tests act through the widgets or a few public calls, then read the outcome from the shared
// AppState and from the counters and error list kept by ctx_. Only the CUPS folder lives as long
// as the whole run.
class SolveDialogTest : public QObject {
  Q_OBJECT
 private slots:
  // Printing asks the print server named here, a private one that runs only
  // while the real-print test needs it: a printer of this machine never
  // takes a test's page.
  void initTestCase() {
    // Runs once before the first test, so the variable is set before any of them asks for a
    // printer. Until printThroughCups starts its server, nothing listens on this socket.
    QVERIFY(cupsDir_.isValid());
    qputenv("CUPS_SERVER", QFile::encodeName(cupsDir_.filePath(QStringLiteral("cups.sock"))));
  }
  void init() {
    ctx_ = std::make_unique<TestWindows>();
    // The tables, language and colours are in place before the dialog is built, and each test may
    // still change the state before it activates the dialog.
    Prepare(ctx_->State());
    // Folded into one octave these are keys 1, 5, 8 and 11: 17 - 12 = 5 for E and 32 - 24 = 8 for
    // G. The expected results are those of the plain chord, so neither octave nor order of the lit
    // keys may matter.
    ctx_->State().PressedKeys = Lit({1, 17, 32, 11});  // C E G B-flat over three octaves
    dlg_ = std::make_unique<SolveDialog>(*ctx_, ctx_->session, *ctx_);
  }
  void cleanup() {
    // The dialog was built from references to ctx_ and its session, so it has to go first.
    dlg_.reset();
    ctx_.reset();
  }

  // Works on the dialog as constructed, without showing it. Sizes and positions are fixed in
  // pixels, and 360, the height of the dialog, is the limit for the lowest controls.
  void layoutNamesAndSizes() {
    QCOMPARE(dlg_->objectName(), QString("TDlgSolve"));
    QCOMPARE(dlg_->size(), QSize(639, 360));
    QVERIFY(dlg_->isModal());
    QCOMPARE(dlg_->windowTitle(), QString("Solve"));
    for (const char* name : {"OC", "OS"}) {
      auto* t = dlg_->findChild<QTreeView*>(name);
      QVERIFY(t);
      QCOMPARE(t->size(), QSize(300, 140));
    }
    // Each control is looked up by object name, which the other tests rely on as well, and must
    // carry an accessible name. Passing the name to QVERIFY2 shows which control failed.
    for (const char* name : {"L_Chords", "L_Scales", "BtnSaveChord", "BtnPrintChord", "BtnChordOpen", "BtnChordClose",
                             "BtnSelChords", "LedSelChords", "BtnSelScales", "LedSelScales", "BtnSaveScale",
                             "BtnPrintScale", "BtnScaleOpen", "BtnScaleClose", "CBChromaticHide", "BtnOK",
                             "BtnCancel", "BtnClose"}) {
      QWidget* w = dlg_->findChild<QWidget*>(name);
      QVERIFY2(w, name);
      QVERIFY2(!w->accessibleName().isEmpty(), name);
    }
    QCOMPARE(dlg_->findChild<QPushButton*>("BtnSaveChord")->text(), QString("Save"));
    QCOMPARE(dlg_->findChild<QPushButton*>("BtnSaveChord")->accessibleDescription(), QString("save the chord list"));
    QCOMPARE(dlg_->findChild<QPushButton*>("BtnChordOpen")->accessibleName(), QString("expand the chord list"));
    QCOMPARE(dlg_->findChild<QCheckBox*>("CBChromaticHide")->text(), QString(" hide the chromatic scale"));
    // OK above Cancel at the bottom right, the keyboard along the bottom.
    auto* ok = dlg_->findChild<QPushButton*>("BtnOK");
    auto* cancel = dlg_->findChild<QPushButton*>("BtnCancel");
    QVERIFY(ok->geometry().bottom() < cancel->geometry().top());
    QVERIFY(ok->x() > 320 && cancel->geometry().bottom() < 360);
    KeyboardWidget* k = dlg_->controls().Keyboard;
    // Three octaves, the same range LitLeds walks through. Key 1 is a white key and key 2 a black
    // one, hence the two sizes.
    QCOMPARE(k->keyCount(), 36);
    QCOMPARE(k->key(1)->size(), QSize(21, 80));
    QCOMPARE(k->key(2)->size(), QSize(17, 50));
    QCOMPARE(k->led(1)->size(), QSize(12, 5));
    QVERIFY(k->geometry().bottom() < 360 && k->y() > dlg_->controls().OC->geometry().bottom());

    // The language is passed in directly, so the texts of the existing dialog change in place
    // while the language in the state stays English.
    ApplyTexts(dlg_.get(), LanguageGerman);
    QCOMPARE(dlg_->windowTitle(), QString("Suchen"));
    QCOMPARE(dlg_->findChild<QLabel*>("L_Chords")->text(), QString("Akkorde:"));
    QCOMPARE(dlg_->findChild<QPushButton*>("BtnCancel")->text(), QString("Abbruch"));
    QCOMPARE(dlg_->findChild<QCheckBox*>("CBChromaticHide")->text(), QString(" chromatische Skale verbergen"));
  }

  // The lit keys are exactly the chord 7 on C. A Major chord has three keys and cannot hold four,
  // and no other root gives the same set, so the second chord header reports nothing. No scale in
  // the tables has just four keys, so the scale tree starts with NoScale and lists what contains
  // them.
  void activationBuildsBothTreesWithNothingPending() {
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
    SolveTreeModel* c = dlg_->controls().ChordModel;
    QCOMPARE(c->rowCount(), 2);
    QCOMPARE(TextOf(c, c->index(0, 0)), QString(ExactOne));
    const QModelIndex c7 = Find(c, {ExactOne, " C", " 7"});
    QVERIFY(c7.isValid());
    QCOMPARE(TextOf(c, c->index(1, 0)), QString(PartNone));
    // Every line open, the first line current, the small keyboard dark.
    QVERIFY(dlg_->controls().OC->isExpanded(c->index(0, 0)) && dlg_->controls().OC->isExpanded(c7.parent()));
    QCOMPARE(dlg_->controls().OC->currentIndex(), c->index(0, 0));
    // A header is current after activation, but it names no chord or scale, so there is nothing to
    // preview even though a line is selected.
    QVERIFY(LitLeds(dlg_->controls().Keyboard).empty());
    QCOMPARE(dlg_->findChild<Led*>("LedSelChords")->color(), On);
    QCOMPARE(dlg_->findChild<Led*>("LedSelScales")->color(), Off);
    QVERIFY(Find(dlg_->controls().ScaleModel, {NoScale}).isValid());
    QVERIFY(Find(dlg_->controls().ScaleModel, {PartMany, " C", " Mixolydian"}).isValid());
    QVERIFY(Find(dlg_->controls().ScaleModel, {PartMany, " C", " Chromatic"}).isValid());
    // The pictures: open, closed and leaf lines.
    const QModelIndex header = c->index(0, 0);
    // Icons are compared by cacheKey, as QIcon has no equality operator. The picture of a header
    // depends on whether the view shows it open, so collapsing the line must change what the model
    // returns.
    const QVariant openPicture = c->data(header, Qt::DecorationRole);
    const QVariant leafPicture = c->data(c7, Qt::DecorationRole);
    QVERIFY(openPicture.isValid() && leafPicture.isValid());
    QVERIFY(openPicture.value<QIcon>().cacheKey() != leafPicture.value<QIcon>().cacheKey());
    dlg_->controls().OC->collapse(header);
    QVERIFY(c->data(header, Qt::DecorationRole).value<QIcon>().cacheKey() != openPicture.value<QIcon>().cacheKey());
    QCOMPARE(dlg_->controls().OC->sizeHintForRow(0), SolveTreeModel::LineHeight);
  }

  // Lit keys and clicked lines against the preview, the pending selection
  // and what OK takes over.
  void clickedLinesAndOk_data() {
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QStringList>("first");   // clicked first (empty: none)
    QTest::addColumn<QStringList>("second");  // then
    QTest::addColumn<QList<int>>("preview");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("root");
    QTest::addColumn<int>("entry");
    QTest::newRow("scale Mixolydian under C") << "OS" << QStringList() << QStringList{PartMany, " C", " Mixolydian"}
                                              << QList<int>{1, 3, 5, 6, 8, 10, 11} << true << 0 << 1 << 3;
    // Ionian is 1 3 5 6 8 10 12. Starting on F, key 6, adds 5 to each and gives 6 8 10 11 13 15
    // 17. The lit notes are in it: C at 13, E at 17, G at 8 and B-flat at 11.
    QTest::newRow("scale Ionian under F") << "OS" << QStringList() << QStringList{PartMany, " F", " Ionian"}
                                          << QList<int>{6, 8, 10, 11, 13, 15, 17} << true << 0 << 6 << 2;
    QTest::newRow("the exact chord") << "OC" << QStringList() << QStringList{ExactOne, " C", " 7"}
                                     << QList<int>{1, 5, 8, 11} << true << 1 << 1 << 2;
    // The first click makes an entry pending. The second lands on a line that is no entry and must
    // clear both the preview and the pending selection, otherwise OK would still take the chord 7.
    QTest::newRow("a root line after an entry: nothing") << "OC" << QStringList{ExactOne, " C", " 7"}
                                                         << QStringList{ExactOne, " C"} << QList<int>{} << false << 1
                                                         << 5 << 1;
    QTest::newRow("a header after an entry: nothing") << "OS" << QStringList{PartMany, " C", " Mixolydian"}
                                                      << QStringList{PartMany} << QList<int>{} << false << 1 << 5 << 1;
  }
  void clickedLinesAndOk() {
    QFETCH(QString, tree);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QList<int>, preview);
    QFETCH(bool, taken);
    QFETCH(int, mode);
    QFETCH(int, root);
    QFETCH(int, entry);
    AppState& s = ctx_->State();
    // The start differs from the outcome of every row that takes something, so a take cannot go
    // unnoticed. The inversion is 2 because OK has to leave it alone.
    s.KeyMode = ChordMode;
    s.SelectedKey = 5;
    s.SelectedChord = 1;
    s.SelectedScale = 1;
    s.SelectedInversion = 2;
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
    QTreeView* view = tree == "OC" ? dlg_->controls().OC : dlg_->controls().OS;
    SolveTreeModel* model = tree == "OC" ? dlg_->controls().ChordModel : dlg_->controls().ScaleModel;
    // A click on an invalid index would hit nothing, so the target line below is checked before it
    // is clicked.
    if (!first.isEmpty()) Click(view, Find(model, first));
    const QModelIndex target = Find(model, second);
    QVERIFY(target.isValid());
    Click(view, target);
    QCOMPARE(view->currentIndex(), target);
    // Read before OK is pressed, while the dialog is still open. The selection LEDs follow the
    // tree that was clicked, even if the line clicked is only a header.
    const std::vector<int> lit = LitLeds(dlg_->controls().Keyboard);
    QCOMPARE(QList<int>(lit.begin(), lit.end()), preview);
    QCOMPARE(dlg_->findChild<Led*>("LedSelScales")->color(), tree == "OS" ? On : Off);
    QCOMPARE(dlg_->findChild<Led*>("LedSelChords")->color(), tree == "OC" ? On : Off);

    QTest::mouseClick(dlg_->findChild<QPushButton*>("BtnOK"), Qt::LeftButton);
    QVERIFY(!dlg_->isVisible());
    QCOMPARE(dlg_->result(), int(QDialog::Accepted));
    QCOMPARE(int(s.KeyMode), mode);
    QCOMPARE(int(s.SelectedKey), root);
    // Only the number belonging to the resulting mode is compared: the chord for mode 1, the scale
    // for mode 0.
    QCOMPARE(int(mode == 1 ? s.SelectedChord : s.SelectedScale), entry);
    QCOMPARE(int(s.SelectedInversion), 2);
    // Taking a result notifies the other windows exactly once and asks for one refill of the list.
    // With nothing pending, OK closes the dialog without either.
    QCOMPARE(ctx_->selectionChanged, taken ? 1 : 0);
    QCOMPARE(ctx_->refillList, taken ? 1 : 0);
    if (taken) {
      QCOMPARE(ctx_->listMode, mode);
      QVERIFY(s.PatternFromSelection);
    }
  }

  void cancelAndCloseTakeNothing() {
    // Both buttons are tried on the same dialog, so the second round also shows that it can be
    // opened again after being dismissed.
    for (const char* name : {"BtnCancel", "BtnClose"}) {
      dlg_->show();
      QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
      // Makes entry 2 pending, so SelectedChord would be 2 instead of 1 if the button took it
      // over.
      Click(dlg_->controls().OC, Find(dlg_->controls().ChordModel, {ExactOne, " C", " 7"}));
      QVERIFY(!LitLeds(dlg_->controls().Keyboard).empty());
      QTest::mouseClick(dlg_->findChild<QPushButton*>(name), Qt::LeftButton);
      QVERIFY(!dlg_->isVisible());
      QCOMPARE(dlg_->result(), int(QDialog::Rejected));
      QCOMPARE(ctx_->selectionChanged, 0);
      QCOMPARE(int(ctx_->State().SelectedChord), 1);
    }
  }

  void checkBoxRebuildsOnlyTheScaleTree() {
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
    Click(dlg_->controls().OC, Find(dlg_->controls().ChordModel, {ExactOne, " C", " 7"}));
    const std::vector<int> before = LitLeds(dlg_->controls().Keyboard);
    // The spies are created after the dialog is shown, because activation rebuilds both trees and
    // would be counted as well.
    QSignalSpy chordReset(dlg_->controls().ChordModel, &QAbstractItemModel::modelReset);
    QSignalSpy scaleReset(dlg_->controls().ScaleModel, &QAbstractItemModel::modelReset);
    auto* box = dlg_->findChild<QCheckBox*>("CBChromaticHide");
    QVERIFY(!box->isChecked());
    // A check box reacts only on its indicator and text, not over its full width. Six pixels from
    // the left at half height lands on the indicator, whatever the length of the text.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QVERIFY(box->isChecked());
    QCOMPARE(chordReset.count(), 0);
    QCOMPARE(scaleReset.count(), 1);
    QVERIFY(!Find(dlg_->controls().ScaleModel, {PartMany, " C", " Chromatic"}).isValid());
    QVERIFY(Find(dlg_->controls().ScaleModel, {PartMany, " C", " Mixolydian"}).isValid());
    // The preview came from the chord tree, so rebuilding the scale tree must not disturb it. Root
    // 1 and entry 2 stand for the 7 on C.
    QCOMPARE(LitLeds(dlg_->controls().Keyboard), before);
    QCOMPARE(dlg_->preview().Pending, (PendingSelection{SolveKind::Chords, 1, 2}));
    // The state follows when the dialog goes.
    QVERIFY(!ctx_->State().HideChromaticScale);
    // Closing the dialog writes the box into the state. Until then the state keeps the old value,
    // although the scale tree already leaves the chromatic scale out.
    dlg_->reject();
    QVERIFY(ctx_->State().HideChromaticScale);
    // ... and the next opening starts from it.
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
    QVERIFY(box->isChecked());
    QVERIFY(!Find(dlg_->controls().ScaleModel, {PartMany, " C", " Chromatic"}).isValid());
  }

  // Both tree models keep the rules of Qt's item models through every
  // rebuild: the activation, the chromatic check box, other lit keys, the
  // largest trees and none.
  void treeModelsKeepTheModelRules() {
    // The testers are attached before the first show, so they also watch the rebuild done by
    // activation. In QtTest mode a broken model rule fails the test.
    QAbstractItemModelTester chords(dlg_->controls().ChordModel, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester scales(dlg_->controls().ScaleModel, QAbstractItemModelTester::FailureReportingMode::QtTest);
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
    dlg_->findChild<QCheckBox*>("CBChromaticHide")->click();
    // No lit key is contained in every entry, which gives the largest trees. C E G is exactly a
    // Major chord. All twelve keys fit no chord, and of the scales only the chromatic one.
    for (const KeyPattern& keys : {Lit({}), Lit({1, 5, 8}), Lit({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})}) {
      // The trees are built on activation, so the dialog is closed before the keys change and
      // opened again to pick them up.
      dlg_->reject();
      ctx_->State().PressedKeys = keys;
      dlg_->show();
      QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
      dlg_->controls().OC->collapseAll();
      dlg_->controls().OS->expandAll();
    }
  }

  void shrinkAndExpand_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << int(LanguageEnglish);
    QTest::newRow("German") << int(LanguageGerman);
  }
  void shrinkAndExpand() {
    QFETCH(int, language);
    // Two steps are needed: the state's language, which the tree texts follow, and the texts of
    // the dialog's own controls.
    test::SetLanguage(ctx_->State(), static_cast<std::uint8_t>(language));
    ApplyTexts(dlg_.get(), static_cast<std::uint8_t>(language));
    ctx_->State().PressedKeys = Lit({});  // the largest trees
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
    const struct {
      QTreeView* view;
      SolveTreeModel* model;
      const char* shrinkButton;
      const char* expandButton;
    } sides[] = {{dlg_->controls().OC, dlg_->controls().ChordModel, "BtnChordClose", "BtnChordOpen"},
                 {dlg_->controls().OS, dlg_->controls().ScaleModel, "BtnScaleClose", "BtnScaleOpen"}};
    for (const auto& side : sides) {
      SolveTreeModel* m = side.model;
      QCOMPARE(m->rowCount(), 2);
      // The second header lists the entries that contain the lit keys. With none lit that is every
      // entry under all 12 roots. Row 11 is the last root, written B in English and H in German.
      const QModelIndex partOf = m->index(1, 0);
      QCOMPARE(m->rowCount(partOf), 12);
      const QModelIndex b = m->index(11, 0, partOf);
      QCOMPARE(TextOf(m, b), language == LanguageGerman ? QString(" H") : QString(" B"));
      // Shrinking closes the root lines but leaves both headers open, so all twelve roots remain
      // visible.
      QTest::mouseClick(dlg_->findChild<QPushButton*>(side.shrinkButton), Qt::LeftButton);
      QVERIFY(side.view->isExpanded(m->index(0, 0)));
      QVERIFY(side.view->isExpanded(partOf));
      for (int r = 0; r < 12; ++r) QVERIFY(!side.view->isExpanded(m->index(r, 0, partOf)));
      // Headers and root lines are shown, entry lines are not.
      side.view->scrollTo(b);
      QVERIFY(side.view->visualRect(b).isValid());
      // For a line under a closed parent the view returns an empty rectangle, which is not valid.
      // The entry must not be scrolled to here, since scrollTo opens the parents of its target.
      QVERIFY(!side.view->visualRect(m->index(0, 0, b)).isValid());
      QTest::mouseClick(dlg_->findChild<QPushButton*>(side.expandButton), Qt::LeftButton);
      // Checked before scrolling to an entry, as scrollTo would open a closed root by itself and
      // hide a button that did nothing.
      for (int r = 0; r < 12; ++r) QVERIFY(side.view->isExpanded(m->index(r, 0, partOf)));
      side.view->scrollTo(m->index(0, 0, b));
      QVERIFY(side.view->visualRect(m->index(0, 0, b)).isValid());
    }
  }

  void saveWritesTheTextThroughTheSaveDialog() {
    QTemporaryDir dir;
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
    const QString target = dir.filePath(QStringLiteral("chords.txt"));
    QString title, filter;
    bool confirms = false;
    int tries = 0;
    QTimer answer;
    // The click on the save button returns only after the file dialog has closed. The timer fires
    // inside that dialog's event loop and answers it from there.
    answer.setInterval(20);
    connect(&answer, &QTimer::timeout, [&] {
      // Gives null while no file dialog is on top, so the tick is skipped and the next one tries
      // again.
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (d == nullptr || !d->isVisible()) return;
      // Title, filter and the overwrite setting are read once, on the first tick that finds the
      // dialog visible.
      if (tries++ == 0) {
        title = d->windowTitle();
        filter = d->nameFilters().join(';');
        confirms = !d->testOption(QFileDialog::DontConfirmOverwrite);
      }
      // The dialog's folder model may still be filling in and take the
      // choice back: choose again until the dialog goes, within limits.
      if (tries > 100) {
        d->reject();
        return;
      }
      // fileNameEdit is the name field of Qt's own file dialog. If it is not found, the path is
      // set through the public selectFile.
      if (auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(target);
      else d->selectFile(target);
      // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
      // virtual, so the file dialog's own version still runs.
      static_cast<QDialog*>(d)->accept();
    });
    answer.start();
    QTest::mouseClick(dlg_->findChild<QPushButton*>("BtnSaveChord"), Qt::LeftButton);
    answer.stop();
    QCOMPARE(title, QString("Save"));
    QCOMPARE(filter, QString("Text File (*.txt)"));
    QVERIFY(confirms);
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // One tab per level below the header and CR LF after every line, the last one included.
    QCOMPARE(f.readAll(), QByteArray(" The selected keys corresponds to the chord\r\n"
                                     "\t C\r\n"
                                     "\t\t 7\r\n"
                                     " ... but they are no part of another one.\r\n"));
    QVERIFY(ctx_->errors.isEmpty());
  }

  // The text byte for byte in German (Windows-1252 umlauts), and the two
  // headers alone when nothing is found.
  void savedTextByteForByte() {
    QTemporaryDir dir;
    test::SetLanguage(ctx_->State(), LanguageGerman);
    ctx_->State().PressedKeys = Lit({1, 5, 8, 11});
    // Activates the dialog directly: the trees can be built and saved without showing a window.
    dlg_->FormActivate();
    const QString scales = dir.filePath(QStringLiteral("skalen.txt"));
    QVERIFY(dlg_->SaveTreeTo(SolveKind::Scales, scales));
    QFile f(scales);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // \xE4 is the single byte for a-umlaut in Windows-1252; UTF-8 would take two. The escape ends
    // at the h because that is no hex digit. A following letter from a to f would be read as part
    // of it.
    QByteArray expected(" Die ausgew\xE4hlten Tasten entsprechen keiner Skale ...\r\n"
                        " ... aber sie sind Teil von den folgenden:\r\n");
    // The chromatic scale holds the lit keys on every root. E and B-flat together with C and G fit
    // only the seven keys of F Ionian, and C Mixolydian has the same keys, so just these two roots
    // get a second line.
    for (const char* root : {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "H"}) {
      expected += QByteArray("\t ") + root + "\r\n\t\t Chromatisch\r\n";
      if (QByteArray(root) == "C") expected += "\t\t Mixolydisch\r\n";
      if (QByteArray(root) == "F") expected += "\t\t Ionisch\r\n";
    }
    QCOMPARE(f.readAll(), expected);

    // Three neighbouring keys occur in none of the chords, whatever the root, so both headers are
    // left without children.
    ctx_->State().PressedKeys = Lit({1, 2, 3});  // C C# D: no chord
    dlg_->FormActivate();
    const QString none = dir.filePath(QStringLiteral("none.txt"));
    QVERIFY(dlg_->SaveTreeTo(SolveKind::Chords, none));
    QFile g(none);
    QVERIFY(g.open(QIODevice::ReadOnly));
    QCOMPARE(g.readAll(), QByteArray(" Die ausgew\xE4hlten Tasten entsprechen keinem Akkord ...\r\n"
                                     " ... und sie sind nicht Teil von einem anderen.\r\n"));
  }

  // A write that fails part way keeps the old file and names the file in an
  // error box; a folder that does not exist is reported the same way.
  void failedSaveKeepsTheOldFile() {
    QTemporaryDir dir;
    dlg_->FormActivate();
    const QString path = dir.filePath(QStringLiteral("old.txt"));
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      // 14 bytes, within the limit of 16 set below, while the first header of the new text alone
      // is longer than that. The write is therefore certain to break off.
      f.write("old contents\r\n");
    }
    // A file size limit makes the write fail (as a full disk would), also
    // for root.
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error that the
    // program can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be restored
    // without special rights.
    tight.rlim_cur = 16;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const bool ok = dlg_->SaveTreeTo(SolveKind::Chords, path);
    // Limit and handler are restored before the first check, because a failing QVERIFY leaves the
    // function at once and the limit would then hit later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY(!ok);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old contents\r\n"));
    QCOMPARE(ctx_->errors.size(), 1);
    QVERIFY2(ctx_->errors.front().contains(path), qPrintable(ctx_->errors.front()));
    // The old file must be the only one in the folder: a failed save leaves no partial or
    // temporary file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.txt"});

    const QString missing = dir.filePath(QStringLiteral("no-such-folder/list.txt"));
    QVERIFY(!dlg_->SaveTreeTo(SolveKind::Chords, missing));
    QCOMPARE(ctx_->errors.size(), 2);
    QVERIFY(ctx_->errors.back().contains(missing));
  }

  // Printed into a PDF and read back: every line of the text, in order, on
  // as many pages as it needs.
  void printIntoPdf() {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
    ctx_->State().PressedKeys = Lit({});  // 2 headers, 12 roots, 36 entries
    dlg_->FormActivate();
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("scales.pdf")));
    // A small page, so that the 50 lines do not fit on one sheet and the page break is tested too.
    printer.setPageSize(QPageSize(QPageSize::A6));
    QVERIFY(dlg_->PrintTreeOn(SolveKind::Scales, printer));
    QProcess p;
    // -layout keeps the horizontal positions, which the indentation check needs, and "-" writes to
    // standard output. A form feed ends each page, so two of them mean at least two pages.
    p.start(pdftotext, {QStringLiteral("-layout"), printer.outputFileName(), QStringLiteral("-")});
    QVERIFY(p.waitForFinished(10000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(out.count(QLatin1Char('\f')) >= 2, "more than one page");
    QStringList printed;
    for (const QString& l : out.split(QLatin1Char('\n')))
      if (!l.trimmed().isEmpty()) printed << l.trimmed().remove(QLatin1Char('\f'));
    QStringList expected;
    for (const SolveLine& l : dlg_->controls().ScaleModel->tree()) expected << QString::fromStdString(std::string(l.Text)).trimmed();
    // Two headers, 12 roots and 3 scales under each root, 50 lines in all. The count guards
    // against comparing two short lists that happen to agree.
    QCOMPARE(expected.size(), 2 + 12 + 36);
    QCOMPARE(printed, expected);
    // Indentation by level: a root line starts right of its header.
    const QStringList raw = out.split(QLatin1Char('\n'));
    // Gives the column of the first line consisting of just this text. The comparison above has
    // already shown that the three texts asked for were printed.
    auto column = [&raw](const QString& text) -> qsizetype {
      for (const QString& l : raw)
        if (l.trimmed().remove(QLatin1Char('\f')) == text) return l.indexOf(text);
      return -1;
    };
    QVERIFY(column("C") > column(QString(PartMany).trimmed()));
    QVERIFY(column("Chromatic") > column("C"));
  }

  void printWithoutDefaultPrinterSaysSo() {
    // Without this the test would send a page to a real printer instead of getting the message.
    if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a default printer");
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
    Click(dlg_->controls().OC, Find(dlg_->controls().ChordModel, {ExactOne, " C", " 7"}));
    // Kept for comparison: a print that fails must neither close the dialog nor drop the pending
    // choice.
    const PendingSelection pending = dlg_->preview().Pending;
    QTest::mouseClick(dlg_->findChild<QPushButton*>("BtnPrintChord"), Qt::LeftButton);
    QCOMPARE(ctx_->errors, QStringList{QStringLiteral("There is no default printer: the list was not printed.")});
    QVERIFY(dlg_->isVisible());
    QCOMPARE(dlg_->preview().Pending, pending);
    QCOMPARE(ctx_->selectionChanged, 0);
    // In German, in German.
    ctx_->State().Language = LanguageGerman;
    QTest::mouseClick(dlg_->findChild<QPushButton*>("BtnPrintChord"), Qt::LeftButton);
    QCOMPARE(ctx_->errors.size(), 2);
    QCOMPARE(ctx_->errors.back(), QStringLiteral("Es gibt keinen Standarddrucker: die Liste wurde nicht gedruckt."));
  }

  // In the program: the keyboard window's Solve button and the key O open
  // the dialog over the main window, with the trees of the lit keys.
  void openedFromTheProgram() {
    test::ProgramFolder folder;
    auto form = test::MakeMainform(folder);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The program's own dialog is used here, not dlg_, and its parent has to be the main window so
    // that it opens above it.
    auto* solve = qobject_cast<SolveDialog*>(form->Dialog(QStringLiteral("TDlgSolve")));
    QVERIFY(solve);
    QCOMPARE(solve->parentWidget(), static_cast<QWidget*>(form.get()));
    form->State().PressedKeys = Lit({1, 5, 8});
    int opened = 0;
    QString header;
    QTimer close;
    close.setInterval(20);
    connect(&close, &QTimer::timeout, [&] {
      // Acts only when the solve dialog is the topmost modal window, so each opening is counted
      // once and then closed by reject().
      if (QApplication::activeModalWidget() != solve || !solve->isVisible()) return;
      ++opened;
      header = TextOf(solve->controls().ChordModel, solve->controls().ChordModel->index(0, 0));
      solve->reject();
    });
    close.start();
    // The click returns when the timer has closed the dialog, so the count can be compared
    // directly. After the key press it is awaited instead.
    QTest::mouseClick(form->Keybd()->BtnSolve(), Qt::LeftButton);
    QCOMPARE(opened, 1);
    QCOMPARE(header, QString(" The selected keys corresponds to the chord"));
    QTest::keyClick(form->CBGrTon(), Qt::Key_O);
    QTRY_COMPARE(opened, 2);
  }

  // One real print: a private CUPS server whose default printer writes the
  // job it receives (the PDF the program sends) to a file.
  void printThroughCups() {
    // The sbin folders are named because they are often not in the search path of an ordinary
    // user.
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/usr/bin"});
    const QString lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {"/usr/sbin", "/usr/bin"});
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (cupsd.isEmpty() || lpadmin.isEmpty() || pdftotext.isEmpty())
      QSKIP("CUPS (cups) or pdftotext (poppler-utils) is not installed");
    const QDir d(cupsDir_.path());
    for (const char* sub : {"spool", "cache", "state", "tmp", "bin/backend"}) QVERIFY(d.mkpath(sub));
    // The server's program folder is redirected to bin, so the system's helper programs are linked
    // into it. The backend folder is a real one and holds just the script written below.
    for (const char* sub : {"filter", "daemon", "notifier"})
      QFile::link(QStringLiteral("/usr/lib/cups/") + sub, d.filePath(QStringLiteral("bin/") + sub));
    // Writes a file below the private folder and returns false if it cannot be opened. Permissions
    // are changed only when given, which the backend script needs to be executable.
    auto write = [&d](const QString& name, const QByteArray& text, QFile::Permissions perms = {}) {
      QFile f(d.filePath(name));
      if (!f.open(QIODevice::WriteOnly)) return false;
      f.write(text);
      f.close();
      return perms == QFile::Permissions() || f.setPermissions(perms);
    };
    const QByteArray root = QFile::encodeName(d.path());
    QVERIFY(write("cupsd.conf", "Listen " + root + "/cups.sock\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                                "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n"
                                "</Policy>\n"));
    // Every path the server writes to is moved below the temporary folder, so the system's own
    // CUPS files stay untouched.
    QVERIFY(write("cups-files.conf", "ServerRoot " + root + "\nServerBin " + root + "/bin\nRequestRoot " + root +
                                         "/spool\nCacheDir " + root + "/cache\nStateDir " + root + "/state\nTempDir " +
                                         root + "/tmp\nErrorLog " + root + "/error_log\nAccessLog " + root +
                                         "/access_log\nPageLog " + root + "/page_log\n"));
    // The backend: "tofile:/path" writes the document to /path.
    QVERIFY(write("bin/backend/tofile",
                  "#!/bin/sh\n"
                  "[ $# -eq 0 ] && { echo 'direct tofile \"Unknown\" \"Write to a file\"'; exit 0; }\n"
                  "out=\"${DEVICE_URI#tofile:}\"\n"
                  "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi\n"
                  "mv \"$out.part\" \"$out\"\n",
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // -f keeps the server in the foreground, so it remains a child of this process and can be
    // stopped through it.
    server.start(cupsd, {"-f", "-c", d.filePath("cupsd.conf"), "-s", d.filePath("cups-files.conf")});
    if (!server.waitForStarted(5000)) QSKIP("the CUPS server could not start");
    // Failed checks and skips return early, so stopping is left to a guard. It is declared after
    // the server and therefore runs before the QProcess is destroyed: a polite request first, a
    // kill after five seconds.
    auto stop = qScopeGuard([&server] {
      server.terminate();
      if (!server.waitForFinished(5000)) server.kill();
      server.waitForFinished(2000);
    });
    // Ends as soon as the socket exists or the server has quit, so a server that fails at once
    // does not cost the full wait.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(d.filePath("cups.sock")) || server.state() != QProcess::Running, 5000);
    if (server.state() != QProcess::Running) QSKIP("the CUPS server stopped at once (it needs to run as root here)");
    const QString out = d.filePath(QStringLiteral("printed.pdf"));
    // True only if the program ended normally within ten seconds with exit code 0. One that cannot
    // be started counts as failed.
    auto run = [](const QString& program, const QStringList& args) {
      QProcess p;
      p.start(program, args);
      return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    // -E enables the printer and lets it accept jobs, and raw passes the document on unfiltered,
    // so the backend receives the PDF itself. The second call makes it the default printer, which
    // is where the dialog prints.
    if (!run(lpadmin, {"-p", "TonalixTest", "-E", "-v", "tofile:" + out, "-m", "raw"}) ||
        !run(lpadmin, {"-d", "TonalixTest"}))
      QSKIP("the CUPS server did not take the test printer");
    QTRY_COMPARE_WITH_TIMEOUT(QPrinterInfo::defaultPrinter().printerName(), QString("TonalixTest"), 5000);

    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
    QTest::mouseClick(dlg_->findChild<QPushButton*>("BtnPrintChord"), Qt::LeftButton);
    QCOMPARE(ctx_->errors, QStringList());
    // The backend writes to a ".part" file and renames it at the end, so once this name exists the
    // document is complete.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 15000);
    QProcess text;
    text.start(pdftotext, {out, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(10000));
    QStringList printed;
    for (const QString& l : QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\n')))
      if (!l.trimmed().remove(QLatin1Char('\f')).isEmpty()) printed << l.trimmed().remove(QLatin1Char('\f'));
    // Without -layout the indentation does not count. The keys lit in init() give four lines: the
    // header, the root C, the chord 7 and the header saying there is no other.
    QCOMPARE(printed, (QStringList{QString(ExactOne).trimmed(), "C", "7", QString(PartNone).trimmed()}));
  }

 private:
  // Declared before dlg_, so it is destroyed after it even if cleanup() has not run.
  std::unique_ptr<TestWindows> ctx_;
  std::unique_ptr<SolveDialog> dlg_;
  // Belongs to the test object, so the socket path set in initTestCase stays valid for the whole
  // run. The folder and everything in it are removed at the end.
  QTemporaryDir cupsDir_{QDir::tempPath() + QStringLiteral("/tonalix-cups-XXXXXX")};
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because a Q_OBJECT class is defined in this source file instead of a header.
QTEST_MAIN(SolveDialogTest)
#include "dialogs_solve_test.moc"
