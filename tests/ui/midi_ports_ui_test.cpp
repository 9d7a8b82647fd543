// What the MIDI ports bring to the windows: chords, slots and the play order
// dragged out as MIDI files (without breaking the clicks), the keys that
// sound shown pressed and the playing slot marked, and the MIDI page of the
// options dialog on a machine without an ALSA sequencer or a JACK server.

#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <rtmidi/RtMidi.h>
#include <unistd.h>

#include <memory>

#include "../common/PrivateJackServer.h"
#include "WindowTestKit.h"
#include "midiout/MidiWriter.h"
#include "midiout/SaveCommands.h"
#include "midiport/OwnPorts.h"
#include "ui/dialogs/MidiOptionsPage.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/dialogs/PlayOrderDialog.h"
#include "ui/frame/MidiDrag.h"
#include "ui/tools/KeyboardWindow.h"
#include "ui/tools/MemoryWindow.h"
#include "ui/widgets/KeyboardWidget.h"
#include "ui/widgets/Led.h"

using namespace tonalix;
using namespace tonalix::ui;

namespace {

// Builds a 36-character pattern in which key k sits at index k - 1, so Lit({1, 5, 8}) starts
// "10001001" and an empty list gives 36 zeros. Keys must lie in 1 to 36, as the index is not
// checked.
std::string Lit(std::initializer_list<int> keys) {
  std::string p(36, '0');
  for (int k : keys) p[static_cast<std::size_t>(k - 1)] = '1';
  return p;
}

// A file that can't be opened reads as empty, so it shows up as a mismatch in the byte comparison
// instead of an error of its own.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Bytes(const std::vector<std::uint8_t>& v) {
  return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

// sendEvent delivers at once, so the widget has handled the event on return and the event can live
// on the stack.
void Press(QWidget* w, QPoint at) {
  QMouseEvent e(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
  QApplication::sendEvent(w, &e);
}
void Move(QWidget* w, QPoint at) {
  // A move is caused by no button, but the left one must be reported as held, or it would be plain
  // hovering.
  QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(w, &e);
}
void Release(QWidget* w, QPoint at) {
  QMouseEvent e(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
  QApplication::sendEvent(w, &e);
}
// A press, a move past the drag distance and the release.
void Drag(QWidget* w) {
  // With a drag distance of 10 the pointer goes from x = 5 to x = 17, which is 12 pixels and so
  // past the threshold.
  const QPoint from(5, 5), to(5 + QApplication::startDragDistance() + 2, 5);
  Press(w, from);
  Move(w, to);
  Release(w, to);
}

}  // namespace

// Qt Test runs initTestCase once, then init and cleanup around each test. The windows' context and
// the recorded drops are therefore new for each test, while the runtime folder and the drag runner
// serve the whole run.
class MidiPortsUiTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void keyboardDragDropsTheLitKeysAsAFileUrl();
  void keyboardClickWithoutAMoveStaysAClick();
  void memorySlotAndPlayOrderDragOut();
  void soundingKeysLookPressedAndTheSlotIsMarked();
  void midiPageWithoutAnyServiceSaysSoAndStoresByName();
  void midiPageListsThePortsAsTheyComeAndGo();

 private:
  // Must outlive all the tests, because XDG_RUNTIME_DIR points here and the folder is removed with
  // this object.
  QTemporaryDir runtime_;
  std::unique_ptr<test::TestWindows> ctx_;
  // The data of each drag in the order it happened, owned here until cleanup deletes it.
  std::vector<QMimeData*> drops_;
};

void MidiPortsUiTest::initTestCase() {
  // A private runtime folder of the test's own.
  QVERIFY(runtime_.isValid());
  ::chmod(QFile::encodeName(runtime_.path()).constData(), 0700);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
  // No JACK server is looked for under the user's name, and none is started.
  qputenv("JACK_DEFAULT_SERVER", "tonalix-no-such-server");
  qputenv("JACK_NO_START_SERVER", "1");
  // Stands in for the real drag, which would wait for a drop. The test takes over the data, so it
  // can still look at the URLs after the mouse events are done.
  SetDragRunner([this](QWidget*, QMimeData* data) { drops_.push_back(data); });
}

void MidiPortsUiTest::init() {
  ctx_ = std::make_unique<test::TestWindows>();
  AppState& s = ctx_->State();
  // The pattern has ones at offsets 0, 4 and 7. From key 1 that gives keys 1, 5 and 8, the same
  // ones set in PressedKeys below, so selection and lit keys agree at the start.
  s.ActiveChords().Entries[0] = {"Major", "100010010000000000000000"};
  s.ActiveChords().Count = 1;
  s.SelectedKey = 1;
  s.SelectedChord = 1;
  s.KeyMode = ChordMode;
  s.PressedKeys = Lit({1, 5, 8});
  s.PatternFromSelection = true;
}

void MidiPortsUiTest::cleanup() {
  // The vector holds plain pointers, so each is deleted before the clear. Clearing lets the next
  // test count its drops from 0.
  for (QMimeData* d : drops_) delete d;
  drops_.clear();
  ctx_.reset();
}

void MidiPortsUiTest::keyboardDragDropsTheLitKeysAsAFileUrl() {
  KeyboardWindow w(*ctx_, ctx_->session, *ctx_, *ctx_, *ctx_, ctx_->commands);
  const AppState& s = ctx_->State();
  // Worked out before the drag, since s is a live reference and the press changes the lit keys for
  // a moment.
  const std::vector<std::uint8_t> expected = BuildMidiFile({KeyboardGroup(s)}, s.MidiInstrument, s.MidiOctave);
  // Pressed on a lit key: the press alone would darken it.
  Drag(w.Keyboard()->key(1));
  QCOMPARE(drops_.size(), std::size_t(1));
  QCOMPARE(s.PressedKeys, Lit({1, 5, 8}));  // the press was taken back
  QVERIFY(s.PatternFromSelection);
  const QList<QUrl> urls = drops_[0]->urls();
  QCOMPARE(urls.size(), 1);
  QVERIFY(urls[0].isLocalFile());
  const QString path = urls[0].toLocalFile();
  QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("C Major.mid"));
  QVERIFY2(path.startsWith(runtime_.path() + QStringLiteral("/tonalix-drag/")), qPrintable(path));
  QCOMPARE(ReadAll(path), Bytes(expected));
  // The inner path() is the folder holding the file, so this checks that neither the group nor
  // others may read that folder.
  QCOMPARE(QFileInfo(QFileInfo(path).path()).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
  QVERIFY(ctx_->errors.isEmpty());
}

void MidiPortsUiTest::keyboardClickWithoutAMoveStaysAClick() {
  KeyboardWindow w(*ctx_, ctx_->session, *ctx_, *ctx_, *ctx_, ctx_->commands);
  QWidget* key = w.Keyboard()->key(2);
  Press(key, {5, 5});
  // One pixel each way is a distance of 2, too little to start a drag.
  Move(key, {6, 6});  // within the drag distance
  Release(key, {6, 6});
  QVERIFY(drops_.empty());
  // Key 2 was dark, so the click adds it to 1, 5 and 8.
  QCOMPARE(ctx_->State().PressedKeys, Lit({1, 2, 5, 8}));
  // A right click still plays.
  QTest::mouseClick(w.Keyboard()->key(3), Qt::RightButton);
  QCOMPARE(ctx_->keyboardPlays, 1);
  QVERIFY(drops_.empty());
}

void MidiPortsUiTest::memorySlotAndPlayOrderDragOut() {
  AppState& s = ctx_->State();
  s.Memory[0] = {true, ChordMode, 1, 1, 0, Lit({1, 5, 8})};
  s.Memory[1] = {false, ScaleMode, 3, 1, 0, Lit({3, 5, 7})};
  MemoryWindow memory(*ctx_, ctx_->session, *ctx_, *ctx_);
  // A real copy, unlike the reference s, so that it keeps the values from before the drag.
  const AppState before = s;

  // Buttons count from 1 and Memory from 0, so BtnGet(2) must deliver Memory[1] under the name
  // "Memory 2".
  Drag(memory.BtnGet(2));
  QCOMPARE(drops_.size(), std::size_t(1));
  const QString slotPath = drops_[0]->urls().value(0).toLocalFile();
  QCOMPARE(QFileInfo(slotPath).fileName(), QStringLiteral("Memory 2.mid"));
  QCOMPARE(ReadAll(slotPath), Bytes(BuildMidiFile({{ScaleMode, Lit({3, 5, 7})}}, s.MidiInstrument, s.MidiOctave)));
  // The drag was no Get: the selection and the lit keys are as they were.
  QCOMPARE(s.KeyMode, before.KeyMode);
  QCOMPARE(s.PressedKeys, before.PressedKeys);
  // The press put the button down, and the drag must not leave it looking pressed.
  QVERIFY(!memory.BtnGet(2)->isDown());
  // A click is still a Get.
  QTest::mouseClick(memory.BtnGet(2), Qt::LeftButton);
  QCOMPARE(s.PressedKeys, Lit({3, 5, 7}));

  // Slot 2 comes twice in a row, and the repeat must survive in both the file name and the notes.
  // This drag is the second of the test, hence drops_[1] below.
  s.PlayOrder = "1221";
  PlayOrderDialog order(*ctx_, ctx_->session, *ctx_, *ctx_);
  Drag(order.BtnSave());
  QCOMPARE(drops_.size(), std::size_t(2));
  const QString orderPath = drops_[1]->urls().value(0).toLocalFile();
  QCOMPARE(QFileInfo(orderPath).fileName(), QStringLiteral("Memory 1-2-2-1.mid"));
  QCOMPARE(ReadAll(orderPath), Bytes(BuildMidiFile(PlayOrderGroups(s), s.MidiInstrument, s.MidiOctave)));
}

void MidiPortsUiTest::soundingKeysLookPressedAndTheSlotIsMarked() {
  KeyboardWindow keyboard(*ctx_, ctx_->session, *ctx_, *ctx_, *ctx_, ctx_->commands);
  MemoryWindow memory(*ctx_, ctx_->session, *ctx_, *ctx_);
  keyboard.ShowLitKeys();
  const std::uint32_t ledBefore = keyboard.Keyboard()->led(13)->color();

  // One call on the session must reach both windows: the pattern goes to the keyboard, and slot 3
  // counts from 1 like BtnGet(3).
  ctx_->session.SoundingKeysChanged(Lit({13, 17}), 3);
  QVERIFY(keyboard.Keyboard()->isSounding(13));
  QVERIFY(keyboard.Keyboard()->isSounding(17));
  QVERIFY(!keyboard.Keyboard()->isSounding(1));
  // The LEDs keep showing the selection.
  QCOMPARE(keyboard.Keyboard()->led(13)->color(), ledBefore);
  QCOMPARE(keyboard.Keyboard()->led(1)->color(), ctx_->State().LedColorOn);
  // The windows are never shown here, so isVisible() would be false in any case. isVisibleTo asks
  // whether the mark would show along with its window.
  QVERIFY(memory.PlayingSlotMark()->isVisibleTo(&memory));
  const QRect get3 = memory.BtnGet(3)->geometry();
  QCOMPARE(memory.PlayingSlotMark()->geometry().y(), get3.y());
  QVERIFY(memory.PlayingSlotMark()->geometry().right() < get3.left());

  // An empty pattern with slot 0 means that nothing sounds, which must clear both the keys and the
  // mark.
  ctx_->session.SoundingKeysChanged(Lit({}), 0);
  QVERIFY(!keyboard.Keyboard()->isSounding(13));
  QVERIFY(!memory.PlayingSlotMark()->isVisibleTo(&memory));
}

void MidiPortsUiTest::midiPageWithoutAnyServiceSaysSoAndStoresByName() {
  OwnPorts::Options o;
  o.Apis = {OwnPorts::Api::Jack};
  // Start is not called on these ports, so the page has to cope with an object that has no
  // connection.
  OwnPorts ports(o);
  OptionsDialog dlg(*ctx_, ctx_->session);
  auto* page = new MidiOptionsPage(&ports);
  AppState& s = ctx_->State();
  // Set before AddPage, since the checks below expect the page to show these values without a
  // separate Load.
  s.MidiInPort = "JACK keyboard:out";
  s.PlayThrough = 1;
  s.MidiOutChannel = 4;
  dlg.AddPage(page);
  QCOMPARE(dlg.controls().TabSet->tabText(dlg.controls().TabSet->count() - 1), QStringLiteral("MIDI"));

  QVERIFY(page->Status()->text().startsWith(QStringLiteral("No ALSA sequencer and no JACK server")));
  // The defaults and the chosen port, which is not there now.
  QComboBox* in = page->InputPorts();
  QCOMPARE(in->count(), 3);
  QCOMPARE(in->itemText(0), QStringLiteral("first keyboard"));
  QCOMPARE(in->itemText(1), QStringLiteral("none"));
  QCOMPARE(in->itemText(2), QStringLiteral("JACK keyboard:out (not there)"));
  QCOMPARE(in->currentIndex(), 2);
  QCOMPARE(page->OutputPorts()->count(), 1);
  QCOMPARE(page->PlayThroughList()->currentText(), QStringLiteral("MIDI output"));
  QCOMPARE(page->Channels()->currentText(), QStringLiteral("4"));

  in->setCurrentIndex(1);
  // The list index counts from 0 and the channel from 1, so index 15 is stored as channel 16.
  page->Channels()->setCurrentIndex(15);
  page->Thru()->setChecked(true);
  page->Store(s);
  QCOMPARE(s.MidiInPort, NoMidiPort);
  QCOMPARE(int(s.MidiOutChannel), 16);
  QVERIFY(s.MidiThru);

  // The texts must change in the lists already filled, without building the page again.
  page->LanguageChanged(LanguageGerman);
  QCOMPARE(in->itemText(0), QStringLiteral("erste Tastatur"));
  QVERIFY(page->Status()->text().startsWith(QStringLiteral("Kein ALSA-Sequencer und kein JACK-Server")));
  QCOMPARE(page->PlayThroughList()->itemText(0), QStringLiteral("internen Synthesizer"));
}

void MidiPortsUiTest::midiPageListsThePortsAsTheyComeAndGo() {
  QTemporaryDir logs;
  // Declared after the log folder, so the server is destroyed first and its log path stays valid
  // until then.
  test::PrivateJackServer server(logs.filePath(QStringLiteral("jackd.log")).toStdString(),
                                 {.NamePrefix = "tonalix-ui-", .Sync = true});
  std::string why;
  if (!server.Start(256, why)) QSKIP(why.c_str());
  // The process id goes into the client names, so that runs side by side don't take each other's
  // ports for their own.
  const std::string pid = std::to_string(::getpid());
  OwnPorts::Options o;
  o.Apis = {OwnPorts::Api::Jack};
  o.ClientName = "Tonalix " + pid;
  OwnPorts ports(o);
  QVERIFY(ports.Start());
  MidiOptionsPage page(&ports);
  page.Load(ctx_->State());
  page.show();
  QVERIFY(page.Status()->text().contains(QString::fromStdString("JACK: Tonalix " + pid)));

  const QString name = QString::fromStdString("JACK keyboard " + pid + ":out");
  // Held by pointer so that this client can be taken away in the middle of the test.
  auto keyboard = std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, "keyboard " + pid);
  keyboard->openVirtualPort("out");
  // qWaitFor keeps the event loop running while it polls, which lets the page notice the new port.
  // It ends as soon as the name is listed, or fails after 3 seconds.
  QVERIFY2(QTest::qWaitFor([&] { return page.InputPorts()->findText(name) >= 0; }, 3000),
           "a port that came was not listed");
  // The port has to be the current choice before it goes, as it is the choice that must stay
  // listed.
  page.InputPorts()->setCurrentIndex(page.InputPorts()->findText(name));
  // It goes: it keeps its place as the choice, marked as not there.
  keyboard->closePort();
  keyboard.reset();
  QVERIFY2(QTest::qWaitFor([&] { return page.InputPorts()->currentText() == name + QStringLiteral(" (not there)"); },
                           3000),
           qPrintable(page.InputPorts()->currentText()));
  // The mark " (not there)" is for display only, and the stored name must come without it so that
  // it matches when the port returns.
  page.Store(ctx_->State());
  QCOMPARE(QString::fromStdString(ctx_->State().MidiInPort), name);
}

// Supplies main with a QApplication, which the widgets need. The .moc include must follow because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(MidiPortsUiTest)
#include "midi_ports_ui_test.moc"
