// Shortcuts: real key presses in the main window and the tool windows reach
// the shortcut handler once, and still reach the focused control.

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "main_fixture.h"
#include "ui/main/KeyMapping.h"
#include "main_fixture.h"
#include "ui/widgets/KeyboardWidget.h"

using namespace tonalix;
using namespace tonalix::ui;
using tonalix::test::MakeMainform;
using tonalix::test::ProgramFolder;

namespace {
class KeyCounter : public QObject {
 public:
  int presses = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) ++presses;
    return false;
  }
};
}  // namespace

class MainShortcutsTest : public QObject {
  Q_OBJECT
 private slots:
  void keyCodes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("code");
    QTest::newRow("N") << int(Qt::Key_N) << 0 << 0x4E;
    QTest::newRow("Shift+N") << int(Qt::Key_N) << int(Qt::ShiftModifier) << 0x4E;
    QTest::newRow("Ctrl+Alt+Y") << int(Qt::Key_Y) << int(Qt::ControlModifier | Qt::AltModifier) << 0x59;
    QTest::newRow("main-row 1") << int(Qt::Key_1) << 0 << 0x31;
    QTest::newRow("keypad 1") << int(Qt::Key_1) << int(Qt::KeypadModifier) << 0;
    QTest::newRow("up") << int(Qt::Key_Up) << 0 << 0x26;
    QTest::newRow("down") << int(Qt::Key_Down) << 0 << 0x28;
    QTest::newRow("keypad up") << int(Qt::Key_Up) << int(Qt::KeypadModifier) << 0x26;
    QTest::newRow("F5") << int(Qt::Key_F5) << 0 << 0;
  }
  void keyCodes() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, code);
    QCOMPARE(VirtualKeyFromQt(key, Qt::KeyboardModifiers(modifiers)), code);
  }

  void shiftedDigitOnX11KeepsTheDigit() {
    // Shift+1 is '!' on most layouts; X11 key code 10 is the main row's 1.
    QCOMPARE(VirtualKeyFromQt(Qt::Key_Exclam, Qt::ShiftModifier, 10), 0x31);
    QCOMPARE(VirtualKeyFromQt(Qt::Key_ParenRight, Qt::ShiftModifier, 19), 0x30);
  }

  void rootAndInversionKeysFromEveryWindow() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    const AppState& s = form->State();
    QTest::keyClick(form->CBGrTon(), Qt::Key_X);  // main window
    QCOMPARE(int(s.SelectedKey), 3);
    QTest::keyClick(form->GrTon()->BtnKey(1), Qt::Key_N, Qt::ShiftModifier);  // Shift makes no difference
    QCOMPARE(int(s.SelectedKey), 10);
    QTest::keyClick(form->Liste()->LBScales(), Qt::Key_Z);
    QCOMPARE(int(s.SelectedKey), 1);
    QTest::keyClick(form->AtFnd(), Qt::Key_M);
    QCOMPARE(int(s.SelectedKey), 12);
    QTest::keyClick(form->Keybd()->BtnPlay(), Qt::Key_Y);
    QCOMPARE(int(s.SelectedKey), 1);
    QVERIFY(s.PatternFromSelection);
    // The inversion keys set the value as given; the refresh lowers it.
    QTest::keyClick(form->Keybd(), Qt::Key_5);
    QCOMPARE(int(s.SelectedInversion), 2);
    QTest::keyClick(form->Keybd(), Qt::Key_A);
    QCOMPARE(int(s.SelectedInversion), -1);
    QTest::keyClick(form->Keybd(), Qt::Key_1);
    QCOMPARE(int(s.SelectedInversion), 1);
    // Keypad digits and keys not in the table change nothing.
    const KeyPattern before = s.PressedKeys;
    QTest::keyClick(form->Keybd(), Qt::Key_0, Qt::KeypadModifier);
    QTest::keyClick(form->Keybd(), Qt::Key_F);
    QTest::keyClick(form->Keybd(), Qt::Key_K);
    QTest::keyClick(form->Keybd(), Qt::Key_7);
    QCOMPARE(int(s.SelectedInversion), 1);
    QCOMPARE(int(s.SelectedKey), 1);
    QCOMPARE(s.PressedKeys, before);
  }

  void fiveRaisesTheTriadThenTwoShowsTheSecondInversion() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    const AppState& s = form->State();
    QTest::keyClick(form.get(), Qt::Key_5);
    // C E G raised by five steps: G' C'' E'' sits high, part of it off the keyboard.
    QCOMPARE(int(s.SelectedInversion), 2);
    const KeyPattern raised = s.PressedKeys;
    QTest::keyClick(form.get(), Qt::Key_2);
    QCOMPARE(int(s.SelectedInversion), 2);
    QVERIFY(raised != s.PressedKeys);
    QCOMPARE(countLit(s.PressedKeys, 1, 36), 3);
    QVERIFY(isLit(s.PressedKeys, 8) && isLit(s.PressedKeys, 13) && isLit(s.PressedKeys, 17));
  }

  void modeKeysActOnlyWhenTheModeDiffers() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    AppState& s = form->State();
    QTest::keyClick(form.get(), Qt::Key_Q);
    QCOMPARE(int(s.KeyMode), int(ScaleMode));
    QCOMPARE(form->Liste()->LBScales()->item(0)->text(), QStringLiteral("Major scale"));
    // Pressed again it recomputes nothing: a hand-lit key survives.
    QTest::mouseClick(form->Keybd()->Keyboard()->key(36), Qt::LeftButton);
    QTest::keyClick(form.get(), Qt::Key_Q);
    QVERIFY(isLit(s.PressedKeys, 36));
    QTest::keyClick(form.get(), Qt::Key_W);
    QCOMPARE(int(s.KeyMode), int(ChordMode));
    QVERIFY(!isLit(s.PressedKeys, 36));
  }

  void arrowsMoveTheHighlightOnceWithoutSelecting() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    const AppState& s = form->State();
    EntryListBox* list = form->Liste()->LBScales();
    const KeyPattern keys = s.PressedKeys;
    QCOMPARE(list->currentRow(), 0);
    // From a button in the root window: the key travels up to the window but
    // is handled once.
    QPushButton* b = form->GrTon()->BtnKey(5);
    KeyCounter counter;
    b->installEventFilter(&counter);
    QTest::keyClick(b, Qt::Key_Down);
    QCOMPARE(counter.presses, 1);  // the focused control still gets the key
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(int(s.SelectedChord), 1);  // highlighted, not selected
    QCOMPARE(s.PressedKeys, keys);
    QTest::keyClick(b, Qt::Key_Down);
    QTest::keyClick(b, Qt::Key_Down);  // last row: stays
    QCOMPARE(list->currentRow(), 2);
    QTest::keyClick(form.get(), Qt::Key_Up);
    QCOMPARE(list->currentRow(), 1);
    QTest::keyClick(form.get(), Qt::Key_Up);
    QTest::keyClick(form.get(), Qt::Key_Up);  // first row: stays
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(int(s.SelectedChord), 1);
    QCOMPARE(s.PressedKeys, keys);
  }

  void returnOnTheListChoosesTheHighlightedRow() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    const AppState& s = form->State();
    EntryListBox* list = form->Liste()->LBScales();
    QTest::keyClick(form.get(), Qt::Key_Down);
    QTest::keyClick(form.get(), Qt::Key_Down);
    QCOMPARE(list->currentRow(), 2);
    QCOMPARE(int(s.SelectedChord), 1);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(int(s.SelectedChord), 3);
    QCOMPARE(form->AtFnd()->LAutoFound()->text(), QStringLiteral("C Fifth"));
    list->programmatic([&] { list->setCurrentRow(1); });
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(int(s.SelectedChord), 2);
  }

  void saveKeyOpensOneDialogAlsoWhenTypingInIt() {
    // The key press that opened the dialog travels on to the parents of the
    // control that has the focus; the keys typed into the dialog meanwhile
    // must not make it count as new there.
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    form->show();
    form->Keybd()->hide();  // Save acts also with the keyboard window hidden
    int dialogs = 0;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        box->button(QMessageBox::Ok)->click();  // a write error: the test fails below
        return;
      }
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || !dialog->isVisible()) return;
      if (dialog->property("answered").toBool()) {
        // Still open after its OK (the typing went astray on a busy machine):
        // cancel it, so the test fails below instead of waiting for ever.
        dialog->reject();
        return;
      }
      dialog->setProperty("answered", true);
      if (++dialogs > 1) {  // one too many: cancel it so the test ends
        dialog->reject();
        return;
      }
      const QString target = folder.path(QStringLiteral("typed.mid"));
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      // Typing (QTest types ASCII only; the folder's name is not), then the
      // whole path, whatever a completer made of the typing.
      if (name != nullptr) QTest::keyClicks(name, QStringLiteral("typed.mid"));
      dialog->selectFile(target);
      static_cast<QDialog*>(dialog)->accept();  // the dialog's own OK
    });
    answer.start();
    QCheckBox* box = form->CBGrTon();  // a check box lets the key go on to its parent
    box->setFocus();
    QTest::keyClick(box, Qt::Key_R);
    QTest::qWait(200);
    answer.stop();
    QCOMPARE(dialogs, 1);
    QVERIFY(folder.read(QStringLiteral("typed.mid")).startsWith("MThd"));
  }

  // A key that opens a dialog opens it once its key press has been handled:
  // no modal loop runs inside the key handling, and the same key pressed
  // twice opens the dialog once.
  void dialogKeysOpenAfterTheKeyPress() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    QWidget* about = form->Dialog(QStringLiteral("TDlgAbout"));
    QVERIFY(about != nullptr);
    bool insideKeyPress = false, openedInside = false;
    int openings = 0;
    QTimer close;
    close.setInterval(10);
    connect(&close, &QTimer::timeout, [&] {
      if (QApplication::activeModalWidget() != about) return;
      ++openings;
      openedInside = openedInside || insideKeyPress;
      static_cast<QDialog*>(about)->reject();
    });
    close.start();
    insideKeyPress = true;
    QTest::keyClick(form.get(), Qt::Key_I);
    QTest::keyClick(form.get(), Qt::Key_I);
    insideKeyPress = false;
    QVERIFY(!about->isVisible());
    QTRY_COMPARE(openings, 1);
    QTest::qWait(100);
    QCOMPARE(openings, 1);
    QVERIFY(!openedInside);
  }

  void keysInOtherWindowsAreNotShortcuts() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    QWidget other;
    QTest::keyClick(&other, Qt::Key_X);
    QCOMPARE(int(form->State().SelectedKey), 1);
  }
};

QTEST_MAIN(MainShortcutsTest)
#include "main_shortcuts_test.moc"
