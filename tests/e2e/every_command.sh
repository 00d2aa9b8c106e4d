#!/usr/bin/env bash
# Every command a user can start is given once to the real program, on a fresh
# working folder with one location: each enabled item of the frame's menus and
# tool bar, every button of the two browsers, the locations browser's popup
# menu, and each other window's "Help!", "&Browse" and "&OK" as they stand
# (tests/e2e/lib/command_walk.py drives it through the accessibility bus).
# Fails, naming the command, when the program ends, stops answering or leaves
# a window it cannot close.
# Usage: every_command.sh <path-to-brenvolt> <path-to-brenvolt-cli>
set -euo pipefail
for tool in xvfb-run xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/bootstrap.sh installs it)" >&2; exit 1; }
done
/usr/bin/python3 -c 'import gi; gi.require_version("Gio", "2.0")' 2>/dev/null ||
  { echo "missing python3-gi (scripts/bootstrap.sh installs it)" >&2; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"
e2e_setup
E2E_LIB=$(readlink -f "$E2E_LIB")
export BRENVOLT_BIN=$(readlink -f "${1:?path to brenvolt}")
cli=$(readlink -f "${2:?path to brenvolt-cli}")
export WALKER="$E2E_LIB/command_walk.py"

# The one location is on the loopback address, where nothing listens on the
# discard port: its link test and validation fail at once and reach nothing else.
"$cli" category add Local >/dev/null
"$cli" add http://127.0.0.1:9/ --category Local --description Loopback >/dev/null

# The favorites of the favorites validation: a Wine prefix whose registry names a folder
# holding one shortcut to that loopback address.
mkdir -p "$work/wine/drive_c/users/e2e/Favorites" "$work/wine/dosdevices"
ln -s ../drive_c "$work/wine/dosdevices/c:"
printf '[InternetShortcut]\nURL=http://127.0.0.1:9/\n' >"$work/wine/drive_c/users/e2e/Favorites/Loopback.url"
printf 'WINE REGISTRY Version 2\n\n[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 0\n"Favorites"="C:\\\\users\\\\e2e\\\\Favorites"\n' >"$work/wine/user.reg"
export WINEPREFIX="$work/wine"

# Nothing outside is started: xdg-open (opening a location, the home page, the
# support address, an exported file) and the backup program are stand-ins
# that write down what they were given. No proxy stands between the program
# and the loopback address.
mkdir -p "$work/bin"
export HANDED="$work/handed.txt"
for stand_in in xdg-open backup; do
  printf '#!/bin/sh\nprintf "%%s %%s\\n" "%s" "$*" >>"$HANDED"\n' "$stand_in" >"$work/bin/$stand_in"
  chmod +x "$work/bin/$stand_in"
done
export PATH="$work/bin:$PATH" BROWSER=true DEFAULT_BROWSER=true XDG_CURRENT_DESKTOP=X-Generic
export BRENVOLT_BACKUP_PROGRAM="$work/bin/backup"
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY ALL_PROXY all_proxy
export no_proxy='*' NO_PROXY='*'

# The program makes itself known on the accessibility bus of a session of its own.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
# No desktop theme: the file dialogs are Qt's own, which the bus shows.
export QT_QPA_PLATFORMTHEME=
cd "$work"
run_in_x 150 '
dbus-run-session -- bash -c "
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  launcher=\$!
  status=0
  /usr/bin/python3 \"\$WALKER\" \"\$BRENVOLT_BIN\" 2>\"\$BRENVOLT_HOME.log\" || status=\$?
  kill \$launcher 2>/dev/null
  exit \$status
"
'
echo "handed outside:"
cat "$HANDED" 2>/dev/null || true
echo "the program's own output:"
cat "$BRENVOLT_HOME.log" 2>/dev/null || true
