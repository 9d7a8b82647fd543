#pragma once
// What a single window is given in the tests in place of the main window and
// the devices: an owner window of 800 x 600, the session state, the shortcut
// commands, and records of what the window asked for (dialogs, plays, error
// boxes) and announced (selection changes, list refills, language switches).
// A language switch applies the texts to the windows listed in
// `languageWindows`, as the window registry does in the program.

#include <QObject>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "midiout/PlayRequests.h"
#include "model/Keys.h"
#include "model/NoteNames.h"
#include "ui/frame/SessionState.h"
#include "ui/frame/Texts.h"
#include "ui/frame/WindowServices.h"

namespace tonalix::test {

class TestWindows : public ui::WindowHost, public ui::DialogOpener, public ui::UserMessages, public PlayRequests {
 public:
  TestWindows() {
    owner.setGeometry(0, 0, 800, 600);
    QObject::connect(&session, &ui::SessionState::selectionChanged, [this] { ++selectionChanged; });
    QObject::connect(&session, &ui::SessionState::litKeysChanged, [this] { ++litKeysChanged; });
    QObject::connect(&session, &ui::SessionState::listRefillRequested, [this] {
      ++refillList;
      listMode = State().KeyMode;
    });
    QObject::connect(&session, &ui::SessionState::tablesEdited, [this] { ++tablesEdited; });
    QObject::connect(&session, &ui::SessionState::languageChanged, [this](std::uint8_t language) {
      ++languageSwitches;
      ui::ApplyLanguage(languageWindows, language);
    });
  }

  AppState& State() { return session.State(); }
  ui::WindowServices Services() { return {*this, session, *this, *this, commands, *this}; }

  QWidget* Owner() override { return &owner; }
  bool LowColourMode() const override { return lowColour; }
  bool Closing() const override { return false; }
  int Open(ui::DialogId dialog) override {
    opened.push_back(dialog);
    return -1;
  }
  void ShowError(const QString& message) override { errors << message; }
  void ShowStatus(const QString& message) override { statuses << message; }
  void PlayKeyboard() override { ++keyboardPlays; }
  void PlayMemory() override { ++memoryPlays; }
  void Shutdown() override {}

  QWidget owner;
  ui::SessionState session;
  ui::ShortcutCommands commands;
  std::vector<QWidget*> languageWindows;
  bool lowColour = false;

  int selectionChanged = 0, litKeysChanged = 0, refillList = 0, tablesEdited = 0, languageSwitches = 0;
  int listMode = -1;
  int keyboardPlays = 0, memoryPlays = 0;
  std::vector<ui::DialogId> opened;
  QStringList errors, statuses;
};

// Sets `language` the way the program's switch does for the dialogs: note
// name 12, the active tables, the language (no texts).
inline void SetLanguage(AppState& s, std::uint8_t language) {
  ActivateLanguageTables(s, language);
  s.Language = language;
  setNoteNamesLanguage(s.NoteNames, language);
}

}  // namespace tonalix::test
