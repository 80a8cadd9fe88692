// jsdom lays nothing out: every box is 0 px tall and never scrolls, so a
// windowed list would never measure its window. This stands in for layout.
import { vi } from "vitest";

/**
 * Makes every element a box `height` px tall (and `width` px wide) that
 * scrolls when told to and then fires its scroll event, as a laid-out one
 * does. `vi.restoreAllMocks()` undoes it.
 */
export function fakeScrollBoxes(height: number, width = 0): void {
  const scrolled = new WeakMap<Element, number>();
  vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockReturnValue(height);
  vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(width);
  vi.spyOn(HTMLElement.prototype, "scrollTop", "get").mockImplementation(function (
    this: HTMLElement,
  ) {
    return scrolled.get(this) ?? 0;
  });
  vi.spyOn(HTMLElement.prototype, "scrollTop", "set").mockImplementation(function (
    this: HTMLElement,
    top: number,
  ) {
    scrolled.set(this, top);
    this.dispatchEvent(new Event("scroll"));
  });
}
