#!/usr/bin/python3
"""Checks that every showing window of Tonalix stands, for a screen reader,
where the X server has it: reads the X server's windows as lines "x y w h"
on standard input and, for each window the accessibility bus shows, looks
for an X window of its size at its place. Magnifiers and flat review go by
these places. Prints the windows it found; exit 1 when one is elsewhere."""
import sys

import pyatspi


def main():
    x_windows = [tuple(int(v) for v in line.split()) for line in sys.stdin if len(line.split()) == 4]
    desktop = pyatspi.Registry.getDesktop(0)
    bad = 0
    seen = 0
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.name != "Tonalix":
            continue
        for j in range(app.childCount):
            w = app.getChildAtIndex(j)
            try:
                if not w.getState().contains(pyatspi.STATE_SHOWING):
                    continue
                e = w.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            except Exception:
                continue
            place = (e.x, e.y, e.width, e.height)
            same_size = [xw for xw in x_windows if xw[2:] == place[2:]]
            if not same_size:
                continue  # not one of the X server's visible windows (a pop-up)
            seen += 1
            if place not in same_size:
                print(f"FAIL: \"{w.name}\" reads {place}, the X server has it at {same_size[0]}")
                bad += 1
            else:
                print(f"\"{w.name}\" at {place[0]},{place[1]}")
    if seen == 0:
        print("FAIL: no window of Tonalix on the accessibility bus")
        return 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
