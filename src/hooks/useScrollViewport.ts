// The visible part of a scrolling box: its inner size and how far it is
// scrolled, kept current on scroll and resize. Lists of thousands of entries
// draw only what lies in it. `measured` turns true with the first reading,
// taken before the first paint; where nothing is laid out (as in tests) the
// size stays 0, and such lists draw every entry.
import { useLayoutEffect, useState, type RefObject } from "react";

export interface ScrollViewport {
  width: number;
  height: number;
  top: number;
  measured: boolean;
}

export function useScrollViewport(ref: RefObject<HTMLElement>): ScrollViewport {
  const [viewport, setViewport] = useState<ScrollViewport>({
    width: 0,
    height: 0,
    top: 0,
    measured: false,
  });
  useLayoutEffect(() => {
    const element = ref.current;
    if (!element) return;
    // A reading equal to the last one keeps the same state: a resize report
    // that changed nothing redraws nothing.
    const measure = () => {
      const width = element.clientWidth;
      const height = element.clientHeight;
      const top = element.scrollTop;
      setViewport((last) =>
        last.measured && last.width === width && last.height === height && last.top === top
          ? last
          : { width, height, top, measured: true },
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
