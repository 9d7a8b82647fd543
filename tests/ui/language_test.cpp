// The language switch over the whole program: every row of the text table
// reaches a control of every window the program has, German and back sets
// each of them exactly, the close boxes, the tables and the note name of B,
// the list positions, the options dialog's lists and instrument files, and
// help in both languages at its contents topic.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

#include "main_fixture.h"
#include "model/NoteNames.h"
#include "model/Options.h"
#include "model/Shortcuts.h"
#include "ui/frame/DialogFrame.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/frame/Texts.h"
#include "ui/frame/TitleBar.h"
#include "ui/tools/RootWindow.h"
#include "ui/tools/ChordListWindow.h"
#include "ui/tools/MemoryWindow.h"
#include "ui/widgets/HintManager.h"
#include "ui/widgets/Led.h"

using namespace tonalix;
using namespace tonalix::ui;
using tonalix::test::MakeMainform;
using tonalix::test::ProgramFolder;

namespace {

// Every language other than English picks the German text. The bytes are read as UTF-8 because the
// German literals hold umlauts, as in "Über Tonalix".
QString Pick(const char* en, const char* de, std::uint8_t language) {
  return QString::fromUtf8(language == LanguageEnglish ? en : de);
}

// A window's caption is its title; for any other control it is the "text" property, read by name
// so that labels and buttons need no cast. A widget without that property gives an empty string.
QString CaptionOf(QWidget* window, QWidget* w) {
  return w == window ? w->windowTitle() : w->property("text").toString();
}

// Checks every row of `window` in `language`; returns the number of rows.
int CheckRows(QWidget* window, std::uint8_t language) {
  // Counts the rows that belong to this window. A window the table does not name ends with 0,
  // which is no failure; -1 is returned at the first mismatch.
  int rows = 0;
  HintManager& hints = HintManager::instance();
  for (const TextRow& row : TextTable()) {
    if (window->objectName() != QLatin1String(row.Window)) continue;
    ++rows;
    // One row can stand for several controls, and each of them must carry its texts. A row that
    // finds none is an error, since its text would be shown nowhere.
    const QList<QWidget*> controls = RowControls(window, row);
    if (controls.isEmpty()) {
      // qFail is called directly because the QFAIL macro returns without a value, which a function
      // returning int cannot do. The caller has to check for -1 to stop its test.
      QTest::qFail(qPrintable(QStringLiteral("row %1 / %2 reaches no control").arg(row.Window, row.Control)), __FILE__,
                   __LINE__);
      return -1;
    }
    for (QWidget* w : controls) {
      const QString where = QStringLiteral("%1 / %2 (%3)").arg(row.Window, row.Control, w->objectName());
      // A null English text means that the row sets no caption, so the control's own is left
      // unchecked. Hints and accessible names below follow the same rule.
      if (row.CaptionEn != nullptr && CaptionOf(window, w) != Pick(row.CaptionEn, row.CaptionDe, language)) {
        QTest::qFail(qPrintable(where + QStringLiteral(": caption \"%1\"").arg(CaptionOf(window, w))), __FILE__,
                     __LINE__);
        return -1;
      }
      if (row.HintEn != nullptr && hints.hint(w) != Pick(row.HintEn, row.HintDe, language)) {
        QTest::qFail(qPrintable(where + QStringLiteral(": hint \"%1\"").arg(hints.hint(w))), __FILE__, __LINE__);
        return -1;
      }
      // The expected name comes from RowName and not from Pick, as it is worked out for the single
      // control and not for the row alone.
      if (row.NameEn != nullptr && w->accessibleName() != RowName(row, w, language)) {
        QTest::qFail(qPrintable(where + QStringLiteral(": accessible name \"%1\"").arg(w->accessibleName())), __FILE__,
                     __LINE__);
        return -1;
      }
    }
  }
  // Close boxes have no check by row here: they share one hint and one name, compared for every
  // child called BtnClose, but only in windows that have rows in the table.
  if (rows > 0) {
    for (QWidget* close : window->findChildren<QWidget*>(QStringLiteral("BtnClose")))
      if (hints.hint(close) != Pick(CloseHintEn, CloseHintDe, language) ||
          close->accessibleName() != Pick(CloseNameEn, CloseNameDe, language)) {
        QTest::qFail(qPrintable(window->objectName() + QStringLiteral(": close box hint")), __FILE__, __LINE__);
        return -1;
      }
  }
  return rows;
}

// Every caption and hint of every control of the program's windows.
QMap<QString, QString> Snapshot(const std::vector<QWidget*>& windows) {
  // Keys read window/control/text and window/control/hint, so two snapshots can be compared entry
  // by entry and a difference names its control. Where two controls of a window share an object
  // name, the later one replaces the earlier.
  QMap<QString, QString> out;
  HintManager& hints = HintManager::instance();
  for (QWidget* window : windows) {
    out[window->objectName() + QStringLiteral("/caption")] = window->windowTitle();
    for (QWidget* w : window->findChildren<QWidget*>()) {
      // Without an object name there is no key to find the control by in a second snapshot.
      if (w->objectName().isEmpty()) continue;
      const QString key = window->objectName() + QLatin1Char('/') + w->objectName();
      out[key + QStringLiteral("/text")] = w->property("text").toString();
      out[key + QStringLiteral("/hint")] = hints.hint(w);
    }
  }
  return out;
}

// Puts files from the source tree's data folder beside the test's program. It has to run before
// MakeMainform where the main window is to find them at its start.
void CopyShipped(const ProgramFolder& folder, const QStringList& names) {
  for (const QString& name : names) {
    // QFile::copy does not overwrite, so a file of that name has to go first. If there is none,
    // remove just returns false and nothing is lost.
    QFile::remove(folder.path(name));
    QVERIFY(QFile::copy(QStringLiteral(TONALIX_SOURCE_DIR "/data/") + name, folder.path(name)));
  }
}

OptionsDialog* Options(test::TestMainWindow& form) {
  return qobject_cast<OptionsDialog*>(form.Dialog(QStringLiteral("TDlgOptions")));
}

// The anchors ("name" and "id" attributes) of an HTML help file.
QStringList Topics(const QString& file) {
  QFile f(file);
  // An unreadable file gives an empty list, which the help test catches by asking for at least 8
  // topics.
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QString text = QString::fromLatin1(f.readAll());
  QStringList out;
  // Matches an anchor tag whose first attribute is name and captures the quoted value. The topics
  // come out in file order with repeats kept, so the caller can compare both order and uniqueness.
  static const QRegularExpression anchor(QStringLiteral("<a\\s+name=\"([^\"]+)\""));
  for (auto it = anchor.globalMatch(text); it.hasNext();) out << it.next().captured(1);
  return out;
}

// Every accessible name and description of the program's windows.
QStringList SpokenTexts(const std::vector<QWidget*>& windows) {
  // A list and not a map, so controls with the same object name keep a line each. The window's own
  // line is written even when its name is empty; a child gets one only if it has a name or a
  // description.
  QStringList out;
  for (QWidget* window : windows) {
    out << window->objectName() + QStringLiteral(": ") + window->accessibleName();
    for (QWidget* w : window->findChildren<QWidget*>())
      if (!w->accessibleName().isEmpty() || !w->accessibleDescription().isEmpty())
        out << window->objectName() + QLatin1Char('/') + w->objectName() + QStringLiteral(": ") + w->accessibleName() +
                   QStringLiteral(" | ") + w->accessibleDescription();
  }
  return out;
}

}  // namespace

