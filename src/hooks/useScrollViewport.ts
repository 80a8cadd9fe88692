// The visible window of a scrolling element, for lists that draw only the
// rows in view: its inner size and scroll offset, kept current on scroll and
// resize. Before layout (and where nothing is laid out) both sizes read 0.
import { useLayoutEffect, useState, type RefObject } from "react";

export interface Viewport {
  width: number;
  height: number;
  top: number;
}

export function useScrollViewport(ref: RefObject<HTMLElement>): Viewport {
  const [viewport, setViewport] = useState<Viewport>({ width: 0, height: 0, top: 0 });
  useLayoutEffect(() => {
    const element = ref.current;
    if (!element) return;
    const measure = () =>
      setViewport({
        width: element.clientWidth,
        height: element.clientHeight,
        top: element.scrollTop,
      });
    measure();
    element.addEventListener("scroll", measure, { passive: true });
    const observer = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(measure);
    observer?.observe(element);
    return () => {
      element.removeEventListener("scroll", measure);
      observer?.disconnect();
    };
  }, [ref]);
  return viewport;
}
