#pragma once
// The title bar of the program's own borderless windows: a gradient with the
// "Tonalix" label and a close button; dragging it moves the window.

#include <QPoint>
#include <functional>
#include <vector>

#include "model/WindowFit.h"
#include "ui/widgets/GradientFill.h"

class QLabel;
class QPushButton;

namespace tonalix::ui {

class TitleBar : public GradientFill {
  Q_OBJECT
 public:
  enum Kind {
    DialogBar,       // red, draggable, pending events processed while moving
    ToolBar,         // dark blue, draggable on the 8-pixel grid
    FixedDialogBar,  // red, not draggable (welcome window)
  };

  TitleBar(Kind kind, QWidget* window, QWidget* parent);

  Kind kind() const { return kind_; }
  // Children of the bar; their positions are relative to it. Until the
  // caller moves them they follow the bar's right end: the label (13 high,
  // text centred vertically) 50 pixels before it at the top, the button at
  // the end, 3 pixels from the top.
  QLabel* label() const { return label_; }
  QPushButton* closeButton() const { return closeButton_; }

  // The screens' available areas bound where a dragged window may go
  // (AvailableScreens() unless a provider is set, as tests do).
  void setScreenAreasProvider(std::function<std::vector<ScreenRect>()> provider);

  void resetDrag();
  bool dragging() const { return dragging_; }

  // One solid colour in place of the gradient.
  void setLowColour(bool lowColour);
  bool lowColour() const { return lowColour_; }

 signals:
  void closeClicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyColours();
  std::vector<ScreenRect> screenAreas() const;

  Kind kind_;
  QWidget* window_;
  QLabel* label_;
  QPushButton* closeButton_;
  std::function<std::vector<ScreenRect>()> screenAreas_;
  bool dragging_ = false;
  QPoint stored_;  // mouse position in bar coordinates where the button went down
  bool lowColour_ = false;
  QPoint autoLabel_;  // where the bar last put the label and the button itself
  QPoint autoButton_;
};

}  // namespace tonalix::ui
