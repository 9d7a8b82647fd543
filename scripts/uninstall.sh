#!/usr/bin/env bash
# `make uninstall`: removes what `make install` put under PREFIX. The user's
# data folder ($XDG_CONFIG_HOME/tonalix) is theirs and stays.
set -euo pipefail
prefix=${1:?usage: uninstall.sh PREFIX}
rm -f "$prefix/bin/tonalix"
rm -rf "$prefix/lib/tonalix"
rm -f "$prefix/share/applications/tonalix.desktop"
rm -f "$prefix/share/metainfo/io.github.tonalix.Tonalix.metainfo.xml"
rm -f "$prefix/share/icons/hicolor/scalable/apps/tonalix.svg"
for size in 16 22 24 32 48 64 128 256; do
  rm -f "$prefix/share/icons/hicolor/${size}x${size}/apps/tonalix.png"
done
# Menu and icon caches, where the desktop has them.
command -v update-desktop-database >/dev/null && update-desktop-database -q "$prefix/share/applications" 2>/dev/null || true
command -v gtk-update-icon-cache >/dev/null && gtk-update-icon-cache -q -t "$prefix/share/icons/hicolor" 2>/dev/null || true
echo "Tonalix removed from $prefix"
