/*
 * Builds the options page that picks the note-name style and the naming of the bass, and moves
 * both choices between its controls and the AppState. The constructor lays out the controls and
 * calls LanguageChanged, which fills the combo box, so Load finds entries to select. Load and
 * Store hand the style over as the entry's index, so the order of the entries carries meaning and
 * has to match in both languages.
 */
#include "ui/dialogs/SpellingPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "model/NotationActions.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/HintManager.h"

namespace tonalix::ui {
SpellingPage::SpellingPage(QWidget* parent) : OptionsPage(QStringLiteral("Spelling"), parent) {
  // Framed like the rows of the general page.
  MakeBevel(this, {8, 8, 358, 33});
  MakeBevel(this, {8, 49, 358, 33});
  lNoteNames_ = new QLabel(QStringLiteral("Note Names:"), this);
  lNoteNames_->setObjectName(QStringLiteral("L_NoteNames"));
  lNoteNames_->move(16, 18);
  cbNoteNames_ = new QComboBox(this);
  cbNoteNames_->setObjectName(QStringLiteral("CBNoteNames"));
  cbNoteNames_->setEditable(false);
  cbNoteNames_->setGeometry(136, 14, 223, 21);
  cbNameTheBass_ = new QCheckBox(QStringLiteral("Name The Bass"), this);
  cbNameTheBass_->setObjectName(QStringLiteral("CBNameTheBass"));
  cbNameTheBass_->setGeometry(16, 57, 340, 17);
  LanguageChanged(LanguageEnglish);
}

QString SpellingPage::TabCaption(std::uint8_t language) const {
  return language == LanguageEnglish ? QStringLiteral("Note Names") : QStringLiteral("Notennamen");
}

void SpellingPage::Load(const AppState& s) {
  // Covers the combo box only; a changed check box still emits its signals.
  const QSignalBlocker block(cbNoteNames_);
  cbNoteNames_->setCurrentIndex(NoteNamesChoice(s));
  cbNameTheBass_->setChecked(s.NameTheBass);
}

void SpellingPage::Store(AppState& s) {
  StoreSpellingChoice(s, cbNoteNames_->currentIndex(), cbNameTheBass_->isChecked());
}

void SpellingPage::LanguageChanged(std::uint8_t language) {
  const bool english = language == LanguageEnglish;
  // clear() drops the selection, so the index is carried over the refill: with entry 1 chosen,
  // entry 1 is chosen again in the new language. On the call from the constructor it is -1, which
  // leaves nothing selected until Load.
  const int keep = cbNoteNames_->currentIndex();
  {
    const QSignalBlocker block(cbNoteNames_);
    cbNoteNames_->clear();
    cbNoteNames_->addItem(english ? QStringLiteral("as now (sharps: D# F# A#)")
                                  : QStringLiteral("wie bisher (Kreuze: Dis Fis Ais)"));
    cbNoteNames_->addItem(english ? QStringLiteral("by key (E♭ major: E♭ F G A♭ B♭ C D)")
                                  : QStringLiteral("nach Tonart (Es-Dur: Es F G As B C D)"));
    cbNoteNames_->setCurrentIndex(keep);
  }
  // The label was given a position but no size, so it has to be fitted to each new caption or a
  // longer one would be cut off.
  lNoteNames_->adjustSize();
  // The names follow the captions the text table has set.
  cbNoteNames_->setAccessibleName(lNoteNames_->text().chopped(lNoteNames_->text().endsWith(u':') ? 1 : 0));
  cbNameTheBass_->setAccessibleName(cbNameTheBass_->text());
  lNoteNames_->setAccessibleName(lNoteNames_->text());
  HintManager& hints = HintManager::instance();
  for (QWidget* w : std::initializer_list<QWidget*>{cbNoteNames_, cbNameTheBass_, okButton(), cancelButton()}) {
    const QString hint = hints.hint(w);
    if (!hint.isEmpty()) w->setAccessibleDescription(ShortHint(hint));
  }
  okButton()->setAccessibleName(okButton()->text());
  cancelButton()->setAccessibleName(cancelButton()->text());
}

}  // namespace tonalix::ui
