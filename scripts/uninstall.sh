#!/usr/bin/env bash
# `make uninstall`: removes what `make install` put under PREFIX. The user's
# data folder ($XDG_CONFIG_HOME/tonalix) is theirs and stays.
set -euo pipefail
prefix=${1:?usage: uninstall.sh PREFIX}
rm -f "$prefix/bin/tonalix"
rm -rf "$prefix/lib/tonalix"
rm -f "$prefix/share/applications/tonalix.desktop"
rm -f "$prefix/share/metainfo/io.github.tonalix.Tonalix.metainfo.xml"
rm -f "$prefix/share/man/man1/tonalix.1.gz"
rm -f "$prefix/share/icons/hicolor/scalable/apps/tonalix.svg"
for size in 16 22 24 32 48 64 128 256; do
  rm -f "$prefix/share/icons/hicolor/${size}x${size}/apps/tonalix.png"
done
# Menu and icon caches, where the desktop has them: refreshed while other
# programs' entries remain, removed with the last one.
apps="$prefix/share/applications"
if [ -d "$apps" ] && ls "$apps"/*.desktop >/dev/null 2>&1; then
  command -v update-desktop-database >/dev/null && update-desktop-database -q "$apps" 2>/dev/null || true
else
  rm -f "$apps/mimeinfo.cache"
fi
icons="$prefix/share/icons/hicolor"
if [ -n "$(find "$icons" -type f ! -name icon-theme.cache 2>/dev/null | head -n 1)" ]; then
  command -v gtk-update-icon-cache >/dev/null && gtk-update-icon-cache -q -t "$icons" 2>/dev/null || true
else
  rm -f "$icons/icon-theme.cache"
fi
echo "Tonalix removed from $prefix"
