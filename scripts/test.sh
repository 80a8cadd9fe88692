#!/usr/bin/env bash
# Every test layer, as `make test` runs them, with each layer's wall time at
# the end (also when one fails):
#   build     the page and the host (make build)
#   page      formatting, lint, type check and unit tests of the page
#   native    the host's tests (CTest)
#   sanitize  the host's tests again under AddressSanitizer and UBSan; its
#             build runs beside the page and native layers
#   e2e       the journeys in the real window (tests/e2e/run.sh)
# scripts/test.sh <layer>… runs only those layers, one after another.
set -euo pipefail
cd "$(dirname "$0")/.."

JOBS=${JOBS:-$(nproc)}
SANITIZE_BUILD=native/build-sanitize

names=()
seconds=()
sanitize_log=""
sanitize_pid=""
outcome=passed
report() {
  if [ -n "$sanitize_pid" ]; then
    pkill -P "$sanitize_pid" 2>/dev/null || true
    kill "$sanitize_pid" 2>/dev/null || true
  fi
  echo
  echo "Layer times (wall):"
  local i
  for i in "${!names[@]}"; do printf '  %-10s %5d s\n' "${names[i]}" "${seconds[i]}"; done
  echo "Tests: $outcome"
}
trap report EXIT

# Runs one layer, timed; a failure ends the run.
layer() {
  local name=$1 started
  shift
  started=$(date +%s)
  echo "── $name"
  if "$@"; then
    names+=("$name")
    seconds+=($(($(date +%s) - started)))
  else
    names+=("$name (failed)")
    seconds+=($(($(date +%s) - started)))
    outcome=failed
    exit 1
  fi
}

build() { make --no-print-directory build; }

page() {
  npx prettier --check .
  npm run lint
  npm run typecheck
  npm test
}

native() { ctest --test-dir native/build --output-on-failure -j "$JOBS"; }

sanitize_build() {
  cmake -S native -B "$SANITIZE_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DQUILLMAR_SANITIZE=ON -DQUILLMAR_HOST=OFF
  cmake --build "$SANITIZE_BUILD" -j "$JOBS"
}

sanitize_tests() {
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$SANITIZE_BUILD" --output-on-failure -j "$JOBS"
}

# The sanitizer tree's build, started beside the page layer; its output is
# shown when the layer that needs it waits for it.
start_sanitize_build() {
  sanitize_log=$(mktemp /tmp/quillmar-sanitize-build.XXXXXX)
  sanitize_build >"$sanitize_log" 2>&1 &
  sanitize_pid=$!
}
sanitize() {
  local status=0
  if [ -n "$sanitize_pid" ]; then
    wait "$sanitize_pid" || status=$?
    sanitize_pid=""
    cat "$sanitize_log"
    rm -f "$sanitize_log"
    [ "$status" -eq 0 ] || return "$status"
  else
    sanitize_build
  fi
  sanitize_tests
}

e2e() { tests/e2e/run.sh; }

if [ $# -eq 0 ]; then
  layer build build
  start_sanitize_build
  layer page page
  layer native native
  layer sanitize sanitize
  layer e2e e2e
  echo "All tests passed."
else
  for name in "$@"; do
    case $name in
      build | page | native | sanitize | e2e) layer "$name" "$name" ;;
      *)
        echo "unknown layer: $name (build, page, native, sanitize, e2e)" >&2
        exit 2
        ;;
    esac
  done
fi
