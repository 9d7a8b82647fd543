#pragma once
// The texts of both languages: captions and hints of the main window, the
// tool windows and the dialogs, applied by control name, and the language
// switch that makes a language's tables, note name and texts the active ones.

#include <QList>
#include <QString>
#include <cstdint>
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
//
// The name pair, where a row has one, is the accessible name a screen reader
// says for the control (or the window) in place of its caption; in a group
// row "%1" stands for the number its name ends in ("BtnGet3": "Get slot 3").
// A control's accessible description is the short part of its hint.
struct TextRow {
  const char* Window;     // the window's class name (its objectName)
  const char* Control;
  const char* CaptionEn;
  const char* CaptionDe;
  const char* HintEn;
  const char* HintDe;
  const char* NameEn = nullptr;
  const char* NameDe = nullptr;
};

// The whole table, window by window, in the order it is applied.
const std::vector<TextRow>& TextTable();

// The hint of every window's title-bar close button.
inline constexpr const char* CloseHintEn = "close this window";
inline constexpr const char* CloseHintDe = "Fenster schließen";
// And its accessible name.
inline constexpr const char* CloseNameEn = "Close";
inline constexpr const char* CloseNameDe = "Schließen";

// Sets the captions, hints and accessible names of `window` (found by its
// objectName in the table) for `language` (LanguageEnglish or
// LanguageGerman). Rows whose control does not exist in the window are
// skipped.
void ApplyTexts(QWidget* window, std::uint8_t language);

// The accessible name a row gives `control` in `language`: the row's name
// pair with "%1" replaced by the number `control`'s name ends in; empty
// when the row has no name.
QString RowName(const TextRow& row, const QWidget* control, std::uint8_t language);

// The help file of the state's language in the program folder.
std::string HelpFileName(const AppState& s);

// The controls a row of the table names in `window` (the window itself for
// its caption row); empty when the row is not the window's or names no
// control of it.
QList<QWidget*> RowControls(QWidget* window, const TextRow& row);

// `windows` in the order the language switch reaches them: the windows the
// table names in its order, then the others.
std::vector<QWidget*> LanguageOrder(const std::vector<QWidget*>& windows);

// The texts of `language` for `windows`: window by window in the order of the
// table (the windows it does not name last), every text of the table, each
// window followed by its own LanguageChanged when it is LanguageAware (so
// the options dialog's lists follow its captions and come before the solve
// dialog's texts).
void ApplyLanguage(const std::vector<QWidget*>& windows, std::uint8_t language);

}  // namespace tonalix::ui
