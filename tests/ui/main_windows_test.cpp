// The main window: window states and check boxes, hint routing, the status
// label, the texts of both languages and the help window.

#include <QCheckBox>
#include <QEnterEvent>
#include <QLabel>
#include <QScreen>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>
#include <sys/stat.h>

#include "main_fixture.h"
#include "ui/main/HelpViewer.h"
#include "ui/frame/TitleBar.h"
#include "app/ExposureWatch.h"
#include "main_fixture.h"
#include "ui/widgets/HintManager.h"
#include "ui/frame/Texts.h"
#include "ui/frame/Cp1252.h"
#include "ui/widgets/GradientFill.h"
#include "ui/widgets/KeyboardWidget.h"
#include "ui/widgets/Led.h"

using namespace tonalix;
using namespace tonalix::ui;
using tonalix::test::MakeMainform;
using tonalix::test::ProgramFolder;
using tonalix::test::TestPlayer;

namespace {
// Sends the event straight to the widget with sendEvent, so its handlers have run when this
// returns. A test can compare the status line on the next line, without a real pointer or a wait.
void Enter(QWidget* w) {
  QEnterEvent e(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
  QApplication::sendEvent(w, &e);
}

// Ties a tool window to its check box and its visibility flag. The pointers own nothing, and flag
// points into the form's AppState, so a WindowSwitch must not outlive its form.
struct WindowSwitch {
  ToolWindowFrame* window;
  QCheckBox* box;
  bool* flag;
};

// The flags are taken by address from the live state, so *flag shows what the form has just
// written and not a copy from the time of this call.
std::vector<WindowSwitch> Switches(test::TestMainWindow& f) {
  AppState& s = f.State();
  return {{f.GrTon(), f.CBGrTon(), &s.RootWindowVisible},
          {f.Keybd(), f.CBKeybd(), &s.KeyboardWindowVisible},
          {f.Liste(), f.CBListe(), &s.ListWindowVisible},
          {f.AtFnd(), f.CBAtFnd(), &s.AutoFindWindowVisible}};
}
}  // namespace

// Qt Test runs each private slot as a test of its own; a _data slot instead fills the table for
// the test named without that suffix. Tests that use the main window declare the ProgramFolder
// before the form, so the form is destroyed while its folder still stands.
class MainWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void toolWindowsAreShownPerFlagAtTheirPlaces() {
    // The second argument holds the window states and positions. M_Liste has no line in it, so
    // that window shows what applies without an entry: visible, and at (140, 140).
    ProgramFolder folder(QString(),
                         QStringLiteral("[Window States]\r\nM_Keybd=0\r\nM_Memry=0\r\n"
                                        "[Positions]\r\nM_GrTon X=8\r\nM_GrTon Y=72\r\nM_AtFnd X=264\r\nM_AtFnd Y=200\r\n"));
    auto form = MakeMainform(folder);
    QVERIFY(form->GrTon()->isVisible());
    QVERIFY(!form->Keybd()->isVisible());
    QVERIFY(form->Liste()->isVisible());
    QVERIFY(form->AtFnd()->isVisible());
    QVERIFY(!form->CBKeybd()->isChecked());
    QVERIFY(!form->CBMemry()->isChecked());
    QVERIFY(form->CBGrTon()->isChecked());
    QCOMPARE(form->GrTon()->pos(), QPoint(8, 72));
    QCOMPARE(form->AtFnd()->pos(), QPoint(264, 200));
    QCOMPARE(form->Liste()->pos(), QPoint(140, 140));  // default
    // Borderless, owned by the main window, sized as laid out.
    QCOMPARE(form->GrTon()->parentWidget(), form.get());
    QVERIFY(form->Keybd()->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(form->GrTon()->size(), QSize(246, 180));
    QCOMPARE(form->Keybd()->size(), QSize(532, 118));
    QCOMPARE(form->Liste()->size(), QSize(276, 180));
    QCOMPARE(form->AtFnd()->size(), QSize(532, 50));
  }

