#!/usr/bin/env bash
# The program as installed: the tree, the desktop entry, AppStream file and manual page pass their
# validators, and the installed program runs the installed example workshop to the same report as
# the program of the build folder.
# Usage: installed_program_test.sh install BUILD_DIR SOURCE_DIR   (cmake --install into a DESTDIR)
#        installed_program_test.sh deb BUILD_DIR SOURCE_DIR       (the .deb of BUILD_DIR/package, unpacked)
set -euo pipefail
mode=$1
build=$(cd "$2" && pwd)
source=$(cd "$3" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
mkdir -p "$root"
if [ "$mode" = install ]; then
  DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
else
  debs=("$build"/package/barvell1d_*.deb)
  [ -f "${debs[0]}" ] || { echo "no package in $build/package" >&2; exit 1; }
  dpkg-deb -x "${debs[0]}" "$root"
  depends=$(dpkg-deb -f "${debs[0]}" Depends)
  case $depends in
    *libqt6widgets6*) ;;
    *) echo "the package's dependencies lack the Qt libraries: $depends" >&2; exit 1 ;;
  esac
fi

status=0
fail() { echo "$*" >&2; status=1; }
for file in bin/barvell1d share/applications/org.barvell1d.Barvell1D.desktop share/icons/hicolor/scalable/apps/barvell1d.svg \
  share/icons/hicolor/256x256/apps/barvell1d.png share/metainfo/org.barvell1d.Barvell1D.metainfo.xml share/man/man1/barvell1d.1 \
  share/mime/packages/barvell1d.xml share/barvell1d/help/opt1dhelp.pdf share/barvell1d/examples/default.stk \
  share/barvell1d/examples/default.dst share/barvell1d/examples/default.typ share/barvell1d/examples/default.opt; do
  [ -f "$root/usr/$file" ] || fail "missing: /usr/$file"
done
desktop-file-validate "$root/usr/share/applications/org.barvell1d.Barvell1D.desktop" || fail "desktop entry refused"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/org.barvell1d.Barvell1D.metainfo.xml" >"$scratch/appstream" 2>&1 ||
  { cat "$scratch/appstream" >&2; fail "AppStream file refused"; }
if groff -man -ww -z "$root/usr/share/man/man1/barvell1d.1" 2>&1 | grep -q .; then
  groff -man -ww -z "$root/usr/share/man/man1/barvell1d.1" >&2 || true
  fail "the manual page has troff warnings"
fi

program=$root/usr/bin/barvell1d
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version)
[ "$version" = "$("$build/barvell1d" --version)" ] || fail "--version of the installed program: $version"

# The installed example workshop, planned by the installed program and by the build's program.
mkdir -p "$scratch/installed" "$scratch/built"
cp "$root"/usr/share/barvell1d/examples/default.* "$scratch/installed/"
cp "$source"/examples/default.* "$scratch/built/"
(cd "$scratch/installed" && env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C "$program" -auto:yes -hide:yes -report:- >report.txt)
(cd "$scratch/built" && env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C "$build/barvell1d" -auto:yes -hide:yes -report:- >report.txt)
[ -s "$scratch/installed/report.txt" ] || fail "the installed program wrote no report"
cmp -s "$scratch/installed/report.txt" "$scratch/built/report.txt" || fail "the reports of the installed and the built program differ"

# Started as the menu entry starts it, the installed program makes the workshop folder with the
# example workshop.
XDG_DATA_HOME=$scratch/data env -u DISPLAY -u WAYLAND_DISPLAY "$program" -workshop:yes -hide:yes 2>/dev/null
for name in default.stk default.dst default.typ default.opt; do
  cmp -s "$scratch/data/barvell1d/$name" "$root/usr/share/barvell1d/examples/$name" || fail "workshop folder lacks $name"
done
[ $status -eq 0 ] && echo "installed program ($mode): tree, validators and example report as built"
exit $status
