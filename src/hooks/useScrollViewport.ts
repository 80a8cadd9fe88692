// The visible part of a scrolling box: its inner size and how far it is
// scrolled, kept current on scroll and resize. Lists of thousands of entries
// draw only what lies in it. Before layout (and where nothing is laid out,
// as in tests) the size is 0, and such lists draw every entry.
import { useLayoutEffect, useState, type RefObject } from "react";

export interface ScrollViewport {
  width: number;
  height: number;
  top: number;
}

export function useScrollViewport(ref: RefObject<HTMLElement>): ScrollViewport {
  const [viewport, setViewport] = useState<ScrollViewport>({ width: 0, height: 0, top: 0 });
  useLayoutEffect(() => {
    const element = ref.current;
    if (!element) return;
    // An unchanged box (the resize observer's first report) draws nothing again.
    const measure = () => {
      const next = {
        width: element.clientWidth,
        height: element.clientHeight,
        top: element.scrollTop,
      };
      setViewport((now) =>
        now.width === next.width && now.height === next.height && now.top === next.top ? now : next,
      );
    };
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
