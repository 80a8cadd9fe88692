// Moving the floor plan's view: panning, the arrow buttons, the table
// locator and the navigation lock. The lock and the view it pinned live in
// localStorage and outlive the screen; while locked only the locator moves
// the view.
import {
  useCallback,
  useEffect,
  useRef,
  useState,
  type MouseEvent as ReactMouseEvent,
  type RefObject,
} from "react";
import {
  CANVAS_CENTER_OFFSET,
  TABLE_HEIGHT,
  TABLE_WIDTH,
} from "../../domain/tableLayout/floorPlan";

export const LOCK_KEY = "tableLayoutLocked";
export const SCROLL_POSITION_KEY = "tableLayoutScrollPosition";
export const ARROW_STEP_PX = 100;

interface ScrollPosition {
  scrollLeft: number;
  scrollTop: number;
}

const ORIGIN: ScrollPosition = {
  scrollLeft: CANVAS_CENTER_OFFSET,
  scrollTop: CANVAS_CENTER_OFFSET,
};

function storedPosition(): ScrollPosition | null {
  const text = localStorage.getItem(SCROLL_POSITION_KEY);
  if (text === null) return null;
  try {
    const value = JSON.parse(text) as Partial<ScrollPosition>;
    if (typeof value?.scrollLeft === "number" && typeof value.scrollTop === "number") {
      return { scrollLeft: value.scrollLeft, scrollTop: value.scrollTop };
    }
  } catch {
    // An unreadable position counts as the plan's origin.
  }
  return ORIGIN;
}

/**
 * `ready` says the canvas is in the page: the initial view applies each time
 * it appears and whenever the lock changes: the pinned view while locked,
 * else plan (0, 0) at the top-left corner.
 */
export function useCanvasNavigation(canvas: RefObject<HTMLDivElement>, ready: boolean) {
  const [locked, setLocked] = useState(() => localStorage.getItem(LOCK_KEY) === "true");
  const [panning, setPanning] = useState(false);
  const stopPan = useRef<(() => void) | null>(null);

  useEffect(() => {
    const view = canvas.current;
    if (!ready || !view) return;
    const position = (locked && storedPosition()) || ORIGIN;
    view.scrollLeft = position.scrollLeft;
    view.scrollTop = position.scrollTop;
  }, [canvas, ready, locked]);

  useEffect(() => () => stopPan.current?.(), []);

  const toggleLock = () => {
    if (locked) {
      localStorage.setItem(LOCK_KEY, "false");
      localStorage.removeItem(SCROLL_POSITION_KEY);
    } else {
      const view = canvas.current;
      localStorage.setItem(LOCK_KEY, "true");
      localStorage.setItem(
        SCROLL_POSITION_KEY,
        JSON.stringify({ scrollLeft: view?.scrollLeft ?? 0, scrollTop: view?.scrollTop ?? 0 }),
      );
    }
    setLocked(!locked);
  };

  const scrollBy = (dx: number, dy: number) => {
    const view = canvas.current;
    if (locked || !view) return;
    view.scrollLeft += dx;
    view.scrollTop += dy;
  };

  /** A middle press, or a primary one with Shift, starts a pan unless locked. */
  const pressCanvas = (event: ReactMouseEvent) => {
    const view = canvas.current;
    if (locked || !view) return;
    if (!(event.button === 1 || (event.button === 0 && event.shiftKey))) return;
    event.preventDefault();
    let lastX = event.clientX;
    let lastY = event.clientY;
    const onMove = (move: MouseEvent) => {
      view.scrollLeft -= move.clientX - lastX;
      view.scrollTop -= move.clientY - lastY;
      lastX = move.clientX;
      lastY = move.clientY;
    };
    const end = () => {
      document.removeEventListener("mousemove", onMove);
      document.removeEventListener("mouseup", end);
      stopPan.current = null;
      setPanning(false);
    };
    document.addEventListener("mousemove", onMove);
    document.addEventListener("mouseup", end);
    stopPan.current = end;
    setPanning(true);
  };

  /** Brings a table's centre to the middle of the view; works also while locked. */
  const centreOn = useCallback(
    (x: number, y: number) => {
      const view = canvas.current;
      if (!view) return;
      view.scrollTo?.({
        left: x + CANVAS_CENTER_OFFSET - view.clientWidth / 2 + TABLE_WIDTH / 2,
        top: y + CANVAS_CENTER_OFFSET - view.clientHeight / 2 + TABLE_HEIGHT / 2,
        behavior: "smooth",
      });
    },
    [canvas],
  );

  return { locked, panning, toggleLock, scrollBy, pressCanvas, centreOn };
}
