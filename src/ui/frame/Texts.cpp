/*
 * Holds the table of English and German texts and puts one language's side of it onto live
 * windows. ApplyLanguage is the entry for a language switch: LanguageOrder sorts the windows by
 * the table, ApplyTexts then sets each window's texts, and a LanguageAware window gets its own
 * call after that. Rows find their targets by objectName alone, so renaming a window or control
 * without changing its row silently leaves it with its old texts. The table is constant and the
 * language is passed in with each call, so nothing here remembers which language was applied last.
 */
#include "ui/frame/Texts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstring>

#include "model/Keys.h"
#include "ui/frame/WindowServices.h"
#include "ui/widgets/HintManager.h"

namespace tonalix::ui {
namespace {

// Shorthands for the table: a caption pair, a hint pair, or both.
constexpr const char* None = nullptr;

// The fields follow the order of TextRow: window, control, caption pair, hint pair, name pair; the
// name pair may be left out because it defaults to null. A control may have several rows, as
// BtnCircle of TMF_GrTon has one for its hint and one for its name: null pairs leave alone what
// another row set, and where two rows set the same text the later one wins. Only the English
// pointer of a pair is tested, so an English text needs its German partner, or the German side
// comes out empty. The order of the window blocks also sets the order of the language switch.
const std::vector<TextRow> Rows = {
    // --- main window ---
    {"TMainform", "BtnEdit", "Edit", "Edit", "edit the database|Shortcut: E", "Datenbank editieren|Kurztaste: E"},
    {"TMainform", "BtnOptions", "Options", "Optionen", "open the options dialog|Shortcut: T",
     "Öffnen des Einstellungs-Dialoges|Kurztaste: T"},
    {"TMainform", "BtnAbout", "About", "Info", "informations about this program|Shortcut: I",
     "allgemeine Informationen über dieses Programm|Kurztaste: I"},
    {"TMainform", "BtnHelp", "Help", "Hilfe", "open the help|Shortcut: U", "Öffnen der Hilfe|Kurztaste: U"},
    {"TMainform", "BtnExit", "Exit", "Ende", "don´t press this button ...|Shortcut: Alt + F4",
     "hier nicht draufklicken ...|Kurztaste: Alt + F4"},
    {"TMainform", "CBGrTon", "Root", "GTon", "Visibility of the root window", "Sichtbarkeit des Grundton-Fensters"},
    {"TMainform", "CBKeybd", "Kbd", "Kbd", "Visibility of the keyboard window", "Sichtbarkeit des Keyboard-Fensters"},
    {"TMainform", "CBListe", "C/S", "A/S", "Visibility of the chord / scale window",
     "Sichtbarkeit des Akkord-Skalen-Fensters"},
    {"TMainform", "CBMemry", "Mem", "Sp", "Visibility of the memory window", "Sichtbarkeit des Speicher-Fensters"},
    {"TMainform", "CBAtFnd", "Fnd", "Fnd", "Visibility of the autofind window", "Sichtbarkeit des Autofind-Fensters"},
    {"TMainform", "CBNotat", "Staff", "Noten", "Visibility of the notation window|Shortcut: F6",
     "Sichtbarkeit des Notenfensters|Kurztaste: F6"},

    // --- root and inversion window ---
    {"TMF_GrTon", "BtnInv0", None, None, "choose no inversion|Shortcut: 0", "Keine Umkehrung|Kurztaste: 0"},
    {"TMF_GrTon", "BtnInv1", None, None, "choose an inversion of 1|Shortcut: 1", "1. Umkehrung|Kurztaste: 1"},
    {"TMF_GrTon", "BtnInv2", None, None, "choose an inversion of 2|Shortcut: 2", "2. Umkehrung|Kurztaste: 2"},
    {"TMF_GrTon", "BtnInv3", None, None, "choose an inversion of 3|Shortcut: 3", "3. Umkehrung|Kurztaste: 3"},
    {"TMF_GrTon", "BtnInv4", None, None, "choose an inversion of 4|Shortcut: 4", "4. Umkehrung|Kurztaste: 4"},
    {"TMF_GrTon", "BtnInv5", None, None, "choose an inversion of 5|Shortcut: 5", "5. Umkehrung|Kurztaste: 5"},
    {"TMF_GrTon", "BtnInvA", None, None, "automatic inversion|Shortcut: A", "automatische Umkehrung|Kurztaste: A"},
    {"TMF_GrTon", "BtnKeyC", None, None, "choose the root C|Shortcut: Y", "Grundton C wählen|Kurztaste: Y"},
    {"TMF_GrTon", "BtnKeyCis", None, None, "choose the root Cis|Shortcut: S", "Grundton Cis wählen|Kurztaste: S"},
    {"TMF_GrTon", "BtnKeyD", None, None, "choose the root D|Shortcut: X", "Grundton D wählen|Kurztaste: X"},
    {"TMF_GrTon", "BtnKeyDis", None, None, "choose the root Dis|Shortcut: D", "Grundton Dis wählen|Kurztaste: D"},
    {"TMF_GrTon", "BtnKeyE", None, None, "choose the root E|Shortcut: C", "Grundton E wählen|Kurztaste: C"},
    {"TMF_GrTon", "BtnKeyF", None, None, "choose the root F|Shortcut: V", "Grundton F wählen|Kurztaste: V"},
    {"TMF_GrTon", "BtnKeyFis", None, None, "choose the root Fis|Shortcut: G", "Grundton Fis wählen|Kurztaste: G"},
    {"TMF_GrTon", "BtnKeyG", None, None, "choose the root G|Shortcut: B", "Grundton G wählen|Kurztaste: B"},
    {"TMF_GrTon", "BtnKeyGis", None, None, "choose the root Gis|Shortcut: H", "Grundton Gis wählen|Kurztaste: H"},
    {"TMF_GrTon", "BtnKeyA", None, None, "choose the root A|Shortcut: N", "Grundton A wählen|Kurztaste: N"},
    {"TMF_GrTon", "BtnKeyAis", None, None, "choose the root Ais|Shortcut: J", "Grundton Ais wählen|Kurztaste: J"},
    {"TMF_GrTon", "BtnKeyB", "B", "H", "choose the root B|Shortcut: M", "Grundton H wählen|Kurztaste: M"},
    {"TMF_GrTon", "BtnCircle", None, None, "Open the fifth circle", "Quintenzirkel öffnen"},
    {"TMF_GrTon", "L_Inversion", "Inversion:", "Umkehrung:", None, None},
    {"TMF_GrTon", "L_Root", "Root:", "Grundton:", None, None},
    // What a screen reader says for the window and the picture button.
    {"TMF_GrTon", "", None, None, None, None, "Root and inversion", "Grundton und Umkehrung"},
    {"TMF_GrTon", "BtnCircle", None, None, None, None, "Fifth/Fourth Circle", "Quinten- und Quartenzirkel"},

    // --- chord and scale list window ---
    {"TMF_Liste", "BtnScales", "Scales", "Skalen", "switch to the scales list|Shortcut: Q",
     "Zur Skalenliste umschalten|Kurztaste: Q"},
    {"TMF_Liste", "BtnChords", "Chords", "Akkorde", "Switch to the chords list|Shortcut: W",
     "Zur Akkordliste umschalten|Kurztaste: W"},
    {"TMF_Liste", "LBScales", None, None, "choose a chord or scale|Shortcuts: Alt + cursor keys",
     "Auswahl eines Akkordes oder einer Skale|Kurztasten: Alt + Cursor"},
    {"TMF_Liste", "", None, None, None, None, "Chords and scales", "Akkorde und Skalen"},
    {"TMF_Liste", "LBScales", None, None, None, None, "Chords and scales", "Akkorde und Skalen"},

    // --- keyboard window ---
    {"TMF_Keybd", "BtnSolve", "Solve", "Suchen", "find the chord or scale for the selected keys|Shortcut: O",
     "Suchen nach passenden Akkorden und Skalen|Kurztaste: O"},
    {"TMF_Keybd", "BtnSave", "Save", "Speichern",
     "save the chord or scale as MIDI file or as Fasttracker 2 pattern|Shortcut: R",
     "Speichern der gewählten Tasten als MIDI-File oder als Fasttracker 2-Pattern|Kurztaste: R"},
    {"TMF_Keybd", "BtnPlay", "Play", "Wiedergabe", "play the chord or scale as MIDI file|Shortcut: P",
     "Wiedergabe der gewählten Tasten als MIDI-File|Kurztaste: P"},
    {"TMF_Keybd", "Key*", None, None, "left click to switch the LED, right click to play the chord or scale",
     "linke Maustaste zum Umschalten der LED, rechte Taste für die Wiedergabe"},
    {"TMF_Keybd", "Led*", None, None, "left click to switch the LED, right click to play the chord or scale",
     "linke Maustaste zum Umschalten der LED, rechte Taste für die Wiedergabe"},
    {"TMF_Keybd", "", None, None, None, None, "Keyboard", "Keyboard"},

    // --- memory window ---
    {"TMF_Memry", "L_Mem", "Memory:", "Speicher:", None, None},
    {"TMF_Memry", "BtnMemSave", "S / P", "S / W", "save or play the memory as MIDI file or Fasttracker 2 pattern",
     "Speicherung/Wiedergabe des kompletten Speichers als MIDI-File or FT 2-Pattern"},
    {"TMF_Memry", "BtnMemPlay", "Play", "Wdg.", "play the memory in the last selected order",
     "Wiedergabe des Speichers in der zuletzt gewählten Reihenfolge"},
    {"TMF_Memry", "BtnGet*", "G", "L", None, None},
    {"TMF_Memry", "BtnPut*", "P", "S", "put the chord or the scale", "Speichern der Skale oder des Akkordes"},
    {"TMF_Memry", "", None, None, None, None, "Memory", "Speicher"},
    {"TMF_Memry", "BtnGet*", None, None, None, None, "Get slot %1", "Speicherplatz %1 laden"},
    {"TMF_Memry", "BtnPut*", None, None, None, None, "Put slot %1", "In Speicherplatz %1 ablegen"},

    // --- auto-find window ---
    {"TMF_AtFnd", "LAutoFound", None, None, "Autofind window: finds the chord for the selected keys ...",
     "Autofind-Fenster: findet den Akkord für die selektierten Tasten"},
    {"TMF_AtFnd", "", None, None, None, None, "Auto-find", "Autofind"},

    // --- notation window ---
    {"TMF_Notat", "BtnStaff", "Staff", "Noten", "show the lit keys on a grand staff|Shortcut: F6 shows the window",
     "die gewählten Tasten im Klaviersystem zeigen|Kurztaste: F6 zeigt das Fenster"},
    {"TMF_Notat", "BtnDegrees", "Scale Chords", "Stufenakkorde",
     "the triads and seventh chords on the degrees of the selected scale",
     "Dreiklänge und Septakkorde auf den Stufen der gewählten Skale"},
    {"TMF_Notat", "Staff", None, None, "the lit keys on a grand staff", "die gewählten Tasten im Klaviersystem"},
    {"TMF_Notat", "L_NoFont", "The music font is missing: install Debian's package lilypond-fonts.",
     "Die Notenschrift fehlt: bitte das Debian-Paket lilypond-fonts installieren.", None, None},
    {"TMF_Notat", "BtnChord*", None, None, "left click to light the chord, right click to play it",
     "linke Maustaste zeigt den Akkord, rechte Taste spielt ihn"},
    {"TMF_Notat", "", None, None, None, None, "Notation", "Notenfenster"},

    // --- options dialog ---
    {"TDlgOptions", "", "Options", "Einstellungen", None, None},
    {"TDlgOptions", "L_Instrument", "Instr. For Reproduction:", "Instr. für Wiedergabe:", None, None},
    {"TDlgOptions", "CBInstrument", None, None, "choose a instrument for the reproduction",
     "Auswahl eines Instrumentes für die Wiedergabe"},
    {"TDlgOptions", "CBOktave", None, None, "choose a octave", "Auswahl einer Oktave für die Wiedergabe"},
    {"TDlgOptions", "CBFlashingLEDs", "Flashing LEDs", "Blinkende LED´s", "flashing keyboard LEDs",
     "blinkende Keyboard-LED´s"},
    {"TDlgOptions", "EFlashingTime", None, None, "choose the flashing speed",
     "Blink-Geschwindigkeit für die Keyboard-LED´s"},
    {"TDlgOptions", "BtnLEDColorOn", "On", "Ein", "choose a color", "Auswahl einer Farbe"},
    {"TDlgOptions", "BtnLEDColorOff", "Off", "Aus", "choose a color", "Auswahl einer Farbe"},
    {"TDlgOptions", "BtnBGColFrom", "From", "Von", "Begin Color", "Anfangsfarbe"},
    {"TDlgOptions", "BtnBGColTo", "To", "Nach", "End Color", "Endfarbe"},
    {"TDlgOptions", "GFExample", None, None, "Example", "Beispiel"},
    {"TDlgOptions", "L_LEDColors", "LED Colors:", "LED Farben:", None, None},
    {"TDlgOptions", "L_Background", "Background Colors:", "Hintegrundfarben:", None, None},
    {"TDlgOptions", "BtnDefaultColor", "Default", "Standard", "choose the default green colors for the LEDs",
     "Standardfarben für alle LED´s"},
    {"TDlgOptions", "CBShowHints", "Show Hints", "Tips zeigen", "show quickhints like this one",
     "Kurztips wie diesen anzeigen"},
    {"TDlgOptions", "L_MidiInput", "MIDI Input Mode:", "MIDI-Eingabem.:", None, None},
    {"TDlgOptions", "CBMidiInMode", None, None, "choose a MIDI input mode", "Auswahl des MIDI-Eingabemodus"},
    {"TDlgOptions", "L_Language", "Language:", "Sprache:", None, None},
    {"TDlgOptions", "BtnOK", None, None, "close this dialog", "diesen Dialog schließen"},
    {"TDlgOptions", "BtnCancel", "Cancel", "Abbruch", "close this dialog and ignore all changes",
     "diesen Dialog schließen"},
    {"TDlgOptions", "L_NoteNames", "Note Names:", "Notennamen:", None, None},
    {"TDlgOptions", "CBNoteNames", None, None, "spell the notes with sharps as now, or by key|Shortcut: F7",
     "Noten wie bisher mit Kreuzen oder nach der Tonart benennen|Kurztaste: F7"},
    {"TDlgOptions", "CBNameTheBass", "Name The Bass (C Major/E)", "Bass benennen (C Dur/E)",
     "auto-find names the bass when it is not the root|Shortcut: F8",
     "Autofind nennt den Basston, wenn er nicht der Grundton ist|Kurztaste: F8"},
    {"TDlgOptions", "BtnOkSpelling", None, None, "close this dialog", "diesen Dialog schließen"},
    {"TDlgOptions", "BtnCancelSpelling", None, None, "close this dialog and ignore all changes",
     "diesen Dialog schließen"},
    // The two pages (their tabs take these captions) and the colours page's
    // own pair of buttons.
    {"TDlgOptions", "General", "General Options", "Allgemein", None, None},
    {"TDlgOptions", "Colors", "Colors", "Farben", None, None},
    {"TDlgOptions", "BntOk2", None, None, "close this dialog", "diesen Dialog schließen"},
    {"TDlgOptions", "BtnCancel2", "Cancel", "Abbruch", "close this dialog", "diesen Dialog schließen"},
    {"TDlgOptions", "TabSet", None, None, None, None, "Pages", "Seiten"},

    // --- solve dialog ---
    {"TDlgSolve", "", "Solve", "Suchen", None, None},
    {"TDlgSolve", "L_Chords", "Chords", "Akkorde:", None, None},
    {"TDlgSolve", "L_Scales", "Scales", "Skalen:", None, None},
    {"TDlgSolve", "BtnSaveChord", "Save", "Speichern", "save the chord list", "Akkordliste als Textfile speichern"},
    {"TDlgSolve", "BtnPrintChord", "Print", "Drucken", "print the chord list", "Akkordliste drucken"},
    {"TDlgSolve", "BtnChordOpen", None, None, "expand the chord list", "Akkordliste erweitern"},
    {"TDlgSolve", "BtnChordClose", None, None, "shrink the chord list", "Akkordliste verkleinern"},
    {"TDlgSolve", "BtnSelChords", None, None, "switch to the chord list", "zur Akkordliste schalten"},
    {"TDlgSolve", "BtnSaveScale", "Save", "Speichern", "save the scale list", "Skalenliste als Textfile speichern"},
    {"TDlgSolve", "BtnPrintScale", "Print", "Drucken", "print the scale list", "Skalenliste drucken"},
    {"TDlgSolve", "BtnScaleOpen", None, None, "expand the scale list", "Skalenliste erweitern"},
    {"TDlgSolve", "BtnScaleClose", None, None, "shrink the scale list", "Skalenliste verkleinern"},
    {"TDlgSolve", "BtnSelScales", None, None, "switch to the scale list", "zur Skalenliste schalten"},
    {"TDlgSolve", "CBChromaticHide", " hide the chromatic scale", " chromatische Skale verbergen", None, None},
    {"TDlgSolve", "BtnOK", None, None, "close the dialog and update the scale or the chord im the mainwindow",
     "diesen Dialog schließen und die Skale oder den Akkord im Hauptfenster aktualisieren"},
    {"TDlgSolve", "BtnCancel", "Cancel", "Abbruch", "close the dialog", "diesen Dialog schließen"},

    // --- database editor ---
    {"TDlgEdit", "", "Edit The Database", "Datenbank editieren", None, None},
    {"TDlgEdit", "BtnScales", "Scales", "Skalen", "switch to the scales list", "zur Skalenliste schalten"},
    {"TDlgEdit", "BtnChords", "Chords", "Akkorde", "switch to the chords list", "zur Akkordliste schalten"},
    {"TDlgEdit", "BtnUp", "Move Up", "Hoch", "move the selected entry up", "den ausgewählten Eintrag nach oben bewegen"},
    {"TDlgEdit", "BtnDown", "Move Down", "Runter", "move the selected entry down",
     "den ausgewählten Eintrag nach unten bewegen"},
    {"TDlgEdit", "BtnDelete", "Delete", "Löschen", "delete the selected entry", "Löschen des ausgewählten Eintrages"},
    {"TDlgEdit", "BtnAdd", "Add", "Neu", "create a new entry", "Erzeugen eines neuen Eintrages"},
    {"TDlgEdit", "BtnChange", "Change", "Ändern", "update the selected entry",
     "Aktualisieren des ausgewählten Eintrages"},
    {"TDlgEdit", "BtnUndo", "Undo", "Rückgängig", "undo the last operation", "letzte Änderung wiederufen"},
    {"TDlgEdit", "BtnOk", None, None, "close the dialog", "Schließen dieses Dialoges"},
    {"TDlgEdit", "BtnCancel", "Cancel", "Abbruch", "close the dialog and ignore all changes",
     "Schließen dieses Dialoges und Verwerfen aller Änderungen"},
    {"TDlgEdit", "LBScales", None, None, "choose a scale or chord key|Shortcuts: use the cursor keys",
     "Auswahl einer Skale oder eines Akkordes|Kurztasten: Cursortasten"},
    {"TDlgEdit", "EditName", None, None, "edit the name of the selected entry",
     "Editieren des Namens der Skale oder des Akkordes"},
    {"TDlgEdit", "Key*", None, None, "click to switch the LED", "linke Maustaste zum Umschalten der LED drücken"},
    {"TDlgEdit", "Led*", None, None, "click to switch the LED", "linke Maustaste zum Umschalten der LED drücken"},
    {"TDlgEdit", "LBScales", None, None, None, None, "Chords and scales", "Akkorde und Skalen"},
    {"TDlgEdit", "EditName", None, None, None, None, "Name", "Name"},
    {"TDlgEdit", "Keyboard", None, None, None, None, "Keyboard", "Keyboard"},

    // --- circle of fifths dialog ---
    {"TDlgCircle", "BtnFourth", "Fourth Circle", "Quartenzirkel", "Switch to the fourth circle",
     "zum Quartenzirkel umschalten"},
    {"TDlgCircle", "BtnFifth", "Fifth Circle", "Quintenzirkel", "Switch to the fifth circle",
     "zum Quintenzirkel umschalten"},
    {"TDlgCircle", "L_Fourth", "Fourth:", "Quarte:", None, None},
    {"TDlgCircle", "L_Fifth", "Fifth:", "Quinte:", None, None},
    {"TDlgCircle", "BtnCancel", "Cancel", "Abbruch", "Close the dialog", "Dialog schließen"},
    {"TDlgCircle", "", "Fifth/Fourth Circle", "Quinten- und Quartenzirkel", None, None},
    {"TDlgCircle", "Btn*", None, None, "choose the new root", "neuen Grundton wählen"},

    // --- memory play-order dialog ---
    {"TDlgMemSave", "L_Order", "Order:", "Reihenfolge:", None, None},
    {"TDlgMemSave", "L_Presets", "User Presets:", "Usereinstellg:", None, None},
    {"TDlgMemSave", "BtnPlay", "Play", "Wiedergabe", "Play the memory in the selected order",
     "Wiedergabe des Speichers in der gewählten Reihenfolge"},
    {"TDlgMemSave", "BtnSave", "Save", "Speichern",
     "Save the memory as MIDI file or as Fasttracker 2 pattern in the selected order",
     "Speichern als MIDI-File oder Fasttracker 2-Pattern in der gewählten Reihenfolge"},
    {"TDlgMemSave", "BtnOK", None, None, "close the dialog", "Schließen des Fensters"},
    {"TDlgMemSave", "BtnGet*", "G", "L", "Get this order", "diese Reihenfolge laden"},
    {"TDlgMemSave", "BtnPut*", "P", "S", "Put the order", "aktuelle Reihenfolge ablegen"},
    {"TDlgMemSave", "", None, None, None, None, "Play order", "Reihenfolge"},
    {"TDlgMemSave", "BtnGet*", None, None, None, None, "Get preset %1", "Reihenfolge %1 laden"},
    {"TDlgMemSave", "BtnPut*", None, None, None, None, "Put preset %1", "Reihenfolge %1 ablegen"},
    {"TDlgMemSave", "L_Row*", None, None, None, None, "slot %1", "Platz %1"},
    {"TDlgMemSave", "PaintBox", None, None, None, None, "Preset pictures", "Bilder der Reihenfolgen"},

    // --- about box ---
    // Where this build comes from, instead of a homepage that is not there.
    {"TDlgAbout", "", None, None, None, None, "About Tonalix", "Über Tonalix"},
    {"TDlgAbout", "LLine1", "This copy was built from the Tonalix sources",
     "Diese Kopie ist aus den Tonalix-Quellen gebaut", None, None},
    {"TDlgAbout", "LLine2", "(make run, make install or make package)",
     "(make run, make install oder make package)", None, None},
    {"TDlgAbout", "LLine3", "No homepage or e-mail address is published;",
     "Homepage und E-Mail-Adresse gibt es nicht;", None, None},
    {"TDlgAbout", "LLine4", "tonalix --version names the build's commit.",
     "tonalix --version nennt den Commit dazu.", None, None},
    {"TDlgAbout", "LThanks1", "sound by FluidSynth with a General MIDI SoundFont,",
     "Klang von FluidSynth mit einem General-MIDI-SoundFont,", None, None},
    {"TDlgAbout", "LThanks2", "MIDI through ALSA and JACK, windows by Qt: thank you all",
     "MIDI über ALSA und JACK, Fenster von Qt: vielen Dank", None, None},
    {"TDlgAbout", "Credits", None, None, None, None, "chords, scales, MIDI", "Akkorde, Skalen, MIDI"},
    {"TDlgAbout", "Led*", None, None, None, None, "LED %1", "LED %1"},

    // --- welcome window (its texts are English only) ---
    {"TDlgWelcome", "", None, None, None, None, "Welcome to Tonalix", "Willkommen bei Tonalix"},
    {"TDlgWelcome", "Led*", None, None, None, None, "LED %1", "LED %1"},
};

// Any value other than LanguageEnglish selects the German text, so an unexpected language number
// still gives a complete set of texts. The conversion has to be fromUtf8: read as Latin-1, the two
// bytes of an umlaut would show up as two wrong characters.
QString Pick(const char* en, const char* de, std::uint8_t language) {
  return QString::fromUtf8(language == LanguageEnglish ? en : de);
}

// The controls a row names inside `window`.
QList<QWidget*> ControlsOf(QWidget* window, const QString& control) {
  // An empty result is normal and means that the window has no such control; callers loop over it
  // and so do nothing for that row.
  QList<QWidget*> out;
  if (control.endsWith(QLatin1Char('*'))) {
    // The star is only a marker and is cut off before comparing: "BtnGet*" leaves the prefix
    // "BtnGet".
    const QString prefix = control.left(control.size() - 1);
    // The search covers all levels below the window, so controls inside panels and bars are found
    // too, but the window itself is not among the results.
    for (QWidget* w : window->findChildren<QWidget*>()) {
      const QString name = w->objectName();
      // For "Key*" this takes Key1 and Key36 but not Keyboard, which starts the same way and has a
      // row of its own in TDlgEdit; the final digit decides. The length test comes first because
      // it also guarantees that the name is not empty, which back() requires. Only the last
      // character is checked, so whatever stands between the prefix and that digit is accepted:
      // "Btn*" would also take a control called BtnOk2.
      if (name.size() > prefix.size() && name.startsWith(prefix) && name.back().isDigit()) out.append(w);
    }
  } else {
    // An exact name can match more than one control, since Qt does not require object names to be
    // unique; all of them then get the text.
    out = window->findChildren<QWidget*>(control);
  }
  return out;
}

// Buttons and labels are set through their own setText. QAbstractButton is the common base of push
// buttons, check boxes and radio buttons, so one cast serves them all.
void SetCaption(QWidget* w, const QString& caption) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->setText(caption);
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setText(caption);
  } else {
    // Other widgets get their caption as the property "text". If the class declares such a
    // property its setter runs; if not, Qt stores a dynamic property of that name on the object,
    // and the caption is visible only where some code reads it. No error is reported in either
    // case.
    w->setProperty("text", caption);
  }
}

}  // namespace

