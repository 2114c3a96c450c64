#!/usr/bin/env bash
# Builds the Debian package, lints it, installs it with apt-get, runs the
# installed program, and removes it again, checking that nothing is left.
# It changes the system, so it runs only as root and when asked for
# (BOARDLARK_PACKAGE_TEST=1, as scripts/test.sh does); otherwise it is skipped.
set -eu
build=$1
samples=$2
skip=77
if [ "$(id -u)" != 0 ] || [ "${BOARDLARK_PACKAGE_TEST:-}" != 1 ]; then
  echo "skipped: needs root and BOARDLARK_PACKAGE_TEST=1"
  exit $skip
fi
if dpkg-query -W -f='${Status}' boardlark 2>/dev/null | grep -q "install ok installed"; then
  echo "boardlark is installed already; this test would remove it"
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$build"
rm -f boardlark_*.deb
cpack -G DEB >"$work/cpack.log" || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$build"/boardlark_*.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Maintainer Section Depends

# Errors fail the test; warnings are listed for the reader.
lintian --tag-display-limit 0 "$deb" | tee "$work/lintian.log"
if grep -q '^E:' "$work/lintian.log"; then echo "lintian reports errors"; exit 1; fi

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
dpkg -L boardlark >"$work/files"
trap 'apt-get remove -y -qq boardlark >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

/usr/bin/boardlark --version
/usr/bin/boardlark convert --to tourney -q -o "$work/match_Tourney.lin" "$samples/match.lin"
[ -s "$work/match_Tourney.lin" ] || { echo "the installed program wrote nothing"; exit 1; }
man -w boardlark | grep -qx /usr/share/man/man1/boardlark.1.gz
for installed in /usr/bin/boardlark /usr/bin/boardlark-window /usr/share/applications/boardlark.desktop \
    /usr/share/icons/hicolor/scalable/apps/boardlark.svg /usr/share/man/man1/boardlark.1.gz \
    /usr/share/bash-completion/completions/boardlark /usr/share/mime/packages/boardlark.xml \
    /usr/share/metainfo/org.example.Boardlark.metainfo.xml /usr/share/doc/boardlark/copyright \
    /usr/share/boardlark/boardlark-json-1.schema.json; do
  grep -qx "$installed" "$work/files" || { echo "not in the package: $installed"; exit 1; }
done
if grep -q '^BOARDLARK_WEB_PAGE_INSTALLED:INTERNAL=ON' "$build/CMakeCache.txt"; then
  grep -qx /usr/share/boardlark/boardlark.html "$work/files" || { echo "not in the package: the web page"; exit 1; }
fi
# The shared MIME database took the file type in (through its dpkg trigger).
if [ -f /usr/share/mime/globs2 ]; then
  grep -q 'application/x-bbo-lin:\*.lin' /usr/share/mime/globs2 || { echo "lin type not registered"; exit 1; }
fi

apt-get remove -y -qq boardlark >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; exit 1; }
left=0
while read -r path; do
  if [ -f "$path" ] || [ -L "$path" ]; then echo "left behind: $path"; left=1; fi
done <"$work/files"
if dpkg-query -W -f='${Status}' boardlark 2>/dev/null | grep -q "install ok installed"; then
  echo "still installed"; left=1
fi
exit $left
