#pragma once
// Only one instance of the program runs per user: the first listens on a
// local socket, later ones tell it to come to the front and end.

#include <QObject>
#include <QString>

class QLocalServer;

namespace tonalix::ui {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // Default key: "Tonalix-" + the user's name.
  explicit SingleInstance(const QString& key = QString(), QObject* parent = nullptr);
  ~SingleInstance() override;

  // true: we are the only instance and now listen. false: another instance
  // runs and has been asked to come to the front.
  bool tryBecomePrimary();

  QString key() const { return key_; }
  static QString defaultKey();

 signals:
  void activationRequested();

 private:
  void onNewConnection();

  QString key_;
  QLocalServer* server_ = nullptr;
};

}  // namespace tonalix::ui