// Each test builds its own program folder and main window, changes the language through
// ChangeLanguage and then reads the controls, so the tests share no state and can run in any
// order. Most switch to German and back, because a text that is set right in one direction may
// still fail to return. The first walks the text table; the others cover texts that depend on
// state, on files or on Qt's translations.
class LanguageTest : public QObject {
  Q_OBJECT
 private slots:
  void everyRowOfEveryWindowInBothLanguagesAndBack() {
    // Chord 2 is selected so that the switch has a position other than the first to keep. It also
    // exists in the German list, which has only two chords here against three in English.
    ProgramFolder folder(QStringLiteral("Selected Chord=2\r\n"));
    CopyShipped(folder, {QStringLiteral("instr_e.dat"), QStringLiteral("instr_d.dat")});
    auto form = MakeMainform(folder);
    const std::vector<QWidget*> windows = form->EveryWindow();

    // The windows the table names all exist, so each of their rows is walked.
    QSet<QString> listed;
    // The set folds the many rows of one window into a single name.
    for (const TextRow& row : TextTable()) listed.insert(QString::fromLatin1(row.Window));
    QSet<QString> present;
    for (QWidget* w : windows) present.insert(w->objectName());
    for (const QString& name : listed) QVERIFY2(present.contains(name), qPrintable(name + " is not created"));

    int rows = 0;
    for (QWidget* w : windows) {
      const int n = CheckRows(w, LanguageEnglish);
      // Checked before adding, so that a -1 ends the test instead of spoiling the sum.
      QVERIFY(n >= 0);
      rows += n;
    }
    // Equal totals show that the walk over the windows left no table row out.
    QCOMPARE(rows, int(TextTable().size()));
    // Has to be taken before the first switch, as it is what the way back is measured against.
    const QMap<QString, QString> english = Snapshot(windows);

    form->ChangeLanguage(LanguageGerman);
    for (QWidget* w : windows) QVERIFY(CheckRows(w, LanguageGerman) >= 0);
    // A reference, so the checks after the switch back read the new state through it too.
    const AppState& s = form->State();
    // The array counts from 0 and the key buttons from 1, so index 11 and BtnKey(12) are the same
    // note: B in English, H in German.
    QCOMPARE(s.NoteNames[11], std::string("H"));
    QCOMPARE(form->GrTon()->BtnKey(12)->text(), QStringLiteral("H"));
    QCOMPARE(form->Liste()->LBScales()->item(0)->text(), QStringLiteral("Dur"));
    QCOMPARE(form->Liste()->LBScales()->currentRow(), 1);  // the same selected number
    QCOMPARE(s.ChordCount(), 2);
    QCOMPARE(HelpFileName(s), s.ProgramDir + "TONALIXD.HLP");

    form->ChangeLanguage(LanguageEnglish);
    for (QWidget* w : windows) QVERIFY(CheckRows(w, LanguageEnglish) >= 0);
    const QMap<QString, QString> back = Snapshot(windows);
    // Compares all captions and hints, so a text put together at run time and not held in the
    // table must come back as well.
    for (auto it = english.begin(); it != english.end(); ++it) QCOMPARE(back.value(it.key()), it.value());
    QCOMPARE(s.NoteNames[11], std::string("B"));
    QCOMPARE(form->Liste()->LBScales()->item(1)->text(), QStringLiteral("Seventh"));
    QCOMPARE(s.ChordCount(), 3);
    QCOMPARE(HelpFileName(s), s.ProgramDir + "TONALIXE.HLP");
  }