// Returns the table itself and not a copy, so references to its rows stay valid for as long as the
// program runs.
const std::vector<TextRow>& TextTable() { return Rows; }

// Can be called again at any time, also with the same language: each call overwrites the texts the
// table gives and leaves the rest alone. Captions set by other code on a control that has a
// caption row are therefore lost at the next call.
void ApplyTexts(QWidget* window, std::uint8_t language) {
  if (window == nullptr) return;
  // The object name and not the C++ class is compared with the table, so it must have been set
  // before this call; a window without a matching name is left untouched.
  const QString cls = window->objectName();
  HintManager& hints = HintManager::instance();
  // Remembers whether at least one row belonged to this window; the close button at the end
  // depends on it.
  bool listed = false;
  for (const TextRow& row : Rows) {
    // The loop does not stop after the window's block, so a row for the same window further down
    // the table would still be applied.
    if (cls != QLatin1String(row.Window)) continue;
    listed = true;
    const QString control = QString::fromLatin1(row.Control);
    // The window's own row has to be dealt with before the control lookup, because that lookup
    // searches only below the window. Just the title and the accessible name are taken from such a
    // row; a hint written into it would have no effect.
    if (control.isEmpty()) {
      if (row.CaptionEn != nullptr) window->setWindowTitle(Pick(row.CaptionEn, row.CaptionDe, language));
      // The null test is needed although RowName copes with a row without a name: it would return
      // an empty string, and setting that would wipe an accessible name given elsewhere.
      if (row.NameEn != nullptr) window->setAccessibleName(RowName(row, window, language));
      continue;
    }
    // One row can serve many controls. The caption and hint are the same for the whole group,
    // while the accessible name is made for each control, as it can contain the control's number.
    for (QWidget* w : ControlsOf(window, control)) {
      if (row.CaptionEn != nullptr) SetCaption(w, Pick(row.CaptionEn, row.CaptionDe, language));
      if (row.HintEn != nullptr) hints.setHint(w, Pick(row.HintEn, row.HintDe, language));
      if (row.NameEn != nullptr) w->setAccessibleName(RowName(row, w, language));
    }
  }
  // The title-bar button has no rows in the table because its texts are the same for each window.
  // They are set only for windows the table knows, so an unlisted window keeps whatever its close
  // button had before.
  if (listed) {
    // TitleBar gives this button an English hint and name when it is built; both are replaced
    // here, so the object name BtnClose must be the same in both places. A window without such a
    // button simply gives an empty list.
    for (QWidget* close : window->findChildren<QWidget*>(QStringLiteral("BtnClose"))) {
      hints.setHint(close, Pick(CloseHintEn, CloseHintDe, language));
      close->setAccessibleName(Pick(CloseNameEn, CloseNameDe, language));
    }
  }
}

