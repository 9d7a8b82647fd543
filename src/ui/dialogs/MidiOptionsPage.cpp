/*
 * Lets the user choose MIDI ports, play-through, channel and thru, and keeps the port lists
 * current while the page is visible. Load puts the state into the widgets, Values reads them back
 * and Store writes the result to the state, so pending choices live in the widgets alone. Between
 * showEvent and hideEvent a timer calls RefreshPorts, which refills the lists when the ports have
 * changed. ports_ may be null and then counts as having no service.
 */
#include "ui/dialogs/MidiOptionsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "midiport/OwnPorts.h"

namespace tonalix::ui {

namespace {

bool German(std::uint8_t language) { return language == LanguageGerman; }

// For display only: the items carry the name's raw bytes as data, and comparisons use those.
QString Port(const std::string& bytes) { return QString::fromLocal8Bit(bytes); }

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& r) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(r);
  return l;
}

QComboBox* MakeList(QWidget* parent, const char* name, const QRect& r) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setGeometry(r);
  return c;
}

}  // namespace

MidiOptionsPage::MidiOptionsPage(OwnPorts* ports, QWidget* parent)
    : OptionsPage(QStringLiteral("TabMidiPorts"), parent), ports_(ports) {
  lIn_ = MakeLabel(this, "LMidiInPort", {8, 8, 92, 20});
  cbIn_ = MakeList(this, "CBMidiInPort", {100, 8, 263, 20});
  lOut_ = MakeLabel(this, "LMidiOutPort", {8, 32, 92, 20});
  cbOut_ = MakeList(this, "CBMidiOutPort", {100, 32, 263, 20});
  lThrough_ = MakeLabel(this, "LPlayThrough", {8, 56, 92, 20});
  cbThrough_ = MakeList(this, "CBPlayThrough", {100, 56, 140, 20});
  lChannel_ = MakeLabel(this, "LMidiChannel", {250, 56, 52, 20});
  cbChannel_ = MakeList(this, "CBMidiChannel", {303, 56, 60, 20});
  // The index counts from 0, so Values returns 0 for the item "1".
  for (int ch = 1; ch <= MidiChannelCount; ++ch) cbChannel_->addItem(QString::number(ch));
  cbThru_ = new QCheckBox(this);
  cbThru_->setObjectName(QStringLiteral("CBMidiThru"));
  cbThru_->setGeometry(100, 80, 263, 18);
  lStatus_ = MakeLabel(this, "LMidiStatus", {8, 100, 355, 28});
  lStatus_->setWordWrap(true);
  QFont small = lStatus_->font();
  small.setPixelSize(10);
  lStatus_->setFont(small);
  refresh_.setInterval(1000);
  connect(&refresh_, &QTimer::timeout, this, &MidiOptionsPage::RefreshPorts);
  // Comes last because it sets texts on all these controls, fills the play-through list and runs
  // RefreshPorts.
  LanguageChanged(LanguageEnglish);
}

QString MidiOptionsPage::TabCaption(std::uint8_t) const { return QStringLiteral("MIDI"); }

// The two special values are tested first, as they name no real port and are never marked as
// missing. A port "X" that is not present reads "X (not there)".
QString MidiOptionsPage::ItemText(const std::string& port, bool there) const {
  if (port == FirstKeyboardPort) return German(language_) ? QStringLiteral("erste Tastatur") : QStringLiteral("first keyboard");
  if (port == NoMidiPort) return German(language_) ? QStringLiteral("keiner") : QStringLiteral("none");
  const QString text = Port(port);
  if (there) return text;
  return text + (German(language_) ? QStringLiteral(" (nicht da)") : QStringLiteral(" (not there)"));
}

void MidiOptionsPage::FillPorts(QComboBox* box, const std::vector<std::string>& ports, bool input,
                                const std::string& chosen) {
  const std::vector<std::string> items = PortChoices(ports, input, chosen);
  // Clearing and refilling would emit index changes that look like choices of the user.
  const QSignalBlocker quiet(box);
  box->clear();
  for (const std::string& item : items) {
    const bool there = item == FirstKeyboardPort || item == NoMidiPort ||
                       std::find(ports.begin(), ports.end(), item) != ports.end();
    box->addItem(ItemText(item, there), QByteArray::fromStdString(item));
  }
  // Searches by the raw name, so a "(not there)" suffix or a change of language does not matter.
  // If the port is not listed, findData gives -1 and the first item is taken.
  const int at = box->findData(QByteArray::fromStdString(chosen));
  box->setCurrentIndex(at >= 0 ? at : 0);
}