  // What a screen reader says that is not a caption: the windows' names, the
  // LEDs and keys with their state, the numbered buttons; German and back.
  void spokenNamesFollowTheLanguage() {
    ProgramFolder folder(QStringLiteral("Selected Key=2\r\n"));  // C# major: C#, F and G# lit
    auto form = MakeMainform(folder);
    auto* memry = qobject_cast<MemoryWindow*>(form->Tool(QStringLiteral("TMF_Memry")));
    QWidget* memsave = form->Dialog(QStringLiteral("TDlgMemSave"));
    QWidget* edit = form->Dialog(QStringLiteral("TDlgEdit"));
    QWidget* options = form->Dialog(QStringLiteral("TDlgOptions"));
    QVERIFY(memry != nullptr && memsave != nullptr && edit != nullptr && options != nullptr);
    // Finds a control at any depth by its object name and gives null if there is none; check()
    // tests for null before it reads the name.
    const auto named = [](QWidget* w, const char* name) { return w->findChild<QWidget*>(QString::fromLatin1(name)); };
    struct Case {
      QWidget* Widget;
      const char* English;
      const char* German;
    };
    // Names with a state depend on the C# major selected above: root LED 2 is on and root LED 12
    // off. LedInv(-1) is the automatic inversion, and LedInv(0) is on. The note inside a name
    // changes with the language too, C# to Cis and B to H.
    const std::vector<Case> cases = {
        {form->GrTon(), "Root and inversion", "Grundton und Umkehrung"},
        {form->Keybd(), "Keyboard", "Keyboard"},
        {form->Liste(), "Chords and scales", "Akkorde und Skalen"},
        {memry, "Memory", "Speicher"},
        {form->AtFnd(), "Auto-find", "Autofind"},
        {memsave, "Play order", "Reihenfolge"},
        {form->Dialog(QStringLiteral("TDlgAbout")), "About Tonalix", "Über Tonalix"},
        {options, "Options", "Einstellungen"},
        {form->GrTon()->LedKey(2), "Root C#, on", "Grundton Cis, an"},
        {form->GrTon()->LedKey(12), "Root B, off", "Grundton H, aus"},
        {form->GrTon()->LedInv(-1), "Automatic inversion, off", "Automatische Umkehrung, aus"},
        {form->GrTon()->LedInv(0), "Inversion 0, on", "Umkehrung 0, an"},
        {form->GrTon()->BtnCircle(), "Fifth/Fourth Circle", "Quinten- und Quartenzirkel"},
        {form->GrTon()->titleBar()->closeButton(), "Close", "Schließen"},
        {named(form->Liste(), "LedChords"), "Chords, on", "Akkorde, an"},
        {named(form->Liste(), "LBScales"), "Chords and scales", "Akkorde und Skalen"},
        {named(form->Keybd(), "KeyCis1"), "C#1, lit", "Cis1, leuchtet"},
        {named(form->Keybd(), "KeyB2"), "B2", "H2"},
        {memry->BtnGet(3), "Get slot 3", "Speicherplatz 3 laden"},
        {memry->BtnPut(8), "Put slot 8", "In Speicherplatz 8 ablegen"},
        {named(memsave, "BtnGet10"), "Get preset 10", "Reihenfolge 10 laden"},
        {named(memsave, "L_Row4"), "slot 4", "Platz 4"},
        {named(memsave, "LedA1"), "position 1, slot 1, on", "Position 1, Platz 1, an"},
        {named(edit, "LedCis1"), "LED C#1, off", "LED Cis1, aus"},
        {named(edit, "EditName"), "Name", "Name"},
        {named(options, "TabSet"), "Pages", "Seiten"},
    };
    // Run three times, before and after each switch. The first run shows that the names are right
    // from the start and not only after a change.
    const auto check = [&cases](std::uint8_t language) {
      for (const Case& c : cases) {
        QVERIFY(c.Widget != nullptr);
        QCOMPARE(c.Widget->accessibleName(), Pick(c.English, c.German, language));
      }
    };
    check(LanguageEnglish);
    // The full list also holds the controls that have no case above. These are not checked in
    // German, but must be the same again once English is back.
    const QStringList english = SpokenTexts(form->AllWindows());
    form->ChangeLanguage(LanguageGerman);
    check(LanguageGerman);
    form->ChangeLanguage(LanguageEnglish);
    check(LanguageEnglish);
    QCOMPARE(SpokenTexts(form->AllWindows()), english);
  }

