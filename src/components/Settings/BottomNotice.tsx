// A short notice at the bottom centre of the window: green for success, red
// for errors, grey for information. It goes by itself after 3000 ms; a newer
// notice replaces it and starts its own time.
import { useEffect } from "react";
import { createPortal } from "react-dom";

export const NOTICE_MS = 3000;

export interface Notice {
  type: "success" | "error" | "info";
  text: string;
  /** Tells two notices of the same text apart, so each gets its full time. */
  id: number;
}

export function BottomNotice({ notice, onDone }: { notice: Notice | null; onDone: () => void }) {
  useEffect(() => {
    if (!notice) return;
    const timer = setTimeout(onDone, NOTICE_MS);
    return () => clearTimeout(timer);
  }, [notice, onDone]);

  if (!notice) return null;
  return createPortal(
    <div role="status" className={`settings-notice settings-notice--${notice.type}`}>
      {notice.text}
    </div>,
    document.body,
  );
}
