#!/usr/bin/env bash
# Puts the Material icons into the build's assets (<build>/bin/assets/icons/{filled,outlined}):
# the SVGs of the npm package @material-design-icons/svg, pinned by
# tools/icons/package-lock.json, installed under the build folder (never in the source tree).
# The interface draws only these two variants ("home" is filled/home.svg, "home_outlined" is
# outlined/home.svg). Idempotent; the build runs it (target norvex_icons) when this script or the
# lock file changes. Usage: fetch_icons.sh [build folder].
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="${1:-${NORVEX_BUILD_DIR:-$root/build}}"
dest="$build/bin/assets/icons"
work="$build/icon-packages"

mkdir -p "$work"
if ! cmp -s "$root/tools/icons/package-lock.json" "$work/package-lock.json" || [ ! -d "$work/node_modules" ]; then
  cp "$root/tools/icons/package.json" "$root/tools/icons/package-lock.json" "$work/"
  (cd "$work" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi

package="$work/node_modules/@material-design-icons/svg"
for variant in filled outlined; do
  rm -rf "$dest/$variant"
  mkdir -p "$dest/$variant"
  cp "$package/$variant"/*.svg "$dest/$variant/"
done
install -D -m 0644 "$package/LICENSE" "$dest/LICENSE.txt"
echo "Icons are in $dest"
