// The database editor window: its controls at their places, the clicks that
// reach the editing rules, the name field's code page, the LED colours, and
// the three ways it closes (OK, close box, Cancel), after each of which the
// main window's steps run.

#define QTEST_QPA_MOUSE_HANDLING
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

#include "WindowTestKit.h"
#include "main_fixture.h"
#include "model/AppState.h"
#include "ui/dialogs/EditorDialog.h"
#include "ui/frame/Cp1252.h"
#include "ui/tools/ChordListWindow.h"
#include "ui/frame/Texts.h"
#include "ui/frame/TitleBar.h"
#include "ui/widgets/KeyboardWidget.h"
#include "ui/widgets/Led.h"

using namespace tonalix;
using namespace tonalix::ui;
using tonalix::test::MakeMainform;
using tonalix::test::ProgramFolder;

namespace {

// One character per key over two octaves, starting at the lower C. The ones at 0, 4 and 7 are C, E
// and G; Maj7Keys adds index 11, the B, and MinorKeys has index 3 in place of 4.
const std::string MajorKeys = "100010010000000000000000";
const std::string Maj7Keys = "100010010001000000000000";
const std::string MinorKeys = "100100010000000000000000";

// What the editor is given in place of the main window: the state and a
// plain owner window; the kit counts the announced table edits.
class TestContext : public test::TestWindows {
 public:
  // Fills the active tables directly, without going through a language. SelectedChord counts from
  // 1, so 2 is Entries[1], maj7, and the editor should open on row 1. That is neither the first
  // nor the last row, so an editor that ignored the selection would be noticed.
  TestContext() {
    AppState& state = State();
    Table& c = state.Db.ActiveChords;
    c.Entries[0] = {"Major", MajorKeys};
    c.Entries[1] = {"maj7", Maj7Keys};
    c.Entries[2] = {"Minor", MinorKeys};
    c.Count = 3;
    Table& s = state.Db.ActiveScales;
    s.Entries[0] = {"Major scale", "101011010101000000000000"};
    s.Count = 1;
    state.SelectedChord = 2;
    // Red is in the lowest byte. The two colours differ in which byte is set, so a mix-up of the
    // byte order cannot go unnoticed.
    state.LedColorOn = 0x0000FF;   // red
    state.LedColorOff = 0x800000;  // navy
  }
};

// Types `text` as the keyboard would, one key event per character (a
// character beyond the basic plane in one event), whatever its code.
void Type(QWidget* w, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    QString one(text.at(i));
    // A character beyond the basic plane takes two UTF-16 units. Both go into one event, and ++i
    // skips the second; sent apart, the field would see two halves, neither of them a character.
    if (text.at(i).isHighSurrogate() && i + 1 < text.size()) one += text.at(++i);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
    // sendEvent() delivers at once and does not take ownership, so the event can live on the
    // stack.
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
    QApplication::sendEvent(w, &release);
  }
}

// --- with the real main window ---------------------------------------------

// Runs `steps` on the editor once it is open modally. Whatever the steps
// leave, the editor is closed afterwards so a failed check cannot hang.
void WhenEditorOpens(std::function<void(EditorDialog*)> steps, bool* ran) {
  // Must be called before the editor is opened, because the opening call blocks in the modal loop
  // and this timer is what runs inside it. The timer belongs to qApp and outlives this function,
  // so the tick count is shared with the lambda and `ran` has to point to something that is still
  // alive when the timer fires.
  auto* timer = new QTimer(qApp);
  timer->setInterval(20);
  auto ticks = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, ticks, steps, ran] {
    // 250 ticks of 20 ms make 5 s. After that the timer gives up, so it cannot act on an editor
    // opened much later.
    if (++*ticks > 250) {
      timer->deleteLater();  // none came within 5 s
      return;
    }
    auto* dlg = qobject_cast<EditorDialog*>(QApplication::activeModalWidget());
    // The cast gives null both when no modal window is open and when it is another dialog; in
    // either case the next tick tries again.
    if (dlg == nullptr) return;
    // Stopped before the steps run: clicks and waits inside them can run the event loop, and
    // another tick would start the steps a second time.
    timer->stop();
    // deleteLater() and not delete, since this code is being called from the timer's own signal.
    timer->deleteLater();
    *ran = true;
    steps(dlg);
    // A failed QCOMPARE or QVERIFY in the steps returns from the steps alone, so this line is
    // still reached and ends the modal loop.
    if (dlg->isVisible()) dlg->BtnCancelClick();
  });
  timer->start();
}

