// The play-order dialog: its grid, description lines, presets with their
// pictures, and Play and Save of the memory through the real file dialog and
// the real synthesizer.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

#include "ui/frame/Program.h"
#include "WindowTestKit.h"
#include "../midiout/MidiOutTestUtil.h"  // the WAV reader
#include "midiout/MidiWriter.h"
#include "midiout/PatternWriter.h"
#include "midiout/PlaybackController.h"
#include "midiout/SaveCommands.h"
#include "model/Keys.h"
#include "ui/dialogs/PlayOrderDialog.h"
#include "ui/frame/Texts.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/HintManager.h"
#include "ui/widgets/Led.h"

using namespace tonalix;
using namespace tonalix::ui;

namespace {

const char* const TimGM6mb = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// The state, a parent window, the error boxes asked for, and a playback
// controller over a player that renders into a WAV file once one is made.
class MemSaveContext : public test::TestWindows {
 public:
  MemSaveContext() {
    AppState& state = State();
    state.Db.EnglishChords.Count = 1;
    state.Db.EnglishChords.Entries[0] = {"Major", "100010010000000000000000"};
    state.Db.EnglishScales.Count = 1;
    state.Db.EnglishScales.Entries[0] = {"Minor scale", "101101011010000000000000"};
    ActivateLanguageTables(state, LanguageEnglish);
  }

  void RenderTo(const std::string& wav, const std::string& tempDir) {
    AppState& state = State();
    SetFileNames(state, tempDir);
    SequencerPlayer::Options o;
    o.SoundFonts = {TimGM6mb};
    o.WavFile = wav;
    player_ = std::make_unique<SequencerPlayer>(o);
    player_->StartLoading();
    playback_ = std::make_unique<PlaybackController>(state, *player_);
    QObject::connect(playback_.get(), &PlaybackController::failed, [this](const QString& m) { errors << m; });
  }
  PlaybackController* Playback() { return playback_.get(); }
  void StopRendering() {
    playback_.reset();
    player_.reset();
  }

  void PlayMemory() override {
    ++playRequests;
    if (playback_) playback_->PlayMemory();
  }

  int playRequests = 0;

 private:
  std::unique_ptr<SequencerPlayer> player_;
  std::unique_ptr<PlaybackController> playback_;
};

std::string Keys(std::initializer_list<int> lit) {
  std::string p(36, '0');
  for (int k : lit) p[static_cast<std::size_t>(k - 1)] = '1';
  return p;
}

// Runs `steps` in turn on the modal windows that open above `base` (each
// gets the window once), every 20 ms, for at most `ms`.
class ModalScript : public QObject {
 public:
  using Step = std::function<void(QWidget*)>;
  ModalScript(QWidget* base, std::vector<Step> steps) : base_(base), steps_(std::move(steps)) {
    timer_.setInterval(20);
    connect(&timer_, &QTimer::timeout, this, [this] {
      if (++ticks_ > 250 || next_ >= steps_.size()) {
        timer_.stop();
        return;
      }
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr || w == base_ || w == last_ || !w->isVisible()) return;
      last_ = w;
      steps_[next_++](w);
    });
    timer_.start();
  }
  bool done() const { return next_ == steps_.size(); }

 private:
  QWidget* base_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int ticks_ = 0;
  QWidget* last_ = nullptr;
  QTimer timer_;
};

// Types `name` into the file dialog and presses its OK.
ModalScript::Step TypeIntoFileDialog(const QString& name) {
  return [name](QWidget* w) {
    auto* d = qobject_cast<QFileDialog*>(w);
    QVERIFY2(d != nullptr, qPrintable(w->metaObject()->className()));
    auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit != nullptr);
    edit->setText(name);
    QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
  };
}

ModalScript::Step AnswerBox(QMessageBox::StandardButton button, QString* text = nullptr) {
  return [button, text](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    QVERIFY2(box != nullptr, qPrintable(w->metaObject()->className()));
    if (text) *text = box->text();
    box->button(button)->click();
  };
}

