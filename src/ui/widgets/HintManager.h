#pragma once
// Hints: every control's hint is "short|long". The short part pops up in the
// styled hint window, the long part is announced for the status line.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace tonalix::ui {

class HintWindow;

// The short part of a "short|long" hint (all of it without a '|'), as a
// control's accessible description shows it.
QString ShortHint(const QString& fullHint);

class HintManager : public QObject {
  Q_OBJECT
 public:
  // Created on first use; installs itself as an application event filter.
  static HintManager& instance();

  // Stores the hint; widgets without one use their nearest ancestor's.
  void setHint(QWidget* widget, const QString& fullHint);
  QString hint(QWidget* widget) const;  // own or inherited; empty when none

  // While `text` is not empty, the pop-up over `widget` shows it in place of
  // the short part of the widget's hint (a text line cut to its width pops
  // up in full); the status line still gets the hint's long part.
  void setPopUpText(QWidget* widget, const QString& text);

  // false: no pop-ups and no longHintChanged.
  void setEnabled(bool showHints);
  bool isEnabled() const { return enabled_; }

  // The hint window's look: background RGB 249,236,215 (white in low-colour
  // mode), grey shadow and border, black bold Arial 9 pixels.
  static void applyStyle(bool lowColour);

  // The text of the hint window while it is shown, else empty.
  QString shownHint() const;
  QWidget* hintWindow() const;
  void hideHint();

 signals:
  void longHintChanged(const QString& longHint);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  HintManager();
  void attach();
  bool hasOwnOrInherited(QWidget* w, QString* out) const;
  void announce(QWidget* w);

  QHash<const QWidget*, QString> hints_;
  QHash<const QWidget*, QString> popUps_;
  bool enabled_ = true;
  QString lastLong_;
  bool haveLast_ = false;
  QPointer<HintWindow> window_;
  QPointer<QObject> attachedTo_;
};

}  // namespace tonalix::ui
