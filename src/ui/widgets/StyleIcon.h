#pragma once
// One of the style's standard icons, looked up when it is first drawn
// rather than when it is made: the first lookup asks the platform's icon
// theme, which costs a start some milliseconds before any window is on the
// screen. The icon drawn is the style's own, as QStyle::standardIcon gives it.

#include <QIcon>
#include <QStyle>

class QWidget;

namespace tonalix::ui {

// The standard icon `which` of `widget`'s style, looked up at its first use.
QIcon DeferredStandardIcon(const QWidget* widget, QStyle::StandardPixmap which);

}  // namespace tonalix::ui
