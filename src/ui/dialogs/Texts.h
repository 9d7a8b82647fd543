#pragma once
// The texts of both languages: captions and hints of the main window, the
// tool windows and the dialogs, applied by control name, and the language
// switch that makes a language's tables, note name and texts the active ones.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/AppState.h"

class QWidget;

namespace tonalix::ui {

// One line of the text table. `Control` is a control's objectName, or empty
// for the window's own caption; a name ending in '*' stands for the group of
// controls whose names start with what comes before it and end in a digit
// (the keys and LEDs of a keyboard, the numbered buttons of a row). A null
// caption or hint pair leaves that text alone. The texts are UTF-8.
struct TextRow {
  const char* Window;     // the window's class name (its objectName)
  const char* Control;
  const char* CaptionEn;
  const char* CaptionDe;
  const char* HintEn;
  const char* HintDe;
};

// The whole table, window by window, in the order it is applied.
const std::vector<TextRow>& TextTable();

// The hint of every window's title-bar close button.
inline constexpr const char* CloseHintEn = "close this window";
inline constexpr const char* CloseHintDe = "Fenster schließen";

// Sets the captions and hints of `window` (found by its objectName in the
// table) for `language` (LanguageEnglish or LanguageGerman). Rows whose
// control does not exist in the window are skipped.
void ApplyTexts(QWidget* window, std::uint8_t language);

// The help file of the state's language in the program folder.
std::string HelpFileName(const AppState& s);

// What the language switch reaches beyond the state: the windows whose texts
// it sets and the window operations it runs. Empty hooks are skipped.
struct LanguageTargets {
  std::vector<QWidget*> Windows;
  std::function<void()> RefillList;         // the list window's fill for the current KeyMode
  std::function<void()> UpdateGetHints;     // the memory window's "Get" hints, slots 1..8
  std::function<void()> RefillOptionLists;  // the options dialog's language-dependent lists
};

// Applies `language` to the whole program: Language, the active tables and
// their counts (the selected numbers stay), the list, note name 12, the
// memory hints, every text of the table, the options dialog's lists. Nothing
// is recomputed; the caller refreshes afterwards.
void ChangeLanguage(AppState& s, std::uint8_t language, const LanguageTargets& targets);

}  // namespace tonalix::ui
