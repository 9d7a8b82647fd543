// The single-instance guard on real local sockets and lock files, with later
// starts as real processes: this test program started again with --claim
// claims one data file on one display and prints what came of it.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "../common/OtherUser.h"
#include "app/CommandLine.h"
#include "app/SingleInstance.h"

using tonalix::app::SingleInstance;

namespace {

const char* OutcomeWord(SingleInstance::Outcome o) {
  switch (o) {
    case SingleInstance::Outcome::Primary: return "primary";
    case SingleInstance::Outcome::RaisedRunning: return "raised";
    case SingleInstance::Outcome::RunningElsewhere: return "elsewhere";
    default: return "undecided";
  }
}

// --claim DATAFILE DISPLAY SERVE [BARRIER]: waits for the file BARRIER to
// appear (so that several starts claim at the same moment), claims, prints
// the outcome; a primary then serves SERVE requests (at most 5 s) and exits 0,
// any other start exits with the guard's status.
int RunClaim(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 5) return 2;
  const QString dataFile = QString::fromLocal8Bit(argv[2]);
  const QString display = QString::fromLocal8Bit(argv[3]);
  const int serve = std::atoi(argv[4]);
  if (argc > 5) {
    const QString barrier = QString::fromLocal8Bit(argv[5]);
    std::printf("waiting\n");
    std::fflush(stdout);
    while (!QFile::exists(barrier)) QThread::usleep(200);
  }
  SingleInstance guard(dataFile, display);
  const bool primary = guard.tryBecomePrimary();
  std::printf("%s\n", OutcomeWord(guard.outcome()));
  std::fflush(stdout);
  if (!primary) return guard.exitCode();
  int served = 0;
  QObject::connect(&guard, &SingleInstance::activationRequested, &app, [&] {
    std::printf("activated\n");
    std::fflush(stdout);
    if (++served >= serve) QTimer::singleShot(50, &app, &QCoreApplication::quit);
  });
  if (serve <= 0) return 0;
  QTimer::singleShot(5000, &app, &QCoreApplication::quit);
  return app.exec();
}

}  // namespace

class SingleInstanceTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void sameDisplayBringsTheFirstToTheFront();
  void strayConnectionsDoNotStopTheAnswer();
  void otherDisplayIsRefusedWithAMessage();
  void twoDataFilesAreTwoPrograms();
  void oneDataFileWhicheverWayItIsSpelled();
  void leftoversOfACrashedInstanceDoNotBlock();
  void simultaneousStartsHaveExactlyOneWinner();
  void socketAndLockAreInThePrivateRuntimeFolder();
  void anotherUserCanNeitherBlockNorAnswer();

 private:
  // A later start of the guard as a process of its own.
  std::unique_ptr<QProcess> start(const QString& dataFile, const QString& display, int serve = 0,
                                  const QString& barrier = QString()) {
    auto p = std::make_unique<QProcess>();
    QStringList args{"--claim", dataFile, display, QString::number(serve)};
    if (!barrier.isEmpty()) args << barrier;
    p->start(QCoreApplication::applicationFilePath(), args);
    p->waitForStarted(5000);
    return p;
  }
  // Runs the event loop (so that an instance in this process can answer)
  // until the process has ended.
  static bool finish(QProcess& p, int timeoutMs = 8000) {
    if (p.state() == QProcess::NotRunning) return true;
    QSignalSpy done(&p, &QProcess::finished);
    return done.wait(timeoutMs);
  }
  static QString out(QProcess& p) { return QString::fromLocal8Bit(p.readAllStandardOutput()); }
  // A running instance in a process of its own: returns once it has won the
  // claim and listens.
  std::unique_ptr<QProcess> startPrimary(const QString& dataFile, const QString& display, int serve) {
    auto p = start(dataFile, display, serve);
    for (int i = 0; i < 50 && !p->canReadLine(); ++i) p->waitForReadyRead(100);
    const QByteArray first = p->readLine().trimmed();
    if (first != "primary") qWarning("the first start printed \"%s\"", first.constData());
    return p;
  }

  QTemporaryDir tmp_;
  QString dataFile_;
  int round_ = 0;
};

void SingleInstanceTest::initTestCase() {
  QVERIFY(tmp_.isValid());
  // Sockets and lock files of this test, and of the processes it starts, go
  // to a private runtime folder of its own.
  const QString runtime = tmp_.path() + "/runtime";
  QVERIFY(QDir().mkpath(runtime));
  QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
  qputenv("TMPDIR", QFile::encodeName(tmp_.path() + "/sockets"));
  QVERIFY(QDir().mkpath(tmp_.path() + "/sockets"));
}

