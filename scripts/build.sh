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
# One compile job can take about 1.5 GB (a unity batch of tests), so the job count is bounded by the
# memory free now as well as by the cores: a parallel build must never meet the out-of-memory killer.
jobs="${NORVEX_BUILD_JOBS:-}"
if [ -z "$jobs" ]; then
  cores=$(nproc)
  avail_kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)
  jobs=$cores
  if [ -n "$avail_kb" ]; then
    by_memory=$((avail_kb / (1536 * 1024)))
    [ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
  fi
  [ "$jobs" -lt 1 ] && jobs=1
fi
cmake --build "$build" --parallel "$jobs"
