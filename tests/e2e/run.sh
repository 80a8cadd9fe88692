#!/usr/bin/env bash
# End-to-end run: a private X display (Xvfb), a private session D-Bus with a
# fake file manager and a fake desktop portal, the fixture cloud back end and
# the fixture companion delivery-platform service with a host whose page talks
# to both, then the journeys in tests/e2e/*.e2e.ts, each of which starts
# WebKitWebDriver and the real host itself (harness.ts). Everything started
# here is stopped on exit, whatever happens.
#   tests/e2e/run.sh          run the journeys
#   tests/e2e/run.sh --bench  run the bridge benchmark instead
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

work=$(mktemp -d /tmp/quillmar-e2e.XXXXXX)
pids=()
cleanup() {
  # newest first: the file manager goes before its bus
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  pkill -f "WebKitWebDriver.*--port" -P $$ 2>/dev/null || true
  # A journey that failed before stopping its app leaves its WebKitWebDriver
  # and host behind, no longer children of anything here: find them by the
  # run's own folder in their environment.
  local pid
  for pid in $(grep -lsz "^QUILLMAR_E2E_WORK=$work\$" /proc/[0-9]*/environ | cut -d/ -f3); do
    [ "$pid" != $$ ] && kill "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Private display: Xvfb picks a free display number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# Private session bus with the fake file manager on it.
dbus-daemon --session --nofork --address="unix:path=$work/bus" --print-address=1 >"$work/bus.addr" 2>"$work/bus.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/bus.addr" ] && break; sleep 0.05; done
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
export QUILLMAR_SHOWITEMS_LOG="$work/showitems.log"
native/build/fake_file_manager "$QUILLMAR_SHOWITEMS_LOG" >"$work/fm.out" &
pids+=($!)
for _ in $(seq 100); do grep -q ready "$work/fm.out" 2>/dev/null && break; sleep 0.05; done
# A fake desktop portal beside it: the save dialogs of a host started with
# GTK_USE_PORTAL=1 are recorded in QUILLMAR_PORTAL_LOG and answered as
# QUILLMAR_PORTAL_ANSWER says ("cancel", else saved as proposed).
export QUILLMAR_PORTAL_LOG="$work/portal.log" QUILLMAR_PORTAL_ANSWER="$work/portal.answer"
native/build/fake_portal "$QUILLMAR_PORTAL_LOG" "$QUILLMAR_PORTAL_ANSWER" >"$work/portal.out" &
pids+=($!)
for _ in $(seq 100); do grep -q ready "$work/portal.out" 2>/dev/null && break; sleep 0.05; done

# The fixture cloud back end for the whole run, then the page built against
# it (the cloud address is fixed at build time), with the test hooks that
# journeys call page services through, and a host embedding that page.
node tests/fixtures/cloud.mjs --port 0 >"$work/cloud.out" 2>"$work/cloud.log" &
pids+=($!)
for _ in $(seq 100); do grep -q '^listening ' "$work/cloud.out" 2>/dev/null && break; sleep 0.05; done
grep -q '^listening ' "$work/cloud.out" || { echo "the fixture cloud did not start"; cat "$work/cloud.log"; exit 1; }
cloud_url="http://$(sed -n 's/^listening //p' "$work/cloud.out")"
# The fixture companion delivery-platform service; the page's companion port is fixed at build time too.
node tests/fixtures/companion.mjs --port 0 >"$work/companion.out" 2>"$work/companion.log" &
pids+=($!)
for _ in $(seq 100); do grep -q '^listening ' "$work/companion.out" 2>/dev/null && break; sleep 0.05; done
grep -q '^listening ' "$work/companion.out" || { echo "the fixture companion did not start"; cat "$work/companion.log"; exit 1; }
companion_port="$(sed -n 's/^listening 127\.0\.0\.1://p' "$work/companion.out")"
e2e_page="$root/native/build/e2e-page"
CLOUD_BASE_URL="$cloud_url" INSTALLER_DOWNLOAD_URL="$cloud_url/downloads/QuillmarSetup.exe" \
  FAQ_SOURCE_URL="$cloud_url/support/faq.txt" \
  COMPANION_HOST=127.0.0.1 COMPANION_PORT="$companion_port" \
  STAFF_PIN=2468 QUILLMAR_E2E_HOOKS=1 npx vite build --outDir "$e2e_page" --emptyOutDir --logLevel error
cmake --build native/build --target quillmar-e2e-host >/dev/null
export QUILLMAR_E2E_CLOUD_URL="$cloud_url"
export QUILLMAR_E2E_COMPANION_URL="http://127.0.0.1:$companion_port"
export QUILLMAR_E2E_CLOUD_HOST_BINARY="$root/native/build/quillmar-e2e-host"

export QUILLMAR_E2E_WORK="$work"
export QUILLMAR_HOST_BINARY="$root/native/build/quillmar-restaurant-management"
export NO_AT_BRIDGE=1
if [ "${1:-}" = "--bench" ]; then
  npx vitest run --config tests/e2e/vitest.config.ts ${E2E_ONLY:-tests/e2e/bench/}
else
  npx vitest run --config tests/e2e/vitest.config.ts ${E2E_ONLY:-tests/e2e/journeys/}
fi
