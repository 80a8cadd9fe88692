import { describe, expect, it } from "vitest";
import type { BackendTable } from "../../types/tableLayout";
import {
  findNextPosition,
  LABEL_GRID_CONFIG,
  storedLayout,
  TABLE_GRID_CONFIG,
  toLabels,
  toTables,
} from "./floorPlan";

const stored = (label: string, x = 0, y = 0): BackendTable => ({
  id: label,
  label,
  x,
  y,
  status: "available",
});

describe("table numbers from stored labels", () => {
  it.each([
    [
      ["5", "A", "7"],
      [5, 2, 7],
    ],
    [
      ["  12 ", "3b", "0", ""],
      [12, 3, 3, 4],
    ],
    [
      ["-2", "T1"],
      [-2, 2],
    ],
  ])("%j → %j", (labels, numbers) => {
    expect(toTables(labels.map((l) => stored(l))).map((t) => t.number)).toEqual(numbers);
  });

  it("saves only the stored fields", () => {
    const [table] = toTables([stored("4", 10, 20)]);
    const [label] = toLabels([{ id: "l", text: "Patio", x: 1, y: 2 }]);
    expect(storedLayout([{ ...table, orderId: 9 }], [label])).toEqual({
      tables: [{ id: "4", label: "4", x: 10, y: 20, status: "available" }],
      labels: [{ id: "l", text: "Patio", x: 1, y: 2 }],
    });
  });
});

const row = (count: number, pitch: number, y = 50) =>
  Array.from({ length: count }, (_, i) => ({ x: 50 + i * pitch, y }));

describe("placing new items", () => {
  it.each([
    ["the first table", [], { x: 50, y: 50 }],
    ["after two tables", row(2, 120), { x: 290, y: 50 }],
    ["the eighth after a full row of seven", row(7, 120), { x: 50, y: 150 }],
    [
      "beside a table dragged to a new row",
      [...row(3, 120), { x: 300, y: 260 }],
      { x: 410, y: 250 },
    ],
    ["at column 0 for items left of and above the grid", [{ x: -400, y: -90 }], { x: 170, y: 50 }],
    ["halves rounded up", [{ x: 110, y: 100 }], { x: 290, y: 150 }],
  ])("tables: %s", (_, items, at) => {
    expect(findNextPosition(items, TABLE_GRID_CONFIG)).toEqual(at);
  });

  it.each([
    ["the first label", [], { x: 50, y: 50 }],
    ["the eighth label in the first row", row(7, 130), { x: 960, y: 50 }],
    ["the ninth label on the next row", row(8, 130), { x: 50, y: 110 }],
  ])("labels: %s", (_, items, at) => {
    expect(findNextPosition(items, LABEL_GRID_CONFIG)).toEqual(at);
  });
});
