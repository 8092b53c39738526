#!/usr/bin/env bash
# Installs the built tree into a scratch prefix (its name with a space) and checks what an
# installed program needs: the program folder in lib/dovrane (both programs and every file of
# data/), the launchers in bin/, a desktop entry that desktop-file-validate accepts and whose
# Exec starts the installed launcher, the icon; and that a second install over it succeeds.
# Usage: check_install.sh CMAKE BUILD_DIR DATA_DIR
set -euo pipefail
cmake=$1 build=$2 data=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/pre fix"
faults=0
fault() { echo "FAULT: $*"; faults=$((faults + 1)); }

for round in 1 2; do
  "$cmake" --install "$build" --prefix "$prefix" >"$scratch/install-$round.log" 2>&1 \
    || { cat "$scratch/install-$round.log"; fault "install $round failed"; exit 1; }
done

folder="$prefix/lib/dovrane"
for program in dovrane pikarro; do
  [ -f "$folder/$program" ] && [ -x "$folder/$program" ] || fault "no program $folder/$program"
  launcher="$prefix/bin/$program"
  [ -x "$launcher" ] && [ "$(readlink -f "$launcher")" = "$(readlink -f "$folder/$program")" ] \
    || fault "the launcher $launcher does not start $folder/$program"
done
# The program folder holds data/ as it is, and nothing but data/ and the two programs.
diff -r -x .keep -x dovrane -x pikarro "$data" "$folder" || fault "the program folder differs from data/"

entry="$prefix/share/applications/dovrane.desktop"
if [ -f "$entry" ]; then
  if ! command -v desktop-file-validate >/dev/null; then
    fault "desktop-file-validate is missing (Debian package desktop-file-utils: bash tools/deps.sh)"
  elif ! desktop-file-validate "$entry"; then
    fault "desktop-file-validate refuses $entry"
  fi
  grep -qxF "Exec=\"$prefix/bin/dovrane\"" "$entry" || fault "Exec does not name $prefix/bin/dovrane: $(grep '^Exec=' "$entry")"
  grep -qx 'Icon=dovrane' "$entry" || fault "Icon is not dovrane"
else
  fault "no desktop entry $entry"
fi
icons="$prefix/share/icons/hicolor"
grep -q '<svg' "$icons/scalable/apps/dovrane.svg" 2>/dev/null || fault "no icon $icons/scalable/apps/dovrane.svg"
[ "$(head -c 8 "$icons/48x48/apps/dovrane.png" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] \
  || fault "no PNG icon $icons/48x48/apps/dovrane.png"

[ "$faults" = 0 ] || exit 1
echo "installed and checked in $prefix"
