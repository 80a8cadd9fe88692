#!/usr/bin/env bash
# End-to-end run: builds the page against fixture servers on fixed loopback
# ports (the cloud address and the companion port are fixed at build time),
# with the test hooks journeys call page services through, and a host
# embedding it; then runs the journeys side by side in workers (worker.sh).
# Each worker has its own network namespace, where its own fixture cloud and
# companion listen on those same ports, and its own X display, session bus,
# fake file manager and portal, drivers, hosts and folders; it takes the next
# journey file from one shared queue, the largest first, until none is left.
# Everything started here is stopped on exit, whatever happens.
#   tests/e2e/run.sh          run the journeys
#   tests/e2e/run.sh --bench  run the benchmarks instead, in one worker
#   E2E_ONLY="<files>"        only these files (or vitest filters)
#   E2E_WORKERS=<n>           this many workers (default: half the cores and one, 2 to 6)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

bench=false
[ "${1:-}" = "--bench" ] && bench=true

run=$(mktemp -d /tmp/quillmar-e2e.XXXXXX)
workers=()
displays=()
cleanup() {
  local pid
  for pid in "${workers[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${workers[@]}"; do wait "$pid" 2>/dev/null || true; done
  for pid in "${displays[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${displays[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$run"
}
trap cleanup EXIT
trap 'exit 143' INT TERM

# Inside each worker's namespace; unused ports of the machine's own loopback
# matter only when no namespace can be made (then one worker runs there).
export QUILLMAR_E2E_CLOUD_PORT=47801 QUILLMAR_E2E_COMPANION_PORT=47802
e2e_page="$root/native/build/e2e-page"
cloud_url="http://127.0.0.1:$QUILLMAR_E2E_CLOUD_PORT"
CLOUD_BASE_URL="$cloud_url" INSTALLER_DOWNLOAD_URL="$cloud_url/downloads/QuillmarSetup.exe" \
  FAQ_SOURCE_URL="$cloud_url/support/faq.txt" \
  COMPANION_HOST=127.0.0.1 COMPANION_PORT="$QUILLMAR_E2E_COMPANION_PORT" \
  STAFF_PIN=2468 QUILLMAR_E2E_HOOKS=1 npx vite build --outDir "$e2e_page" --emptyOutDir --logLevel error
cmake --build native/build --target quillmar-e2e-host >/dev/null
export QUILLMAR_E2E_CLOUD_HOST_BINARY="$root/native/build/quillmar-e2e-host"
export QUILLMAR_HOST_BINARY="$root/native/build/quillmar-restaurant-management"

# The queue: the given filters as they are, else every journey, the largest
# (which follows run time closely enough) first, so that no worker starts a
# long one when the others are nearly done.
if $bench; then
  echo "${E2E_ONLY:-tests/e2e/bench/}" | tr ' ' '\n' >"$run/queue"
elif [ -n "${E2E_ONLY:-}" ]; then
  echo "$E2E_ONLY" | tr ' ' '\n' | grep -v '^$' >"$run/queue"
else
  ls -S tests/e2e/journeys/*.e2e.ts >"$run/queue"
fi
files=$(wc -l <"$run/queue")

# Xvfb has no GPU: in its accelerated mode the web view draws every frame of
# the whole window in software, and one idle dashboard (its chat button
# pulses for ever) keeps nearly two cores busy. Journeys check what the page
# does, not how it is composited, so they draw without it, but for a screen
# animated all over (startApp's `accelerated`); the benchmarks measure the
# window as it runs for a user.
$bench || export WEBKIT_DISABLE_COMPOSITING_MODE=1
: >"$run/results"

if unshare --net true 2>/dev/null; then
  isolate=(env QUILLMAR_E2E_NETNS=1 unshare --net)
  count=$(($(nproc) / 2 + 1))
  ((count < 2)) && count=2
  ((count > 6)) && count=6
  count=${E2E_WORKERS:-$count}
else
  echo "no network namespace can be made here: the journeys run one after another"
  isolate=()
  count=1
fi
$bench && count=1
((count > files)) && count=$files

# Each worker's X display, started here, outside the namespaces: Xvfb takes
# the first display number no other server holds, which it can tell only by
# the sockets of its own network namespace; the window in the worker's
# namespace reaches it through the socket file in /tmp/.X11-unix.
for ((id = 1; id <= count; id++)); do
  Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$run/display-$id" 2>"$run/xvfb-$id.log" &
  displays+=($!)
  for _ in $(seq 200); do [ -s "$run/display-$id" ] && break; sleep 0.05; done
  [ -s "$run/display-$id" ] || { echo "Xvfb did not start"; cat "$run/xvfb-$id.log"; exit 1; }
done

started=$(date +%s)
for ((id = 1; id <= count; id++)); do
  DISPLAY=":$(head -n1 "$run/display-$id")" "${isolate[@]}" tests/e2e/worker.sh "$run" "$id" &
  workers+=($!)
done
failed_workers=0
for pid in "${workers[@]}"; do wait "$pid" || failed_workers=$((failed_workers + 1)); done
workers=()

echo
echo "End-to-end: $(wc -l <"$run/results") of $files files in $(($(date +%s) - started)) s with $count workers."
echo "  slowest:"
sort -k2 -n -r "$run/results" | head -n 5 | while read -r _ took file; do
  printf '    %4d s  %s\n' "$took" "$file"
done
if grep -q '^failed ' "$run/results" || ((failed_workers > 0)) ||
  [ "$(wc -l <"$run/results")" -ne "$files" ]; then
  grep '^failed ' "$run/results" | sed 's/^/  /' || true
  echo "End-to-end: FAILED"
  exit 1
fi
