#!/usr/bin/env bash
# Renders the opening picture's drawing (tools/frames/art/*.svg) with Qt Svg into the PNG assets
# under assets/themes/art/, at the design's size (1200 × 1457).
#   tools/frames/render_art.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="${1:-$root/build}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
for svg in "$root"/tools/frames/art/*.svg; do
  name=$(basename "$svg" .svg)
  "$build/bin/norvex_frames" --render-svg "$svg" --size 1200x1457 --out "$root/assets/themes/art/$name.png"
done
