#pragma once
// A window context of its own for dialog tests: the state, a parent window,
// and a record of the refresh calls and error boxes the dialog asked for.

#include <QStringList>
#include <QWidget>

#include "model/Keys.h"
#include "NullWindowContext.h"
#include "ui/frame/WindowContext.h"

namespace tonalix::test {

class DialogTestContext : public NullWindowContext {
 public:
  void SelectionChanged() override {
    PressedKeysBerechnen(state_);
    ++selectionChanged;
  }
  void LitKeysChanged() override { ++litKeysChanged; }
  void UpdateDisplay() override { ++updateDisplay; }
  void RefillList() override {
    ++refillList;
    listMode = state_.KeyMode;
  }
  void ShowError(const QString& message) override { errors << message; }
  void ChangeLanguage(std::uint8_t language) override { state_.Language = language; }

  int selectionChanged = 0, litKeysChanged = 0, updateDisplay = 0, refillList = 0;
  int listMode = -1;
  QStringList errors;
};

// Sets `language` the way the program's switch does for these dialogs:
// note name 12, the active tables, the language.
inline void SetLanguage(AppState& s, std::uint8_t language) {
  ActivateLanguageTables(s, language);
  s.Language = language;
  setNoteNamesLanguage(s.NoteNames, language);
}

}  // namespace tonalix::test
