// The page's one dialog: a box with the dialog role, named by its title (the
// id of a heading inside it) or by a label, drawn in place or in the body,
// alone or over a backdrop. What a dialog does with the keyboard and the
// page behind it is chosen per dialog, as each of them has its own contract:
// - `holdFrameKeys`: the dashboard frame's keys stop here while it is open,
//   caught on the window before any listener of the page; `onFrameKey` sees
//   them (a dialog that closes on Escape, say, does it there or with
//   `closeOnEscape`).
// - `closeOnEscape`: Escape closes it wherever the focus is, the key going no
//   further. Dialogs that close only by their own buttons leave it off.
// - `closeOnBackdrop`: a press on the backdrop itself (not on the box) closes it.
// - `trapFocus`: Tab from the last control goes to the first, Shift+Tab from
//   the first to the last.
// - `initialFocus` / `returnFocus`: where the focus goes at opening (and how
//   long after), and whether it goes back where it was at closing.
// - `lockScroll`: the page behind stays still while it is open.
// - `onKey`: every key press while open, first (before the frame guard and
//   the dialog's own keys), on the window in the capture phase.
// The same keys for dialogs drawn outside React: `holdDialogKeys`.
import {
  useEffect,
  useLayoutEffect,
  useRef,
  type FormHTMLAttributes,
  type HTMLAttributes,
  type MouseEvent,
  type ReactNode,
  type Ref,
  type RefObject,
} from "react";
import { createPortal } from "react-dom";
import { useBodyScrollLock } from "../../hooks/useBodyScrollLock";
import { guardFrameKeys, isFrameKey } from "../../hooks/useFrameKeys";

export const FOCUSABLE =
  'button:not([disabled]), [href], input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

/** Where the focus goes at opening: a selector inside the box, or an element. */
export type InitialFocus = string | RefObject<HTMLElement | null>;

export interface DialogKeyOptions {
  holdFrameKeys?: boolean;
  /** Called with each frame key held back, before it goes no further. */
  onFrameKey?: (event: KeyboardEvent) => void;
  closeOnEscape?: boolean;
  trapFocus?: boolean;
  onKey?: (event: KeyboardEvent) => void;
}

/**
 * The dialog's keys on the window, in the capture phase, until the returned
 * function is called. `box` gives the dialog's box for the focus trap;
 * `close` is what Escape does when `closeOnEscape` is set.
 */
export function holdDialogKeys(
  box: () => HTMLElement | null,
  close: () => void,
  options: DialogKeyOptions,
): () => void {
  const onKeyDown = (event: KeyboardEvent) => {
    options.onKey?.(event);
    if (options.holdFrameKeys && isFrameKey(event)) options.onFrameKey?.(event);
    if (options.closeOnEscape && event.key === "Escape") {
      event.preventDefault();
      event.stopPropagation();
      close();
      return;
    }
    if (options.trapFocus && event.key === "Tab") wrapFocus(box(), event);
  };
  if (options.holdFrameKeys) return guardFrameKeys(onKeyDown);
  window.addEventListener("keydown", onKeyDown, true);
  return () => window.removeEventListener("keydown", onKeyDown, true);
}

/** Tab from the last control to the first, Shift+Tab from the first to the last. */
function wrapFocus(box: HTMLElement | null, event: KeyboardEvent) {
  if (!box) return;
  const controls = [...box.querySelectorAll<HTMLElement>(FOCUSABLE)];
  if (controls.length === 0) return;
  const first = controls[0];
  const last = controls[controls.length - 1];
  const at = document.activeElement;
  const inside = at instanceof Node && box.contains(at);
  if (!event.shiftKey && (at === last || !inside)) {
    event.preventDefault();
    first.focus();
  } else if (event.shiftKey && (at === first || !inside)) {
    event.preventDefault();
    last.focus();
  }
}

