// The header's keyboard shortcuts popover: the shortcuts that matter on the
// current screen, and two test-print keys of its own (L and Space, only
// while it is open). The B, L, W and Space Bar rows take the focus and run
// their test print on a click, Enter or Space; a test print started here
// closes the popover when it ends, whatever its outcome.
//
// On the analytics, documents and dashboard home screens it is a centred
// dialog over a backdrop; elsewhere it hangs below the header's keyboard
// button (`anchorRef`), which counts as part of it for the outside-press
// rule, so that button alone toggles it.
import { X } from "lucide-react";
import {
  useCallback,
  useEffect,
  useId,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type CSSProperties,
  type KeyboardEvent as ReactKeyboardEvent,
  type RefObject,
} from "react";
import { isTypingTarget } from "../../hooks/useFrameKeys";
import { useOutsidePress } from "../../hooks/useOutsidePress";
import { useTestPrints } from "../../hooks/printing/useTestPrints";
import {
  getCurrentModule,
  isCentredShortcutsPath,
  shortcutsFor,
  shortcutsSubtitle,
  type ShortcutAction,
  type ShortcutRow,
} from "../../domain/dashboard/keyboardShortcuts";
import { Dialog } from "../ui/Dialog";
import "./KeyboardShortcutsPopover.css";

export interface KeyboardShortcutsPopoverProps {
  isOpen: boolean;
  onClose: () => void;
  /** The current path. */
  currentPage: string;
  /** The header button that toggles the popover. */
  anchorRef?: RefObject<HTMLElement>;
}

const isSpace = (key: string) => key === " " || key === "Spacebar";

/** Below the anchor, its right edge on the anchor's right edge. */
function hangingPosition(anchor: HTMLElement | null | undefined): CSSProperties {
  if (!anchor) return { top: 72, right: 16 };
  const box = anchor.getBoundingClientRect();
  return { top: box.bottom + 8, right: Math.max(8, window.innerWidth - box.right) };
}

export function KeyboardShortcutsPopover({
  isOpen,
  onClose,
  currentPage,
  anchorRef,
}: KeyboardShortcutsPopoverProps) {
  const prints = useTestPrints();
  const panelRef = useRef<HTMLDivElement>(null);
  const headingId = useId();
  const module = getCurrentModule(currentPage);
  const centred = isCentredShortcutsPath(currentPage);
  const latestClose = useRef(onClose);
  useLayoutEffect(() => {
    latestClose.current = onClose;
  });

  const run = useCallback(
    async (action: ShortcutAction) => {
      await prints[action]();
      latestClose.current();
    },
    [prints],
  );

  // Only while open: L and Space run the USB or network test print. B and W
  // stay with the frame, so one press runs one print.
  useEffect(() => {
    if (!isOpen) return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.repeat || isTypingTarget(event.target)) return;
      if (event.key.toLowerCase() !== "l" && !isSpace(event.key)) return;
      event.preventDefault();
      void run("lanUsb");
    };
    document.addEventListener("keydown", onKeyDown);
    return () => document.removeEventListener("keydown", onKeyDown);
  }, [isOpen, run]);

  const insideRefs = useMemo(() => (anchorRef ? [panelRef, anchorRef] : [panelRef]), [anchorRef]);
  useOutsidePress(insideRefs, isOpen, onClose);

  const [position, setPosition] = useState<CSSProperties>({});
  useLayoutEffect(() => {
    if (isOpen && !centred) setPosition(hangingPosition(anchorRef?.current));
  }, [isOpen, centred, anchorRef]);

  if (!isOpen) return null;

  return (
    <Dialog
      boxRef={panelRef}
      labelledBy={headingId}
      className={`shortcuts-popover${centred ? " shortcuts-popover--centred" : ""}`}
      boxProps={{ style: centred ? undefined : position }}
      backdropClassName={centred ? "shortcuts-backdrop" : undefined}
      backdropProps={{ "data-testid": "shortcuts-backdrop" }}
    >
      <div className="shortcuts-popover__head">
        <div>
          <h2 id={headingId}>Keyboard shortcuts</h2>
          <p>{shortcutsSubtitle(module)}</p>
        </div>
        <button
          type="button"
          className="shortcuts-popover__close"
          aria-label="Close shortcuts"
          onClick={onClose}
        >
          <X size={16} aria-hidden="true" />
        </button>
      </div>
      <ul className="shortcuts-popover__list">
        {shortcutsFor(module).map((row) => (
          <ShortcutLine key={`${row.key} ${row.label}`} row={row} onRun={run} />
        ))}
      </ul>
    </Dialog>
  );
}

function ShortcutLine({
  row,
  onRun,
}: {
  row: ShortcutRow;
  onRun: (action: ShortcutAction) => Promise<void>;
}) {
  const content = (
    <>
      <kbd className="shortcuts-popover__key">{row.key}</kbd>
      <span>{row.label}</span>
    </>
  );
  const { action } = row;
  if (!action) {
    return (
      <li>
        <div className="shortcuts-popover__row">{content}</div>
      </li>
    );
  }
  const onKeyDown = (event: ReactKeyboardEvent) => {
    if (event.key !== "Enter" && !isSpace(event.key)) return;
    // This row's action and nothing else: not the popover's Space key.
    event.preventDefault();
    event.stopPropagation();
    if (!event.repeat) void onRun(action);
  };
  return (
    <li>
      <div
        className="shortcuts-popover__row shortcuts-popover__row--action"
        role="button"
        tabIndex={0}
        onClick={() => void onRun(action)}
        onKeyDown={onKeyDown}
      >
        {content}
      </div>
    </li>
  );
}