ModalScript::Step Cancel() {
  return [](QWidget* w) { QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection); };
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray ToBytes(const std::vector<std::uint8_t>& v) {
  return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

}  // namespace

class MemSaveTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    UseProgramFont();
  }
  void init() {
    ctx_ = std::make_unique<MemSaveContext>();
    dlg_ = new PlayOrderDialog(*ctx_, ctx_->session, *ctx_, *ctx_);
  }
  void cleanup() {
    delete dlg_;
    dlg_ = nullptr;
    ctx_.reset();
  }

  void controlsNamesAndTexts() {
    QCOMPARE(dlg_->objectName(), QStringLiteral("TDlgMemSave"));
    QCOMPARE(dlg_->size(), PlayOrderDialog::ClientSize);
    QVERIFY(dlg_->isModal());
    // 128 LEDs A1..P8, columns left to right, rows top to bottom.
    int leds = 0;
    for (int c = 1; c <= 16; ++c)
      for (int r = 1; r <= 8; ++r) {
        const QString name = QStringLiteral("Led") + QChar(u'A' + c - 1) + QString::number(r);
        auto* led = dlg_->findChild<Led*>(name);
        QVERIFY2(led != nullptr && led == dlg_->LedAt(c, r), qPrintable(name));
        ++leds;
      }
    QCOMPARE(leds, 128);
    QVERIFY(dlg_->LedAt(2, 1)->x() > dlg_->LedAt(1, 1)->x());
    QVERIFY(dlg_->LedAt(1, 2)->y() > dlg_->LedAt(1, 1)->y());
    for (int r = 1; r <= 8; ++r) {
      QCOMPARE(dlg_->RowLabel(r)->text(), QString::number(r));
      QVERIFY(dlg_->RowLabel(r)->geometry().right() < dlg_->LedAt(1, r)->x());
    }
    // Ten preset rows, each level with its picture's place.
    for (int k = 1; k <= 10; ++k) {
      QCOMPARE(dlg_->BtnGet(k)->objectName(), QStringLiteral("BtnGet%1").arg(k));
      QCOMPARE(dlg_->BtnGet(k)->text(), QStringLiteral("G"));
      QCOMPARE(dlg_->BtnPut(k)->text(), QStringLiteral("P"));
      QCOMPARE(dlg_->BtnGet(k)->y(), dlg_->BtnPut(k)->y());
      QVERIFY(dlg_->BtnGet(k)->x() < dlg_->BtnPut(k)->x());
      QCOMPARE(dlg_->BtnPut(k)->accessibleName(), QStringLiteral("Put preset %1").arg(k));
      QCOMPARE(dlg_->BtnGet(k)->accessibleDescription(), QStringLiteral("Get this order"));
    }
    QCOMPARE(dlg_->findChild<QLabel*>("L_Order")->text(), QStringLiteral("Order:"));
    QCOMPARE(dlg_->findChild<QLabel*>("L_Presets")->text(), QStringLiteral("User Presets:"));
    QCOMPARE(dlg_->BtnPlay()->text(), QStringLiteral("Play"));
    QCOMPARE(dlg_->BtnSave()->text(), QStringLiteral("Save"));
    QCOMPARE(dlg_->BtnOK()->text(), QStringLiteral("OK"));
    QCOMPARE(HintManager::instance().hint(dlg_->BtnSave()),
             QStringLiteral("Save the memory as MIDI file or as Fasttracker 2 pattern in the selected order"));
    QCOMPARE(dlg_->BtnOK()->accessibleDescription(), QStringLiteral("close the dialog"));
    // The picture strip is at the dialog's right edge, from its top.
    QCOMPARE(dlg_->PaintBox()->y(), 0);
    QVERIFY(dlg_->PaintBox()->x() > dlg_->BtnPut(1)->geometry().right());
    QVERIFY(dlg_->PaintBox()->geometry().right() < dlg_->width());

    // The German texts of the table reach every control of the dialog.
    ApplyTexts(dlg_, LanguageGerman);
    dlg_->LanguageChanged(LanguageGerman);
    QCOMPARE(dlg_->BtnGet(10)->text(), QStringLiteral("L"));
    QCOMPARE(dlg_->BtnPut(1)->accessibleDescription(), QStringLiteral("aktuelle Reihenfolge ablegen"));
    QCOMPARE(dlg_->BtnPlay()->text(), QStringLiteral("Wiedergabe"));
    QCOMPARE(dlg_->findChild<QLabel*>("L_Presets")->text(), QStringLiteral("Usereinstellg:"));
    QCOMPARE(HintManager::instance().hint(dlg_->titleBar()->closeButton()), QStringLiteral("Fenster schließen"));
  }

  void gridShowsTheOrderAndEveryButtonEditsIt() {
    AppState& s = ctx_->State();
    s.LedColorOn = 0x0000FF;
    s.LedColorOff = 0x400000;
    s.FlashingLeds = true;  // the grid never flashes
    s.BlinkPhase = false;
    s.PlayOrder = "123";
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_));
    auto lit = [&](int c, int r) { return dlg_->LedAt(c, r)->color() == s.LedColorOn; };
    auto litCount = [&] {
      int n = 0;
      for (int c = 1; c <= 16; ++c)
        for (int r = 1; r <= 8; ++r) n += lit(c, r) ? 1 : 0;
      return n;
    };
    QVERIFY(lit(1, 1) && lit(2, 2) && lit(3, 3));
    QCOMPARE(litCount(), 3);
    QCOMPARE(dlg_->LedAt(4, 1)->color(), s.LedColorOff);
    QCOMPARE(dlg_->LedAt(2, 2)->accessibleName(), QStringLiteral("position 2, slot 2, on"));
    QCOMPARE(dlg_->LedAt(2, 5)->accessibleName(), QStringLiteral("position 2, slot 5, off"));

    // Any mouse button: B5 replaces, K7 appends, C3 removes.
    QTest::mouseClick(dlg_->LedAt(2, 5), Qt::RightButton);
    QCOMPARE(QString::fromStdString(s.PlayOrder), QStringLiteral("153"));
    QVERIFY(lit(2, 5) && !lit(2, 2));
    QTest::mouseClick(dlg_->LedAt(11, 7), Qt::MiddleButton);
    QCOMPARE(QString::fromStdString(s.PlayOrder), QStringLiteral("1537"));
    QVERIFY(lit(4, 7));
    QTest::mouseClick(dlg_->LedAt(3, 3), Qt::LeftButton);
    QCOMPARE(QString::fromStdString(s.PlayOrder), QStringLiteral("157"));
    QCOMPARE(litCount(), 3);

    // Presets: Put keeps the order, Get brings it back; an empty preset
    // empties the order.
    dlg_->BtnPut(4)->click();
    QCOMPARE(QString::fromStdString(s.OrderPreset[3]), QStringLiteral("157"));
    dlg_->BtnGet(1)->click();
    QCOMPARE(QString::fromStdString(s.PlayOrder), QStringLiteral("12345678"));
    QCOMPARE(litCount(), 8);
    dlg_->BtnGet(4)->click();
    QCOMPARE(QString::fromStdString(s.PlayOrder), QStringLiteral("157"));
    s.OrderPreset[9] = "";
    dlg_->BtnGet(10)->click();
    QCOMPARE(litCount(), 0);

    // An order longer than 16 from a hand-edited preset: the first 16 shown,
    // a click edits within them and keeps the rest.
    s.OrderPreset[0] = "12345678876543211234";
    dlg_->BtnGet(1)->click();
    QCOMPARE(litCount(), 16);
    QVERIFY(lit(16, 1) && lit(9, 8));
    QTest::mouseClick(dlg_->LedAt(16, 5), Qt::LeftButton);
    QCOMPARE(QString::fromStdString(s.PlayOrder), QStringLiteral("12345678876543251234"));
    // Play and Save use all of it.
    dlg_->BtnPlay()->click();
    QCOMPARE(ctx_->playRequests, 1);
    QTemporaryDir dir;
    dlg_->SaveTo(dir.filePath("long.mid"));
    QCOMPARE(ReadAll(dir.filePath("long.mid")), ToBytes(BuildMidiFile(PlayOrderGroups(s), 1, 3)));
    QCOMPARE(PlayOrderGroups(s).size(), std::size_t(20));

    // A character other than a slot digit: a dark column until a click
    // removes it.
    s.PlayOrder = "1x3";
    dlg_->UpdateLEDs();
    QCOMPARE(litCount(), 2);
    QTest::mouseClick(dlg_->LedAt(5, 2), Qt::LeftButton);
    QCOMPARE(QString::fromStdString(s.PlayOrder), QStringLiteral("132"));

    dlg_->BtnOK()->click();
    QVERIFY(!dlg_->isVisible());
  }

  void descriptionLinesFollowTheSlotsAtEveryOpening() {
    AppState& s = ctx_->State();
    s.Memory[0] = MemorySlot{true, ChordMode, 1, 1, -1, Keys({1, 5, 8})};
    s.Memory[1] = MemorySlot{false, ChordMode, 1, 1, 0, Keys({2, 3, 4})};
    s.Memory[2] = MemorySlot{true, ScaleMode, 10, 1, 0, Keys({})};
    dlg_->show();
    QCOMPARE(dlg_->Line(1)->text(), QStringLiteral("1: C Major, automatic inversion"));
    QCOMPARE(dlg_->Line(2)->text(), QStringLiteral("2: User defined keys - no selected chord / scale"));
    QCOMPARE(dlg_->Line(3)->text(), QStringLiteral("3: A Minor scale"));
    QCOMPARE(dlg_->Line(3)->accessibleName(), QStringLiteral("3: A Minor scale"));
    QCOMPARE(dlg_->Line(8)->text(), QStringLiteral("8: C Major, inversion: 0"));
    QVERIFY(dlg_->Line(1)->y() > dlg_->LedAt(1, 8)->y());
    dlg_->hide();
    s.Memory[0].Root = 12;
    s.Language = LanguageGerman;
    setNoteNamesLanguage(s.NoteNames, LanguageGerman);
    dlg_->show();
    QCOMPARE(dlg_->Line(1)->text(), QStringLiteral("1: H Major, automatische Umkehrung"));
    // The longest of the fixed texts fits; a longer line is cut with an
    // ellipsis and keeps its whole text as its accessible name.
    QCOMPARE(dlg_->Line(2)->text(), QStringLiteral("2: Benutzerdefinierte Tastenkombination - kein Originalakkord/-Skale"));
    dlg_->hide();
    s.Memory[3] = MemorySlot{true, ChordMode, 2, 1, -1, Keys({})};
    s.Db.ActiveChords.Entries[0].Name = std::string(50, 'x');
    dlg_->show();
    QVERIFY(dlg_->Line(4)->text().endsWith(QChar(0x2026)));
    QCOMPARE(dlg_->Line(4)->accessibleName(),
             QStringLiteral("4: C# %1, automatische Umkehrung").arg(QString(50, 'x')));
    // The dialog opens where it was closed.
    dlg_->move(222, 111);
    dlg_->hide();
    QCOMPARE(s.WindowPositions[PosMemsave], (WindowPosition{222, 111}));
    s.WindowPositions[PosMemsave] = {40, 70};
    dlg_->show();
    QCOMPARE(dlg_->pos(), QPoint(40, 70));
  }

  void presetPictureIsPixelExact_data() {
    QTest::addColumn<QString>("order");
    QTest::newRow("empty order") << QString();
    QTest::newRow("16 entries") << QStringLiteral("1234567887654321");
    QTest::newRow("longer, with a foreign character") << QStringLiteral("8x1122334455667788");
  }
  void presetPictureIsPixelExact() {
    QFETCH(QString, order);
    AppState& s = ctx_->State();
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_));
    s.PlayOrder = order.toStdString();
    const int k = 7;
    // A full preset first: putting the new order repaints the frame.
    s.OrderPreset[k - 1] = "8888888888888888";
    dlg_->PaintBox()->repaint();
    dlg_->BtnPut(k)->click();
    QCOMPARE(QString::fromStdString(s.OrderPreset[k - 1]), order);

    const QImage img = dlg_->PaintBox()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int x0 = 1;
    const int y0 = dlg_->BtnPut(k)->y();  // the Put button's top in the dialog
    QCOMPARE(dlg_->PaintBox()->mapTo(dlg_, QPoint(0, 0)).y(), 0);
    // Expected picture: gray border, silver inside, navy 2 x 2 dots.
    const QRgb gray = qRgb(0x80, 0x80, 0x80), silver = qRgb(0xC0, 0xC0, 0xC0), navy = qRgb(0, 0, 0x80);
    QImage expected(36, 20, QImage::Format_RGB32);
    expected.fill(Qt::transparent);
    for (int x = x0 + 1; x < x0 + 35; ++x)
      for (int y = y0 + 1; y < y0 + 19; ++y) {
        const bool border = x == x0 + 1 || x == x0 + 34 || y == y0 + 1 || y == y0 + 18;
        expected.setPixel(x - x0, y - y0, border ? gray : silver);
      }
    const std::string o = order.toStdString();
    for (std::size_t i = 0; i < o.size() && i < 16; ++i) {
      if (o[i] < '1' || o[i] > '8') continue;
      const int d = o[i] - '0';
      const int xi = x0 + 2 * int(i + 1), yd = y0 + 2 * d;
      for (int dx = 0; dx < 2; ++dx)
        for (int dy = 0; dy < 2; ++dy) expected.setPixel(xi + dx - x0, yd + dy - y0, navy);
    }
    int dots = 0;
    for (int x = x0 + 1; x < x0 + 35; ++x)
      for (int y = y0 + 1; y < y0 + 19; ++y) {
        const QRgb want = expected.pixel(x - x0, y - y0);
        dots += want == navy ? 1 : 0;
        QVERIFY2(img.pixel(x, y) == want, qPrintable(QStringLiteral("pixel %1,%2: %3, want %4")
                                                          .arg(x - x0).arg(y - y0)
                                                          .arg(img.pixel(x, y), 0, 16)
                                                          .arg(want, 0, 16)));
      }
    QCOMPARE(dots, o.empty() ? 0 : 4 * 16 - (order.contains('x') ? 4 : 0));
    // Nothing of the picture outside its rectangle.
    const QRgb background = img.pixel(x0, y0);
    QVERIFY(background != gray && background != silver);
    for (int x = x0; x <= x0 + 35; ++x) {
      QCOMPARE(img.pixel(x, y0), background);
      QCOMPARE(img.pixel(x, y0 + 19), background);
    }
    for (int y = y0; y <= y0 + 19; ++y) QCOMPARE(img.pixel(x0 + 35, y), background);
  }

  void saveThroughTheFileDialog() {
    AppState& s = ctx_->State();
    // Slot 1 a chord of three notes, slot 2 a scale of two, slot 3 hand-lit.
    s.Memory[0] = MemorySlot{true, ChordMode, 1, 1, 0, Keys({1, 5, 8})};
    s.Memory[1] = MemorySlot{true, ScaleMode, 10, 1, 0, Keys({10, 12})};
    s.Memory[2] = MemorySlot{false, ChordMode, 1, 1, 0, Keys({2, 3, 4, 9})};
    s.PlayOrder = "1321";
    s.MidiInstrument = 5;
    s.MidiOctave = 2;
    const std::vector<NoteGroup> groups{{ChordMode, Keys({1, 5, 8})},
                                        {ChordMode, Keys({2, 3, 4, 9})},
                                        {ScaleMode, Keys({10, 12})},
                                        {ChordMode, Keys({1, 5, 8})}};
    QTemporaryDir dir;
    dlg_->show();

    {  // A name without extension gets ".mid".
      ModalScript script(dlg_, {TypeIntoFileDialog(dir.filePath("song"))});
      dlg_->BtnSave()->click();
      QVERIFY(script.done());
      QCOMPARE(ReadAll(dir.filePath("song.mid")), ToBytes(BuildMidiFile(groups, 5, 2)));
    }
    {  // The pattern, channel restarting with each group.
      ModalScript script(dlg_, {TypeIntoFileDialog(dir.filePath("song.xp"))});
      dlg_->BtnSave()->click();
      QVERIFY(script.done());
      const QByteArray xp = ReadAll(dir.filePath("song.xp"));
      QCOMPARE(xp, ToBytes(BuildPatternFile(groups, true)));
      QCOMPARE(xp.size(), 10244);
      // Row 3 is the first note of the second group: channel 0 again.
      QCOMPARE(int(xp[4 + 5 * (32 * 3)]), 2 + 48);
    }
    {  // An existing file: the question first; No keeps the file.
      QFile::resize(dir.filePath("song.mid"), 10);
      QString question;
      ModalScript script(dlg_, {TypeIntoFileDialog(dir.filePath("song.mid")),
                                AnswerBox(QMessageBox::No, &question), Cancel()});
      dlg_->BtnSave()->click();
      QVERIFY(script.done());
      QVERIFY2(question.contains(QStringLiteral("already exists")), qPrintable(question));
      QCOMPARE(ReadAll(dir.filePath("song.mid")).size(), 10);
    }
    {  // ... and Yes replaces it.
      ModalScript script(dlg_, {TypeIntoFileDialog(dir.filePath("song.mid")), AnswerBox(QMessageBox::Yes)});
      dlg_->BtnSave()->click();
      QVERIFY(script.done());
      QCOMPARE(ReadAll(dir.filePath("song.mid")), ToBytes(BuildMidiFile(groups, 5, 2)));
    }
    {  // A folder that does not exist is refused while the dialog stays open.
      QString message;
      const QString missing = dir.filePath("no-such-folder/x.mid");
      ModalScript script(dlg_, {TypeIntoFileDialog(missing), AnswerBox(QMessageBox::Ok, &message), Cancel()});
      dlg_->BtnSave()->click();
      QVERIFY(script.done());
      QVERIFY2(message.contains(QStringLiteral("no-such-folder")), qPrintable(message));
      QVERIFY(!QFile::exists(missing));
    }
    {  // Cancel writes nothing.
      ModalScript script(dlg_, {Cancel()});
      dlg_->BtnSave()->click();
      QVERIFY(script.done());
      QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }
    {  // The dialog's own title, filter and default extension.
      MemSaveFileDialog d(dlg_);
      QCOMPARE(d.windowTitle(), QStringLiteral("Save Chord Or Scale"));
      QCOMPARE(d.nameFilters(), (QStringList{"MIDI File (Type 0) (*.mid)", "Fasttracker 2 Pattern (*.xp)"}));
      QCOMPARE(d.defaultSuffix(), QStringLiteral("mid"));
      QCOMPARE(d.acceptMode(), QFileDialog::AcceptSave);
      QVERIFY(!d.testOption(QFileDialog::DontConfirmOverwrite));
      // Choosing the pattern filter makes ".xp" the extension appended, and back.
      auto* types = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      QVERIFY(types != nullptr);
      QTest::keyClick(types, Qt::Key_Down);
      QCOMPARE(d.defaultSuffix(), QStringLiteral("xp"));
      QTest::keyClick(types, Qt::Key_Up);
      QCOMPARE(d.defaultSuffix(), QStringLiteral("mid"));
    }
    // A write error is shown with the writer's text: here the name is taken
    // by a folder.
    QVERIFY(ctx_->errors.isEmpty());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.mid")));
    dlg_->SaveTo(dir.filePath("taken.mid"));
    QCOMPARE(ctx_->errors.size(), 1);
    QVERIFY2(ctx_->errors.first().contains(QStringLiteral("taken.mid")), qPrintable(ctx_->errors.first()));
  }

  void playRendersTheOrderThroughTheSynthesizer() {
    if (!QFile::exists(QString::fromLatin1(TimGM6mb))) QSKIP("TimGM6mb SoundFont not installed");
    AppState& s = ctx_->State();
    // Order 1-2-1: a three-note chord (0.5 s), a two-note scale (0.5 s), the
    // chord again: 1.5 s of sound.
    s.Memory[0] = MemorySlot{true, ChordMode, 1, 1, 0, Keys({1, 5, 8})};
    s.Memory[1] = MemorySlot{true, ScaleMode, 1, 1, 0, Keys({13, 15})};
    s.PlayOrder = "121";
    QTemporaryDir dir;
    const std::string wav = dir.filePath("memory.wav").toStdString();
    ctx_->RenderTo(wav, dir.path().toStdString());
    dlg_->show();
    QTest::qWait(300);  // the SoundFont loads; silence before the notes

    QElapsedTimer clock;
    clock.start();
    dlg_->BtnPlay()->click();
    QVERIFY2(ctx_->errors.isEmpty(), qPrintable(ctx_->errors.join('\n')));
    QVERIFY(s.PlaybackBusy);
    dlg_->BtnPlay()->click();  // ignored while it plays
    QTRY_VERIFY_WITH_TIMEOUT(!s.PlaybackBusy, 5000);
    const qint64 played = clock.elapsed();
    QTest::qWait(400);  // the release rings on
    ctx_->StopRendering();
    QVERIFY2(played >= 1400 && played < 2200, qPrintable(QString::number(played)));

    const test::Wav w = test::ReadWav(wav);
    QVERIFY(w.SampleRate > 0);
    constexpr double Window = 0.01, Audible = 0.005;
    const double onset = w.Onset(Window, Audible);
    QVERIFY2(onset >= 0.1, "no silence before the notes");
    // Sound in every 10 ms of the notes: the chord 0-0.5 s, the scale's notes
    // 0.5-0.667 and 0.75-0.917 s, the chord again 1.0-1.5 s.
    const std::vector<std::pair<double, double>> notes{{0.0, 0.5}, {0.5, 0.66}, {0.76, 0.9}, {1.0, 1.5}};
    for (const auto& [from, to] : notes)
      for (double t = onset + from; t < onset + to - Window; t += Window)
        QVERIFY2(w.Rms(t, Window) > Audible, qPrintable(QStringLiteral("silent at %1 s").arg(t - onset)));
    // The scale's rests are quieter than its notes, and the chord's second
    // time starts after the second rest.
    QVERIFY(w.Rms(onset + 0.70, 0.04) < w.Rms(onset + 0.62, 0.04));
    QVERIFY(w.Rms(onset + 0.96, 0.04) < w.Rms(onset + 1.02, 0.04));
    // Quiet soon after the end of the order.
    QVERIFY(w.Rms(onset + 1.5 + 0.35, 0.05) < w.Rms(onset + 1.3, 0.1) / 4);
  }

 private:
  std::unique_ptr<MemSaveContext> ctx_;
  PlayOrderDialog* dlg_ = nullptr;
};

QTEST_MAIN(MemSaveTest)
#include "dialogs_memsave_test.moc"