  // Qt's own dialogs speak the program's language: the file dialog, the
  // colour dialog, the message boxes' buttons.
  void qtsOwnTextsFollowTheLanguage() {
    // Without Qt's German catalogue the German texts could not appear whatever the program does,
    // so the test is skipped and not failed.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")))
      QSKIP("Qt's German translations are not installed (qt6-translations-l10n, scripts/install-deps.sh)");
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    struct Case {
      const char* Context;
      const char* English;
      const char* German;
    };
    // Context and English text together are the key under which Qt looks up a translation, so both
    // must match Qt's own to the letter, including the & that marks the shortcut letter.
    const Case cases[] = {{"QFileDialog", "Look in:", "Suchen in:"},
                          {"QFileDialog", "File &name:", "Datei&name:"},
                          {"QColorDialog", "&Basic colors", "Grundfar&ben"},
                          {"QPlatformTheme", "Cancel", "Abbrechen"}};
    // Two rounds, so that German is also loaded a second time after it was taken away. In English
    // the lookup finds no translation and returns the English text itself.
    for (std::uint8_t language : {LanguageGerman, LanguageEnglish, LanguageGerman, LanguageEnglish}) {
      form->ChangeLanguage(language);
      for (const Case& c : cases)
        QCOMPARE(QCoreApplication::translate(c.Context, c.English), Pick(c.English, c.German, language));
    }
  }

