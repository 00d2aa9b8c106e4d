#!/usr/bin/env bash
# The program and brenvolt-cli on one data folder for 30 seconds, both writing: the program
# imports through File > Import, edits a location through its form and validates every link
# from the Tools menu (tests/e2e/lib/gui_beside_cli.py drives it through the accessibility
# bus), while brenvolt-cli adds, imports, renames its category, deletes and validates in a
# loop (validating its own categories), every link on a loopback server. Afterwards: every command line run succeeded (a busy
# file is waited for, never reported), the program showed no message but its own questions
# and counts, every write either side reported is there (and every delete gone), and
# `brenvolt-cli check` finds the files sound.
# Usage: gui_and_cli_together.sh <path-to-brenvolt> <path-to-brenvolt-cli>
set -euo pipefail
for tool in xvfb-run xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/bootstrap.sh installs it)" >&2; exit 1; }
done
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"
e2e_setup
E2E_LIB=$(readlink -f "$E2E_LIB")
export BRENVOLT_BIN=$(readlink -f "${1:?path to brenvolt}")
export BRENVOLT_CLI=$(readlink -f "${2:?path to brenvolt-cli}")
export BRENVOLT_PASSPHRASE="both programs' passphrase" SECONDS_TOGETHER=${SECONDS_TOGETHER:-30}
export DRIVER="$E2E_LIB/gui_beside_cli.py" GUI_LOG="$work/gui.log" CLI_LOG="$work/cli.log"
export IMPORT_FILE="$work/gui-import.txt"
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY ALL_PROXY all_proxy
export no_proxy='*' NO_PROXY='*'

# Every link answers "200 OK" from a server on the loopback address.
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 "$E2E_LIB/slow_server.py" "$port" 0 &
server=$!
trap 'kill $server ${loop:-} 2>/dev/null; rm -rf "$work"' EXIT
export LINKS="http://127.0.0.1:$port"

cli() { "$BRENVOLT_CLI" "$@"; }
cli category add GUI >/dev/null
cli category add "CLI 0" >/dev/null
cli add "$LINKS/gui/edited" --category GUI --description "guiedited 0" >/dev/null
# The import dialog starts with the file, its kind and the category filled in.
mkdir -p "$XDG_CONFIG_HOME/brenvolt"
printf '[Import]\nName=%s\nType=Any ASCII text file\nCategories=Selected Category\nCategory=GUI\nFolderPath=0\n' \
  "$IMPORT_FILE" >"$XDG_CONFIG_HOME/brenvolt/BRENVOLT.INI"

# The command line's loop: one line per run, "what status argument...", its error output kept.
# It starts once the program is up (the driver makes its log then).
cli_loop() {
  for _ in $(seq 600); do [ -e "$GUI_LOG" ] && break; sleep 0.2; done
  local i=0 n=0 status end=$((SECONDS + SECONDS_TOGETHER))
  while [ "$SECONDS" -lt "$end" ]; do
    status=0
    case $((i % 5)) in
      0) cli add "$LINKS/cli/add/$i" --category "CLI $n" >/dev/null 2>>"$work/cli.err" || status=$?
         echo "add $status $LINKS/cli/add/$i" ;;
      1) for k in 0 1 2 3 4 5 6 7 8 9; do echo "$LINKS/cli/import/$i/$k imported"; done >"$work/cli-$i.txt"
         cli import "$work/cli-$i.txt" --type text --category "CLI $n" >/dev/null 2>>"$work/cli.err" || status=$?
         echo "import $status $work/cli-$i.txt" ;;
      2) cli category rename "CLI $n" "CLI $((n + 1))" >/dev/null 2>>"$work/cli.err" || status=$?
         echo "rename $status CLI $n"
         [ "$status" -ne 0 ] || n=$((n + 1)) ;;
      3) cli delete "$LINKS/cli/add/$((i - 3))" >/dev/null 2>>"$work/cli.err" || status=$?
         echo "delete $status $LINKS/cli/add/$((i - 3))" ;;
      4) cli validate --query "Category <> 'GUI'" >/dev/null 2>>"$work/cli.err" || status=$?
         echo "validate $status" ;;
    esac
    i=$((i + 1))
  done >"$CLI_LOG"
  echo "category CLI $n" >>"$CLI_LOG"
}