  // The first activation says once that the windows are up (the start-up
  // then begins loading the synthesizer), with the tool windows shown. They
  // carry no icon of their own, not even a copy of the main window's.
  void firstActivationReportsTheWindowsShownOnce() {
    ProgramFolder folder;
    // Built step by step and not by MakeMainform, because the icon has to be set before
    // CreateWindows and the slot connected before the first FormActivate.
    test::TestMainWindow form(folder.dir());
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    form.setWindowIcon(QIcon(picture));
    form.CreateWindows();
    int reports = 0;
    bool toolsShown = false;
    connect(&form, &MainWindow::WindowsShown, this, [&] {
      ++reports;
      // Visibility is read while the signal is being handled. Reading it after FormActivate would
      // also pass if the report came before the windows were shown.
      toolsShown = form.GrTon()->isVisible() && form.Keybd()->isVisible() && form.AtFnd()->isVisible();
    });
    form.FormActivate();
    form.FormActivate();
    QCOMPARE(reports, 1);
    QVERIFY(toolsShown);
    for (const WindowSwitch& w : Switches(form)) QVERIFY(w.window->windowIcon().isNull());
    // Proves that the picture was a real icon; otherwise the null icons of the tool windows would
    // say nothing.
    QVERIFY(!form.windowIcon().isNull());
  }

  // What waits for the windows to be on the screen runs once, after every
  // shown window has been exposed; a window hidden or deleted meanwhile is
  // not waited for.
  void exposureWatchRunsOnceEveryShownWindowIsExposed() {
    // Four cases: one window stays shown, one is hidden after the call, one is deleted after it
    // and one is never shown. The deleted one lives on the heap because the test itself destroys
    // it.
    QWidget first, hiddenLater;
    auto* deleted = new QWidget;
    QWidget neverShown;
    for (QWidget* w : {&first, &hiddenLater, deleted}) w->show();
    int runs = 0;
    app::ExposureWatch::WhenExposed({&first, &hiddenLater, deleted, &neverShown}, 5000, [&] { ++runs; });
    QCOMPARE(runs, 0);  // never inside the call
    // Both happen before the event loop runs again, so the watch has to cope with windows that
    // drop out while it is waiting.
    hiddenLater.hide();
    delete deleted;
    QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 4000);
    // Of the four windows only this one is still shown, so it is the one whose exposure the
    // callback had to wait for.
    QVERIFY(first.windowHandle()->isExposed());
    // Lets the event loop go on for a while, so that a second, late run would be counted.
    QTest::qWait(50);
    QCOMPARE(runs, 1);
  }

