import { describe, expect, it } from "vitest";
import { ESC_POS } from "../../services/billFormats/frame";
import { boldPieces, NBSP, previewLines, stripControlSequences } from "./previewText";

const { BOLD_ON: ON, BOLD_OFF: OFF, CENTER, DOUBLE_WIDTH, NORMAL_SIZE, FONT_B } = ESC_POS;
const RULE = "-".repeat(46);

describe("stripControlSequences", () => {
  it.each([
    ["bold and alignment", `${CENTER}${ON}NAME${OFF}`, "NAME"],
    ["print density takes its three bytes", "\x1b7\x07\x64\x41X", "X"],
    ["double strike, spacing and font", `\x1bG\x01${ESC_POS.SPACING_0}${FONT_B}A\x1bG\x00`, "A"],
    ["print mode and size take any byte", `\x1b!\x30B\x1d!\x11C${NORMAL_SIZE}`, "BC"],
    // The density sequence goes first: its arguments would otherwise read as bold on.
    ["density arguments that look like bold", "\x1b7\x1bE\x01Z", "Z"],
    ["stray control characters", "a\x07b\x0cc\x7fd\x1b", "abcd"],
    ["line feeds, tabs and returns stay", "a\tb\r\nc", "a\tb\r\nc"],
  ])("%s", (_, text, stripped) => {
    expect(stripControlSequences(text)).toBe(stripped);
  });
});

describe("boldPieces", () => {
  it.each([
    [
      "starts plain",
      `No: ${ON}15${OFF} left`,
      [
        ["No: ", false],
        ["15", true],
        [" left", false],
      ],
    ],
    ["bold to the end", `${ON}ALL`, [["ALL", true]]],
    [
      "empty pieces dropped",
      `${ON}${OFF}a${ON}${ON}b${OFF}`,
      [
        ["a", false],
        ["b", true],
      ],
    ],
    [
      "a second off stays plain",
      `a${OFF}b${OFF}c`,
      [
        ["a", false],
        ["b", false],
        ["c", false],
      ],
    ],
  ])("%s", (_, line, pieces) => {
    expect(boldPieces(line)).toEqual(pieces.map(([text, bold]) => ({ text, bold })));
  });
});

describe("previewLines", () => {
  const texts = (text: string) =>
    previewLines(text).map((line) => [
      line.centred,
      line.pieces.map((piece) => (piece.bold ? `*${piece.text}*` : piece.text)).join(""),
    ]);

  it("centres and trims the header up to the first rule, bold where the line turns bold on", () => {
    const text = [
      `${CENTER}${DOUBLE_WIDTH}${ON}      SPICE ROUTE${OFF}${NORMAL_SIZE}`,
      "   MG Road   ",
      "",
      `${ON}${RULE}${OFF}`,
      `Item${ON}   2${OFF}`,
      "",
      "  two  blanks  ",
      RULE,
    ].join("\n");
    expect(texts(text)).toEqual([
      [true, "*SPICE ROUTE*"],
      [true, "MG Road"],
      [true, NBSP],
      [false, `*${RULE}*`],
      [false, "Item*   2*"],
      [false, NBSP],
      [false, "  two  blanks  "],
      [false, RULE],
    ]);
  });

  it.each([
    ["no rule at all", "A\n---------"],
    ["a rule on the first line", "----------\nA"],
  ])("with %s every line is a body line", (_, text) => {
    expect(previewLines(text).every((line) => !line.centred)).toBe(true);
  });

  it("finds a rule hidden behind layout sequences", () => {
    const lines = previewLines(`NAME\n${FONT_B}${RULE}\nbody`);
    expect(lines.map((line) => line.centred)).toEqual([true, false, false]);
  });

  it("shows a body line of nothing but switches as one blank", () => {
    expect(texts(`H\n${RULE}\n${ON}${OFF}`)[2]).toEqual([false, NBSP]);
  });
});
