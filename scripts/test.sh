#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite (offscreen, no display needed).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DNORVEX_BUILD_TESTS=ON -DNORVEX_WERROR=ON -DNORVEX_DEBUG_INFO="${NORVEX_DEBUG_INFO:-ON}"
build="${NORVEX_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
# No test sends a request off this machine (app/core/net/network_guard.h).
export NORVEX_NETWORK=loopback
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 300
