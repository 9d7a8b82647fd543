#pragma once
// The options dialog: language, flashing LEDs and their interval, hints, MIDI
// input mode, instrument and octave on the first page; LED and background
// colours on the second. Every opening loads the controls from the state; OK
// writes them back; Cancel and the close box write nothing. The language is
// the exception: choosing one switches the whole program at once. The main
// window, which opens it, applies the settings after it has closed.

#include <QColor>
#include <functional>
#include <vector>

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
class OptionsPage;

class OptionsDialog : public DialogFrame, public LanguageAware {
  Q_OBJECT
 public:
  // The dialog's controls (tests reach them here).
  struct Controls {
    QStackedWidget* Notebook = nullptr;
    QTabBar* TabSet = nullptr;
    QLabel* LLanguage = nullptr;
    QComboBox* CBLanguage = nullptr;
    QCheckBox* CBFlashingLEDs = nullptr;
    QSpinBox* EFlashingTime = nullptr;
    QLabel* Label4 = nullptr;
    QCheckBox* CBShowHints = nullptr;
    QLabel* LMidiInput = nullptr;
    QComboBox* CBMidiInMode = nullptr;
    QLabel* LInstrument = nullptr;
    QComboBox* CBInstrument = nullptr;
    QComboBox* CBOktave = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
    QLabel* LLedColors = nullptr;
    QPushButton* BtnLEDColorOn = nullptr;
    Led* LedOn = nullptr;
    QPushButton* BtnLEDColorOff = nullptr;
    Led* LedOff = nullptr;
    QPushButton* BtnDefaultColor = nullptr;
    QLabel* LBackground = nullptr;
    QPushButton* BtnBGColFrom = nullptr;
    QPushButton* BtnBGColTo = nullptr;
    GradientFill* GFExample = nullptr;
    QPushButton* BntOk2 = nullptr;
    QPushButton* BtnCancel2 = nullptr;
  };
  const Controls& controls() const { return c_; }

  OptionsDialog(WindowHost& host, SessionState& session);

  static constexpr QSize ClientSize{379, 199};

  // The platform colour chooser, preset with `initial`; an invalid colour
  // when the user cancels. Tests put their own in its place.
  using ColourChooser = std::function<QColor(QColor initial, QWidget* parent)>;
  void SetColourChooser(ColourChooser chooser) { chooser_ = std::move(chooser); }

  // A page of its own after the general and colours pages, with its tab;
  // the dialog owns it from here on.
  void AddPage(OptionsPage* page);
  const std::vector<OptionsPage*>& pages() const { return pages_; }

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

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  Controls c_;
  void fillInstruments(std::uint8_t language);
  void chooseLedColour(Led* led);
  void updateAccessibility();
  void layOutCheckBoxes();

  ColourChooser chooser_;
  std::vector<OptionsPage*> pages_;
};

}  // namespace tonalix::ui
