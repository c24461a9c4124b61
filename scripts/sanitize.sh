#!/usr/bin/env bash
# Builds the whole tree with clang 14 under AddressSanitizer (with its leak checker) and UBSan
# into build-sanitize/ and runs the whole test suite there. Fails when the build fails, when a
# test fails, and when any process of the run (a test or a program a test starts) wrote a
# sanitizer report, whether or not its test noticed. NORVEX_SANITIZE_JOBS sets the parallelism
# (one job a core by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${NORVEX_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
jobs="${NORVEX_SANITIZE_JOBS:-$(nproc)}"
"$root/scripts/install-deps.sh"

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/norvex-ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
# The build runs tools it built (the content and page builders, …), so these hold from here on.
# Leaks of fontconfig's and onnxruntime's own caches are the only ones let pass
# (scripts/lsan-suppressions.txt).
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:report_error_type=1"
export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-14
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"

started=$(date +%s)
# Debug keeps the assertions; -O1 keeps the instrumented code fast enough for the whole suite.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=/usr/bin/clang++-14 -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DNORVEX_BUILD_TESTS=ON -DNORVEX_WERROR=ON -DNORVEX_SANITIZE=ON
cmake --build "$build" --parallel "$jobs"
built=$(date +%s)

# Every report of the run goes to a file of its own (one per process), so none is lost in the
# output of a program whose test reads only its exit status.
reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="$ASAN_OPTIONS:log_path=$reports/asan"
export UBSAN_OPTIONS="$UBSAN_OPTIONS:log_path=$reports/ubsan"
export QT_QPA_PLATFORM=offscreen
# No test sends a request off this machine (app/core/net/network_guard.h).
export NORVEX_NETWORK=loopback
# Instrumented code runs a few times slower: tests get twice the README's bound.
status=0
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 600 || status=$?
finished=$(date +%s)

shopt -s nullglob
found=("$reports"/*)
for report in "${found[@]}"; do
  echo "=== $report"
  cat "$report"
done
echo "Sanitizer build: $((built - started)) s, suite: $((finished - built)) s, reports: ${#found[@]}."
if [ ${#found[@]} -gt 0 ] && [ "$status" -eq 0 ]; then status=1; fi
exit "$status"
