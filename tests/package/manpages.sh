#!/usr/bin/env bash
# The manual pages against the programs' own --help: each names every option and
# command the help lists, has a tagged entry in ENVIRONMENT for every variable the help
# names, has the EXIT STATUS and FILES sections, and is read by groff without a warning.
# Usage: manpages.sh MANDIR BRENVOLT BRENVOLT-CLI
set -euo pipefail
mandir=${1:?folder of the pages}
failed=0
fail() { echo "FAIL $*"; failed=1; }

check_page() {
  local program=$1 binary=$2 page="$mandir/$1.1" help source option command variable
  help=$("$binary" --help)
  # The page's text with roff's escapes of dashes and backslashes undone.
  source=$(sed 's/\\-/-/g; s/\\e/\\/g' "$page")
  while read -r option; do
    grep -qF -- "$option" <<<"$source" || fail "$program: $option is not in the page"
  done < <(grep -oE -- '(^|[ [(|,])--?[a-zA-Z][a-zA-Z0-9-]*' <<<"$help" | sed -E 's/^[ [(|,]//' |
    sort -u)
  # Each command of the help's list is a term of its own.
  while read -r command; do
    grep -qE "^\.B ${command}([ |]|$)" <<<"$source" || fail "$program: no entry for $command"
  done < <(sed -n '/^Commands:/,/^$/p' <<<"$help" | grep -E '^  [a-z]' |
    sed -E 's/^  (([a-z]+ )*[a-z]+).*/\1/' | sort -u)
  while read -r variable; do
    sed -n '/^\.SH ENVIRONMENT/,/^\.SH /p' <<<"$source" | grep -qx "\.B $variable" ||
      fail "$program: \$$variable is not in ENVIRONMENT"
  done < <(grep -oE '\$[A-Z_]+' <<<"$help" | tr -d '$' | sort -u)
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES; do
    grep -qx "\.SH $section" <<<"$source" || fail "$program: no $section section"
  done
  local warnings
  warnings=$(groff -man -ww -z "$page" 2>&1) || true
  [[ -z $warnings ]] || fail "$program: groff: $warnings"
  cmp -s <(gzip -dc "$page.gz") "$page" || fail "$program: $page.gz is not $page"
}

check_page brenvolt "${2:?brenvolt}"
check_page brenvolt-cli "${3:?brenvolt-cli}"
grep -q '^\.SH COMMANDS' "$mandir/brenvolt-cli.1" || fail "brenvolt-cli: no COMMANDS section"
[[ $failed == 0 ]] && echo "both pages hold what --help lists"
exit "$failed"
