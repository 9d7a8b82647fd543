#pragma once
// Qt's own texts in the program's language: the file and colour dialogs,
// the message boxes' buttons, the context menus of text fields. German
// installs Qt's German catalogue (qtbase_de from Qt's translations folder,
// Debian package qt6-translations-l10n); English removes it again.

#include <cstdint>
#include <memory>

class QTranslator;

namespace tonalix::ui {

class ToolkitTranslation {
 public:
  ToolkitTranslation();
  ~ToolkitTranslation();
  ToolkitTranslation(const ToolkitTranslation&) = delete;
  ToolkitTranslation& operator=(const ToolkitTranslation&) = delete;

  // Qt's texts follow `language` (LanguageEnglish or LanguageGerman).
  // Returns false when German is asked for and its catalogue is not there:
  // Qt's texts then stay English.
  bool Apply(std::uint8_t language);
  bool GermanInstalled() const { return installed_; }

 private:
  std::unique_ptr<QTranslator> german_;
  bool loaded_ = false;
  bool tried_ = false;
  bool installed_ = false;
};

}  // namespace tonalix::ui
