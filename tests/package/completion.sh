#!/usr/bin/env bash
# The completion scripts that brenvolt-cli writes, each loaded in its own shell:
# a command, an option, an option's fixed values, and the category and saved
# query names of the data folder complete. Usage: completion.sh BRENVOLT-CLI
set -euo pipefail
cli=$(readlink -f "${1:?path to brenvolt-cli}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export BRENVOLT_HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
# The scripts call brenvolt-cli by name, as it is installed.
mkdir -p "$work/bin"
ln -s "$cli" "$work/bin/brenvolt-cli"
export PATH="$work/bin:$PATH"
brenvolt-cli category add "News Sites" >/dev/null
brenvolt-cli category add Tech >/dev/null
brenvolt-cli query save Top "Rating >= 8" >/dev/null
for shell in bash zsh fish; do brenvolt-cli completion "$shell" >"$work/script.$shell"; done

failed=0
# Another shell is a usage error, and no script.
status=0
out=$(brenvolt-cli completion ksh 2>"$work/err") || status=$?
if [[ $status != 2 || -n $out ]] || ! grep -q "no shell named ksh (one of bash, zsh, fish)" "$work/err"; then
  echo "FAIL completion ksh: status $status, $(cat "$work/err")"
  failed=1
fi
# expect SHELL WHAT EXPECTED ACTUAL: EXPECTED (one candidate a line) is what was offered.
expect() {
  if [[ "$4" != "$3" ]]; then
    printf 'FAIL %s, %s:\nexpected:\n%s\ngot:\n%s\n' "$1" "$2" "$3" "$4"
    failed=1
  else
    printf 'ok   %s, %s\n' "$1" "$2"
  fi
}

# bash: the function registered with complete, then called as readline calls it.
bash_complete() {
  bash --norc --noprofile -c '
    source "$1"
    complete -p brenvolt-cli >/dev/null || exit 9
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    $(complete -p brenvolt-cli | sed -E "s/.*-F ([^ ]+) .*/\1/") brenvolt-cli
    printf "%s\n" "${COMPREPLY[@]}"' bash "$work/script.bash" "$@"
}
expect bash "a command" "list" "$(bash_complete brenvolt-cli li)"
expect bash "a word of a command" "rename" "$(bash_complete brenvolt-cli category ren)"
expect bash "an option" "--order" "$(bash_complete brenvolt-cli list --or)"
expect bash "an option's values" "csv" "$(bash_complete brenvolt-cli export x.txt --type c)"
# The value of an option is no word of the command: the file after it still completes.
expect bash "past an option's value" "$work/script.bash" \
  "$(bash_complete brenvolt-cli import --type html "$work/script.b")"
expect bash "category names" 'News\ Sites' "$(bash_complete brenvolt-cli list --category N)"
expect bash "a category word" "Tech" "$(bash_complete brenvolt-cli category rename T)"
expect bash "saved queries" "@Top" "$(bash_complete brenvolt-cli list --query @)"
expect bash "the shells" "$(printf 'bash\nzsh\nfish')" "$(bash_complete brenvolt-cli completion '')"

# zsh: found in the function path by compinit, as installed, and called as the line
# editor calls it; compadd and _files, which only work inside the line editor, stand in as
# functions that print.
mkdir -p "$work/zfunc"
cp "$work/script.zsh" "$work/zfunc/_brenvolt-cli"
zsh_complete() {
  ZDOTDIR="$work" zsh -f -c '
    fpath=("$1" $fpath)
    autoload -Uz compinit && compinit -u -d "$ZDOTDIR/.zcompdump"
    [[ ${_comps[brenvolt-cli]} == _brenvolt-cli ]] || exit 9
    compadd() { while [[ $1 != -- ]]; do shift; done; shift; print -l -- "$@"; }
    _files() { print -- "<files>"; }
    shift
    words=("$@")
    CURRENT=${#words}
    _brenvolt-cli' zsh "$work/zfunc" "$@"
}
expect zsh "a command" "list" "$(zsh_complete brenvolt-cli '' | grep -x list)"
expect zsh "an option" "--order" "$(zsh_complete brenvolt-cli list -- | grep -x -- --order)"
expect zsh "an option's values" "$(printf 'location\ndescription')" \
  "$(zsh_complete brenvolt-cli export out.htm --order '')"
expect zsh "category names" "$(printf 'News Sites\nTech')" \
  "$(zsh_complete brenvolt-cli fragment add '')"
expect zsh "a file" "<files>" "$(zsh_complete brenvolt-cli import '')"
# Sourced in a shell with compinit, the script registers its function with compdef.
expect zsh "sourced" "_brenvolt_cli" "$(ZDOTDIR="$work" zsh -f -c '
  autoload -Uz compinit && compinit -u -d "$ZDOTDIR/.zcompdump"
  source "$1"
  print -- ${_comps[brenvolt-cli]}' zsh "$work/script.zsh")"

# fish: its own completion engine, given the line.
fish_complete() {
  fish --no-config -c "source '$work/script.fish'; complete -C '$1'" | cut -f1
}
expect fish "a command" "list" "$(fish_complete 'brenvolt-cli li')"
expect fish "an option" "--order" "$(fish_complete 'brenvolt-cli list --or')"
expect fish "an option's values" "$(printf 'csv\ntext\nhtml\njsonl' | sort)" \
  "$(fish_complete 'brenvolt-cli import x --type ' | sort)"
expect fish "category names" "$(printf 'News Sites\nTech')" \
  "$(fish_complete 'brenvolt-cli list --category ')"
expect fish "saved queries" "Top" "$(fish_complete 'brenvolt-cli query delete ')"
exit "$failed"
