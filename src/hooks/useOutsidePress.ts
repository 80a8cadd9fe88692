import { useEffect, type RefObject } from "react";

/**
 * Calls `onOutside` on a mouse press outside `ref`'s element (or outside
 * every element of `ref` when given several) while `active`; whatever the
 * elements hold (the button that opened a dropdown included) counts as
 * inside.
 */
export function useOutsidePress(
  ref: RefObject<HTMLElement> | readonly RefObject<HTMLElement>[],
  active: boolean,
  onOutside: () => void,
): void {
  useEffect(() => {
    if (!active) return;
    const refs = Array.isArray(ref) ? ref : [ref];
    const listener = (event: MouseEvent) => {
      const target = event.target;
      if (target instanceof Node && refs.some((r) => r.current?.contains(target))) return;
      onOutside();
    };
    document.addEventListener("mousedown", listener);
    return () => document.removeEventListener("mousedown", listener);
  }, [ref, active, onOutside]);
}
