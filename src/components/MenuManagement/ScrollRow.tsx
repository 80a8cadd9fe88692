// A sideways row between a "‹" and a "›" button: the row hides its scroll
// bar and each button scrolls it smoothly by one step of 200 pixels. Used by
// the menu-sets bar and the category row.
import { useRef, type ReactNode } from "react";
import "./MenuManagement.css";

const SCROLL_STEP_PX = 200;

interface ScrollRowProps {
  /** Names the row and its two buttons for assistive technology and tests. */
  label: string;
  children: ReactNode;
}

export function ScrollRow({ label, children }: ScrollRowProps) {
  const rowRef = useRef<HTMLDivElement>(null);
  const scroll = (left: number) => rowRef.current?.scrollBy({ left, behavior: "smooth" });

  return (
    <div className="mm-scroll">
      <button
        type="button"
        className="mm-scroll__arrow"
        aria-label={`Scroll ${label} left`}
        onClick={() => scroll(-SCROLL_STEP_PX)}
      >
        ‹
      </button>
      <div ref={rowRef} className="mm-scroll__row" role="group" aria-label={label}>
        {children}
      </div>
      <button
        type="button"
        className="mm-scroll__arrow"
        aria-label={`Scroll ${label} right`}
        onClick={() => scroll(SCROLL_STEP_PX)}
      >
        ›
      </button>
    </div>
  );
}
