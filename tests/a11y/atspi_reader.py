#!/usr/bin/python3
"""Listens on the accessibility bus for SECONDS seconds and answers every
event of Tonalix as a screen reader does: it asks the object for its name,
its place among its parent's children and that child back, and walks the
rows of a tree or list it hears of. Prints "listening", then how many
events it followed."""
import sys

import pyatspi
from gi.repository import GLib

count = 0


def follow(event):
    global count
    try:
        src = event.source
        # Asked afresh, as a reader does, not from the bindings' cache.
        src.clear_cache()
        app = src.getApplication()
        if app is None or app.name != "Tonalix":
            return
        count += 1
        _ = (src.name, src.getRoleName(), src.getState())
        index = src.getIndexInParent()
        parent = src.parent
        if parent is not None and index >= 0:
            parent.getChildAtIndex(index)
        for acc in (src, parent):
            if acc is not None and acc.getRoleName() in ("tree", "list", "tree table", "table"):
                table = acc.queryTable()
                for row in range(table.nRows):
                    cell = table.getAccessibleAt(row, 0)
                    if cell is not None:
                        _ = (cell.name, cell.getIndexInParent())
    except Exception:
        pass


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 5
    for kind in ("object", "focus", "window"):
        pyatspi.Registry.registerEventListener(follow, kind)
    print("listening", flush=True)
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    pyatspi.Registry.start()
    print(f"followed {count} events", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
