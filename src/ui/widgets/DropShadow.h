#pragma once

class QWidget;

namespace tonalix::ui {

// Gives a button a grey (128,128,128) shadow offset by (5,5): a strip 5 px
// wide along its right edge starting 8 px below its top, and a strip 5 px
// high along its bottom starting 8 px right of its left edge. The strips are
// siblings behind the button and follow it when it moves or resizes.
void AddDropShadow(QWidget* button);

}  // namespace tonalix::ui
