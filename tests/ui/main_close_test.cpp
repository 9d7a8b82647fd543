// The close: the data file is saved with the windows' real positions and the
// old file kept as the copy; a save that fails keeps the program open.

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <functional>

#include "main_fixture.h"
#include "datafile/IniFile.h"
#include "main_fixture.h"

using namespace tonalix;
using namespace tonalix::ui;
using tonalix::test::AnswerNextMessageBox;
using tonalix::test::MakeMainform;

namespace {
// Answers the next box of a failed close with the button `button`, after
// running `meanwhile`; its text and informative text go to `text` and
// `informative`.
void AnswerSaveFailedBox(const char* button, QString* text, std::function<void()> meanwhile = {},
                         QString* informative = nullptr) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(20);
  auto ticks = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, timer, [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (++*ticks > 250) {
      timer->deleteLater();  // none came within 5 s
    } else if (box != nullptr && box->objectName() == QLatin1String("SaveFailedBox")) {
      *text = box->text();
      if (informative != nullptr) *informative = box->informativeText();
      if (meanwhile) meanwhile();
      box->findChild<QPushButton*>(QLatin1String(button))->click();
      timer->deleteLater();
    }
  });
  timer->start();
}
}  // namespace
using tonalix::test::ProgramFolder;

class MainCloseTest : public QObject {
  Q_OBJECT
 private slots:
  void closeWritesTheDataFileAndKeepsTheCopy() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    form->show();
    QTest::mouseClick(form->GrTon()->BtnKey(3), Qt::LeftButton);
    QTest::mouseClick(form->GrTon()->BtnInv(1), Qt::LeftButton);
    form->Keybd()->move(200, 208);
    form->AtFnd()->hide();  // hidden windows are written from their positions too
    form->AtFnd()->move(16, 320);
    QVERIFY(form->close());
    QVERIFY(form->Closing());
    const QByteArray saved = folder.read(QStringLiteral("tonalix.dat"));
    QVERIFY(saved.startsWith("[Warning]\r\n"));
    QVERIFY(saved.contains("\r\nSelected Key=3\r\n"));
    QVERIFY(saved.contains("\r\nSelected Inversion=1\r\n"));
    QVERIFY(saved.contains("\r\nM_Keybd X=200\r\nM_Keybd Y=208\r\n"));
    QVERIFY(saved.contains("\r\nM_AtFnd X=16\r\nM_AtFnd Y=320\r\n"));
    QVERIFY(saved.contains("[Chords - German]"));
    QCOMPARE(folder.read(QStringLiteral("tona_cop.dat")), folder.preparedText());
  }

  // The new file cannot be made: a folder holds its name.
  static QString BlockTheSave(const test::TestMainWindow& form) {
    const QString blocker = QString::fromStdString(NewFileName(form.State().DataFileName));
    return QDir().mkdir(blocker) ? blocker : QString();
  }

  void failedSaveOffersTryAgainOrBack() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    form->show();
    const QString blocker = BlockTheSave(*form);
    QVERIFY(!blocker.isEmpty());
    QString message;
    AnswerSaveFailedBox("BtnBackToProgram", &message);
    QVERIFY(!form->close());
    QCOMPARE(message, QStringLiteral("Kann nicht nach %1 schreiben: %2")
                          .arg(folder.path(QStringLiteral("tonalix.dat")), QString::fromLocal8Bit(std::strerror(EISDIR))));
    QVERIFY(form->isVisible());
    QVERIFY(!form->Closing());
    QCOMPARE(folder.read(QStringLiteral("tonalix.dat")), folder.preparedText());
    QVERIFY(!QFile::exists(folder.path(QStringLiteral("tona_cop.dat"))));
    // The user makes room while the box is open and tries again: saved.
    AnswerSaveFailedBox("BtnTryAgain", &message, [&] { QDir().rmdir(blocker); });
    QVERIFY(form->close());
    QVERIFY(form->Closing());
    QVERIFY(folder.read(QStringLiteral("tonalix.dat")).startsWith("[Warning]"));
  }

  void failedSaveCanEndWithoutSaving() {
    ProgramFolder folder(QStringLiteral("Language=German\r\n"));
    auto form = MakeMainform(folder);
    form->show();
    QVERIFY(!BlockTheSave(*form).isEmpty());
    QTest::mouseClick(form->GrTon()->BtnKey(3), Qt::LeftButton);  // a change that is not saved
    QString message, informative;
    AnswerSaveFailedBox("BtnEndWithoutSaving", &message, {}, &informative);
    QVERIFY(form->close());
    QVERIFY(form->Closing());
    QVERIFY(informative.contains(QStringLiteral("verloren")));
    // The data file is as it was; no copy was made.
    QCOMPARE(folder.read(QStringLiteral("tonalix.dat")), folder.preparedText());
    QVERIFY(!QFile::exists(folder.path(QStringLiteral("tona_cop.dat"))));
  }

  // A data file that cannot be read (here a folder in its place) is said at
  // the start and kept at the close; the data can be saved elsewhere.
  void unreadableDataFileIsSaidAndKeptAndTheDataSavedElsewhere() {
    ProgramFolder folder;
    QVERIFY(QFile::remove(folder.path(QStringLiteral("tonalix.dat"))));
    QVERIFY(QDir().mkdir(folder.path(QStringLiteral("tonalix.dat"))));
    QString startBox;
    AnswerNextMessageBox(&startBox);
    auto form = MakeMainform(folder);
    QTRY_VERIFY(!startBox.isEmpty());
    QVERIFY2(startBox.contains(QStringLiteral("cannot be read")), qPrintable(startBox));
    QVERIFY(!form->State().WelcomeMessage);
    form->show();
    QTest::mouseClick(form->GrTon()->BtnKey(3), Qt::LeftButton);

    const QString elsewhere = folder.path(QStringLiteral("rescued.dat"));
    QString message;
    AnswerSaveFailedBox("BtnSaveElsewhere", &message);
    QTimer answer;
    answer.setInterval(20);
    connect(&answer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || !dialog->isVisible()) return;
      // Typed as a user would (QTest types ASCII only; the folder's name is
      // not), then the whole name.
      if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        QTest::keyClicks(name, QStringLiteral("rescued.dat"));
      dialog->selectFile(elsewhere);
      static_cast<QDialog*>(dialog)->accept();
      answer.stop();
    });
    answer.start();
    QVERIFY(form->close());
    QVERIFY(form->Closing());
    QVERIFY2(message.contains(QStringLiteral("tonalix.dat")), qPrintable(message));
    QVERIFY(QFileInfo(folder.path(QStringLiteral("tonalix.dat"))).isDir());
    const QByteArray rescued = folder.read(QStringLiteral("rescued.dat"));
    QVERIFY(rescued.contains("\r\nSelected Key=3\r\n"));
  }

  // The session manager's request to save: the close's save, the program
  // runs on (a logout may be cancelled); without leave to ask, a failure
  // shows no box.
  void sessionManagersRequestSavesAndRunsOn() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    form->show();
    QTest::mouseClick(form->GrTon()->BtnKey(3), Qt::LeftButton);
    QVERIFY(form->SaveForSessionManager(false));
    QVERIFY(!form->Closing());
    QVERIFY(folder.read(QStringLiteral("tonalix.dat")).contains("\r\nSelected Key=3\r\n"));
    QCOMPARE(folder.read(QStringLiteral("tona_cop.dat")), folder.preparedText());
    const QString blocker = BlockTheSave(*form);
    QVERIFY(!blocker.isEmpty());
    QVERIFY(!form->SaveForSessionManager(false));  // no box: nothing waits for an answer
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(QDir().rmdir(blocker));
  }

  // A signal's end: the save without a box, then the program ends, also
  // when the save fails (the data file is then as it was).
  void endWithoutAskingSavesOrEndsAllTheSame() {
    for (bool blocked : {false, true}) {
      ProgramFolder folder;
      auto form = MakeMainform(folder);
      form->show();
      QTest::mouseClick(form->GrTon()->BtnKey(3), Qt::LeftButton);
      if (blocked) QVERIFY(!BlockTheSave(*form).isEmpty());
      form->EndWithoutAsking();
      QVERIFY(form->Closing());
      QVERIFY(!form->isVisible());
      const QByteArray saved = folder.read(QStringLiteral("tonalix.dat"));
      if (blocked)
        QCOMPARE(saved, folder.preparedText());
      else
        QVERIFY(saved.contains("\r\nSelected Key=3\r\n"));
    }
  }

  void placementIsTheWindowsOwn() {
    ProgramFolder folder;
    auto form = MakeMainform(folder);
    QCOMPARE(form->Placement().Left(), form->x());  // the frame's place
    QCOMPARE(form->Placement().Top(), form->y());
    QCOMPARE(form->Placement().Width(), 640);
    QCOMPARE(form->Placement().Height(), 480);
    QCOMPARE(form->Placement().WindowState(), 0);
    form->Placement().SetWindowState(2);
    QCOMPARE(form->Placement().WindowState(), 2);
    form->Placement().SetWindowState(0);
    QCOMPARE(form->Placement().WindowState(), 0);
  }
};

QTEST_MAIN(MainCloseTest)
#include "main_close_test.moc"
