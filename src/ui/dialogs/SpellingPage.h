#pragma once
// The options dialog's page of the note names: as now (with sharps) or by
// key, and whether auto-find names the bass of a chord ("C Major/E").

#include "ui/dialogs/OptionsPage.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace tonalix::ui {

class SpellingPage : public OptionsPage {
  Q_OBJECT
 public:
  explicit SpellingPage(QWidget* parent = nullptr);

  QString TabCaption(std::uint8_t language) const override;
  void Load(const AppState& s) override;
  void Store(AppState& s) override;
  void LanguageChanged(std::uint8_t language) override;

  QLabel* LNoteNames() const { return lNoteNames_; }
  QComboBox* CBNoteNames() const { return cbNoteNames_; }
  QCheckBox* CBNameTheBass() const { return cbNameTheBass_; }

 private:
  QLabel* lNoteNames_;
  QComboBox* cbNoteNames_;
  QCheckBox* cbNameTheBass_;
};

}  // namespace tonalix::ui
