#pragma once
// A page of the options dialog beyond its general and colours pages, on a tab
// of its own: the dialog loads it from the state at every opening, lets it
// store its values at OK (whichever page's OK), and gives it the language
// switch after the text table's texts. Like the other pages it has an OK and
// a Cancel button at the bottom right.

#include <QString>
#include <QWidget>
#include <cstdint>

#include "model/AppState.h"

class QPushButton;

namespace tonalix::ui {

class OptionsPage : public QWidget {
  Q_OBJECT
 public:
  // `name` becomes the page's objectName (the text table's control name
  // prefix for its controls is the page's own business).
  explicit OptionsPage(const QString& name, QWidget* parent = nullptr);

  // The tab's caption in `language`.
  virtual QString TabCaption(std::uint8_t language) const = 0;
  // The controls from the state (every opening of the dialog).
  virtual void Load(const AppState& s) = 0;
  // The controls into the state (OK).
  virtual void Store(AppState& s) = 0;
  // The page's own texts beyond the text table.
  virtual void LanguageChanged(std::uint8_t language) { (void)language; }

  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace tonalix::ui
