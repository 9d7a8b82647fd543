#pragma once
// A key pressed in a modal dialog, as a user presses it once the dialog is up.

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace tonalix::test {

// Opens `dialog` modally and, once it is up, notes in `focusWasOn` whether
// `expected` has the focus and presses `key` on the focused control. Returns
// what exec() returned; a key that does nothing rejects the dialog after 3 s,
// so the test fails instead of hanging.
inline int ExecPressingKey(QDialog* dialog, QWidget* expected, Qt::Key key, bool& focusWasOn) {
  focusWasOn = false;
  QTimer::singleShot(50, dialog, [&focusWasOn, expected, key] {
    focusWasOn = QApplication::focusWidget() == expected;
    QTest::keyClick(QApplication::focusWidget(), key);
  });
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, dialog, &QDialog::reject);
  giveUp.start(3000);
  return dialog->exec();
}

}  // namespace tonalix::test