  void memoryHintsNameTheNoteOfTheLanguage() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    auto* memry = qobject_cast<MemoryWindow*>(form->Tool(QStringLiteral("TMF_Memry")));
    QVERIFY(memry != nullptr);
    // Key 12 is the note that has a different letter in each language, so a hint that kept its old
    // text shows up. The key must be chosen before Put, which stores it in slot 1.
    form->GrTon()->BtnKey(12)->click();
    memry->BtnPut(1)->click();
    HintManager& hints = HintManager::instance();
    const QString english = hints.hint(memry->BtnGet(1));
    form->ChangeLanguage(LanguageGerman);
    const QString german = hints.hint(memry->BtnGet(1));
    QVERIFY2(german != english, qPrintable(german));
    QVERIFY2(german.contains(QLatin1Char('H')), qPrintable(german));
    form->ChangeLanguage(LanguageEnglish);
    // The hint of a filled slot is made from the stored chord, so it has to be built again at each
    // switch and end up exactly as it was.
    QCOMPARE(hints.hint(memry->BtnGet(1)), english);
  }

  void optionListsKeepTheirPositions() {
    ProgramFolder folder;
    CopyShipped(folder, {QStringLiteral("instr_e.dat"), QStringLiteral("instr_d.dat")});
    auto form = MakeMainform(folder);
    OptionsDialog* d = Options(*form);
    QVERIFY(d != nullptr);
    // None of the three is the first entry, so a list that is refilled and falls back to its top
    // is noticed. Index 14 is the item numbered 15, and index 1 is octave 2.
    d->controls().CBInstrument->setCurrentIndex(14);
    d->controls().CBOktave->setCurrentIndex(1);
    d->controls().CBMidiInMode->setCurrentIndex(2);
    form->ChangeLanguage(LanguageGerman);
    QCOMPARE(d->controls().CBInstrument->currentText(), QStringLiteral("15 Röhrenglocken"));
    QCOMPARE(d->controls().CBOktave->currentText(), QStringLiteral("Oktave 2"));
    QCOMPARE(d->controls().CBMidiInMode->currentText(), QStringLiteral("Umschalter"));
    QCOMPARE(d->controls().CBLanguage->currentText(), QStringLiteral("Deutsch"));
    // The language list is translated as well: its first item is English, which reads "Englisch"
    // while German is chosen.
    QCOMPARE(d->controls().CBLanguage->itemText(0), QStringLiteral("Englisch"));
    form->ChangeLanguage(LanguageEnglish);
    QCOMPARE(d->controls().CBInstrument->currentText(), QStringLiteral("15 Tubular Bells"));
    QCOMPARE(d->controls().CBOktave->currentText(), QStringLiteral("Octave 2"));
    QCOMPARE(d->controls().CBMidiInMode->currentText(), QStringLiteral("Toggle"));
    QCOMPARE(d->controls().CBLanguage->currentText(), QStringLiteral("English"));
  }

  void missingInstrumentFilesKeepTheBuiltInList() {
    ProgramFolder folder;  // no instrument files beside the program
    auto form = MakeMainform(folder);
    OptionsDialog* d = Options(*form);
    d->controls().CBInstrument->setCurrentIndex(14);
    form->ChangeLanguage(LanguageGerman);
    // With no file to read, the list must keep all its 128 items and the chosen one, in English,
    // while the octave list beside it turns German. An emptied list would show here as a count of
    // 0.
    QCOMPARE(d->controls().CBInstrument->count(), 128);
    QCOMPARE(d->controls().CBInstrument->currentText(), QStringLiteral("15 Tubular Bells"));
    QCOMPARE(d->controls().CBOktave->itemText(0), QStringLiteral("Oktave 1"));
  }

  void helpInBothLanguagesAtItsContents() {
    const QString dir = QStringLiteral(TONALIX_SOURCE_DIR "/data/");
    // The topics are read from the source tree, not from the test's folder, as nothing has been
    // copied there yet.
    const QStringList english = Topics(dir + QStringLiteral("TONALIXE.HLP"));
    const QStringList german = Topics(dir + QStringLiteral("TONALIXD.HLP"));
    QVERIFY(english.size() >= 8);
    QCOMPARE(english.first(), QStringLiteral("ID_Inhalt"));
    // Because both lists are equal, the English one can serve for both files in the link checks at
    // the end.
    QCOMPARE(german, english);  // the same topics in the same order
    // A set drops repeats, so an equal size means that no topic name occurs twice.
    QCOMPARE(QSet<QString>(english.begin(), english.end()).size(), english.size());

    ProgramFolder folder;
    CopyShipped(folder, {QStringLiteral("TONALIXE.HLP"), QStringLiteral("TONALIXD.HLP")});
    auto form = MakeMainform(folder);
    for (std::uint8_t language : {LanguageGerman, LanguageEnglish}) {
      form->ChangeLanguage(language);
      // German opens help with the button and English with the U key, so both ways in are used.
      if (language == LanguageGerman)
        form->BtnHelp()->click();
      else
        QTest::keyClick(form.get(), Qt::Key_U);
      QTextBrowser* help = form->HelpWindow();
      QVERIFY(help != nullptr);
      QVERIFY(help->isVisible());
      QVERIFY(help->windowTitle().endsWith(language == LanguageEnglish ? QStringLiteral("TONALIXE.HLP")
                                                                        : QStringLiteral("TONALIXD.HLP")));
      // Opened again after reading further down, it is back at the contents.
      help->verticalScrollBar()->setValue(help->verticalScrollBar()->maximum());
      // Shows that the page is long enough to scroll and has really moved; otherwise the position
      // near the top asked for next would prove nothing.
      QVERIFY(help->verticalScrollBar()->value() > 200);
      form->BtnHelpClick();
      // Polled, so the view may take some turns of the event loop to get back to the top.
      QTRY_VERIFY(help->verticalScrollBar()->value() < 30);
      QVERIFY(help->toPlainText().contains(language == LanguageEnglish ? QStringLiteral("Contents")
                                                                        : QStringLiteral("Inhalt")));
      // A language switch while it is open shows the other language's file
      // at once, at its contents.
      const std::uint8_t other = language == LanguageEnglish ? LanguageGerman : LanguageEnglish;
      // Scrolled down again, so that the switch itself has to bring the new file to its contents.
      help->verticalScrollBar()->setValue(help->verticalScrollBar()->maximum());
      form->ChangeLanguage(other);
      QVERIFY(help->isVisible());
      QVERIFY(help->windowTitle().endsWith(other == LanguageEnglish ? QStringLiteral("TONALIXE.HLP")
                                                                     : QStringLiteral("TONALIXD.HLP")));
      QVERIFY(help->toPlainText().contains(other == LanguageEnglish ? QStringLiteral("Contents")
                                                                     : QStringLiteral("Inhalt")));
      QTRY_VERIFY(help->verticalScrollBar()->value() < 30);
      help->close();
      // Closed, it stays closed.
      form->ChangeLanguage(language);
      // The switch just made would show the window if the program reloaded help without first
      // asking whether it is open.
      QVERIFY(!help->isVisible());
    }
    for (const QString& name : {QStringLiteral("TONALIXE.HLP"), QStringLiteral("TONALIXD.HLP")}) {
      QFile f(folder.path(name));
      QVERIFY(f.open(QIODevice::ReadOnly));
      const QString html = QString::fromLatin1(f.readAll());
      // Every key of the shortcut table is listed, and the arrow keys.
      for (int key = '0'; key <= 'Z'; ++key) {
        if (LookUpShortcut(key).Action == ShortcutAction::None) continue;
        const QString kbd = QStringLiteral("<kbd>%1</kbd>").arg(QChar(key));
        QVERIFY2(html.contains(kbd), qPrintable(name + ": " + kbd));
      }
      QVERIFY(html.contains(QStringLiteral("<kbd>Up</kbd>")) && html.contains(QStringLiteral("<kbd>Down</kbd>")));
      // Each root key's row names the root that key selects, as the language names it.
      const bool german = name == QLatin1String("TONALIXD.HLP");
      for (int key = 'A'; key <= 'Z'; ++key) {
        const Shortcut sc = LookUpShortcut(key);
        if (sc.Action != ShortcutAction::SelectRoot || key == 'Z') continue;  // Z shares Y's row
        // A root's Value runs from 1 to 12 and the note table from 0, hence the - 1.
        const NoteInfo& note = Notes[static_cast<std::size_t>(sc.Value - 1)];
        // English help uses the note's Caption and German its Suffix, apart from root 12, which
        // must read H in German.
        const QString root = !german ? QString::fromLatin1(note.Caption)
                             : sc.Value == 12 ? QStringLiteral("H") : QString::fromLatin1(note.Suffix);
        // Matches a table row that begins with the key's cell and captures the text of its last
        // cell. As [^\n] cannot pass a line end, the whole row has to stand on one line of the
        // file, and the match cannot run into the next key's row.
        const QRegularExpression row(QStringLiteral("<tr><td><kbd>%1</kbd>[^\\n]*?</td><td>([^<]*)</td></tr>")
                                         .arg(QChar(key)));
        const QRegularExpressionMatch m = row.match(html);
        QVERIFY2(m.hasMatch(), qPrintable(name + ": no row for " + QChar(key)));
        QCOMPARE(m.captured(1), (german ? QStringLiteral("Grundton ") : QStringLiteral("root ")) + root);
      }
      // Every link leads to a topic of the file, and every topic is linked from the contents.
      static const QRegularExpression link(QStringLiteral("<a\\s+href=\"#([^\"]+)\""));
      // Takes only links that start with #, those within the same file.
      QSet<QString> linked;
      for (auto it = link.globalMatch(html); it.hasNext();) {
        const QString target = it.next().captured(1);
        // A target missing from the topic list would be a link that leads nowhere.
        QVERIFY2(english.contains(target), qPrintable(name + ": " + target));
        linked.insert(target);
      }
      // The set counts a topic once however often it is linked. All targets are known topics, so
      // one fewer than the topics means that exactly one has no link to it: with 8 topics, 7
      // different targets.
      QCOMPARE(linked.size(), english.size() - 1);
    }
  }
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