QString RowName(const TextRow& row, const QWidget* control, std::uint8_t language) {
  // Protects callers that walk the table themselves and pass any row; ApplyTexts tests for the
  // name before it calls.
  if (row.NameEn == nullptr) return {};
  QString name = Pick(row.NameEn, row.NameDe, language);
  // Without the marker arg() would have nothing to replace and Qt would print a warning, so plain
  // names skip this part. With a null control the name is returned with "%1" still in it.
  if (control != nullptr && name.contains(QLatin1String("%1"))) {
    const QString own = control->objectName();
    // Walks back from the end to the first character of the trailing number. For "Led12" it starts
    // at 5 and stops at 3, so mid(3) is "12" and "LED %1" becomes "LED 12". Taking only the last
    // character would give "LED 2".
    qsizetype digits = own.size();
    while (digits > 0 && own.at(digits - 1).isDigit()) --digits;
    // The number is inserted as text, so leading zeros stay. If the object name ends in no digit,
    // digits still equals its length and the marker is replaced by nothing.
    name = name.arg(own.mid(digits));
  }
  return name;
}

std::string HelpFileName(const AppState& s) {
  // The folder and the file name are joined without a separator, so ProgramDir has to end in one.
  // As with the texts, each language other than English gets the German file.
  return s.ProgramDir + (s.Language == LanguageEnglish ? "TONALIXE.HLP" : "TONALIXD.HLP");
}