QStringList Rows(QListWidget* lb) {
  QStringList out;
  for (int i = 0; i < lb->count(); ++i) out << lb->item(i)->text();
  return out;
}

// geometry() is relative to the direct parent. Mapping the corner to the dialog gives coordinates
// that do not depend on how the controls are nested.
QPoint InDialog(const QWidget* w, const QWidget* dialog) { return w->mapTo(dialog, QPoint(0, 0)); }

}  // namespace

// Most tests use the dialog alone with the kit: they click its controls and then compare the
// widgets with the tables in the state. The last two go through the real main window, where
// WhenEditorOpens() has to be armed before the editor is opened, and follow an edit into the list
// window, the data file and a second start. init() builds a new context for every test function
// and data row, so edits do not carry over.
class DlgEditTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    ctx_ = new TestContext;
    dlg_ = new EditorDialog(*ctx_, ctx_->session, *ctx_);
  }
  void cleanup() {
    delete dlg_;
    delete ctx_;
  }

  void controlsAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    // The control's object name serves both as the name of the row and as the value to search for,
    // so a failed row names its control.
    auto row = [](const char* n, QRect r, const char* t) { QTest::newRow(n) << QString::fromLatin1(n) << r << QString::fromUtf8(t); };
    row("BtnScales", {13, 27, 109, 20}, "Scales");
    row("LedScales", {61, 50, 12, 5}, "");
    row("BtnChords", {13, 67, 109, 20}, "Chords");
    row("LedChords", {61, 90, 12, 5}, "");
    row("BtnUp", {13, 152, 109, 20}, "Move Up");
    row("BtnDown", {13, 184, 109, 20}, "Move Down");
    row("BtnDelete", {13, 251, 109, 20}, "Delete");
    row("BtnAdd", {13, 283, 109, 20}, "Add");
    row("BtnChange", {13, 315, 109, 20}, "Change");
    row("BtnUndo", {13, 355, 109, 20}, "Undo");
    row("LBScales", {149, 27, 282, 177}, "");
    row("EditName", {149, 219, 281, 20}, "");
    // White keys are 21 wide but 20 apart, so neighbours share a column: the fourth white key,
    // KeyF1, is at 149 + 3 * 20 = 209. A black key starts 12 to the right of the white key before
    // it, as KeyCis1 at 161, and ends at a height of 50 where the white ones go on to 80.
    row("KeyC1", {149, 251, 21, 80}, "");
    row("KeyCis1", {161, 251, 17, 50}, "");
    row("KeyF1", {209, 251, 21, 80}, "");
    row("KeyFis1", {221, 251, 17, 50}, "");
    row("KeyC2", {289, 251, 21, 80}, "");
    row("KeyAis2", {401, 251, 17, 50}, "");
    row("KeyB2", {409, 251, 21, 80}, "");
    // An LED sits 5 pixels in from the left edge of a white key and 3 from that of a black one,
    // which centres its 12 pixels to within one.
    row("LedC1", {154, 322, 12, 5}, "");
    row("LedCis1", {164, 292, 12, 5}, "");
    row("LedAis2", {404, 292, 12, 5}, "");
    row("LedB2", {414, 322, 12, 5}, "");
    row("Shadow1", {157, 331, 282, 9}, "");
    row("Shadow2", {430, 259, 9, 73}, "");
    row("BtnOk", {149, 355, 129, 20}, "OK");
    row("BtnCancel", {301, 355, 133, 20}, "Cancel");
    row("GFTitelLeiste", {2, 2, 448, 13}, "");
    row("BtnClose", {439, 3, 10, 10}, "");
  }
  void controlsAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QCOMPARE(dlg_->size(), QSize(452, 393));
    // findChild() searches all levels, so a control may sit inside a container such as the
    // keyboard.
    QWidget* w = dlg_->findChild<QWidget*>(name);
    QVERIFY2(w != nullptr, qPrintable(name));
    QCOMPARE(QRect(InDialog(w, dlg_), w->size()), place);
    // An empty text means that no caption is checked. Rows such as the LEDs, the list and the name
    // field are not push buttons, and the cast would give null for them.
    if (!text.isEmpty()) QCOMPARE(qobject_cast<QPushButton*>(w)->text(), text);
    // Every control has an accessible name; the shadows are no controls.
    if (!name.startsWith(QStringLiteral("Shadow"))) QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(name));
  }

  void everyKeyAndLedHasItsNameHintAndDescription() {
    const char* notes[] = {"C", "Cis", "D", "Dis", "E", "F", "Fis", "G", "Gis", "A", "Ais", "B"};
    for (int k = 1; k <= 24; ++k) {
      // Splits the key number into note and octave, both from k - 1. Key 15 gives 14 % 12 = 2, D,
      // and 14 / 12 + 1 = 2, so it is D2.
      const QString n = QString::fromLatin1(notes[(k - 1) % 12]) + QString::number((k - 1) / 12 + 1);
      QCOMPARE(dlg_->controls().Keyboard->key(k)->objectName(), QStringLiteral("Key") + n);
      QCOMPARE(dlg_->controls().Keyboard->led(k)->objectName(), QStringLiteral("Led") + n);
      QCOMPARE(dlg_->controls().Keyboard->key(k)->accessibleDescription(), QStringLiteral("click to switch the LED"));
    }
    // The keyboard ends at B2, so a third octave must not exist.
    QVERIFY(dlg_->findChild<QWidget*>(QStringLiteral("KeyCis3")) == nullptr);
    QCOMPARE(dlg_->controls().LBScales->accessibleDescription(), QStringLiteral("choose a scale or chord key"));
    QCOMPARE(dlg_->controls().BtnUndo->accessibleDescription(), QStringLiteral("undo the last operation"));
  }

  void captionsInBothLanguages() {
    // The editor has the texts of the state's language from the start.
    QCOMPARE(dlg_->windowTitle(), QStringLiteral("Edit The Database"));
    QVERIFY(dlg_->isModal());
    ApplyTexts(dlg_, LanguageEnglish);
    QCOMPARE(dlg_->windowTitle(), QStringLiteral("Edit The Database"));
    // The texts are applied first and the dialog is told of the new language afterwards. The
    // checks below then look at the visible caption, the accessible name and the description,
    // which all have to change together.
    ApplyTexts(dlg_, LanguageGerman);
    dlg_->LanguageChanged(LanguageGerman);
    QCOMPARE(dlg_->windowTitle(), QStringLiteral("Datenbank editieren"));
    QCOMPARE(dlg_->controls().BtnAdd->text(), QStringLiteral("Neu"));
    QCOMPARE(dlg_->controls().BtnAdd->accessibleName(), QStringLiteral("Neu"));
    QCOMPARE(dlg_->controls().BtnAdd->accessibleDescription(), QStringLiteral("Erzeugen eines neuen Eintrages"));
    QCOMPARE(dlg_->controls().BtnOk->text(), QStringLiteral("OK"));
    QCOMPARE(dlg_->controls().BtnUndo->text(), QStringLiteral("Rückgängig"));
  }

  void openingShowsTheSelectedEntryWithSteadyLeds() {
    ctx_->State().FlashingLeds = true;
    // With flashing on and the phase dark, an LED that followed the main keyboard would show the
    // off colour. The lit LEDs below have to show the on colour all the same.
    ctx_->State().BlinkPhase = false;  // the main keyboard is dark right now
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_));
    QCOMPARE(dlg_->controls().LBScales->count(), 3);
    QCOMPARE(dlg_->controls().LBScales->currentRow(), 1);
    QCOMPARE(dlg_->controls().EditName->text(), QStringLiteral("maj7"));
    // Nothing has been edited since the opening, so there is nothing to take back.
    QVERIFY(!dlg_->controls().BtnUndo->isEnabled());
    QCOMPARE(dlg_->controls().LedChords->color(), 0x0000FFu);
    QCOMPARE(dlg_->controls().LedScales->color(), 0x800000u);
    QCOMPARE(dlg_->controls().LedChords->accessibleName(), QStringLiteral("Chords, on"));
    QCOMPARE(dlg_->controls().LedScales->accessibleName(), QStringLiteral("Scales, off"));
    for (int k = 1; k <= 24; ++k)
      QCOMPARE(dlg_->controls().Keyboard->led(k)->color(), Maj7Keys[static_cast<std::size_t>(k - 1)] == '1' ? 0x0000FFu : 0x800000u);
    // The scales list: LEDs swap, the name field follows.
    QTest::mouseClick(dlg_->controls().BtnScales, Qt::LeftButton);
    QCOMPARE(dlg_->controls().LedScales->color(), 0x0000FFu);
    QCOMPARE(dlg_->controls().LedChords->color(), 0x800000u);
    QCOMPARE(dlg_->controls().EditName->text(), QStringLiteral("Major scale"));
    QCOMPARE(dlg_->controls().LedScales->accessibleName(), QStringLiteral("Scales, on"));
    QCOMPARE(dlg_->controls().LBScales->count(), 1);
    dlg_->BtnOkClick();
  }

  void clicksReachTheTables() {
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_));
    // A key and its LED both switch, with any mouse button.
    QTest::mouseClick(dlg_->controls().Keyboard->key(15), Qt::LeftButton, {}, QPoint(10, 70));
    QTest::mouseClick(dlg_->controls().Keyboard->led(12), Qt::RightButton);
    QCOMPARE(dlg_->controls().Keyboard->led(15)->color(), 0x0000FFu);
    QCOMPARE(dlg_->controls().Keyboard->led(12)->color(), 0x800000u);
    QTest::mouseClick(dlg_->controls().BtnChange, Qt::LeftButton);
    // Key 15 was switched on and key 12 off, so against maj7 index 14 has become 1 and index 11
    // has become 0. Change writes this pattern to the selected entry, row 1.
    QCOMPARE(ctx_->State().Db.ActiveChords.Entries[1].Keys, "100010010000001000000000");
    QVERIFY(dlg_->controls().BtnUndo->isEnabled());
    // A row clicked with the mouse, then the arrow keys.
    QListWidget* lb = dlg_->controls().LBScales;
    // The rows are drawn in the viewport and visualItemRect() uses its coordinates, so the click
    // has to go there and not to the list widget itself.
    QTest::mouseClick(lb->viewport(), Qt::LeftButton, {}, lb->visualItemRect(lb->item(0)).center());
    QCOMPARE(dlg_->controls().EditName->text(), QStringLiteral("Major"));
    lb->setFocus();
    QTest::keyClick(lb, Qt::Key_Down);
    // EditedChord() counts from 1 like SelectedChord, so row 1 is 2.
    QCOMPARE(dlg_->Model().EditedChord(), 2);
    QCOMPARE(dlg_->controls().EditName->text(), QStringLiteral("maj7"));
    QTest::keyClick(lb, Qt::Key_Down);
    QCOMPARE(dlg_->controls().EditName->text(), QStringLiteral("Minor"));
    // Moved down past the end: nothing moves.
    QTest::mouseClick(dlg_->controls().BtnDown, Qt::LeftButton);
    QCOMPARE(lb->item(2)->text(), QStringLiteral("Minor"));
    // Minor moves from row 2 to row 1 and the selection goes with it, so a second Up or an Undo
    // would act on the same entry.
    QTest::mouseClick(dlg_->controls().BtnUp, Qt::LeftButton);
    QCOMPARE(lb->item(1)->text(), QStringLiteral("Minor"));
    QCOMPARE(lb->currentRow(), 1);
    QTest::mouseClick(dlg_->controls().BtnUndo, Qt::LeftButton);
    QCOMPARE(lb->item(2)->text(), QStringLiteral("Minor"));
    QCOMPARE(lb->currentRow(), 2);
    // Undo holds a single step. Change was carried out before Up, yet after Up has been taken back
    // the button is disabled and Change stays in force.
    QVERIFY(!dlg_->controls().BtnUndo->isEnabled());
    // Delete keeps the name field until the next refresh.
    QTest::mouseClick(dlg_->controls().BtnDelete, Qt::LeftButton);
    // The last row of three is deleted, so the selection has to fall back to the new last row, 1.
    QCOMPARE(lb->count(), 2);
    QCOMPARE(lb->currentRow(), 1);
    QCOMPARE(dlg_->controls().EditName->text(), QStringLiteral("Minor"));
    dlg_->BtnOkClick();
    QCOMPARE(ctx_->State().Db.ActiveChords.Count, 2);
  }

  // The rule of what a name field keeps, with the cursor ('|' in the
  // texts) keeping its place.
  void typingRule_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("leftOut");
    auto row = [](const char* name, const char* typed, const char* kept, const char* leftOut) {
      // The strings are UTF-8 in the source. fromLatin1() would turn each sign beyond ASCII into
      // several wrong characters.
      QTest::newRow(name) << QString::fromUtf8(typed) << QString::fromUtf8(kept) << QString::fromUtf8(leftOut);
    };
    row("plain text stays", "Dur mit Sexte|", "Dur mit Sexte|", "");
    row("Windows-1252 beyond Latin-1 stays", "€‚ƒ„…Ÿ|", "€‚ƒ„…Ÿ|", "");
    row("a question mark is a character", "C?|", "C?|", "");
    row("flat and sharp", "B♭|m F♯", "Bb|m F#", "");
    row("the triangle and its look-alikes", "C△7 D▵ EΔ F∆|", "Cmaj7 Dmaj Emaj Fmaj|", "");
    row("the cursor after a spelled sign", "C△|7", "Cmaj|7", "");
    // `leftOut` lists the signs in the order of the text, not by their side of the cursor. The
    // cursor falls from 3 to 2, since one sign before it is dropped; the arrow after it does not
    // count.
    row("others are left out and named", "a✓b|→c", "ab|c", "✓→");
    row("beyond the basic plane", "x😀|y", "x|y", "😀");
    row("control characters without a word", "a\t\n\u0081|b\u007F", "a|b", "");
  }
  void typingRule() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, leftOut);
    // The bar marks the cursor and is taken out before the call. Positions count UTF-16 units, so
    // in the emoji row the cursor is at 3: one for x and two for the emoji.
    const int cursor = static_cast<int>(typed.indexOf(QLatin1Char('|')));
    typed.remove(cursor, 1);
    const Cp1252Typing t = TypeForCp1252(typed, cursor);
    // The bar is put back at the returned cursor, so a single comparison checks text and cursor.
    // For the triangle row the cursor goes from 2 to 4, because one sign has become three letters.
    QCOMPARE(t.Text.left(t.Cursor) + QLatin1Char('|') + t.Text.mid(t.Cursor), kept);
    QCOMPARE(t.LeftOut, leftOut);
  }

  void theNameFieldTakesOnlyWindows1252AndFiftyBytes() {
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_));
    QLineEdit* e = dlg_->controls().EditName;
    // The field holds maj7 from the opening; selecting it makes the first typed character replace
    // it.
    e->selectAll();
    Type(e, QString::fromUtf8("Dür€7 ✓ ♯ 😀"));
    // The check mark goes but the spaces on both sides of it stay, hence two before the # sign,
    // and one is left at the end where the emoji was.
    QCOMPARE(e->text(), QString::fromUtf8("Dür€7  # "));
    // Each character left out is named in the status line, in the language
    // of the moment.
    QCOMPARE(ctx_->statuses,
             QStringList({QString::fromUtf8("A name can only hold Windows-1252 characters: “✓” was left out"),
                          QString::fromUtf8("A name can only hold Windows-1252 characters: “😀” was left out")}));
    // Pasted text loses what the code page lacks, control characters too
    // (those without a word).
    ctx_->statuses.clear();
    // Only the language in the state is changed, with no switch announced, so the message has to
    // look the language up at the moment it is made.
    ctx_->State().Language = LanguageGerman;
    e->clear();
    // insert() hands the text over in one piece, as a paste does. The dash stays because
    // Windows-1252 has it, and the message names the check mark alone although two control
    // characters were dropped as well.
    e->insert(QString::fromUtf8("a\tb\u0081c—d✓"));
    QCOMPARE(e->text(), QString::fromUtf8("abc—d"));
    QCOMPARE(ctx_->statuses, QStringList(QString::fromUtf8(
                                 "Ein Name kann nur Zeichen aus Windows-1252 speichern: „✓“ wurde weggelassen")));
    ctx_->State().Language = LanguageEnglish;
    // The signs of chord names are spelled in letters where they are typed,
    // and stored so.
    ctx_->statuses.clear();
    e->selectAll();
    Type(e, QString::fromUtf8("B♭7♯9 C△"));
    QCOMPARE(e->text(), QStringLiteral("Bb7#9 Cmaj"));
    // Position 5 is just after the 9, in the middle of the text. The triangle becomes three
    // letters, so the cursor has to end at 5 + 3 = 8 and not at the end of the field.
    e->setCursorPosition(5);
    Type(e, QString::fromUtf8("△"));
    QCOMPARE(e->text(), QStringLiteral("Bb7#9maj Cmaj"));
    QCOMPARE(e->cursorPosition(), 8);
    QVERIFY(ctx_->statuses.isEmpty());
    QTest::mouseClick(dlg_->controls().BtnChange, Qt::LeftButton);
    QCOMPARE(ctx_->State().Db.ActiveChords.Entries[1].Name, "Bb7#9maj Cmaj");
    // A spelled sign that would pass the fifty bytes is cut with the rest.
    e->selectAll();
    // 49 letters leave room for one more byte, so of the three letters that the triangle becomes
    // just the m fits.
    Type(e, QString(49, QLatin1Char('x')) + QString::fromUtf8("△"));
    QCOMPARE(e->text(), QString(49, QLatin1Char('x')) + QLatin1Char('m'));
    e->selectAll();
    // The limit counts bytes in Windows-1252, where this letter takes one. So 50 of the 60 stay,
    // where a count in UTF-8 would stop at 25.
    Type(e, QString(60, QChar(0x00E4)));
    QCOMPARE(e->text().size(), 50);
    QTest::mouseClick(dlg_->controls().BtnAdd, Qt::LeftButton);
    // The table held three entries, so the added one comes last, at index 3.
    const DatabaseEntry& added = ctx_->State().Db.ActiveChords.Entries[3];
    // Names are held in the state as Windows-1252 bytes, one per character here, and turned back
    // into Unicode for the list.
    QCOMPARE(added.Name, std::string(50, '\xE4'));
    // Add takes the keys from the LEDs. These still show maj7, because the edits so far touched
    // the name alone.
    QCOMPARE(added.Keys, Maj7Keys);
    QCOMPARE(dlg_->controls().LBScales->currentRow(), 3);
    QCOMPARE(dlg_->controls().LBScales->item(3)->text(), QString(50, QChar(0x00E4)));
    // Return in the name field presses no button.
    QTest::keyClick(e, Qt::Key_Return);
    QVERIFY(dlg_->isVisible());
    QCOMPARE(ctx_->State().Db.ActiveChords.Count, 4);
    dlg_->BtnOkClick();
  }

  void theEndMarkerNameIsNotStored() {
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_));
    dlg_->controls().EditName->selectAll();
    // The star is typed with spaces around it, so a plain comparison with a single star would let
    // it through. Change has to refuse the name, leave the entry as it was, and put the old name
    // back into the field.
    QTest::keyClicks(dlg_->controls().EditName, QStringLiteral(" * "));
    QTest::mouseClick(dlg_->controls().BtnChange, Qt::LeftButton);
    QCOMPARE(ctx_->State().Db.ActiveChords.Entries[1].Name, "maj7");
    QCOMPARE(dlg_->controls().EditName->text(), QStringLiteral("maj7"));
    dlg_->BtnOkClick();
  }

  void okAndTheCloseBoxKeepTheChangesCancelRestores() {
    ctx_->State().SelectedChord = 1;
    // A copy, not a reference: the rounds below shorten the table in the state.
    const Database before = ctx_->State().Db;
    for (int way = 0; way < 4; ++way) {
      dlg_->show();
      QVERIFY(QTest::qWaitForWindowExposed(dlg_));
      // Copied anew in each round, since the deletions that were kept add up. Cancel comes first
      // and restores three entries; the other three ways then take the count from 3 to 0.
      const Table opened = ctx_->State().Db.ActiveChords;
      QTest::mouseClick(dlg_->controls().BtnDelete, Qt::LeftButton);
      // Escape does not close the editor.
      QTest::keyClick(dlg_->controls().LBScales, Qt::Key_Escape);
      QVERIFY(dlg_->isVisible());
      if (way == 0) QTest::mouseClick(dlg_->controls().BtnCancel, Qt::LeftButton);
      if (way == 1) QTest::mouseClick(dlg_->controls().BtnOk, Qt::LeftButton);
      if (way == 2) QTest::mouseClick(dlg_->titleBar()->closeButton(), Qt::LeftButton);
      if (way == 3) QVERIFY(dlg_->close());  // the window system's close
      QVERIFY(!dlg_->isVisible());
      // The edit is announced once per closing, after Cancel too, since the main window's steps
      // have to run whichever way the editor ends.
      QCOMPARE(ctx_->tablesEdited, way + 1);
      if (way == 0) {
        QVERIFY(ctx_->State().Db.ActiveChords == opened);
      } else {
        QCOMPARE(ctx_->State().Db.ActiveChords.Count, opened.Count - 1);
      }
    }
    QCOMPARE(ctx_->State().Db.ActiveChords.Count, before.ActiveChords.Count - 3);
    // The position is the editor's own.
    dlg_->show();
    dlg_->move(200, 150);
    dlg_->BtnOkClick();
    // The position is written to the state when the editor closes, in a slot of its own.
    QCOMPARE(ctx_->State().WindowPositions[PosEdit].X, 200);
    QCOMPARE(ctx_->State().WindowPositions[PosEdit].Y, 150);
  }

  // The editor in the program: opened by Edit, a renamed and redefined
  // entry kept, an added one undone, OK; the list window shows the result,
  // and so does the program after a close and a restart, in English only.
  void editInTheProgramReachesTheListAndTheDataFile() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    bool ran = false;
    // Armed before the click on Edit, which does not return until the editor has closed.
    WhenEditorOpens([](EditorDialog* dlg) {
      QListWidget* lb = dlg->controls().LBScales;
      QTest::mouseClick(lb->viewport(), Qt::LeftButton, {}, lb->visualItemRect(lb->item(1)).center());
      QCOMPARE(dlg->controls().EditName->text(), QStringLiteral("Seventh"));
      dlg->controls().EditName->selectAll();
      QTest::keyClicks(dlg->controls().EditName, QStringLiteral("Dominant"));
      // As the entry already holds C, E, G and the minor seventh, keys 15 and 18 put D2 and F2 on
      // top: indices 14 and 17 in the pattern checked below.
      QTest::mouseClick(dlg->controls().Keyboard->key(15), Qt::LeftButton, {}, QPoint(10, 60));
      QTest::mouseClick(dlg->controls().Keyboard->key(18), Qt::LeftButton, {}, QPoint(10, 60));
      QTest::mouseClick(dlg->controls().BtnChange, Qt::LeftButton);
      dlg->controls().EditName->selectAll();
      QTest::keyClicks(dlg->controls().EditName, QStringLiteral("Extra"));
      QTest::mouseClick(dlg->controls().BtnAdd, Qt::LeftButton);
      QCOMPARE(lb->count(), 4);
      QCOMPARE(lb->currentRow(), 3);
      // Takes back the Add, which was the last step. The renaming and the new keys from Change
      // came before it and have to stay.
      QTest::mouseClick(dlg->controls().BtnUndo, Qt::LeftButton);
      QCOMPARE(lb->count(), 3);
      QTest::mouseClick(dlg->controls().BtnOk, Qt::LeftButton);
    }, &ran);
    QTest::mouseClick(form->BtnEdit(), Qt::LeftButton);
    // Without this check the test could go on although the steps in the lambda had not been run at
    // all.
    QVERIFY(ran);
    const QStringList expected{QStringLiteral("Major"), QStringLiteral("Dominant"), QStringLiteral("Fifth")};
    QCOMPARE(Rows(form->Liste()->LBScales()), expected);
    // The edit has reached the English table and not just the active one, from which the editor
    // works.
    QCOMPARE(form->State().Db.EnglishChords.Entries[1].Keys, "100010010010001001000000");
    // The main keyboard follows the selection (Major at C) again.
    QCOMPARE(form->State().PressedKeys.substr(0, 12), std::string("100010010000"));
    QVERIFY(form->close());
    // The program is closed and destroyed before its file is read and before a second one starts
    // in the same folder.
    form.reset();

    const QByteArray saved = folder.read(QStringLiteral("tonalix.dat"));
    // Entries are numbered from 01 with two digits, each with a name line and a key line, and
    // lines end in CR LF. Matching the whole section also proves the order and that no fourth
    // entry follows directly in the wrong place.
    QVERIFY(saved.contains("[Chords - English]\r\nName01=Major\r\nKeys01=100010010000000000000000\r\n"
                           "Name02=Dominant\r\nKeys02=100010010010001001000000\r\n"
                           "Name03=Fifth\r\nKeys03=100000010000000000000000\r\n"));
    QVERIFY(!saved.contains("Extra"));
    // The edit was made in English, so the German table keeps its own names and the old keys of
    // its second chord.
    QVERIFY(saved.contains("[Chords - German]\r\nName01=Dur\r\nKeys01=100010010000000000000000\r\n"
                           "Name02=Septime\r\nKeys02=100010010010000000000000\r\n"));

    auto again = MakeMainform(folder);
    QCOMPARE(Rows(again->Liste()->LBScales()), expected);
    // The second start is in English; after the switch the list has to show the German table, with
    // its two entries.
    again->ChangeLanguage(LanguageGerman);
    QCOMPARE(Rows(again->Liste()->LBScales()), (QStringList{QStringLiteral("Dur"), QStringLiteral("Septime")}));
  }

  // A user picks the seventh chord, adds the 9th, names it, adds it, moves it
  // up twice and takes the second move back; the shortcut E opens the editor.
  void addedEntryMovedUpAndUndoneStaysAfterARestart() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    bool ran = false;
    WhenEditorOpens([](EditorDialog* dlg) {
      QListWidget* lb = dlg->controls().LBScales;
      QTest::mouseClick(lb->viewport(), Qt::LeftButton, {}, lb->visualItemRect(lb->item(1)).center());
      // The LED switches the key just as the key itself does. Key 15 adds index 14 to the seventh
      // chord, the pattern found in the file below.
      QTest::mouseClick(dlg->controls().Keyboard->led(15), Qt::LeftButton);
      dlg->controls().EditName->selectAll();
      QTest::keyClicks(dlg->controls().EditName, QStringLiteral("maj9 (mine)"));
      QTest::mouseClick(dlg->controls().BtnAdd, Qt::LeftButton);
      QCOMPARE(lb->item(3)->text(), QStringLiteral("maj9 (mine)"));
      QCOMPARE(lb->currentRow(), 3);
      // The new entry goes from row 3 to 2 and then to 1. Undo brings back the state before the
      // second move, so it ends at row 2, between Seventh and Fifth.
      QTest::mouseClick(dlg->controls().BtnUp, Qt::LeftButton);
      QTest::mouseClick(dlg->controls().BtnUp, Qt::LeftButton);
      QCOMPARE(lb->currentRow(), 1);
      QTest::mouseClick(dlg->controls().BtnUndo, Qt::LeftButton);
      QCOMPARE(lb->currentRow(), 2);
      QCOMPARE(dlg->controls().EditName->text(), QStringLiteral("maj9 (mine)"));
      // The first move and the Add can no longer be undone, as one step is all that is kept.
      QVERIFY(!dlg->controls().BtnUndo->isEnabled());
      QTest::mouseClick(dlg->titleBar()->closeButton(), Qt::LeftButton);  // as OK
    }, &ran);
    // Like the Edit button, the shortcut returns after the editor has closed, so `ran` can be
    // checked on the next line.
    form->TasteAuswerten('E', Qt::NoModifier);
    QVERIFY(ran);
    const QStringList expected{QStringLiteral("Major"), QStringLiteral("Seventh"), QStringLiteral("maj9 (mine)"),
                               QStringLiteral("Fifth")};
    QCOMPARE(Rows(form->Liste()->LBScales()), expected);
    QVERIFY(form->close());
    form.reset();
    // Row 2 of the list is Name03 in the file, since the file counts from 1.
    QVERIFY(folder.read(QStringLiteral("tonalix.dat")).contains("Name03=maj9 (mine)\r\nKeys03=100010010010001000000000\r\n"));

    auto again = MakeMainform(folder);
    QCOMPARE(Rows(again->Liste()->LBScales()), expected);
    again->ChangeLanguage(LanguageGerman);
    // The entry was added to the English table alone, so the German one still has two.
    QCOMPARE(again->State().Db.ActiveChords.Count, 2);
    QVERIFY(!Rows(again->Liste()->LBScales()).contains(QStringLiteral("maj9 (mine)")));
  }

 private:
  // Raw pointers, freed in cleanup(), which deletes the dialog before the context it was given.
  TestContext* ctx_ = nullptr;
  EditorDialog* dlg_ = nullptr;
};

QTEST_MAIN(DlgEditTest)
#include "dialogs_edit_test.moc"
