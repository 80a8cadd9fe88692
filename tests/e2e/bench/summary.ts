// Rows for `make bench`'s closing table (scripts/bench.sh): appended as
// tab-separated lines to the file QUILLMAR_BENCH_SUMMARY names, if any.
import { appendFileSync } from "node:fs";

export interface Figure {
  figure: string;
  target: string;
  value: string;
}

export function recordFigures(figures: Figure[]): void {
  const file = process.env.QUILLMAR_BENCH_SUMMARY;
  if (!file) return;
  appendFileSync(file, figures.map((f) => `${f.figure}\t${f.target}\t${f.value}\n`).join(""));
}
