// The program's parts are taken down in the reverse order of their making:
// a Play pressed before the synthesizer has loaded, then the program taken
// down without its close, touches nothing that is already gone (the
// sanitizer build and valgrind see every access).

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "../ui/main_fixture.h"
#include "app/Program.h"
#include "ui/main/WindowRegistry.h"
#include "ui/tools/KeyboardWindow.h"

using namespace tonalix;

class ProgramTest : public QObject {
  Q_OBJECT
 private slots:
  void playBeforeTheSynthesizerLoadedThenTakenDownWithoutClose() {
    test::ProgramFolder folder;
    {
      app::Program program(QFile::encodeName(folder.dir()).toStdString());
      program.Main().CreateWindows();
      program.Main().FormActivate();
      auto* keyboard = program.Main().findChild<ui::KeyboardWindow*>(QStringLiteral("TMF_Keybd"));
      QVERIFY(keyboard != nullptr);
      program.Session().Data().PressedKeys = std::string(36, '0').replace(0, 1, "1");
      keyboard->BtnPlay()->click();
      // The request waits for the loading it started.
      QVERIFY(program.Session().Data().PlaybackBusy);
    }
    // Nothing of the run is left behind, and the data file was not written:
    // only the close saves.
    QCOMPARE(folder.read(QStringLiteral("tonalix.dat")), folder.preparedText());
    QVERIFY(!QFile::exists(folder.path(QStringLiteral("tonalix.tmp"))));
  }
};

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
