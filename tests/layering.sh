#!/usr/bin/env bash
# The layers' include rules: no subsystem includes another's widgets, the
# GUI-free core includes no window code, only src/app knows src/app, the
# platform interfaces include only each other, and the engine's header stays in
# the .cpp files of src/data. The build enforces the target graph as well
# (cmake/Layers.cmake); this check names the rule that an include breaks, and
# refuses includes written relative to the including file, which would reach
# past the build's staged include folders.
set -u
src="${1:?usage: layering.sh SRC_DIR}"
cd "$src" || exit 2
folders=" $(find . -mindepth 1 -maxdepth 1 -type d -printf '%f ') "
include_re='#[[:space:]]*include[[:space:]]*"([^"]+)"'
bad=0
while IFS= read -r line; do
  file=${line%%:*}
  [[ "${line#*:}" =~ $include_re ]] || continue
  inc=${BASH_REMATCH[1]}
  sub=${file%%/*}
  incsub=${inc%%/*}
  if [[ "$inc" == *.moc ]]; then
    continue
  fi
  if [[ "$inc" != */* || "$folders" != *" $incsub "* || "$inc" == *..* ]]; then
    echo "$file includes \"$inc\": write includes from src/ (\"data/Storage.h\")"; bad=1
    continue
  fi
  if [[ "$file" == platform/*.h && "$inc" != platform/* ]]; then
    echo "$file includes $inc: a platform interface includes only platform headers"; bad=1
  fi
  [[ "$file" == app/* ]] && continue
  if [[ "$inc" == app/* ]]; then
    echo "$file includes $inc: only src/app may"; bad=1
  fi
  core=1
  [[ "$file" == */widgets/* || "$file" == ui/* ]] && core=0
  if [[ $core == 1 && ("$inc" == */widgets/* || "$inc" == ui/*) ]]; then
    echo "$file is GUI-free but includes $inc"; bad=1
  fi
  if [[ "$inc" == */widgets/* && "$incsub" != "$sub" ]]; then
    echo "$file includes $inc: another subsystem's widgets"; bad=1
  fi
done < <(grep -rn --include='*.h' --include='*.cpp' -E '^\s*#\s*include\s*"' . | sed -E 's#^\./##; s#:[0-9]+:#:#')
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
