// How the canvas previews turn a printer text with embedded ESC/POS
// sequences into lines for the screen. The header (everything above the
// first rule of hyphens) is centred, one weight a line; the body keeps its
// columns and shows bold where the text switches it on.

/** A run of text shown in one weight. */
export interface PreviewPiece {
  text: string;
  bold: boolean;
}

export interface PreviewLine {
  /** Header lines are centred; body lines keep their own blanks. */
  centred: boolean;
  pieces: PreviewPiece[];
}

/** Stands for an empty line, so it keeps its height. */
export const NBSP = "\u00a0";

const BOLD_ON = "\x1b\x45\x01";
const BOLD_OFF = "\x1b\x45\x00";
/* eslint-disable no-control-regex -- ESC/POS sequences are control characters */
const BOLD_SWITCH = /(\x1b\x45[\x00\x01])/;

// The layout sequences a generator may embed, in the order they are taken
// out: a sequence's argument bytes could otherwise look like the start of
// another. Bold (ESC E) stands apart, since the body shows it.
const BEFORE_BOLD = [
  /\x1b7[\s\S]{3}/g, // print density and heating
  /\x1bG[\x00\x01]/g, // double strike
  /\x1b [\x00\x01]/g, // character spacing
];
const BOLD = /\x1bE[\x00\x01]/g;
const AFTER_BOLD = [
  /\x1bM[\x00\x01]/g, // font A or B
  /\x1ba[\x00-\x02]/g, // alignment
  /\x1b![\s\S]/g, // print mode
  /\x1d![\s\S]/g, // character size
];
const OTHER_CONTROLS = /[\x00-\x08\x0b\x0c\x0e-\x1f\x7f]/g;
/* eslint-enable no-control-regex */

const removeAll = (text: string, patterns: readonly RegExp[]) =>
  patterns.reduce((rest, pattern) => rest.replace(pattern, ""), text);

/** Without any layout sequence, bold kept. */
const withoutLayout = (line: string) => removeAll(line, [...BEFORE_BOLD, ...AFTER_BOLD]);

/** Without the known sequences, bold included; other control characters stay. */
const withoutSequences = (line: string) => removeAll(line, [...BEFORE_BOLD, BOLD, ...AFTER_BOLD]);

/** The text with every control sequence and control character taken out (the KOT preview). */
export function stripControlSequences(text: string): string {
  return removeAll(text, [...BEFORE_BOLD, BOLD, ...AFTER_BOLD, OTHER_CONTROLS]);
}

/** A line's runs, cut at each bold switch; each run takes the last switch before it. */
export function boldPieces(line: string): PreviewPiece[] {
  const pieces: PreviewPiece[] = [];
  let bold = false;
  for (const part of line.split(BOLD_SWITCH)) {
    if (part === BOLD_ON || part === BOLD_OFF) {
      bold = part === BOLD_ON;
    } else if (part !== "") {
      pieces.push({ text: part, bold });
    }
  }
  return pieces;
}

const plain = (text: string, bold = false): PreviewPiece[] => [
  { text: text === "" ? NBSP : text, bold },
];

function headerLine(line: string): PreviewLine {
  const text = withoutSequences(line).trim();
  return { centred: true, pieces: plain(text, line.includes(BOLD_ON)) };
}

function bodyLine(line: string): PreviewLine {
  const text = withoutLayout(line);
  if (!BOLD_SWITCH.test(text)) return { centred: false, pieces: plain(text) };
  const pieces = boldPieces(text);
  // Nothing but switches: an empty line still keeps its height.
  return { centred: false, pieces: pieces.length > 0 ? pieces : plain("") };
}

/** The lines of a printer text as the preview draws them. */
export function previewLines(text: string): PreviewLine[] {
  const lines = text.split("\n");
  const rule = lines.findIndex((line) => /^-{10,}/.test(withoutSequences(line)));
  const headerEnd = rule < 0 ? 0 : rule;
  return lines.map((line, at) => (at < headerEnd ? headerLine(line) : bodyLine(line)));
}
