#!/usr/bin/python3
"""Listens on the accessibility bus for SECONDS seconds and prints every
name change and announcement of Tonalix's objects: event type, role, the
object's new name. A screen reader speaks what arrives this way."""
import sys

import pyatspi
from gi.repository import GLib


def on_event(event):
    try:
        src = event.source
        app = src.getApplication()
        if app is None or app.name != "Tonalix":
            return
        print("\t".join([event.type, src.getRoleName(), src.name or "", str(event.any_data or "")]),
              flush=True)
    except Exception:
        pass


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 5
    for kind in ("object:property-change:accessible-name", "object:text-changed",
                 "object:announcement", "object:state-changed:showing"):
        pyatspi.Registry.registerEventListener(on_event, kind)
    print("listening", flush=True)
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    pyatspi.Registry.start()
    return 0


if __name__ == "__main__":
    sys.exit(main())