  void checkBoxesAndCloseButtonsAgreeWithFlags() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    // Each window goes through shown, hidden, shown, hidden and a further close. After every step
    // the flag and the window's visibility must agree, whichever control caused the change.
    for (const WindowSwitch& sw : Switches(*form)) {
      // The same lines run for four windows; the name in the failure message tells which one
      // failed.
      const QString name = sw.window->objectName();
      QVERIFY2(sw.window->isVisible() && sw.box->isChecked() && *sw.flag, qPrintable(name));
      QTest::mouseClick(sw.box, Qt::LeftButton);  // unchecking hides
      QVERIFY2(!*sw.flag && !sw.window->isVisible() && !sw.box->isChecked(), qPrintable(name));
      QTest::mouseClick(sw.box, Qt::LeftButton);  // checking shows
      QVERIFY2(*sw.flag && sw.window->isVisible(), qPrintable(name));
      QTest::mouseClick(sw.window->titleBar()->closeButton(), Qt::LeftButton);  // its own close button
      QVERIFY2(!*sw.flag && !sw.window->isVisible() && !sw.box->isChecked(), qPrintable(name));
      // The window is already hidden here. A close handler that toggled the flag instead of
      // clearing it would bring the window back.
      sw.window->close();  // a close from the window system acts the same, and stays hidden
      QVERIFY2(!*sw.flag && !sw.window->isVisible(), qPrintable(name));
    }
    // The memory window's switch keeps its flag.
    QTest::mouseClick(form->CBMemry(), Qt::LeftButton);
    // Switches has no row for this box, so only the flag is checked: one click must leave it
    // false.
    QVERIFY(!form->State().MemoryWindowVisible);
  }

  void hintsGoToTheStatusLineOnlyWhenShown() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    // This is the text at rest; the label must come back to it when hints are switched off.
    QCOMPARE(form->L_Hint()->text(), QStringLiteral("Tonalix"));
    QVERIFY(HintManager::instance().isEnabled());
    // A hint may have two parts divided by '|', and the status line shows the second. For example,
    // "choose the root D|Shortcut: X" would give "Shortcut: X".
    Enter(form->BtnEdit());
    QCOMPARE(form->L_Hint()->text(), QStringLiteral("Shortcut: E"));
    Enter(form->Keybd()->BtnPlay());
    QCOMPARE(form->L_Hint()->text(), QStringLiteral("Shortcut: P"));
    Enter(form->CBKeybd());  // no '|': the whole text
    QCOMPARE(form->L_Hint()->text(), QStringLiteral("Visibility of the keyboard window"));
    Enter(form->Keybd()->Keyboard()->key(5));
    QCOMPARE(form->L_Hint()->text(),
             QStringLiteral("left click to switch the LED, right click to play the chord or scale"));

    // The flag is set first, then ApplyHintRouting carries it over to the HintManager. That
    // manager is one shared instance, so the call reaches the hints of the tool windows too.
    form->State().ShowHints = false;
    form->ApplyHintRouting();
    QVERIFY(!HintManager::instance().isEnabled());
    QCOMPARE(form->L_Hint()->text(), QStringLiteral("Tonalix"));
    Enter(form->BtnAbout());
    // With routing off, the enter event must leave the label alone; the hint of this button would
    // otherwise appear here, as it does at the end of the test.
    QCOMPARE(form->L_Hint()->text(), QStringLiteral("Tonalix"));

    form->State().ShowHints = true;
    form->ApplyHintRouting();
    Enter(form->BtnAbout());
    QCOMPARE(form->L_Hint()->text(), QStringLiteral("Shortcut: I"));
  }

  void windowsOutOfReachComeOntoTheScreen() {
    // A hand-edited file: the main window larger than any screen, the root
    // window far off, the list window with its title bar above the screen;
    // the keyboard window partly off but still to be grabbed stays.
    ProgramFolder folder(QString(),
                         QStringLiteral("[Positions]\r\nM_GrTon X=-32768\r\nM_GrTon Y=-32768\r\n"
                                        "M_Liste X=100\r\nM_Liste Y=-40\r\nM_Keybd X=-300\r\nM_Keybd Y=50\r\n"));
    // The file is changed after ProgramFolder has written it and before MakeMainform creates the
    // form that reads it.
    QFile f(folder.path(QStringLiteral("tonalix.dat")));
    QVERIFY(f.open(QIODevice::ReadWrite));
    // 2147483647 is the largest signed 32-bit number, so adding anything to such a width in int
    // arithmetic would overflow.
    QByteArray text = f.readAll().replace("Width=640", "Width=2147483647").replace("Height=480", "Height=2147483647");
    // Reading left the position at the end of the file. Cutting it to length 0 moves the position
    // back to the start, so the new text replaces the old one instead of following it.
    f.resize(0);
    f.write(text);
    f.close();
    auto form = MakeMainform(folder);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(form->width() <= screen.width() && form->height() <= screen.height());
    // Both coordinates were -32768, the lowest value of the 16-bit type that positions are stored
    // in; the window lands in the corner of the available area.
    QCOMPARE(form->GrTon()->pos(), screen.topLeft());
    // Only the coordinate that is out of reach changes: y goes from -40 to the top of the screen,
    // x stays 100.
    QCOMPARE(form->Liste()->pos(), QPoint(100, screen.top()));
    // The window is 532 wide, so at x = -300 it reaches to 232. On a screen that starts at 0 that
    // much of its title bar can still be grabbed, and the position is kept.
    QCOMPARE(form->Keybd()->pos(), QPoint(-300, 50));
    // What the close stores is the place on the screen.
    QCOMPARE(form->State().WindowPositions[PosGrTon], (WindowPosition{static_cast<std::int16_t>(screen.x()),
                                                                      static_cast<std::int16_t>(screen.y())}));
  }

  void statusLabelFollowsTheWidth() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    form->show();
    form->resize(800, 480);
    // The label keeps its distance from the right edge: 800 - 645 = 155 pixels. The comparison is
    // retried because the layout may settle only after the resize call has returned.
    QTRY_COMPARE(form->L_Right()->mapTo(form.get(), QPoint(0, 0)).x(), 645);
    QCOMPARE(form->windowTitle(), QStringLiteral("Tonalix 4.0"));
  }

  void languageSwitchSetsTextsTablesAndNoteName() {
    // Chord 2 exists in both languages. The German table has two entries, so chord 3 would leave
    // no highlighted row to compare after the switch.
    ProgramFolder folder(QStringLiteral("Selected Chord=2\r\n"));
    auto form = MakeMainform(folder);
    HintManager& h = HintManager::instance();
    QCOMPARE(form->GrTon()->BtnKey(12)->text(), QStringLiteral("B"));
    QCOMPARE(form->BtnExit()->text(), QStringLiteral("Exit"));
    QCOMPARE(h.hint(form->BtnExit()), QStringLiteral("don´t press this button ...|Shortcut: Alt + F4"));

    form->ChangeLanguage(LanguageGerman);
    const AppState& s = form->State();
    // NoteNames counts from 0 and the root buttons from 1, so index 11 belongs to button 12.
    // English calls this note B, German H.
    QCOMPARE(s.NoteNames[11], std::string("H"));
    QCOMPARE(form->GrTon()->BtnKey(12)->text(), QStringLiteral("H"));
    QCOMPARE(form->BtnExit()->text(), QStringLiteral("Ende"));
    QCOMPARE(form->CBListe()->text(), QStringLiteral("A/S"));
    QCOMPARE(form->Liste()->BtnChords()->text(), QStringLiteral("Akkorde"));
    QCOMPARE(form->Keybd()->BtnPlay()->text(), QStringLiteral("Wiedergabe"));
    QCOMPARE(form->GrTon()->findChild<QLabel*>(QStringLiteral("L_Root"))->text(), QStringLiteral("Grundton:"));
    // The hint contains the note name as well as translated words, so it has to be set again at a
    // language switch, just like the captions.
    QCOMPARE(h.hint(form->GrTon()->BtnKey(3)), QStringLiteral("Grundton D wählen|Kurztaste: X"));
    QCOMPARE(h.hint(form->Keybd()->Keyboard()->led(36)),
             QStringLiteral("linke Maustaste zum Umschalten der LED, rechte Taste für die Wiedergabe"));
    QCOMPARE(h.hint(form->AtFnd()->titleBar()->closeButton()), QStringLiteral("Fenster schließen"));
    // The German tables, the same selected numbers.
    QCOMPARE(form->Liste()->LBScales()->count(), 2);
    QCOMPARE(form->Liste()->LBScales()->item(1)->text(), QStringLiteral("Septime"));
    // Rows count from 0 and chord numbers from 1: chord 2 is row 1. The refilled list must
    // highlight it again without changing the selection.
    QCOMPARE(form->Liste()->LBScales()->currentRow(), 1);
    QCOMPARE(int(s.SelectedChord), 2);
    QCOMPARE(HelpFileName(s), s.ProgramDir + "TONALIXD.HLP");

    // Switching back shows that the first switch left nothing German behind in captions, hints or
    // tables.
    form->ChangeLanguage(LanguageEnglish);
    QCOMPARE(form->GrTon()->BtnKey(12)->text(), QStringLiteral("B"));
    QCOMPARE(form->BtnExit()->text(), QStringLiteral("Exit"));
    QCOMPARE(h.hint(form->GrTon()->BtnKey(3)), QStringLiteral("choose the root D|Shortcut: X"));
    QCOMPARE(form->Liste()->LBScales()->item(1)->text(), QStringLiteral("Seventh"));
    QCOMPARE(h.hint(form->AtFnd()->titleBar()->closeButton()), QStringLiteral("close this window"));
  }

  void everyListedControlExistsByItsName() {
    // Every row of every window the program has created reaches at least one
    // control of that window; rows of windows that do not exist yet are not
    // checked.
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    int checked = 0;
    for (QWidget* w : form->AllWindows()) {
      for (const TextRow& row : TextTable()) {
        if (w->objectName() != QLatin1String(row.Window)) continue;
        const QString control = QString::fromLatin1(row.Control);
        if (control.isEmpty()) continue;  // the window's own caption
        int found = 0;
        // findChildren searches all levels, so controls nested inside other widgets are found too.
        for (QWidget* c : w->findChildren<QWidget*>()) {
          const QString name = c->objectName();
          // A trailing '*' stands for a numbered group. "Led*" has the prefix "Led" of 3
          // characters: "Led7" and "Led12" match, "Led" is too short and "LedInvA" does not end in
          // a digit. Without the '*' the name must be equal.
          if (control.endsWith(QLatin1Char('*'))
                  ? name.size() > control.size() - 1 && name.startsWith(control.chopped(1)) && name.back().isDigit()
                  : name == control)
            ++found;
        }
        QVERIFY2(found > 0, qPrintable(w->objectName() + QLatin1Char(' ') + control + QStringLiteral(" reaches no control")));
        ++checked;
      }
    }
    // The main window and the four tool windows of the program are there.
    QVERIFY(checked >= 40);
  }

  void everyTextSurvivesTheSingleByteCharacterSet() {
    // Umlauts, "ß" and the acute accent of "don´t" all have a Windows-1252
    // byte; a text that had none would come back with '?'.
    for (const TextRow& row : TextTable()) {
      for (const char* t : {row.CaptionEn, row.CaptionDe, row.HintEn, row.HintDe}) {
        if (t == nullptr) continue;
        const QString text = QString::fromUtf8(t);
        const std::string bytes = ToCp1252(text);
        // '?' is the substitute for a character without a byte, so a table text with a real
        // question mark would fail here as well.
        QVERIFY2(bytes.find('?') == std::string::npos, t);
        // The way back also catches a character that was turned into a wrong byte other than '?'.
        QCOMPARE(FromCp1252(bytes), text);
      }
    }
    // A fixed byte value is needed besides the round trip, since two matching errors in the two
    // conversions would cancel out there.
    QCOMPARE(ToCp1252(QString::fromUtf8("don´t")), std::string("don\xB4t"));
  }

  void germanAtStartShowsGermanTexts() {
    ProgramFolder folder(QStringLiteral("Language=German\r\nSelected Chord=3\r\n"));
    auto form = MakeMainform(folder);
    QCOMPARE(form->BtnOptions()->text(), QStringLiteral("Optionen"));
    // Entry 3 does not exist in German: nothing is highlighted and nothing lit.
    QCOMPARE(form->Liste()->LBScales()->currentRow(), -1);
    // The number stays 3 although the German table has no such row; the missing entry shows in the
    // list and the keys, not in the stored selection.
    QCOMPARE(int(form->State().SelectedChord), 3);
    QCOMPARE(countLit(form->State().PressedKeys, 1, 36), 0);
  }

  void helpOpensTheLanguagesHelpFileWhenShipped() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    // Asked for once before the file exists and once after, with the same form: the file has to be
    // looked up at each request, not once at the start.
    form->BtnHelpClick();
    QVERIFY(form->HelpWindow() == nullptr);  // no help file: nothing
    QFile f(folder.path(QStringLiteral("TONALIXE.HLP")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html><body><a name=\"ID_Inhalt\"></a><h1>Contents</h1></body></html>");
    f.close();
    // The second request comes through the shortcut, so the key and the button are both shown to
    // lead to the help window.
    QTest::keyClick(form.get(), Qt::Key_U);
    QVERIFY(form->HelpWindow() != nullptr);
    QVERIFY(form->HelpWindow()->isVisible());
    QVERIFY(form->HelpWindow()->toPlainText().contains(QStringLiteral("Contents")));
  }

  // Help files of every kind: what cannot be shown gives an error box and
  // never hangs or ends the program; a shown file loads nothing from outside
  // its own folder.
  void helpFilesOfAnyKind_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("shown");
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("link to /dev/zero") << "zero" << false;
    QTest::newRow("FIFO") << "fifo" << false;
    QTest::newRow("5 MB of HTML") << "huge" << false;
    QTest::newRow("tables nested 5000 deep") << "nested" << false;
    QTest::newRow("pictures and pages from outside") << "outside" << true;
  }
  void helpFilesOfAnyKind() {
    QFETCH(QString, kind);
    QFETCH(bool, shown);
    ProgramFolder folder;
    const QString help = folder.path(QStringLiteral("TONALIXE.HLP"));
    // QVERIFY leaves only this lambda when it fails: the failure is recorded, but the test goes
    // on. The QFile closes when the lambda ends, so the bytes are on disk before the form is made.
    auto write = [&](const QByteArray& bytes) {
      QFile f(help);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    };
    if (kind == QLatin1String("folder")) QVERIFY(QDir().mkdir(help));
    // /dev/zero never reaches an end, so reading it whole would not finish.
    if (kind == QLatin1String("zero")) QVERIFY(QFile::link(QStringLiteral("/dev/zero"), help));
    // Opening a FIFO for reading normally blocks until somebody opens it for writing, and nobody
    // does so here.
    if (kind == QLatin1String("fifo")) QCOMPARE(::mkfifo(QFile::encodeName(help).constData(), 0600), 0);
    // 5 << 20 is 5242880 bytes of plain text, so this file is refused for its size and not for its
    // structure.
    if (kind == QLatin1String("huge")) write("<html><body>" + QByteArray(5 << 20, 'x') + "</body></html>");
    // 15 characters 5000 times make about 75 KB, far less than the file above; here it is the
    // depth of the nesting that must lead to the error box.
    if (kind == QLatin1String("nested")) write(QByteArray("<table><tr><td>").repeated(5000) + "x");
    if (kind == QLatin1String("outside")) {
      write("<html><body><a name=\"ID_Inhalt\"></a>Contents<img src=\"/dev/zero\">"
            "<img src=\"../tonalix-secret-help-test.txt\"><img src=\"pic.txt\"></body></html>");
      QFile pic(folder.path(QStringLiteral("pic.txt")));
      QVERIFY(pic.open(QIODevice::WriteOnly));
      pic.write("inside");
    }
    auto form = MakeMainform(folder);
    QString error;
    // Has to be prepared before the click, because a modal box would hold up the test until
    // somebody answered it.
    if (!shown) test::AnswerNextMessageBox(&error);
    form->BtnHelpClick();
    auto* browser = qobject_cast<HelpBrowser*>(form->HelpWindow());
    if (!shown) {
      QTRY_VERIFY(!error.isEmpty());
      QVERIFY2(error.contains(QStringLiteral("TONALIXE.HLP")), qPrintable(error));
      // Both outcomes are right: no help window was made at all, or one exists but stays hidden.
      // The cast gives null for a null HelpWindow.
      QVERIFY(browser == nullptr || !browser->isVisible());
      return;
    }
    QVERIFY(browser != nullptr && browser->isVisible());
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Contents")));
    // Asks the browser for a resource directly, as the document does while loading; an empty byte
    // array means that nothing was delivered.
    const auto nothing = [&](int type, const char* url) {
      return browser->loadResource(type, QUrl(QString::fromLatin1(url))).toByteArray().isEmpty();
    };
    QVERIFY(nothing(QTextDocument::ImageResource, "/dev/zero"));
    QVERIFY(nothing(QTextDocument::ImageResource, "../tonalix-secret-help-test.txt"));
    QVERIFY(nothing(QTextDocument::HtmlResource, "https://example.org/"));
    // The counterpart to the three refusals: a browser that delivered nothing at all would pass
    // those. The file holds plain text, so its bytes can be compared as they are.
    QCOMPARE(browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic.txt"))).toByteArray(),
             QByteArray("inside"));
    browser->close();
  }

  void toolWindowLayouts() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    KeyboardWindow* k = form->Keybd();
    QCOMPARE(k->Keyboard()->geometry(), QRect(12, 22, 421, 80));
    QCOMPARE(k->BtnSolve()->geometry(), QRect(449, 22, 66, 20));
    QCOMPARE(k->BtnSave()->geometry(), QRect(449, 54, 66, 20));
    QCOMPARE(k->BtnPlay()->geometry(), QRect(449, 86, 66, 20));
    // Keyboard LEDs in window coordinates: white at y 93, black at y 63.
    QCOMPARE(k->Keyboard()->led(1)->mapTo(k, QPoint(0, 0)), QPoint(17, 93));
    QCOMPARE(k->Keyboard()->led(2)->mapTo(k, QPoint(0, 0)), QPoint(27, 63));
    QCOMPARE(k->Keyboard()->led(36)->mapTo(k, QPoint(0, 0)), QPoint(417, 93));
    RootWindow* g = form->GrTon();
    for (int root = 1; root <= 12; ++root) {
      QCOMPARE(g->BtnKey(root)->size(), QSize(25, 20));
      QCOMPARE(g->LedKey(root)->size(), QSize(12, 5));
      // Each LED under its button.
      QVERIFY(g->LedKey(root)->y() > g->BtnKey(root)->geometry().bottom());
      // The LED is 12 wide under a button of 25: 6 pixels are free on its left and 7 on its right,
      // which is centred in whole pixels.
      QCOMPARE(g->LedKey(root)->x(), g->BtnKey(root)->x() + 6);
    }
    // Sharps a row above the naturals, between their neighbours.
    QVERIFY(g->BtnKey(2)->y() < g->BtnKey(1)->y());
    QVERIFY(g->BtnKey(2)->x() > g->BtnKey(1)->x() && g->BtnKey(2)->x() < g->BtnKey(3)->x());
    // -1 is the button for the automatic inversion, 0 to 5 are the fixed ones.
    for (int k2 = -1; k2 <= 5; ++k2) QCOMPARE(g->BtnInv(k2)->size(), QSize(25, 20));
    QCOMPARE(g->BtnKey(12)->objectName(), QStringLiteral("BtnKeyB"));
    QCOMPARE(g->LedInv(-1)->objectName(), QStringLiteral("LedInvA"));
    QCOMPARE(form->AtFnd()->LAutoFound()->size(), QSize(519, 23));
    // family() returns the name that was asked for, so this holds on a machine without the font
    // too.
    QCOMPARE(form->AtFnd()->LAutoFound()->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(form->AtFnd()->LAutoFound()->font().pixelSize(), 16);
  }

  void saveWritesByExtensionAndReportsFailure() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    form->Keybd()->SaveTo(folder.path(QStringLiteral("chord.mid")));
    // "MThd" is the chunk name at the start of every standard MIDI file.
    QVERIFY(folder.read(QStringLiteral("chord.mid")).startsWith("MThd"));
    form->Keybd()->SaveTo(folder.path(QStringLiteral("chord.xp")));
    // Checked on its own because a file that was never written would not start with "MThd" either.
    QVERIFY(QFile::exists(folder.path(QStringLiteral("chord.xp"))));
    QVERIFY(!folder.read(QStringLiteral("chord.xp")).startsWith("MThd"));
    QString message;
    tonalix::test::AnswerNextMessageBox(&message);
    // The folder in this path does not exist, so the file cannot be created and the write has to
    // fail.
    form->Keybd()->SaveTo(folder.path(QStringLiteral("no such folder/chord.mid")));
    QVERIFY2(!message.isEmpty(), "a write error is shown");
  }

  void lowColourModeMakesTitleBarsSolid() {
    ProgramFolder folder(QStringLiteral("Background From=16711680\r\n"));
    auto form = MakeMainform(folder);
    QVERIFY(!form->LowColourMode());
    QCOMPARE(form->BackgroundFill()->steps(), 64);
    // 16711680 is 0xFF0000 and comes out as pure blue: the stored number has blue in its highest
    // byte and red in its lowest, the reverse of the usual RGB order.
    QCOMPARE(form->BackgroundFill()->beginColor(), QColor(0, 0, 255));
    form->ApplyLowColourMode();
    for (ToolWindowFrame* w : form->ToolWindows()) QVERIFY(w->titleBar()->lowColour());
    // With a single step the gradient becomes one flat colour, and its first colour changes from
    // blue to black.
    QCOMPARE(form->BackgroundFill()->steps(), 1);
    QCOMPARE(form->BackgroundFill()->beginColor(), QColor(Qt::black));
    QCOMPARE(form->State().BackgroundFrom, 16711680u);  // the stored colour stays
  }
};

// Supplies main() with an application object and runs the slots of the class. The moc file is
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(MainWindowsTest)
#include "main_windows_test.moc"
