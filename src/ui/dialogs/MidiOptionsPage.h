#pragma once
// The MIDI page of the options dialog: the input port connected to the
// program's port "in" and the port its "out" is connected to, chosen by
// name from the ports there are (listed as patchbays show them, kept up to
// date while the page shows), where a Play goes ("Play through"), the
// output's channel and MIDI thru. Without an ALSA sequencer and a JACK
// server it says so: Play then keeps to the internal synthesizer.

#include <QTimer>

#include "model/MidiRouting.h"
#include "ui/dialogs/OptionsPage.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace tonalix {
class OwnPorts;
}

namespace tonalix::ui {

class MidiOptionsPage : public OptionsPage {
  Q_OBJECT
 public:
  // `ports` may be null: the lists then hold the defaults only.
  explicit MidiOptionsPage(OwnPorts* ports, QWidget* parent = nullptr);

  QString TabCaption(std::uint8_t language) const override;
  void Load(const AppState& s) override;
  void Store(AppState& s) override;
  void LanguageChanged(std::uint8_t language) override;

  // What the controls hold now.
  MidiPageValues Values() const;
  // The port lists and the services' line from what is there now (also run
  // every second while the page shows).
  void RefreshPorts();

  QComboBox* InputPorts() const { return cbIn_; }
  QComboBox* OutputPorts() const { return cbOut_; }
  QComboBox* PlayThroughList() const { return cbThrough_; }
  QComboBox* Channels() const { return cbChannel_; }
  QCheckBox* Thru() const { return cbThru_; }
  QLabel* Status() const { return lStatus_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void FillPorts(QComboBox* box, const std::vector<std::string>& ports, bool input, const std::string& chosen);
  QString ItemText(const std::string& port, bool there) const;

  OwnPorts* ports_;
  std::uint8_t language_ = LanguageEnglish;
  QLabel* lIn_ = nullptr;
  QLabel* lOut_ = nullptr;
  QLabel* lThrough_ = nullptr;
  QLabel* lChannel_ = nullptr;
  QLabel* lStatus_ = nullptr;
  QComboBox* cbIn_ = nullptr;
  QComboBox* cbOut_ = nullptr;
  QComboBox* cbThrough_ = nullptr;
  QComboBox* cbChannel_ = nullptr;
  QCheckBox* cbThru_ = nullptr;
  QTimer refresh_;
  std::vector<std::string> inPorts_, outPorts_;  // as listed last
  bool refill_ = true;
};

}  // namespace tonalix::ui
