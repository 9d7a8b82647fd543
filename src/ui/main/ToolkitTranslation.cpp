/*
 * Loads the German catalogue at most once per object, then adds it to or takes it from the
 * application as Apply is called; the flags record how far that has got.
 */
#include "ui/main/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "model/AppState.h"

namespace tonalix::ui {

ToolkitTranslation::ToolkitTranslation() : german_(std::make_unique<QTranslator>()) {}

ToolkitTranslation::~ToolkitTranslation() {
  if (installed_) QCoreApplication::removeTranslator(german_.get());
}

bool ToolkitTranslation::Apply(std::uint8_t language) {
  if (language == LanguageEnglish) {
    if (installed_) QCoreApplication::removeTranslator(german_.get());
    installed_ = false;
    return true;
  }
  if (!tried_) {
    // Read once, when German is first asked for.
    tried_ = true;
    loaded_ = german_->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  }
  // Asking for German twice in a row skips the install, which would add the same translator again.
  // After a failed load installed_ stays false.
  if (loaded_ && !installed_) installed_ = QCoreApplication::installTranslator(german_.get());
  return installed_;
}

}  // namespace tonalix::ui
