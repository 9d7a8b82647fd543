#pragma once
// The auto-find window: one line naming the chord of the lit keys.

#include <QString>
#include <QWidget>

#include "ui/frame/ToolWindow.h"
#include "ui/widgets/AutoFoundLabel.h"

namespace tonalix::ui {

class AutoFindWindow : public ToolWindow {
  Q_OBJECT
 public:
  AutoFindWindow(WindowHost& host, SessionState& session);

  AutoFoundLabel* LAutoFound() const { return label_; }

  // Names the chord of the lit keys (empty when none matches).
  void RunAutoFind();

 private:
  AutoFoundLabel* label_ = nullptr;
};

}  // namespace tonalix::ui
