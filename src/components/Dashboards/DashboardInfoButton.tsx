// The small information button beside a dashboard figure or heading. It opens
// a floating note with the figure's description; at most one note is open
// at a time, and any scrolling or a press elsewhere closes it.
import { Info, X } from "lucide-react";
import {
  useCallback,
  useEffect,
  useRef,
  useState,
  type CSSProperties,
  type SyntheticEvent,
} from "react";
import { createPortal } from "react-dom";

const NOTE_WIDTH = 240;
const NOTE_GAP = 8;
const EDGE_MARGIN = 10;

export interface DashboardInfoButtonProps {
  description: string;
  style?: CSSProperties;
  color?: string;
}

/** Presses on the button and in the note stay with them, not with the card around. */
const keepPress = (event: SyntheticEvent) => event.stopPropagation();

export function DashboardInfoButton({ description, style, color }: DashboardInfoButtonProps) {
  const buttonRef = useRef<HTMLButtonElement>(null);
  const [place, setPlace] = useState<{ top: number; left: number } | null>(null);
  const close = useCallback(() => setPlace(null), []);

  useEffect(() => {
    if (!place) return;
    const onPress = (event: MouseEvent) => {
      const target = event.target;
      if (!(target instanceof Element)) return close();
      if (buttonRef.current?.contains(target) || target.closest("[data-info-note]")) return;
      close();
    };
    // Capture phase: another info button keeps its press to itself.
    document.addEventListener("mousedown", onPress, true);
    window.addEventListener("scroll", close, true);
    return () => {
      document.removeEventListener("mousedown", onPress, true);
      window.removeEventListener("scroll", close, true);
    };
  }, [place, close]);

  const toggle = (event: SyntheticEvent) => {
    event.stopPropagation();
    if (place) return close();
    const rect = buttonRef.current?.getBoundingClientRect();
    if (!rect) return;
    // Taken once, when the note opens; it does not follow the page.
    setPlace({
      top: rect.bottom + NOTE_GAP,
      left: Math.max(EDGE_MARGIN, rect.right - NOTE_WIDTH),
    });
  };

  return (
    <>
      <button
        ref={buttonRef}
        type="button"
        className="dashboard-info-button"
        title="Show Information"
        aria-label="Show Information"
        aria-expanded={place !== null}
        style={style}
        onMouseDown={keepPress}
        onClick={toggle}
      >
        <Info size={14} aria-hidden="true" color={color ?? "var(--color-outline, currentColor)"} />
      </button>
      {place &&
        createPortal(
          <div
            role="note"
            data-info-note=""
            className="dashboard-info-note"
            style={{ position: "fixed", top: place.top, left: place.left, width: NOTE_WIDTH }}
            onMouseDown={keepPress}
            onClick={keepPress}
          >
            <div className="dashboard-info-note__head">
              <Info size={14} aria-hidden="true" />
              <strong>INSIGHT</strong>
              <button type="button" aria-label="Close" onClick={close}>
                <X size={14} aria-hidden="true" />
              </button>
            </div>
            <p>{description}</p>
          </div>,
          document.body,
        )}
    </>
  );
}
