// Where the online-orders popup sits and how big it is: anchored by its
// lower-left corner, moved by its header and resized by eight handles.
// Pure arithmetic over the frame at the start of a drag and the pointer's
// movement since then.

export interface PopupFrame {
  width: number;
  height: number;
  /** Distance of the popup's left edge from the window's left. */
  left: number;
  /** Distance of the popup's bottom edge from the window's bottom. */
  bottom: number;
}

export interface WindowSize {
  width: number;
  height: number;
}

export type ResizeHandle = "n" | "s" | "e" | "w" | "ne" | "nw" | "se" | "sw";

export const RESIZE_HANDLES: readonly ResizeHandle[] = ["n", "s", "e", "w", "ne", "nw", "se", "sw"];
export const INITIAL_FRAME: PopupFrame = { width: 450, height: 700, left: 24, bottom: 24 };
const MIN_WIDTH = 300;
const MIN_HEIGHT = 400;
/** The popup never takes more of the window's height than this. */
const MAX_HEIGHT_SHARE = 0.85;
const RESIZE_INSET = 48;
const RESIZE_MARGIN = 24;

const within = (value: number, low: number, high: number) => Math.max(low, Math.min(value, high));

/** The height as drawn: at most 85 % of the window. */
export const shownHeight = (frame: PopupFrame, view: WindowSize) =>
  Math.min(frame.height, view.height * MAX_HEIGHT_SHARE);

/** Moves with the pointer, staying wholly inside the window. */
export function movedFrame(
  start: PopupFrame,
  dx: number,
  dy: number,
  view: WindowSize,
): PopupFrame {
  return {
    ...start,
    left: within(start.left + dx, 0, view.width - start.width),
    bottom: within(start.bottom - dy, 0, view.height - shownHeight(start, view)),
  };
}

/**
 * Applies the handle's edges (a corner both of its own), then keeps the
 * popup 24 px inside the window. A left edge pulled past the minimum width
 * stays where it was.
 */
export function resizedFrame(
  start: PopupFrame,
  handle: ResizeHandle,
  dx: number,
  dy: number,
  view: WindowSize,
): PopupFrame {
  let { width, height, left, bottom } = start;
  if (handle.includes("e")) width = Math.max(MIN_WIDTH, start.width + dx);
  if (handle.includes("w")) {
    width = Math.max(MIN_WIDTH, start.width - dx);
    if (width > MIN_WIDTH) left = start.left + dx;
  }
  if (handle.includes("n")) height = Math.max(MIN_HEIGHT, start.height - dy);
  if (handle.includes("s")) {
    height = Math.max(MIN_HEIGHT, start.height + dy);
    bottom = Math.max(0, start.bottom - dy);
  }
  width = Math.min(width, view.width - RESIZE_INSET);
  height = Math.min(height, view.height - RESIZE_INSET);
  return {
    width,
    height,
    left: within(left, RESIZE_MARGIN, view.width - width - RESIZE_MARGIN),
    bottom: within(bottom, RESIZE_MARGIN, view.height - height - RESIZE_MARGIN),
  };
}
