#pragma once
// The auto-find window: one line naming the chord of the lit keys.

#include <QString>
#include <QWidget>

#include "ui/dialogs/ToolWindow.h"

namespace tonalix::ui {

// The auto-find text line: centred, black with a grey drop shadow.
class AutoFoundLabel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText)
 public:
  explicit AutoFoundLabel(QWidget* parent);
  QString text() const { return text_; }
  void setText(const QString& text);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QString text_;
};

class TMF_AtFnd : public MainToolWindow {
  Q_OBJECT
 public:
  explicit TMF_AtFnd(WindowContext& context);

  AutoFoundLabel* LAutoFound() const { return label_; }

  // Names the chord of the lit keys (empty when none matches).
  void RunAutoFind();
  void RefreshDisplay() override { RunAutoFind(); }

 private:
  AutoFoundLabel* label_ = nullptr;
};

}  // namespace tonalix::ui