# The program makes itself known on the accessibility bus of a session of its own.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORMTHEME=
cd "$work"
cli_loop &
loop=$!
run_in_x $((SECONDS_TOGETHER + 130)) '
dbus-run-session -- bash -c "
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  launcher=\$!
  status=0
  /usr/bin/python3 \"\$DRIVER\" \"\$SECONDS_TOGETHER\" \"\$IMPORT_FILE\" \"\$LINKS\" \"\$GUI_LOG\" \
    \"\$BRENVOLT_BIN\" 2>\"\$BRENVOLT_HOME.log\" || status=\$?
  kill \$launcher 2>/dev/null
  exit \$status
"
'
wait $loop

cli check >/dev/null || { echo "the files are not sound after the run" >&2; exit 1; }
cli list --json >"$work/listed.jsonl"
status=0
/usr/bin/python3 - "$CLI_LOG" "$GUI_LOG" "$work/listed.jsonl" "$LINKS" <<'EOF' || status=$?
import json, sys
cli_log, gui_log, listed_file, links = sys.argv[1:]
listed = {}
for line in open(listed_file):
    o = json.loads(line)
    listed[o["Location"]] = o
faults = []
present, deleted, category = set(), set(), None
runs = {}
for line in open(cli_log):
    what, rest = line.split(" ", 1)
    if what == "category":
        category = rest.strip()
        continue
    status, arg = (rest.strip().split(" ", 1) + [""])[:2]
    status = int(status)
    runs[what] = runs.get(what, 0) + 1
    if status != 0 and not (what == "validate" and status == 3):
        faults.append(f"brenvolt-cli {what} {arg} ended with status {status}")
    elif what == "add":
        present.add(arg)
    elif what == "import":
        present.update(l.split(" ")[0] for l in open(arg))
    elif what == "delete":
        present.discard(arg)
        deleted.add(arg)
for url in sorted(present):
    if url not in listed:
        faults.append(f"lost: {url}, written by brenvolt-cli")
    elif listed[url]["Category"] != category:
        faults.append(f"{url} is under {listed[url]['Category']}, not {category}")
faults += [f"a deleted location came back: {url}" for url in sorted(deleted & listed.keys())]
rounds = {"imported": 0, "edited": 0, "validated": 0}
edited = "guiedited 0"
for line in open(gui_log):
    fields = line.rstrip("\n").split("\t")
    rounds[fields[0]] = rounds.get(fields[0], 0) + 1
    if fields[0] == "imported":
        for k in range(10):
            url = f"{links}/gui/{fields[1]}/{k}"
            if url not in listed:
                faults.append(f"lost: {url}, imported by the program")
    elif fields[0] == "edited":
        if fields[1] != f"{links}/gui/edited":
            faults.append(f"the program's form edited {fields[1]}, not the location searched for")
        edited = fields[2]
    elif fields[0] == "refused" and not any(w in line.lower() for w in ("lock", "busy")):
        pass  # a save the program refused and said so: nothing was lost
    elif fields[0] in ("message", "refused"):
        faults.append(f"the program said: {fields[1]}: {' '.join(fields[2:])}")
got = listed.get(f"{links}/gui/edited", {}).get("Description")
if got != edited:
    faults.append(f"the edited location reads {got!r}, not the last edit {edited!r}")
print("brenvolt-cli runs:", ", ".join(f"{n} {w}" for w, n in sorted(runs.items())))
print("the program's rounds:", ", ".join(f"{n} {w}" for w, n in sorted(rounds.items())))
if min(rounds["imported"], rounds["edited"], rounds["validated"]) < 1 or len(runs) < 5:
    faults.append("a side did not do each of its commands at least once")
for f in faults:
    print(f, file=sys.stderr)
sys.exit(1 if faults else 0)
EOF
if [ "$status" -ne 0 ]; then echo "brenvolt-cli's error output:"; cat "$work/cli.err"; fi
exit $status
