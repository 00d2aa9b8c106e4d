#!/usr/bin/env bash
# The layers' include rules: no subsystem includes another's widgets, the
# GUI-free core includes no window code, only src/app knows src/app, and no
# file outside src/data (and no header at all) includes the engine's.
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
# The engine stays behind the .cpp files of src/data: no header brings its
# header in, and no source file outside src/data does.
engine='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*/)?sqlite3\.h[>"]'
while IFS= read -r h; do
  echo "$h includes <sqlite3.h>: only .cpp files may"; bad=1
done < <(grep -rlE --include='*.h' "$engine" .)
while IFS= read -r c; do
  c=${c#./}
  [[ "$c" == data/* ]] && continue
  echo "$c includes <sqlite3.h>: only src/data may"; bad=1
done < <(grep -rlE --include='*.cpp' "$engine" .)
[ $bad = 0 ] && echo "include rules hold"
exit $bad
