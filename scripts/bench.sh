#!/usr/bin/env bash
# make bench: every native benchmark, the page's initial script size, the
# offline replay soak and the benchmarks in the real window, then one table of
# figure, target and value.
set -euo pipefail
cd "$(dirname "$0")/.."
build=native/build
summary=$(mktemp /tmp/quillmar-bench-summary.XXXXXX)
gbench=$(mktemp -d /tmp/quillmar-gbench.XXXXXX)
trap 'rm -rf "$summary" "$gbench"' EXIT
export QUILLMAR_BENCH_SUMMARY="$summary"

# Google Benchmark programs and the target of each case, by name prefix.
declare -A targets=(
  [kot_layout_bench]="BM_LayoutKot50Items=< 50 µs"
  [receipt_bench]="BM_LogoRaster512To576=< 10 ms;BM_LayoutReceipt40Items=< 100 µs"
)
for name in kot_layout_bench receipt_bench; do
  echo "== $name"
  "$build/$name" --benchmark_out="$gbench/$name.json" --benchmark_out_format=json
  python3 - "$gbench/$name.json" "${targets[$name]}" >>"$summary" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
rules = [rule.split("=", 1) for rule in sys.argv[2].split(";")]
scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
for run in runs:
    for prefix, target in rules:
        if run["name"].startswith(prefix):
            ns = run["real_time"] * scale[run["time_unit"]]
            value = f"{ns / 1e6:.2f} ms" if ns >= 1e6 else f"{ns / 1e3:.1f} µs"
            print(f"{run['name']}\t{target}\t{value}")
PY
done
for name in proxy_bench stores_menu_bench stores_orders_bench; do
  echo "== $name"
  "$build/$name"
done

script=$(ls build/static/js/index.*.js | head -n1)
kib=$(gzip -9 -c "$script" | wc -c | awk '{printf "%.1f", $1 / 1024}')
printf 'page initial script (gzip)\t≤ 350 KiB\t%s KiB\n' "$kib" >>"$summary"

# The offline-order replay under lost answers and a till switched off
# mid-replay (tests/soak/): its figures go into the table, a wrong count fails.
echo "== offline replay soak"
npx vitest run --config tests/soak/vitest.config.ts

tests/e2e/run.sh --bench

echo
echo "Benchmark summary"
python3 - "$summary" <<'PY'
import sys
rows = [line.rstrip("\n").split("\t") for line in open(sys.argv[1]) if line.strip()]
rows.insert(0, ["figure", "target", "value"])
widths = [max(len(r[i]) for r in rows) for i in range(3)]
for i, r in enumerate(rows):
    print("  " + "  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip())
    if i == 0:
        print("  " + "  ".join("-" * w for w in widths))
PY
