// The online-orders popup's size and place for the page's life: a press on
// the header moves it, a press on a handle resizes it; both follow the
// pointer until it is released.
import { useEffect, useRef, useState, type MouseEvent as ReactMouseEvent } from "react";
import {
  INITIAL_FRAME,
  movedFrame,
  resizedFrame,
  type PopupFrame,
  type ResizeHandle,
} from "../../domain/onlineOrders/popupFrame";

const windowSize = () => ({ width: window.innerWidth, height: window.innerHeight });

export function usePopupFrame() {
  const [frame, setFrame] = useState<PopupFrame>(INITIAL_FRAME);
  const [moving, setMoving] = useState(false);
  const [resizing, setResizing] = useState<ResizeHandle | null>(null);
  const stop = useRef<(() => void) | null>(null);

  useEffect(() => () => stop.current?.(), []);

  const follow = (
    event: ReactMouseEvent,
    apply: (dx: number, dy: number) => PopupFrame,
    end: () => void,
  ) => {
    event.preventDefault();
    const x = event.clientX;
    const y = event.clientY;
    const onMove = (move: MouseEvent) => setFrame(apply(move.clientX - x, move.clientY - y));
    const onUp = () => {
      document.removeEventListener("mousemove", onMove);
      document.removeEventListener("mouseup", onUp);
      stop.current = null;
      end();
    };
    document.addEventListener("mousemove", onMove);
    document.addEventListener("mouseup", onUp);
    stop.current = onUp;
  };

  /** A press on the header, not on one of its buttons. */
  const startMove = (event: ReactMouseEvent) => {
    if (event.button !== 0 || (event.target as HTMLElement).closest("button")) return;
    const start = frame;
    setMoving(true);
    follow(
      event,
      (dx, dy) => movedFrame(start, dx, dy, windowSize()),
      () => setMoving(false),
    );
  };

  const startResize = (handle: ResizeHandle, event: ReactMouseEvent) => {
    if (event.button !== 0) return;
    event.stopPropagation();
    const start = frame;
    setResizing(handle);
    follow(
      event,
      (dx, dy) => resizedFrame(start, handle, dx, dy, windowSize()),
      () => setResizing(null),
    );
  };

  return { frame, moving, resizing, startMove, startResize };
}