void SingleInstanceTest::init() {
  // Each test its own program folder, so no test meets another's instance.
  const QString folder = tmp_.path() + QString("/program%1").arg(++round_);
  QVERIFY(QDir().mkpath(folder));
  dataFile_ = folder + "/tonalix.dat";
}

void SingleInstanceTest::sameDisplayBringsTheFirstToTheFront() {
  SingleInstance first(dataFile_, ":1");
  QVERIFY(first.tryBecomePrimary());
  QCOMPARE(first.outcome(), SingleInstance::Outcome::Primary);
  QSignalSpy raised(&first, &SingleInstance::activationRequested);

  auto second = start(dataFile_, ":1");
  QVERIFY(finish(*second));
  QCOMPARE(out(*second).trimmed(), QString("raised"));
  QCOMPARE(second->exitCode(), 0);
  const QString said = QString::fromLocal8Bit(second->readAllStandardError());
  QVERIFY2(said.contains("already running with " + QFileInfo(dataFile_).absoluteFilePath()), qPrintable(said));
  QVERIFY2(said.contains("brought it to the front"), qPrintable(said));
  QCOMPARE(raised.count(), 1);

  // A third start does the same; the first keeps serving.
  auto third = start(dataFile_, ":1");
  QVERIFY(finish(*third));
  QCOMPARE(third->exitCode(), 0);
  QCOMPARE(raised.count(), 2);
}

// Connections that never finish a request (one silent, one endless line,
// one that ends at once) neither block the instance nor keep it from
// answering the next real start; the socket file goes with the instance.
void SingleInstanceTest::strayConnectionsDoNotStopTheAnswer() {
  QString socketPath;
  {
    SingleInstance first(dataFile_, ":1");
    QVERIFY(first.tryBecomePrimary());
    socketPath = first.socketPath();
    QSignalSpy raised(&first, &SingleInstance::activationRequested);
    const auto connectRaw = [&socketPath] {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      std::strncpy(addr.sun_path, QFile::encodeName(socketPath).constData(), sizeof addr.sun_path - 1);
      if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
      }
      return fd;
    };
    const int silent = connectRaw();
    const int endless = connectRaw();
    const int gone = connectRaw();
    QVERIFY(silent >= 0 && endless >= 0 && gone >= 0);
    ::close(gone);
    const std::string junk(10000, 'x');
    QVERIFY(::send(endless, junk.data(), junk.size(), MSG_NOSIGNAL | MSG_DONTWAIT) > 0);
    QTest::qWait(50);

    auto second = start(dataFile_, ":1");
    QVERIFY(finish(*second));
    QCOMPARE(out(*second).trimmed(), QString("raised"));
    QCOMPARE(raised.count(), 1);
    ::close(silent);
    ::close(endless);
  }
  QVERIFY(!QFileInfo::exists(socketPath));
}

void SingleInstanceTest::otherDisplayIsRefusedWithAMessage() {
  // The running instance on display :7, a later start on :1 (this process).
  auto first = startPrimary(dataFile_, ":7", /*serve=*/1);

  SingleInstance second(dataFile_, ":1");
  QVERIFY(!second.tryBecomePrimary());
  QCOMPARE(second.outcome(), SingleInstance::Outcome::RunningElsewhere);
  QCOMPARE(second.exitCode(), 1);
  const QString message = second.elsewhereMessage();
  QVERIFY2(message.contains("Tonalix is already running with this data file"), qPrintable(message));
  QVERIFY2(message.contains(":7"), qPrintable(message));
  const QString german = second.elsewhereMessage(true);
  QVERIFY2(german.contains("Tonalix läuft schon mit dieser Datendatei") && german.contains(":7"), qPrintable(german));

  // The message box shows that text; OK ends the start with status 1.
  QString shown, title;
  QTimer::singleShot(100, this, [&shown, &title] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      title = box->windowTitle();
      box->accept();
    }
  });
  QCOMPARE(second.reportSecondStart(), 1);
  QCOMPARE(shown, second.elsewhereMessage(tonalix::GermanMessages()));
  QCOMPARE(title, QString("Tonalix 4.0"));

  // The first was not raised on a display where nobody sees it.
  first->kill();
  QVERIFY(finish(*first));
  QCOMPARE(out(*first), QString());

  // The same seen from a process: its status and what it says.
  auto running = startPrimary(dataFile_, ":7", /*serve=*/1);
  auto later = start(dataFile_, ":1");
  QVERIFY(finish(*later));
  QCOMPARE(out(*later).trimmed(), QString("elsewhere"));
  QCOMPARE(later->exitCode(), 1);
  const QString said = QString::fromLocal8Bit(later->readAllStandardError());
  QVERIFY2(said.contains("on another display (:7); not started here"), qPrintable(said));
  running->kill();
  finish(*running);
}

