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
# The one source outside src/data that speaks to the engine directly: it walks
# the Locations table with the engine's own statements.
engine_exceptions=(locations/LocationOrder.cpp)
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
# The engine stays behind the .cpp files of src/data.
while IFS= read -r f; do
  f=${f#./}
  case "$f" in
    data/*.cpp) continue ;;
    *.h) echo "$f includes <sqlite3.h>: no header may" ;;
    *)
      for e in "${engine_exceptions[@]}"; do [[ "$f" == "$e" ]] && continue 2; done
      echo "$f includes <sqlite3.h>: only src/data may"
      ;;
  esac
  bad=1
done < <(grep -rlE --include='*.h' --include='*.cpp' '^\s*#\s*include\s*<sqlite3\.h>' .)
[ $bad = 0 ] && echo "include rules hold"
exit $bad
