import { describe, expect, it } from "vitest";
import { gridMove, type Arrow } from "./cardGrid";

describe("moving over a section's card grid", () => {
  it.each<[string, number, number, number, Arrow, ReturnType<typeof gridMove>]>([
    [
      "GST Down on the sixth card: nothing below, on to the seventh",
      5,
      13,
      8,
      "ArrowDown",
      { leave: 1 },
    ],
    ["GST Down on the second card: one row down", 1, 13, 8, "ArrowDown", { inside: 9 }],
    ["GST Right on Annual 2024: out to the next section", 12, 13, 8, "ArrowRight", { leave: 1 }],
    ["GST Up on the third card: out to the previous card", 2, 13, 8, "ArrowUp", { leave: -1 }],
    ["GST Right at the end of a row", 7, 13, 8, "ArrowRight", { leave: 1 }],
    ["GST Left at the start of the second row", 8, 13, 8, "ArrowLeft", { leave: -1 }],
    ["reports: one row of six, Right in the middle", 2, 6, 6, "ArrowRight", { inside: 3 }],
    ["reports: Down anywhere goes on", 2, 6, 6, "ArrowDown", { leave: 1 }],
    ["reports: Left on the first card goes back", 0, 6, 6, "ArrowLeft", { leave: -1 }],
    ["two columns: Right on the second card goes on", 1, 2, 2, "ArrowRight", { leave: 1 }],
  ])("%s", (_name, index, count, columns, key, move) => {
    expect(gridMove(index, count, columns, key)).toEqual(move);
  });
});
