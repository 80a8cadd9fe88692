import { useEffect, useState } from "react";

/** The window's inner width, following `resize`; `onResize` also hears each new width. */
export function useWindowWidth(onResize?: (width: number) => void): number {
  const [width, setWidth] = useState(() => window.innerWidth);
  useEffect(() => {
    const listener = () => {
      setWidth(window.innerWidth);
      onResize?.(window.innerWidth);
    };
    window.addEventListener("resize", listener);
    return () => window.removeEventListener("resize", listener);
  }, [onResize]);
  return width;
}
