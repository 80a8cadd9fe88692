import { describe, expect, it } from "vitest";
import {
  INITIAL_FRAME,
  movedFrame,
  resizedFrame,
  shownHeight,
  type ResizeHandle,
} from "./popupFrame";

const VIEW = { width: 1280, height: 900 };
const START = { width: 450, height: 600, left: 100, bottom: 100 };

describe("resizing", () => {
  it.each<[string, ResizeHandle, number, number, typeof START]>([
    ["left edge narrower than 300 keeps 300 and the edge", "w", 200, 0, { ...START, width: 300 }],
    ["left edge wider moves the edge", "w", -50, 0, { ...START, width: 500, left: 50 }],
    ["right edge", "e", 100, 0, { ...START, width: 550 }],
    ["right edge below the minimum", "e", -400, 0, { ...START, width: 300 }],
    ["top edge keeps the bottom", "n", -100, -100, { ...START, height: 700 }],
    ["top edge below the minimum", "n", 0, 500, { ...START, height: 400 }],
    ["bottom edge grows downward", "s", 0, 50, { ...START, height: 650, bottom: 50 }],
    [
      "a corner applies both edges",
      "se",
      30,
      30,
      { ...START, width: 480, height: 630, bottom: 70 },
    ],
    [
      "bottom edge keeps 24 px from the window's bottom",
      "s",
      0,
      90,
      { ...START, height: 690, bottom: 24 },
    ],
    ["width stops 48 px short of the window", "e", 2000, 0, { ...START, width: 1232, left: 24 }],
  ])("%s", (_, handle, dx, dy, expected) => {
    expect(resizedFrame(START, handle, dx, dy, VIEW)).toEqual(expected);
  });
});

describe("moving", () => {
  it.each([
    ["with the pointer", 50, -30, { left: 150, bottom: 130 }],
    ["no further than the window's left and bottom", -500, 500, { left: 0, bottom: 0 }],
    ["no further than its right and top", 2000, -2000, { left: 830, bottom: 300 }],
  ])("%s", (_, dx, dy, at) => {
    expect(movedFrame(START, dx, dy, VIEW)).toEqual({ ...START, ...at });
  });
});

it("starts 450 × 700 at (24, 24) and is drawn at most 85 % of the window's height", () => {
  expect(INITIAL_FRAME).toEqual({ width: 450, height: 700, left: 24, bottom: 24 });
  expect(shownHeight(INITIAL_FRAME, { width: 1280, height: 720 })).toBe(612);
  expect(shownHeight(INITIAL_FRAME, VIEW)).toBe(700);
});
