// The save-file dialog of the three Save commands (keyboard window,
// play-order dialog, solve dialog), driven as a user drives it, with real
// files: the question before a file is replaced, the extension of the chosen
// filter for a name typed without one, a typed extension that decides the
// writer, a missing folder refused by the dialog itself, and the folder last
// saved to, where the next save of any of them opens.

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "WindowTestKit.h"
#include "ui/dialogs/PlayOrderDialog.h"
#include "ui/dialogs/SolveDialog.h"
#include "ui/frame/SaveFileDialog.h"
#include "ui/tools/KeyboardWindow.h"

using namespace tonalix;
using namespace tonalix::ui;

namespace {

// Runs `steps` in turn on the modal windows that open (each gets the window
// once), every 20 ms, for at most 5 s; a window left open at the end is
// rejected, so a step that went wrong fails the test instead of hanging it.
class ModalScript : public QObject {
 public:
  using Step = std::function<void(QWidget*)>;
  explicit ModalScript(std::vector<Step> steps) : steps_(std::move(steps)) {
    timer_.setInterval(20);
    connect(&timer_, &QTimer::timeout, this, [this] {
      QWidget* w = QApplication::activeModalWidget();
      if (++ticks_ > 250 || next_ >= steps_.size()) {
        if (w != nullptr && w->inherits("QFileDialog")) QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
        if (next_ >= steps_.size()) timer_.stop();
        return;
      }
      if (w == nullptr || w == last_ || !w->isVisible()) return;
      last_ = w;
      steps_[next_++](w);
    });
    timer_.start();
  }
  bool done() const { return next_ == steps_.size(); }

 private:
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int ticks_ = 0;
  QWidget* last_ = nullptr;
  QTimer timer_;
};

// Chooses the filter `index` of the file dialog (as the user does, in its
// list of types), types `name` and presses its OK.
ModalScript::Step TypeName(const QString& name, int filter = 0, QString* openedIn = nullptr) {
  return [=](QWidget* w) {
    auto* d = qobject_cast<QFileDialog*>(w);
    QVERIFY2(d != nullptr, qPrintable(w->metaObject()->className()));
    if (openedIn) *openedIn = d->directory().absolutePath();
    auto* types = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types != nullptr);
    for (int i = 0; i < filter; ++i) QTest::keyClick(types, Qt::Key_Down);
    auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit != nullptr);
    edit->setText(name);
    QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
  };
}

ModalScript::Step Answer(QMessageBox::StandardButton button, QString* text = nullptr) {
  return [=](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    QVERIFY2(box != nullptr, qPrintable(w->metaObject()->className()));
    if (text) *text = box->text();
    box->button(button)->click();
  };
}