void SingleInstanceTest::twoDataFilesAreTwoPrograms() {
  SingleInstance first(dataFile_, ":1");
  QVERIFY(first.tryBecomePrimary());
  const QString otherFolder = tmp_.path() + "/other-program";
  QVERIFY(QDir().mkpath(otherFolder));
  auto second = start(otherFolder + "/tonalix.dat", ":1");
  QVERIFY(finish(*second));
  QCOMPARE(out(*second).trimmed(), QString("primary"));
  QCOMPARE(second->exitCode(), 0);
  QVERIFY(first.key() != SingleInstance(otherFolder + "/tonalix.dat").key());
}

void SingleInstanceTest::oneDataFileWhicheverWayItIsSpelled() {
  const QString folder = QFileInfo(dataFile_).absolutePath();
  QVERIFY(QDir().mkpath(folder + "/sub"));
  const QString key = SingleInstance(dataFile_).key();
  QCOMPARE(SingleInstance(folder + "/sub/../tonalix.dat").key(), key);
  QCOMPARE(SingleInstance(folder + "/./tonalix.dat").key(), key);
  QVERIFY(QFile::link(folder, tmp_.path() + "/link-to-program"));
  QCOMPARE(SingleInstance(tmp_.path() + "/link-to-program/tonalix.dat").key(), key);
}

void SingleInstanceTest::leftoversOfACrashedInstanceDoNotBlock() {
  // A crashed instance leaves its socket file (nobody listens) and its lock
  // file (nobody holds the lock).
  auto crashed = startPrimary(dataFile_, ":1", /*serve=*/1);
  const SingleInstance probe(dataFile_);
  crashed->kill();
  QVERIFY(finish(*crashed));
  QVERIFY(QFile::exists(probe.socketPath()));
  QVERIFY(QFile::exists(probe.lockPath()));

  SingleInstance next(dataFile_, ":1");
  QVERIFY(next.tryBecomePrimary());
  QSignalSpy raised(&next, &SingleInstance::activationRequested);
  auto later = start(dataFile_, ":1");
  QVERIFY(finish(*later));
  QCOMPARE(out(*later).trimmed(), QString("raised"));
  QCOMPARE(raised.count(), 1);
}

// Three starts released at the same moment, twenty times: exactly one
// becomes the instance, the others bring it to the front.
void SingleInstanceTest::simultaneousStartsHaveExactlyOneWinner() {
  constexpr int Trials = 20, Starts = 3;
  for (int trial = 0; trial < Trials; ++trial) {
    const QString barrier = tmp_.path() + QString("/go-%1").arg(trial);
    std::vector<std::unique_ptr<QProcess>> starts;
    for (int i = 0; i < Starts; ++i) starts.push_back(start(dataFile_, ":1", Starts - 1, barrier));
    // Every start is up and waits at the barrier; then all go at once.
    for (auto& p : starts) QTRY_VERIFY(p->canReadLine() || p->waitForReadyRead(100));
    for (auto& p : starts) QCOMPARE(p->readLine().trimmed(), QByteArray("waiting"));
    QFile go(barrier);
    QVERIFY(go.open(QIODevice::WriteOnly));
    go.close();

    int primaries = 0, raised = 0;
    QString outcomes;
    for (auto& p : starts) {
      QVERIFY2(p->waitForFinished(8000), "a start did not end");
      const QString o = out(*p);
      outcomes += o.simplified() + " | ";
      if (o.startsWith("primary")) {
        ++primaries;
        QCOMPARE(o.count("activated"), Starts - 1);
      } else if (o.startsWith("raised")) {
        ++raised;
        QCOMPARE(p->exitCode(), 0);
      }
    }
    QVERIFY2(primaries == 1 && raised == Starts - 1,
             qPrintable(QString("trial %1: %2").arg(trial).arg(outcomes)));
  }
}

