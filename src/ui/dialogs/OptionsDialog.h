#pragma once
// The options dialog: language, flashing LEDs and their interval, hints, MIDI
// input mode, instrument and octave on the first page; LED and background
// colours on the second. Every opening loads the controls from the state; OK
// writes them back; Cancel and the close box write nothing. The language is
// the exception: choosing one switches the whole program at once. The main
// window, which opens it, applies the settings after it has closed.

#include <QColor>
#include <functional>

#include "model/Options.h"
#include "ui/frame/DialogFrame.h"
#include "ui/frame/WindowServices.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabBar;

namespace tonalix::ui {

class GradientFill;
class Led;

class OptionsDialog : public DialogFrame, public LanguageAware {
  Q_OBJECT
 public:
  OptionsDialog(WindowHost& host, SessionState& session);

  static constexpr QSize ClientSize{379, 199};

  // The platform colour chooser, preset with `initial`; an invalid colour
  // when the user cancels. Tests put their own in its place.
  using ColourChooser = std::function<QColor(QColor initial, QWidget* parent)>;
  void SetColourChooser(ColourChooser chooser) { chooser_ = std::move(chooser); }

  // Opening: every control from the state (also run when the dialog shows).
  void FormActivate();
  void TabSetClick(int index);
  void CBLanguageChange(int index);
  void BtnLEDColorOnClick();
  void BtnLEDColorOffClick();
  void BtnDefaultColorClick();
  void BtnBGColFromClick();
  void BtnBGColToClick();
  void BtnOKClick();
  void BtnCancelClick();
  void BtnCloseClick() override;

  // The language switch's own lists: octave and input mode refilled keeping
  // their positions, the language list's own items, the language's
  // instrument list keeping its position.
  void LanguageChanged(std::uint8_t language) override;

  // What the controls hold now.
  OptionsValues Values() const;

  QStackedWidget* Notebook() const { return notebook_; }
  QTabBar* TabSet() const { return tabSet_; }
  QComboBox* CBLanguage() const { return cbLanguage_; }
  QCheckBox* CBFlashingLEDs() const { return cbFlashingLeds_; }
  QSpinBox* EFlashingTime() const { return eFlashingTime_; }
  QCheckBox* CBShowHints() const { return cbShowHints_; }
  QComboBox* CBMidiInMode() const { return cbMidiInMode_; }
  QComboBox* CBInstrument() const { return cbInstrument_; }
  QComboBox* CBOktave() const { return cbOktave_; }
  QPushButton* BtnOK() const { return btnOK_; }
  QPushButton* BtnCancel() const { return btnCancel_; }
  QPushButton* BtnLEDColorOn() const { return btnLedColorOn_; }
  QPushButton* BtnLEDColorOff() const { return btnLedColorOff_; }
  QPushButton* BtnDefaultColor() const { return btnDefaultColor_; }
  QPushButton* BtnBGColFrom() const { return btnBgColFrom_; }
  QPushButton* BtnBGColTo() const { return btnBgColTo_; }
  Led* LedOn() const { return ledOn_; }
  Led* LedOff() const { return ledOff_; }
  GradientFill* GFExample() const { return gfExample_; }
  QPushButton* BntOk2() const { return btnOk2_; }
  QPushButton* BtnCancel2() const { return btnCancel2_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void fillInstruments(std::uint8_t language);
  void chooseLedColour(Led* led);
  void updateAccessibility();

  ColourChooser chooser_;
  QStackedWidget* notebook_;
  QTabBar* tabSet_;
  QLabel* lLanguage_;
  QComboBox* cbLanguage_;
  QCheckBox* cbFlashingLeds_;
  QSpinBox* eFlashingTime_;
  QLabel* label4_;
  QCheckBox* cbShowHints_;
  QLabel* lMidiInput_;
  QComboBox* cbMidiInMode_;
  QLabel* lInstrument_;
  QComboBox* cbInstrument_;
  QComboBox* cbOktave_;
  QPushButton* btnOK_;
  QPushButton* btnCancel_;
  QLabel* lLedColors_;
  QPushButton* btnLedColorOn_;
  Led* ledOn_;
  QPushButton* btnLedColorOff_;
  Led* ledOff_;
  QPushButton* btnDefaultColor_;
  QLabel* lBackground_;
  QPushButton* btnBgColFrom_;
  QPushButton* btnBgColTo_;
  GradientFill* gfExample_;
  QPushButton* btnOk2_;
  QPushButton* btnCancel2_;
};

}  // namespace tonalix::ui
