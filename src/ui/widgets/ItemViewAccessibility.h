#pragma once
// Item views (lists, trees) as screen readers see them.

namespace tonalix::ui {

// An item view's accessible children are its rows (and its header cells);
// the widgets the view is built of (the viewport, the scroll bars' holders,
// the header widget) are none of them. They still announce themselves, for
// example when a scroll bar comes or goes as the rows change, and a reader
// that then asks the view where they stand among its children makes the
// toolkit complain on the standard error stream ("QAccessibleTable::
// indexOfChild invalid child", "QAccessibleTable::child: Invalid index").
// From this call on, such a part has no accessible parent: readers take its
// announcements for what they are, of no object they can reach, and never
// ask the view about it. Installed once for the whole program.
void DetachItemViewParts();

}  // namespace tonalix::ui
