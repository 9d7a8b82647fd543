// The single-instance guard on a real local socket.

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "ui/widgets/SingleInstance.h"

using tonalix::ui::SingleInstance;

// Starts several guards with the same key inside one process and checks that the first becomes
// primary while later ones are refused and make it signal an activation. The signal arrives
// through the event loop, so the tests wait for it after each refused start.
class SingleInstanceTest : public QObject {
  Q_OBJECT
 private slots:
  void secondInstanceActivatesTheFirst();
  void staleSocketFileIsRecovered();

 private:
  static QString uniqueKey(const char* what) {
    // The process id keeps test runs at the same time apart, and the word keeps the two tests
    // apart.
    return QString("TonalixTest-%1-%2").arg(what).arg(QCoreApplication::applicationPid());
  }
};

void SingleInstanceTest::secondInstanceActivatesTheFirst() {
  const QString key = uniqueKey("second");
  SingleInstance first(key);
  QVERIFY(first.tryBecomePrimary());
  QSignalSpy spy(&first, &SingleInstance::activationRequested);

  SingleInstance second(key);
  QVERIFY(!second.tryBecomePrimary());
  QVERIFY(spy.wait(2000));
  QCOMPARE(spy.count(), 1);

  // A third start does the same; the first keeps serving.
  SingleInstance third(key);
  QVERIFY(!third.tryBecomePrimary());
  QTRY_COMPARE(spy.count(), 2);
  QVERIFY(SingleInstance().key().startsWith("Tonalix-"));
}

void SingleInstanceTest::staleSocketFileIsRecovered() {
  const QString key = uniqueKey("stale");
  // What a crashed instance leaves: a socket file nobody listens on.
  const QByteArray path = QFile::encodeName(QDir::tempPath() + "/" + key);
  {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    qstrncpy(addr.sun_path, path.constData(), sizeof addr.sun_path);
    // bind creates the socket file. Without listen nobody answers on it, and closing the
    // descriptor leaves the file in place.
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
  }
  QVERIFY(QFile::exists(QString::fromLocal8Bit(path)));

  SingleInstance primary(key);
  // The leftover file must not pass for a running instance.
  QVERIFY(primary.tryBecomePrimary());
  QSignalSpy spy(&primary, &SingleInstance::activationRequested);
  SingleInstance later(key);
  QVERIFY(!later.tryBecomePrimary());
  QVERIFY(spy.wait(2000));
}

QTEST_MAIN(SingleInstanceTest)
#include "widgets_instance_test.moc"
