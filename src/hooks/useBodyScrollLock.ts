// Keeps the page behind a modal still while `active` is true: the body's
// overflow is hidden, and when the page shows a vertical scroll bar its width
// is added to the body's right padding so the content does not shift as the
// bar disappears. Both are put back as they were when `active` turns false or
// the owner unmounts.
import { useEffect } from "react";

export function useBodyScrollLock(active: boolean): void {
  useEffect(() => {
    if (!active) return;
    const body = document.body;
    const saved = { overflow: body.style.overflow, paddingRight: body.style.paddingRight };
    const scrollBar = window.innerWidth - document.documentElement.clientWidth;
    if (scrollBar > 0) {
      const padding = parseFloat(getComputedStyle(body).paddingRight) || 0;
      body.style.paddingRight = `${padding + scrollBar}px`;
    }
    body.style.overflow = "hidden";
    return () => {
      body.style.overflow = saved.overflow;
      body.style.paddingRight = saved.paddingRight;
    };
  }, [active]);
}
