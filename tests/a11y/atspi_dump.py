#!/usr/bin/python3
"""Prints the accessible objects of the running Tonalix, one line each:
role<TAB>name<TAB>description<TAB>states, as a screen reader sees them
through the accessibility bus."""
import sys

import pyatspi


def walk(acc, depth, out):
    if acc is None or depth > 20:
        return
    try:
        role = acc.getRoleName()
        name = acc.name or ""
        desc = acc.description or ""
        states = acc.getState().getStates()
        names = sorted(pyatspi.stateToString(s) for s in states)
    except Exception:  # an object that went away while we looked
        return
    out.append("\t".join([role, name, desc, ",".join(names)]))
    for i in range(acc.childCount):
        try:
            walk(acc.getChildAtIndex(i), depth + 1, out)
        except Exception:
            pass


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    lines = []
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Tonalix":
            walk(app, 0, lines)
    if not lines:
        print("no Tonalix on the accessibility bus", file=sys.stderr)
        return 1
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
