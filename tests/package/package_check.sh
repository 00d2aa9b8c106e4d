#!/usr/bin/env bash
# Checks the Debian package made by package_deb. Usage: package_check.sh CHECK DEB VERSION
#   contents  dpkg-deb -c lists every file the package is to hold, nothing outside /usr, and
#             the AppStream file and the change log are of the package's version
#   lintian   lintian reports no error and no warning
#   runs      the unpacked programs answer --version with the project's version, and the
#             installed completion is the one the unpacked brenvolt-cli writes
set -euo pipefail
check=${1:?check}
deb=${2:?package}
version=${3:?version}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
[[ -f $deb ]] || { echo "no package $deb"; exit 1; }
id=io.github.brenvolt.Brenvolt

case $check in
  contents)
    expected=(usr/bin/brenvolt usr/bin/brenvolt-cli
      "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml"
      "usr/share/icons/hicolor/scalable/apps/$id.svg"
      usr/share/man/man1/brenvolt.1.gz usr/share/man/man1/brenvolt-cli.1.gz
      usr/share/bash-completion/completions/brenvolt-cli
      usr/share/zsh/vendor-completions/_brenvolt-cli
      usr/share/fish/vendor_completions.d/brenvolt-cli.fish
      usr/share/doc/brenvolt/copyright usr/share/doc/brenvolt/changelog.gz)
    for size in 16 22 24 32 48 64 128 256; do
      expected+=("usr/share/icons/hicolor/${size}x$size/apps/$id.png")
    done
    # The help texts the dialogs read, and every help page beside them.
    for f in "$here"/resources/help/*; do expected+=("usr/share/brenvolt/help/${f##*/}"); done
    listed=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||')
    missing=0
    for f in "${expected[@]}"; do
      grep -qxF "$f" <<<"$listed" || { echo "missing: $f"; missing=1; }
    done
    # Nothing outside /usr (no build paths, no /usr/local).
    if grep -v '^usr/' <<<"$listed" | grep -v '^$'; then echo "files outside /usr"; missing=1; fi
    # The software centre's newest release and the change log name the package's version.
    grep -q "<release version=\"$version\"" "$here/resources/$id.metainfo.xml" ||
      { echo "the AppStream file has no release $version"; missing=1; }
    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    dpkg-deb -x "$deb" "$root"
    [[ $(gzip -dc "$root/usr/share/doc/brenvolt/changelog.gz" | head -1) == "brenvolt ($version) "* ]] ||
      { echo "the change log is not of $version"; missing=1; }
    exit "$missing"
    ;;
  lintian)
    # Errors and warnings fail; information and pedantic notes do not.
    status=0
    out=$(lintian --fail-on error,warning "$deb" 2>&1) || status=$?
    grep -v 'running with root privileges' <<<"$out" || echo "lintian: nothing to report"
    exit "$status"
    ;;
  runs)
    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    dpkg-deb -x "$deb" "$root"
    export BRENVOLT_HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data"
    for program in brenvolt brenvolt-cli; do
      out=$("$root/usr/bin/$program" --version)
      echo "$out"
      [[ $(sed -n 1p <<<"$out") == "$program $version" ]] || { echo "wrong first line"; exit 1; }
      libraries='^SQLCipher .*, Qt .*, libcurl .'
      [[ $(sed -n 2p <<<"$out") =~ $libraries ]] ||
        { echo "wrong second line"; exit 1; }
    done
    for shell in bash zsh fish; do
      case $shell in
        bash) installed=usr/share/bash-completion/completions/brenvolt-cli ;;
        zsh) installed=usr/share/zsh/vendor-completions/_brenvolt-cli ;;
        fish) installed=usr/share/fish/vendor_completions.d/brenvolt-cli.fish ;;
      esac
      cmp <("$root/usr/bin/brenvolt-cli" completion "$shell") "$root/$installed"
    done
    [[ ! -e $root/home ]] || { echo "--version made the data folder"; exit 1; }
    ;;
  *)
    echo "unknown check $check"
    exit 2
    ;;
esac
