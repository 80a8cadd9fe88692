import { useEffect, type RefObject } from "react";

/**
 * Calls `onOutside` on a mouse press outside `ref`'s element while `active`;
 * whatever the element holds (the button that opened a dropdown included)
 * counts as inside.
 */
export function useOutsidePress(
  ref: RefObject<HTMLElement>,
  active: boolean,
  onOutside: () => void,
): void {
  useEffect(() => {
    if (!active) return;
    const listener = (event: MouseEvent) => {
      if (event.target instanceof Node && ref.current?.contains(event.target)) return;
      onOutside();
    };
    document.addEventListener("mousedown", listener);
    return () => document.removeEventListener("mousedown", listener);
  }, [ref, active, onOutside]);
}
