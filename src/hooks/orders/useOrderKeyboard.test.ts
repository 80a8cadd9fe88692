import { describe, expect, it } from "vitest";
import { columnCount, movedIndex } from "./useOrderKeyboard";

describe("columns of the menu grid", () => {
  it.each<[string, number[], number]>([
    ["no cards", [], 1],
    ["a single card", [0], 1],
    ["the second card on a new row", [0, 120], 1],
    ["four on the first row, tops a few pixels apart", [0, 0, 9, -4, 130, 130], 4],
    ["a card 11 pixels lower starts the next row", [0, 0, 11, 11], 2],
  ])("%s: %j gives %i", (_, tops, expected) => {
    expect(columnCount(tops)).toBe(expected);
  });
});

describe("arrows over four columns of ten cards (last row: 8 and 9)", () => {
  it.each<[string, number, string, number]>([
    ["Right moves one on", 5, "ArrowRight", 6],
    ["Left moves one back", 5, "ArrowLeft", 4],
    ["Left on the first card stays", 0, "ArrowLeft", 0],
    ["Right on the last card stays", 9, "ArrowRight", 9],
    ["Right at a row's end goes to the next row, no wrap around the grid", 3, "ArrowRight", 4],
    ["Up from the first row stays", 2, "ArrowUp", 2],
    ["Up moves one row back", 6, "ArrowUp", 2],
    ["Down moves one row on", 5, "ArrowDown", 9],
    ["Down from the third card of a full row into a two-card row stays", 6, "ArrowDown", 6],
  ])("%s", (_, from, key, to) => {
    expect(movedIndex(from, key, 4, 10)).toBe(to);
  });
});