ModalScript::Step Cancel(QString* openedIn = nullptr) {
  return [=](QWidget* w) {
    if (auto* d = qobject_cast<QFileDialog*>(w); d && openedIn) *openedIn = d->directory().absolutePath();
    QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
  };
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class SaveFileTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    ctx_ = std::make_unique<test::TestWindows>();
    AppState& s = ctx_->State();
    s.ActiveChords().Entries[0] = {"Major", "100010010000000000000000"};
    s.ActiveChords().Count = 1;
    s.PressedKeys = std::string(36, '0');
    for (int k : {1, 5, 8}) s.PressedKeys[static_cast<std::size_t>(k - 1)] = '1';
    keyboard_ = std::make_unique<KeyboardWindow>(*ctx_, ctx_->session, *ctx_, *ctx_, *ctx_, ctx_->commands);
    playOrder_ = std::make_unique<PlayOrderDialog>(*ctx_, ctx_->session, *ctx_, *ctx_);
    solve_ = std::make_unique<SolveDialog>(*ctx_, ctx_->session, *ctx_);
    SaveFileDialog::SetLastFolder(QString());
    // What the two writers make of the lit keys, written directly.
    keyboard_->SaveTo(ref_.filePath(QStringLiteral("ref.mid")));
    keyboard_->SaveTo(ref_.filePath(QStringLiteral("ref.xp")));
    midi_ = ReadAll(ref_.filePath(QStringLiteral("ref.mid")));
    pattern_ = ReadAll(ref_.filePath(QStringLiteral("ref.xp")));
    QVERIFY(midi_.startsWith("MThd"));
    QVERIFY(!pattern_.isEmpty() && !pattern_.startsWith("MThd"));
  }
  void cleanup() {
    solve_.reset();
    playOrder_.reset();
    keyboard_.reset();
    ctx_.reset();
  }

  // A user's precious.txt is not replaced without a word.
  void keyboardSaveAsksBeforeReplacingAFile() {
    QTemporaryDir dir;
    const QString precious = dir.filePath(QStringLiteral("precious.txt"));
    {
      QFile f(precious);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("mine");
    }
    QString question;
    {  // No: the file stays, the dialog stays open for another name.
      ModalScript script({TypeName(precious), Answer(QMessageBox::No, &question), Cancel()});
      keyboard_->BtnSave()->click();
      QVERIFY(script.done());
    }
    QVERIFY2(question.contains(QStringLiteral("precious.txt")), qPrintable(question));
    QCOMPARE(ReadAll(precious), QByteArray("mine"));
    {  // Yes: replaced, by the pattern writer (".txt" is not ".mid").
      ModalScript script({TypeName(precious), Answer(QMessageBox::Yes)});
      keyboard_->BtnSave()->click();
      QVERIFY(script.done());
    }
    QCOMPARE(ReadAll(precious), pattern_);
    QVERIFY(ctx_->errors.isEmpty());
  }

  // The extension of the chosen filter for a name typed without one; a
  // typed extension is kept and picks the writer as before.
  void keyboardSaveExtensions_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("midi");
    QTest::newRow("no extension, MIDI filter") << "chord" << 0 << "chord.mid" << true;
    QTest::newRow("no extension, pattern filter") << "chord" << 1 << "chord.xp" << false;
    QTest::newRow("typed .MID under the pattern filter") << "chord.MID" << 1 << "chord.MID" << true;
    QTest::newRow("typed .midi is a pattern") << "chord.midi" << 0 << "chord.midi" << false;
    QTest::newRow("typed .xp under the MIDI filter") << "chord.xp" << 0 << "chord.xp" << false;
  }
  void keyboardSaveExtensions() {
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QString, written);
    QFETCH(bool, midi);
    QTemporaryDir dir;
    ModalScript script({TypeName(dir.filePath(typed), filter)});
    keyboard_->BtnSave()->click();
    QVERIFY(script.done());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList(written));
    QCOMPARE(ReadAll(dir.filePath(written)), midi ? midi_ : pattern_);
  }

  // Every Save refuses a folder that does not exist in the dialog itself,
  // in the language of the moment, and writes nothing.
  void aMissingFolderIsRefusedByTheDialog_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("says");
    QTest::newRow("solve, English") << 2 << int(LanguageEnglish) << "does not exist";
    QTest::newRow("solve, German") << 2 << int(LanguageGerman) << "gibt es nicht";
    QTest::newRow("keyboard") << 0 << int(LanguageEnglish) << "does not exist";
    QTest::newRow("play order") << 1 << int(LanguageEnglish) << "does not exist";
  }
  void aMissingFolderIsRefusedByTheDialog() {
    QFETCH(int, which);
    QFETCH(int, language);
    QFETCH(QString, says);
    ctx_->State().Language = static_cast<std::uint8_t>(language);
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no-such-folder/list.txt"));
    QString message;
    ModalScript script({TypeName(missing), Answer(QMessageBox::Ok, &message), Cancel()});
    Save(which);
    QVERIFY(script.done());
    QVERIFY2(message.contains(says) && message.contains(QStringLiteral("no-such-folder")), qPrintable(message));
    QVERIFY(QDir(dir.path()).isEmpty());
    QVERIFY(ctx_->errors.isEmpty());  // refused before anything was tried
  }

  // The next save opens where the last one saved, whichever Save it was; a
  // cancelled one changes nothing.
  void theNextSaveOpensInTheFolderLastSavedTo() {
    QTemporaryDir first, second;
    QString openedIn;
    {
      ModalScript script({TypeName(first.filePath(QStringLiteral("a")))});
      keyboard_->BtnSave()->click();
      QVERIFY(script.done());
    }
    QVERIFY(QFile::exists(first.filePath(QStringLiteral("a.mid"))));
    {
      ModalScript script({Cancel(&openedIn)});
      playOrder_->BtnSave()->click();
      QVERIFY(script.done());
    }
    QCOMPARE(openedIn, QDir(first.path()).absolutePath());
    {
      ModalScript script({TypeName(second.filePath(QStringLiteral("chords.txt")), 0, &openedIn)});
      Save(2);
      QVERIFY(script.done());
    }
    QCOMPARE(openedIn, QDir(first.path()).absolutePath());
    QVERIFY(QFile::exists(second.filePath(QStringLiteral("chords.txt"))));
    {
      ModalScript script({Cancel(&openedIn)});
      keyboard_->BtnSave()->click();
      QVERIFY(script.done());
    }
    QCOMPARE(openedIn, QDir(second.path()).absolutePath());
    QCOMPARE(SaveFileDialog::LastFolder(), QDir(second.path()).absolutePath());
  }

 private:
  void Save(int which) {
    if (which == 0)
      keyboard_->BtnSave()->click();
    else if (which == 1)
      playOrder_->BtnSave()->click();
    else
      solve_->findChild<QPushButton*>(QStringLiteral("BtnSaveChord"))->click();
  }

  std::unique_ptr<test::TestWindows> ctx_;
  std::unique_ptr<KeyboardWindow> keyboard_;
  std::unique_ptr<PlayOrderDialog> playOrder_;
  std::unique_ptr<SolveDialog> solve_;
  QTemporaryDir ref_;
  QByteArray midi_, pattern_;
};

QTEST_MAIN(SaveFileTest)
#include "dialogs_savefile_test.moc"
