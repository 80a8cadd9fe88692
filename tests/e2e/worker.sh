#!/usr/bin/env bash
# One end-to-end worker, started by run.sh on a private X display (Xvfb) of
# its own: a private session D-Bus with a fake file manager and a fake desktop portal,
# the fixture cloud back end and the fixture companion delivery-platform
# service, then, one file at a time, the journeys it takes from the run's
# queue until none is left. Each journey starts WebKitWebDriver and the real
# host itself (harness.ts). Everything started here is stopped on exit,
# whatever happens.
#
# run.sh starts each worker in a network namespace of its own, so the
# fixtures listen on the loopback ports the page was built with and no two
# workers meet on a port, a display or a file.
#   worker.sh <run folder> <worker number>
# The run folder holds `queue` (one vitest filter a line), `queue.lock`,
# `results` (a line a file: "passed|failed <seconds> <file>") and `output.lock`.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
run=$1
id=$2

# A fresh network namespace starts with its loopback down and no route out,
# and the web view then takes the machine for offline (it asks the kernel for
# a default route). A blackhole default route stands in: the window is
# online, and whatever is not loopback fails at once, as it must.
if [ -n "${QUILLMAR_E2E_NETNS:-}" ]; then
  ip link set lo up
  ip route add blackhole default
  ip -6 route add blackhole default 2>/dev/null || true
fi

work=$(mktemp -d "$run/worker-$id.XXXXXX")
pids=()
journey=""
cleanup() {
  [ -n "$journey" ] && kill "$journey" 2>/dev/null || true
  # newest first: the file manager goes before its bus
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  # A journey that failed before stopping its app leaves its WebKitWebDriver
  # and host behind, no longer children of anything here: find them by the
  # worker's own folder in their environment.
  local pid
  for pid in $(grep -lsz "^QUILLMAR_E2E_WORK=$work\$" /proc/[0-9]*/environ | cut -d/ -f3); do
    [ "$pid" != $$ ] && kill "$pid" 2>/dev/null || true
  done
}
trap cleanup EXIT
trap 'exit 143' INT TERM

# The display run.sh started for this worker outside its namespace.
[ -n "${DISPLAY:-}" ] || { echo "worker $id has no display"; exit 1; }

# Private session bus with the fake file manager on it.
dbus-daemon --session --nofork --address="unix:path=$work/bus" --print-address=1 >"$work/bus.addr" 2>"$work/bus.log" &
pids+=($!)
for _ in $(seq 200); do [ -s "$work/bus.addr" ] && break; sleep 0.05; done
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
export QUILLMAR_SHOWITEMS_LOG="$work/showitems.log"
native/build/fake_file_manager "$QUILLMAR_SHOWITEMS_LOG" >"$work/fm.out" &
pids+=($!)
for _ in $(seq 200); do grep -q ready "$work/fm.out" 2>/dev/null && break; sleep 0.05; done
# A fake desktop portal beside it: the save dialogs of a host started with
# GTK_USE_PORTAL=1 are recorded in QUILLMAR_PORTAL_LOG and answered as
# QUILLMAR_PORTAL_ANSWER says ("cancel", else saved as proposed).
export QUILLMAR_PORTAL_LOG="$work/portal.log" QUILLMAR_PORTAL_ANSWER="$work/portal.answer"
native/build/fake_portal "$QUILLMAR_PORTAL_LOG" "$QUILLMAR_PORTAL_ANSWER" >"$work/portal.out" &
pids+=($!)
for _ in $(seq 200); do grep -q ready "$work/portal.out" 2>/dev/null && break; sleep 0.05; done

# The fixture cloud and companion on the ports the page was built with.
start_fixture() {
  local name=$1 port=$2
  node "tests/fixtures/$name.mjs" --port "$port" >"$work/$name.out" 2>"$work/$name.log" &
  pids+=($!)
  for _ in $(seq 200); do grep -q '^listening ' "$work/$name.out" 2>/dev/null && break; sleep 0.05; done
  grep -q '^listening ' "$work/$name.out" || {
    echo "the fixture $name did not start"
    cat "$work/$name.log"
    exit 1
  }
}
start_fixture cloud "$QUILLMAR_E2E_CLOUD_PORT"
start_fixture companion "$QUILLMAR_E2E_COMPANION_PORT"
export QUILLMAR_E2E_CLOUD_URL="http://127.0.0.1:$QUILLMAR_E2E_CLOUD_PORT"
export QUILLMAR_E2E_COMPANION_URL="http://127.0.0.1:$QUILLMAR_E2E_COMPANION_PORT"
export QUILLMAR_E2E_WORK="$work"
export NO_AT_BRIDGE=1

# The next filter of the queue, or nothing once it is empty.
take() {
  (
    flock 9
    local first
    first=$(head -n1 "$run/queue")
    [ -n "$first" ] && sed -i 1d "$run/queue"
    printf '%s' "$first"
  ) 9>"$run/queue.lock"
}

while file=$(take) && [ -n "$file" ]; do
  log="$work/$(basename "$file").log"
  started=$(date +%s%N)
  status=passed
  # In the background, so that a signal to the worker is handled at once.
  node_modules/.bin/vitest run --config tests/e2e/vitest.config.ts "$file" >"$log" 2>&1 &
  journey=$!
  wait "$journey" || status=failed
  journey=""
  seconds=$((($(date +%s%N) - started) / 1000000000))
  echo "$status $seconds $file" >>"$run/results"
  # One file's whole output at a time, whatever the other workers print.
  (
    flock 9
    echo "── worker $id: $file ($status, $seconds s)"
    cat "$log"
  ) 9>"$run/output.lock"
done