// The result holds each window once and no null pointers, whatever the input holds. With a solve
// dialog, a null, an unlisted window and the main window passed in that order, it returns main
// window, solve dialog, unlisted window, because TMainform stands before TDlgSolve in the table.
std::vector<QWidget*> LanguageOrder(const std::vector<QWidget*>& windows) {
  std::vector<QWidget*> order;
  // Both passes below add through this function, which drops nulls and windows already taken. That
  // is what lets the second pass simply offer the full input again. The linear search is enough
  // for the handful of windows of a program.
  auto add = [&order](QWidget* w) {
    if (w != nullptr && std::find(order.begin(), order.end(), w) == order.end()) order.push_back(w);
  };
  const char* last = nullptr;
  for (const TextRow& row : Rows) {
    // Skips further rows of the block just handled. This only saves work, since add would refuse
    // the repeats anyway, even if a window's rows were split over two blocks. The strings are
    // compared by content because equal literals need not share an address.
    if (last != nullptr && std::strcmp(last, row.Window) == 0) continue;
    last = row.Window;
    // Windows that share an object name are all added here, in the order the caller listed them.
    for (QWidget* w : windows)
      if (w != nullptr && w->objectName() == QLatin1String(row.Window)) add(w);
  }
  // Whatever the table did not name is still without a place and now follows in the caller's
  // order. It must be kept, as such a window may be LanguageAware and set its texts itself.
  for (QWidget* w : windows) add(w);
  return order;
}

