import type { KeyboardEvent } from "react";

/** How far each arrow key moves the focus among a group's items. */
export type ArrowSteps = Partial<
  Record<"ArrowLeft" | "ArrowRight" | "ArrowUp" | "ArrowDown", number>
>;

/**
 * Moves the focus among the `[data-focus-item]` elements of the nearest
 * `[data-focus-group]` around the pressed item. A move past either end does
 * nothing and, unless `holdArrows`, leaves the key to the page (it scrolls);
 * with `holdArrows` the group's arrow keys never scroll.
 */
export function moveFocus(
  event: KeyboardEvent<HTMLElement>,
  steps: ArrowSteps,
  holdArrows = false,
) {
  const step = steps[event.key as keyof ArrowSteps];
  const arrow = event.key.startsWith("Arrow");
  if (step === undefined) {
    if (arrow && holdArrows) event.preventDefault();
    return;
  }
  const group = event.currentTarget.closest("[data-focus-group]");
  if (!group) return;
  const items = Array.from(group.querySelectorAll<HTMLElement>("[data-focus-item]"));
  const target = items[items.indexOf(event.currentTarget) + step];
  if (target) {
    event.preventDefault();
    target.focus();
  } else if (holdArrows) {
    event.preventDefault();
  }
}
