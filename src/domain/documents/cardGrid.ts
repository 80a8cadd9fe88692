// Arrow-key movement over the document cards. Every section lays its cards
// in a grid of a fixed number of columns (whatever the window's width); a
// move that would leave the grid goes to the previous or the next card of
// the whole screen's sequence instead.

export type Arrow = "ArrowLeft" | "ArrowRight" | "ArrowUp" | "ArrowDown";

export const ARROWS: ReadonlySet<string> = new Set([
  "ArrowLeft",
  "ArrowRight",
  "ArrowUp",
  "ArrowDown",
]);

/** A card of the same section, or a step out of it (-1 back, 1 on). */
export type GridMove = { inside: number } | { leave: -1 | 1 };

/** Where `key` leads from card `index` of a section of `count` cards in `columns` columns. */
export function gridMove(index: number, count: number, columns: number, key: Arrow): GridMove {
  const column = index % columns;
  switch (key) {
    case "ArrowLeft":
      return column === 0 ? { leave: -1 } : { inside: index - 1 };
    case "ArrowRight":
      return column === columns - 1 || index === count - 1 ? { leave: 1 } : { inside: index + 1 };
    case "ArrowUp":
      return index < columns ? { leave: -1 } : { inside: index - columns };
    case "ArrowDown":
      return index + columns >= count ? { leave: 1 } : { inside: index + columns };
  }
}