void SingleInstanceTest::socketAndLockAreInThePrivateRuntimeFolder() {
  SingleInstance guard(dataFile_, ":1");
  QVERIFY(guard.tryBecomePrimary());
  const QString runtime = tmp_.path() + "/runtime";
  QCOMPARE(QFileInfo(guard.socketPath()).absolutePath(), runtime);
  QCOMPARE(QFileInfo(guard.lockPath()).absolutePath(), runtime);
  QVERIFY(QFileInfo(guard.socketPath()).exists());
  // The lock file is the user's alone.
  QCOMPARE(QFileInfo(guard.lockPath()).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup),
           QFile::Permissions());
}

// With no runtime folder of the session, another local user makes this
// user's folder in the shared temporary folder first, holds the lock there
// and answers on a socket there as if the program ran. The user's start
// uses none of it: it becomes the instance, in a folder of its own, and
// never talks to the other user's socket.
void SingleInstanceTest::anotherUserCanNeitherBlockNorAnswer() {
  if (!tonalix::test::CanBecomeOtherUser()) QSKIP("needs root to act as a second user");
  const QString key = SingleInstance(dataFile_).key();
  char base[] = "/tmp/tonalix-instance-XXXXXX";
  QVERIFY(::mkdtemp(base) != nullptr);
  ::chmod(base, 0755);
  const std::string shared = std::string(base) + "/tmp";
  QVERIFY(::mkdir(shared.c_str(), 01777) == 0 && ::chmod(shared.c_str(), 01777) == 0);
  const std::string theirs = shared + "/tonalix-" + std::to_string(::geteuid());
  const std::string socketName = theirs + "/" + key.toStdString();

  int ready[2];
  QVERIFY(::pipe(ready) == 0);
  const pid_t other = ::fork();
  QVERIFY(other >= 0);
  if (other == 0) {
    // The other user: the folder, the held lock, a socket that answers.
    ::close(ready[0]);
    if (::setgroups(0, nullptr) != 0 || ::setgid(tonalix::test::OtherGid) != 0 ||
        ::setuid(tonalix::test::OtherUid) != 0)
      ::_exit(100);
    if (::mkdir(theirs.c_str(), 0755) != 0) ::_exit(101);
    const int lock = ::open((socketName + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) ::_exit(102);
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, socketName.c_str(), sizeof addr.sun_path - 1);
    if (server < 0 || ::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(server, 8) != 0)
      ::_exit(103);
    ::chmod(socketName.c_str(), 0777);
    (void)!::write(ready[1], "r", 1);
    int answered = 0;
    pollfd p{server, POLLIN, 0};
    while (::poll(&p, 1, 3000) > 0) {
      const int c = ::accept(server, nullptr, nullptr);
      if (c < 0) break;
      (void)!::write(c, "raised\n", 7);
      ::close(c);
      ++answered;
    }
    ::_exit(answered);
  }
  ::close(ready[1]);
  char r = 0;
  QCOMPARE(::read(ready[0], &r, 1), ssize_t(1));
  ::close(ready[0]);

  const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
  const QByteArray savedTmp = qgetenv("TMPDIR");
  qunsetenv("XDG_RUNTIME_DIR");
  qputenv("TMPDIR", QByteArray::fromStdString(shared));
  bool primary = false;
  QString socketPath;
  {
    SingleInstance guard(dataFile_, ":1");
    primary = guard.tryBecomePrimary();
    socketPath = guard.socketPath();
  }
  qputenv("XDG_RUNTIME_DIR", savedRuntime);
  qputenv("TMPDIR", savedTmp);

  int status = 0;
  QCOMPARE(::waitpid(other, &status, 0), other);
  QDir(QString::fromLatin1(base)).removeRecursively();
  QVERIFY(primary);
  QVERIFY2(!socketPath.startsWith(QString::fromStdString(theirs + "/")), qPrintable(socketPath));
  QVERIFY2(socketPath.startsWith(QString::fromStdString(theirs + "-")), qPrintable(socketPath));
  QVERIFY(WIFEXITED(status));
  QCOMPARE(WEXITSTATUS(status), 0);  // nobody asked the other user's socket
}

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--claim") == 0) return RunClaim(argc, argv);
  QApplication app(argc, argv);
  SingleInstanceTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "single_instance_test.moc"