void MidiOptionsPage::RefreshPorts() {
  std::vector<std::string> in, out;
  if (ports_ != nullptr) {
    ports_->Start();  // a service started since is found
    for (const PortInfo& p : ports_->Sources()) in.push_back(p.Name);
    for (const PortInfo& p : ports_->Destinations()) out.push_back(p.Name);
  }
  // Refilling on every tick would disturb a list the user has open. refill_ covers the case the
  // comparison misses: after Load the remembered lists are empty, and with no ports at all the new
  // ones are empty too.
  if (in != inPorts_ || out != outPorts_ || refill_) {
    refill_ = false;
    inPorts_ = in;
    outPorts_ = out;
    // The choices must be read before FillPorts clears the boxes, or the selection would be lost.
    const MidiPageValues v = Values();
    FillPorts(cbIn_, inPorts_, true, v.InputPort);
    FillPorts(cbOut_, outPorts_, false, v.OutputPort);
  }
  QString status;
  // Runs on every call, even when the lists are unchanged, since a service can come or go by
  // itself. The null test has to stand first.
  if (ports_ == nullptr || !ports_->HasService()) {
    status = German(language_)
                 ? QStringLiteral("Kein ALSA-Sequencer und kein JACK-Server: Play spielt über den internen Synthesizer.")
                 : QStringLiteral("No ALSA sequencer and no JACK server: Play uses the internal synthesizer.");
  } else {
    QStringList running;
    if (ports_->HasService(OwnPorts::Api::Alsa))
      running << QStringLiteral("ALSA: ") + Port(ports_->ClientName(OwnPorts::Api::Alsa));
    if (ports_->HasService(OwnPorts::Api::Jack))
      running << QStringLiteral("JACK: ") + Port(ports_->ClientName(OwnPorts::Api::Jack));
    status = (German(language_) ? QStringLiteral("Eigene Ports \"in\" und \"out\" von ")
                                : QStringLiteral("Own ports \"in\" and \"out\" of ")) +
             running.join(QStringLiteral(", "));
  }
  // Setting the same text each second would only cause needless updates.
  if (lStatus_->text() != status) lStatus_->setText(status);
}

MidiPageValues MidiOptionsPage::Values() const {
  MidiPageValues v;
  // An empty box leaves the default of MidiPageValues in place.
  if (cbIn_->currentIndex() >= 0) v.InputPort = cbIn_->currentData().toByteArray().toStdString();
  if (cbOut_->currentIndex() >= 0) v.OutputPort = cbOut_->currentData().toByteArray().toStdString();
  v.PlayThrough = cbThrough_->currentIndex();
  v.Channel = cbChannel_->currentIndex();
  v.Thru = cbThru_->isChecked();
  return v;
}

void MidiOptionsPage::Load(const AppState& s) {
  const MidiPageValues v = LoadMidiPage(s);
  inPorts_.clear();
  outPorts_.clear();
  cbIn_->clear();
  // RefreshPorts takes the chosen port from the boxes through Values, so each gets one blank item
  // that carries the loaded name as its data. refill_ then makes sure that proper lists replace
  // these items.
  cbIn_->addItem(QString(), QByteArray::fromStdString(v.InputPort));
  cbOut_->clear();
  cbOut_->addItem(QString(), QByteArray::fromStdString(v.OutputPort));
  refill_ = true;
  RefreshPorts();
  cbThrough_->setCurrentIndex(v.PlayThrough);
  cbChannel_->setCurrentIndex(v.Channel);
  cbThru_->setChecked(v.Thru);
}

void MidiOptionsPage::Store(AppState& s) { StoreMidiPage(s, Values()); }

void MidiOptionsPage::LanguageChanged(std::uint8_t language) {
  language_ = language;
  const bool de = German(language);
  lIn_->setText(de ? QStringLiteral("MIDI-Eingang:") : QStringLiteral("MIDI input:"));
  lOut_->setText(de ? QStringLiteral("MIDI-Ausgang:") : QStringLiteral("MIDI output:"));
  lThrough_->setText(de ? QStringLiteral("Abspielen über:") : QStringLiteral("Play through:"));
  lChannel_->setText(de ? QStringLiteral("Kanal:") : QStringLiteral("Channel:"));
  cbThru_->setText(de ? QStringLiteral("MIDI-Thru (Eingang zum Ausgang)") : QStringLiteral("MIDI thru (input to output)"));
  // clear drops the selection, so the index is kept and set again. On the constructor's call the
  // list is still empty, the index is -1 and item 0 is chosen.
  const int through = cbThrough_->currentIndex();
  cbThrough_->clear();
  for (const std::string& item : PlayThroughItems(language)) cbThrough_->addItem(QString::fromLatin1(item.c_str()));
  cbThrough_->setCurrentIndex(through >= 0 ? through : 0);
  okButton()->setText(QStringLiteral("OK"));
  for (QComboBox* box : {cbIn_, cbOut_})
    for (int i = 0; i < box->count(); ++i) {
      // Items are relabelled in place, because RefreshPorts does not refill when the ports are the
      // same. Their data stays untouched, and so does the selection.
      const std::string port = box->itemData(i).toByteArray().toStdString();
      const std::vector<std::string>& listed = box == cbIn_ ? inPorts_ : outPorts_;
      const bool there = port == FirstKeyboardPort || port == NoMidiPort ||
                         std::find(listed.begin(), listed.end(), port) != listed.end();
      box->setItemText(i, ItemText(port, there));
    }
  lIn_->setAccessibleName(lIn_->text());
  cbIn_->setAccessibleName(lIn_->text());
  cbOut_->setAccessibleName(lOut_->text());
  cbThrough_->setAccessibleName(lThrough_->text());
  cbChannel_->setAccessibleName(lChannel_->text());
  // Rebuilds the status line in the new language.
  RefreshPorts();
}

void MidiOptionsPage::showEvent(QShowEvent* e) {
  OptionsPage::showEvent(e);
  // Brings the lists up to date at once; the timer's first tick comes a second later.
  RefreshPorts();
  refresh_.start();
}

void MidiOptionsPage::hideEvent(QHideEvent* e) {
  // A hidden page does not poll the ports.
  refresh_.stop();
  OptionsPage::hideEvent(e);
}

}  // namespace tonalix::ui
