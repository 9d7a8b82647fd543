#!/usr/bin/python3
"""Presses the showing push button of Tonalix named NAME through the
accessibility bus, as a screen-reader user would. Exit 1 when there is none."""
import sys

import pyatspi


def find(acc, name, depth=0):
    if acc is None or depth > 20:
        return None
    try:
        if (acc.getRoleName() == "push button" and acc.name == name
                and acc.getState().contains(pyatspi.STATE_SHOWING)):
            return acc
        for i in range(acc.childCount):
            hit = find(acc.getChildAtIndex(i), name, depth + 1)
            if hit is not None:
                return hit
    except Exception:
        pass
    return None


def main(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Tonalix":
            button = find(app, name)
            if button is not None:
                action = button.queryAction()
                for k in range(action.nActions):
                    if action.getName(k) in ("Press", "press", "click"):
                        action.doAction(k)
                        return 0
                action.doAction(0)
                return 0
    print(f"no showing button \"{name}\"", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
