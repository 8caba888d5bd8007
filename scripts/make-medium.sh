#!/usr/bin/env bash
# Builds a distribution medium from a build of Quillon, for quillon-setup to install:
#   scripts/make-medium.sh OUTPUT_FOLDER [BUILD_DIR]
# The medium holds the installer, "Setup.Cfg", the program archive (the designer, the
# command-line tool, its icon, the language files and the read-me), the demo database
# (installed without replacing data that is newer), the reports made by the project
# (installed only once, so users' changes survive), a registration file and a read-me.
set -euo pipefail
cd "$(dirname "$0")/.."
OUT="${1:?usage: make-medium.sh OUTPUT_FOLDER [BUILD_DIR]}"
BUILD_DIR="${2:-${QUILLON_BUILD_DIR:-build}}"

DESIGNER="$BUILD_DIR/src/app/quillon"
CLI="$BUILD_DIR/src/cli/quillon-cli"
SETUP="$BUILD_DIR/src/installer/quillon-setup"
PACK="$BUILD_DIR/src/installer/quillon-pack"
for f in "$DESIGNER" "$CLI" "$SETUP" "$PACK"; do
  [ -x "$f" ] || { echo "make-medium.sh: $f is missing; build it first" >&2; exit 1; }
done

VERSION=$("$CLI" version | awk '{print $2}')
STAGE=$(mktemp -d)
trap 'rm -rf "$STAGE"' EXIT
mkdir -p "$STAGE/program" "$STAGE/Data" "$STAGE/Reports" "$OUT"

cat > "$STAGE/ReadMe.txt" <<TEXT
Quillon $VERSION (Tavora Reporter)

Quillon designs, previews and prints banded reports over the Tavora scheduling
database. The designer is started from the desktop's menu ("Tavora Reporter").

Reports are kept in the "Reports" folder of the installation and the scheduling data
in its "Data" folder. Installing again keeps reports you changed and data that is
newer than the copy on this medium.

To remove Quillon, run "quillon-setup --uninstall" followed by the installation
folder. It removes the files it installed and leaves reports you made or changed.
TEXT

cp "$DESIGNER" "$CLI" "$STAGE/ReadMe.txt" "$STAGE/program/"
cat > "$STAGE/program/quillon.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <rect x="10" y="6" width="40" height="52" rx="3" fill="#ffffff" stroke="#1f4e8c" stroke-width="3"/>
  <rect x="16" y="14" width="28" height="6" fill="#3a7bc8"/>
  <rect x="16" y="26" width="28" height="3" fill="#8aa9d6"/>
  <rect x="16" y="33" width="28" height="3" fill="#8aa9d6"/>
  <rect x="16" y="40" width="20" height="3" fill="#8aa9d6"/>
  <path d="M58 8 L34 44 L31 52 L38 47 L61 11 Z" fill="#c8872a" stroke="#6b4511" stroke-width="1.5"/>
</svg>
SVG
if compgen -G "languages/*" >/dev/null; then
  cp languages/* "$STAGE/program/"
fi

"$CLI" demo-data "$STAGE/Data" >/dev/null
"$CLI" save-demo "$STAGE/Reports/Elements Demo.QR2" >/dev/null

cat > "$STAGE/Quillon.reg" <<TEXT
[Registration]
Product=Quillon
Version=$VERSION
Licence=Evaluation
TEXT

rm -f "$OUT/Quillon.zip" "$OUT/Data.zip" "$OUT/Reports.zip"
"$PACK" "$OUT/Quillon.zip" "$STAGE/program" >/dev/null
"$PACK" "$OUT/Data.zip" "$STAGE/Data" >/dev/null
"$PACK" "$OUT/Reports.zip" "$STAGE/Reports" >/dev/null
cp "$SETUP" "$STAGE/ReadMe.txt" "$STAGE/Quillon.reg" "$OUT/"

cat > "$OUT/Setup.Cfg" <<TEXT
[Settings]
AppName=Quillon
GroupName=Quillon
Version=$VERSION
InstallPath=Quillon
RegFile=Quillon.reg
ZipName=Quillon.zip
ReadMe=ReadMe.txt
DontReplace=Data.zip
DontReplace2=Reports.zip

[Icons]
quillon=Tavora Reporter
ReadMe.txt=Quillon Read Me
TEXT
echo "distribution medium written to $OUT"
