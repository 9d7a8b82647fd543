// The least a Qt 6 program does to show what Tonalix shows at start: a main
// window and five borderless tool windows owned by it, placed apart, each
// with one line of text. Nothing is read, loaded or computed. The start-up
// benchmark runs it beside Tonalix as the floor that the toolkit, the X
// server and the window manager set for six windows.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  ::setenv("QT_XCB_GL_INTEGRATION", "none", 0);
  QApplication app(argc, argv);
  QWidget main;
  main.setWindowTitle(QStringLiteral("bare windows"));
  main.setGeometry(116, 55, 640, 480);
  new QLabel(QStringLiteral("main window"), &main);
  const int tools = argc > 1 ? std::atoi(argv[1]) : 5;
  std::vector<QWidget*> windows;
  for (int i = 0; i < tools; ++i) {
    auto* w = new QWidget(&main, Qt::Tool | Qt::FramelessWindowHint);
    w->setWindowIcon(QIcon());
    w->setGeometry(20 + 150 * i, 600, 140, 180);
    new QLabel(QStringLiteral("tool window %1").arg(i + 1), w);
    windows.push_back(w);
  }
  main.show();
  for (QWidget* w : windows) w->show();
  return app.exec();
}
