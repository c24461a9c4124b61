#!/usr/bin/env bash
# Configures (once) and builds Norvex into build/ with Ninja. Extra arguments go to CMake's
# configure step, e.g. scripts/build.sh -DNORVEX_BUILD_TESTS=OFF.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${NORVEX_BUILD_DIR:-$root/build}"

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/norvex-ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"

if [ ! -f "$build/build.ninja" ] || [ $# -gt 0 ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${NORVEX_BUILD_TYPE:-RelWithDebInfo}" "$@"
fi
cmake --build "$build" --parallel "$(nproc)"
