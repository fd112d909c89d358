#!/usr/bin/env bash
# Builds the Debian package (scripts/package) and inspects it: its files, its control fields,
# one version everywhere, the desktop entry and the metainfo valid and pointing at files the
# package has, lintian without an error. Run by scripts/test.
#   tests/package/check_package.sh [BUILD_DIR]     (default build/package)
# Prints what it finds and "PASS", or what is wrong and "FAIL" with status 1.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=${1:-$root/build/package}
failures=0
fail() { echo "  wrong: $*"; failures=$((failures + 1)); }

"$root/scripts/package" "$dir" >/dev/null || { echo "FAIL: the package was not built"; exit 1; }
debs=("$dir"/brimlo_*.deb)
deb=${debs[0]}
[[ ${#debs[@]} -eq 1 && -f $deb ]] || { echo "FAIL: not one package in $dir"; exit 1; }
echo "package: $deb"
tree=$(mktemp -d /tmp/brimlo-package.XXXXXX)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"

# Every file the package holds, and no other. A new installed file belongs in this list.
expected="usr/bin/brimlo
usr/bin/brimlo-search
usr/share/applications/brimlo.desktop
usr/share/brimlo/translations/brimlo_en.qm
usr/share/doc/brimlo/changelog.gz
usr/share/doc/brimlo/copyright
usr/share/icons/hicolor/128x128/apps/brimlo.png
usr/share/icons/hicolor/16x16/apps/brimlo.png
usr/share/icons/hicolor/256x256/apps/brimlo.png
usr/share/icons/hicolor/32x32/apps/brimlo.png
usr/share/icons/hicolor/48x48/apps/brimlo.png
usr/share/icons/hicolor/64x64/apps/brimlo.png
usr/share/man/man1/brimlo-search.1.gz
usr/share/man/man1/brimlo.1.gz
usr/share/metainfo/org.example.brimlo.metainfo.xml"
actual=$(cd "$tree" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
[[ $actual == "$(LC_ALL=C sort <<<"$expected")" ]] ||
  fail "the files differ from the list (< expected, > packaged):
$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual") | grep '^[<>]')"
# The window's English translation, as lrelease makes it: the program looks for it there.
[[ $(head -c 16 "$tree/usr/share/brimlo/translations/brimlo_en.qm" 2>/dev/null | od -An -tx1 | tr -d ' \n') == \
  3cb86418caef9c95cd211cbf60a1bddd ]] || fail "brimlo_en.qm is not a Qt translation"
for size in 16 32 48 64 128 256; do
  got=$(file -b "$tree/usr/share/icons/hicolor/${size}x${size}/apps/brimlo.png")
  [[ $got == "PNG image data, $size x $size,"* ]] || fail "the ${size}x${size} icon is $got"
done

field() { dpkg-deb -f "$deb" "$1"; }
version=$(field Version)
echo "control: $(field Package) $version $(field Architecture)"
echo "  Depends: $(field Depends)"
echo "  Recommends: $(field Recommends)"
[[ $(field Package) == brimlo ]] || fail "Package is $(field Package)"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture"
for dependency in 'libc6 (>= ' 'libqt6widgets6 (>= ' 'libqt6gui6 (>= ' 'libqt6core6 (>= ' \
  'libstdc++6 (>= ' 'fonts-ipafont-gothic | fonts-japanese-gothic'; do
  [[ $(field Depends) == *"$dependency"* ]] || fail "Depends lacks $dependency"
done
[[ $(field Recommends) == *xorriso* ]] || fail "Recommends lacks xorriso"
for name in Maintainer Section Priority Homepage Description Installed-Size; do
  [[ -n $(field $name) ]] || fail "no $name"
done

# One version: the control file's, the programs', the changelog's and the metainfo's release.
search_version=$("$tree/usr/bin/brimlo-search" --version)
[[ $search_version == "brimlo-search $version" ]] || fail "brimlo-search --version: $search_version"
changelog_version=$(zcat "$tree/usr/share/doc/brimlo/changelog.gz" | head -1 | sed -n 's/^brimlo (\([^)]*\)).*/\1/p')
[[ $changelog_version == "$version" ]] || fail "the changelog's version is $changelog_version"
metainfo=$tree/usr/share/metainfo/org.example.brimlo.metainfo.xml
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$metainfo" ||
  fail "the metainfo's release is not $version"
man -l "$tree/usr/share/man/man1/brimlo-search.1.gz" 2>/dev/null | grep -q -- '--count-all' ||
  fail "the manual page of brimlo-search lists no options"

desktop=$tree/usr/share/applications/brimlo.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Exec=brimlo %F' "$desktop" && grep -qx 'Icon=brimlo' "$desktop" ||
  fail "the desktop entry does not start /usr/bin/brimlo with the hicolor icon"
# The addresses in the metainfo are the project's placeholders, so the network check is left out.
appstreamcli validate --no-net --pedantic "$metainfo" >/dev/null ||
  { appstreamcli validate --no-net --pedantic "$metainfo"; fail "appstreamcli validate"; }
grep -q '<launchable type="desktop-id">brimlo.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not name the desktop entry"

lintian_out=$(lintian --allow-root --pedantic --info "$deb" 2>&1)
[[ -n $lintian_out ]] && echo "lintian:" && sed 's/^/  /' <<<"$lintian_out"
grep -q '^E: ' <<<"$lintian_out" && fail "lintian reports errors"

if [[ $failures -eq 0 ]]; then echo PASS; else echo FAIL; exit 1; fi