export interface DialogProps extends DialogKeyOptions {
  /** What closing means to the owner (Escape, the backdrop); the owner's buttons call it too. */
  onClose?: () => void;
  role?: "dialog" | "alertdialog";
  /** aria-modal; a popover over a screen that stays usable leaves it off. */
  modal?: boolean;
  /** The id of the title inside the box. */
  labelledBy?: string;
  /** The name when no title is shown. */
  label?: string;
  describedBy?: string;
  className?: string;
  /** When given, the box sits in a backdrop of this class. */
  backdropClassName?: string;
  /** More attributes of the backdrop (a test id, a style). */
  backdropProps?: HTMLAttributes<HTMLDivElement> & Record<`data-${string}`, string>;
  /** Drawn in the backdrop after the box: an alert of the dialog's own over it. */
  beside?: ReactNode;
  /** More attributes of the box (a style, a key handler of its own, a form's). */
  boxProps?: FormHTMLAttributes<HTMLElement> & Record<`data-${string}`, string>;
  closeOnBackdrop?: boolean;
  lockScroll?: boolean;
  initialFocus?: InitialFocus;
  /** How long after opening the focus moves in, ms (the box's entry animation). */
  initialFocusDelay?: number;
  returnFocus?: boolean;
  /** How long after closing the focus goes back, ms. */
  returnFocusDelay?: number;
  /** Drawn in the body rather than in place. */
  portal?: boolean;
  /** The box's element; a div unless a form or section is asked for. */
  as?: "div" | "form" | "section";
  boxRef?: Ref<HTMLElement>;
  children: ReactNode;
}

/** Drawn while mounted: the owner shows it by rendering it. */
export function Dialog({
  onClose,
  role = "dialog",
  modal = true,
  labelledBy,
  label,
  describedBy,
  className,
  backdropClassName,
  backdropProps,
  boxProps,
  beside,
  closeOnBackdrop = false,
  lockScroll = false,
  initialFocus,
  initialFocusDelay = 0,
  returnFocus = false,
  returnFocusDelay,
  portal = false,
  as: Box = "div",
  boxRef,
  children,
  holdFrameKeys = false,
  onFrameKey,
  closeOnEscape = false,
  trapFocus = false,
  onKey,
}: DialogProps) {
  const box = useRef<HTMLElement | null>(null);
  // Key handlers and timers call the latest callbacks without restarting.
  const latest = useRef({ onClose, onFrameKey, onKey, initialFocus });
  useLayoutEffect(() => {
    latest.current = { onClose, onFrameKey, onKey, initialFocus };
  });

  useBodyScrollLock(lockScroll);

  const keysWanted = holdFrameKeys || closeOnEscape || trapFocus || onKey !== undefined;
  useEffect(() => {
    if (!keysWanted) return;
    return holdDialogKeys(
      () => box.current,
      () => latest.current.onClose?.(),
      {
        holdFrameKeys,
        closeOnEscape,
        trapFocus,
        onFrameKey: (event) => latest.current.onFrameKey?.(event),
        onKey: (event) => latest.current.onKey?.(event),
      },
    );
  }, [keysWanted, holdFrameKeys, closeOnEscape, trapFocus]);

  const focusWanted = initialFocus !== undefined;
  useEffect(() => {
    const previous = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const focusIn = () => {
      const target = latest.current.initialFocus;
      if (target === undefined) return;
      const element =
        typeof target === "string"
          ? box.current?.querySelector<HTMLElement>(target)
          : target.current;
      element?.focus();
    };
    let timer: ReturnType<typeof setTimeout> | undefined;
    if (focusWanted) {
      if (initialFocusDelay > 0) timer = setTimeout(focusIn, initialFocusDelay);
      else focusIn();
    }
    return () => {
      clearTimeout(timer);
      if (!returnFocus) return;
      if (returnFocusDelay === undefined) previous?.focus();
      else setTimeout(() => previous?.focus(), returnFocusDelay);
    };
  }, [focusWanted, initialFocusDelay, returnFocus, returnFocusDelay]);

  const setBox = (node: HTMLElement | null) => {
    box.current = node;
    if (typeof boxRef === "function") boxRef(node);
    else if (boxRef) (boxRef as { current: HTMLElement | null }).current = node;
  };

  const dialog = (
    <Box
      {...(boxProps as HTMLAttributes<HTMLElement>)}
      ref={setBox as never}
      role={role}
      aria-modal={modal ? "true" : undefined}
      aria-labelledby={labelledBy}
      aria-label={label}
      aria-describedby={describedBy}
      className={className}
    >
      {children}
    </Box>
  );

  const pressBackdrop = (event: MouseEvent<HTMLDivElement>) => {
    backdropProps?.onClick?.(event);
    if (closeOnBackdrop && event.target === event.currentTarget) latest.current.onClose?.();
  };

  const drawn =
    backdropClassName === undefined ? (
      dialog
    ) : (
      <div {...backdropProps} className={backdropClassName} onClick={pressBackdrop}>
        {dialog}
        {beside}
      </div>
    );
  return portal ? createPortal(drawn, document.body) : drawn;
}
