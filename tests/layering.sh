#!/usr/bin/env bash
# The layers' include rules: no subsystem includes another's widgets, the
# GUI-free core includes no window code, and only src/app knows src/app.
set -u
src="${1:?usage: layering.sh SRC_DIR}"
cd "$src" || exit 2
bad=0
while IFS= read -r line; do
  file=${line%%:*}
  inc=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"${line#*:}")
  sub=${file%%/*}
  incsub=${inc%%/*}
  case "$file" in
    app/*) continue ;;
  esac
  if [[ "$inc" == app/* ]]; then
    echo "$file includes $inc: only src/app may"; bad=1
  fi
  core=1
  [[ "$file" == */widgets/* || "$file" == ui/* ]] && core=0
  if [[ $core == 1 && ( "$inc" == */widgets/* || "$inc" == ui/* ) ]]; then
    echo "$file is GUI-free but includes $inc"; bad=1
  fi
  if [[ "$inc" == */widgets/* && "$incsub" != "$sub" ]]; then
    echo "$file includes $inc: another subsystem's widgets"; bad=1
  fi
done < <(grep -rn --include='*.h' --include='*.cpp' -E '^#include "' . | sed -E 's#^\./##; s#:[0-9]+:#:#')
[ $bad = 0 ] && echo "include rules hold"
exit $bad