QList<QWidget*> RowControls(QWidget* window, const TextRow& row) {
  // The row's window is checked first because control names repeat between windows: BtnCancel and
  // BtnScales, for example, occur in more than one block.
  if (window == nullptr || window->objectName() != QLatin1String(row.Window)) return {};
  const QString control = QString::fromLatin1(row.Control);
  if (control.isEmpty()) return {window};
  // Uses the same lookup as ApplyTexts, so a caller that goes through TextTable with this function
  // reaches exactly the controls that the texts are applied to.
  return ControlsOf(window, control);
}

// The list is collected before the first window is touched, so a LanguageChanged must not delete a
// window that is still to come; its pointer would be used afterwards.
void ApplyLanguage(const std::vector<QWidget*>& windows, std::uint8_t language) {
  for (QWidget* w : LanguageOrder(windows)) {
    // The table goes first so that the window's own LanguageChanged finds the new captions in
    // place and has the last word on any text that both of them set.
    ApplyTexts(w, language);
    // The cast goes sideways from QWidget to a second base of the window's class, which needs the
    // run-time type; it gives null for windows that are not LanguageAware, and these are finished
    // with the table's texts.
    if (auto* aware = dynamic_cast<LanguageAware*>(w)) aware->LanguageChanged(language);
  }
}

}  // namespace tonalix::ui
