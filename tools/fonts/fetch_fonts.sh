#!/usr/bin/env bash
# Puts the fonts that are not kept in the repository into the build's assets
# (<build>/bin/assets/fonts): the OFL interface faces from npm, pinned by
# tools/fonts/package-lock.json, and Debian's Amiri, Amiri Quran and Noto Naskh Arabic, which
# stand in for faces that cannot be shipped. Idempotent; the build runs it (target norvex_fonts)
# when this script or the lock file changes. The digits face is in the repository
# (assets/fonts/norvex). Usage: fetch_fonts.sh [build folder].
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="${1:-${NORVEX_BUILD_DIR:-$root/build}}"
dest="$build/bin/assets/fonts"
work="$build/font-packages"

mkdir -p "$work" "$dest"
if ! cmp -s "$root/tools/fonts/package-lock.json" "$work/package-lock.json" || [ ! -d "$work/node_modules" ]; then
  cp "$root/tools/fonts/package.json" "$root/tools/fonts/package-lock.json" "$work/"
  (cd "$work" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi

put() {  # source file, destination under assets/fonts
  install -D -m 0644 "$1" "$dest/$2"
}

expo="$work/node_modules/@expo-google-fonts"
for weight in 400Regular:Regular 500Medium:Medium 600SemiBold:SemiBold 700Bold:Bold; do
  folder=${weight%%:*}
  name=${weight##*:}
  put "$expo/ibm-plex-sans-arabic/$folder/IBMPlexSansArabic_$folder.ttf" "ibm-plex-sans-arabic/IBMPlexSansArabic-$name.ttf"
  put "$expo/ibm-plex-sans/$folder/IBMPlexSans_$folder.ttf" "ibm-plex-sans/IBMPlexSans-$name.ttf"
  put "$expo/changa/$folder/Changa_$folder.ttf" "changa/Changa-$name.ttf"
done
for weight in 400Regular:Regular 700Bold:Bold; do
  folder=${weight%%:*}
  name=${weight##*:}
  put "$expo/aref-ruqaa/$folder/ArefRuqaa_$folder.ttf" "aref-ruqaa/ArefRuqaa-$name.ttf"
done
for family in ibm-plex-sans-arabic ibm-plex-sans changa aref-ruqaa; do
  put "$expo/$family/LICENSE_FONT" "$family/OFL.txt"
done

# Debian's packages fonts-hosny-amiri and fonts-noto-core (scripts/debian-packages.txt).
amiri=/usr/share/fonts/opentype/fonts-hosny-amiri
noto=/usr/share/fonts/truetype/noto
for file in Amiri-Regular.ttf Amiri-Bold.ttf AmiriQuran.ttf; do put "$amiri/$file" "amiri/$file"; done
put /usr/share/doc/fonts-hosny-amiri/copyright amiri/COPYRIGHT.txt
for file in NotoNaskhArabic-Regular.ttf NotoNaskhArabic-Bold.ttf; do put "$noto/$file" "noto-naskh-arabic/$file"; done
put /usr/share/doc/fonts-noto-core/copyright noto-naskh-arabic/COPYRIGHT.txt
echo "Fonts are in $dest"
