// The dashboard frame's keys, answered on every dashboard screen: one table
// (name, key test, action), one listener on the document, and the test that
// screens with modal dialogs of their own use to keep exactly these keys
// from the frame while such a dialog is open.
//
// Typing is never taken for a shortcut: a key pressed in a text input, a
// text area, a selection list or an editable element is left alone, and so
// are automatic repeats of a held-down key. Letters are compared without
// regard to case; apart from the Ctrl test of B, U and N no modifier is
// looked at, so Ctrl+S opens the settings like S does.
import { useEffect, useRef } from "react";
import type { PrinterIndicators } from "../types/printer";

/** Which printer setup dialog a key opens. */
export type SetupKind = keyof PrinterIndicators;

/** What the frame keys do; the frame supplies each action. */
export interface FrameKeyActions {
  /** Escape: the landing route with the order screen. */
  goToOrders: () => void;
  /** F7: the landing route with the table layout. */
  openTableLayout: () => void;
  openPrinterSetup: (kind: SetupKind) => void;
  bluetoothTestPrint: () => void;
  networkTestPrint: () => void;
  /** S: the settings, opened at their printer section. */
  openSettings: () => void;
  /** A: the analytics screen. */
  openAnalytics: () => void;
}

export interface FrameShortcut {
  name: string;
  keyTest: (event: KeyboardEvent) => boolean;
  perform: (actions: FrameKeyActions) => void;
}

const letter = (event: KeyboardEvent, which: string) => event.key.toLowerCase() === which;

/** Looked up in this order, so Ctrl+B is found before B. */
const frameShortcuts: readonly FrameShortcut[] = [
  { name: "Escape", keyTest: (e) => e.key === "Escape", perform: (a) => a.goToOrders() },
  {
    name: "Ctrl+B",
    keyTest: (e) => e.ctrlKey && letter(e, "b"),
    perform: (a) => a.openPrinterSetup("bluetooth"),
  },
  {
    name: "Ctrl+U",
    keyTest: (e) => e.ctrlKey && letter(e, "u"),
    perform: (a) => a.openPrinterSetup("usb"),
  },
  {
    name: "Ctrl+N",
    keyTest: (e) => e.ctrlKey && letter(e, "n"),
    perform: (a) => a.openPrinterSetup("network"),
  },
  {
    name: "B",
    keyTest: (e) => !e.ctrlKey && letter(e, "b"),
    perform: (a) => a.bluetoothTestPrint(),
  },
  { name: "W", keyTest: (e) => letter(e, "w"), perform: (a) => a.networkTestPrint() },
  { name: "S", keyTest: (e) => letter(e, "s"), perform: (a) => a.openSettings() },
  { name: "A", keyTest: (e) => letter(e, "a"), perform: (a) => a.openAnalytics() },
  { name: "F7", keyTest: (e) => e.key === "F7", perform: (a) => a.openTableLayout() },
];

/** A text input, text area, selection list or editable element: keys there are typing. */
export function isTypingTarget(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  const tag = target.tagName;
  return (
    tag === "INPUT" ||
    tag === "TEXTAREA" ||
    tag === "SELECT" ||
    target.isContentEditable ||
    // jsdom does not compute isContentEditable; the attribute says the same.
    target.closest('[contenteditable]:not([contenteditable="false"])') !== null
  );
}

/** The frame's entry for this key press, or undefined when the frame leaves it alone. */
function findFrameShortcut(event: KeyboardEvent): FrameShortcut | undefined {
  if (event.repeat || isTypingTarget(event.target)) return undefined;
  return frameShortcuts.find((shortcut) => shortcut.keyTest(event));
}

/**
 * True when the frame would act on this key press. A screen whose own modal
 * dialog is open stops exactly these presses before they reach the frame
 * (see `useFrameKeyGuard`).
 */
export function isFrameKey(event: KeyboardEvent): boolean {
  return findFrameShortcut(event) !== undefined;
}

/**
 * The frame's one key listener on the document while the calling component
 * is mounted. Each key found runs its action, then `afterKey` (the frame
 * closes its shortcuts popover there), and the browser's own action for the
 * key is suppressed.
 */
export function useFrameKeys(actions: FrameKeyActions, afterKey: () => void): void {
  const latest = useRef({ actions, afterKey });
  useEffect(() => {
    latest.current = { actions, afterKey };
  });
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      const shortcut = findFrameShortcut(event);
      if (!shortcut) return;
      event.preventDefault();
      shortcut.perform(latest.current.actions);
      latest.current.afterKey();
    };
    document.addEventListener("keydown", onKeyDown);
    return () => document.removeEventListener("keydown", onKeyDown);
  }, []);
}

/**
 * Keeps the frame's keys from the frame until the returned function is
 * called: they are caught on the window in the capture phase, before any
 * other listener of the page, and go no further. `onKey` sees every key
 * press first; it may stop others too. For dialogs drawn outside React.
 */
export function guardFrameKeys(onKey?: (event: KeyboardEvent) => void): () => void {
  const onKeyDown = (event: KeyboardEvent) => {
    onKey?.(event);
    if (isFrameKey(event)) event.stopPropagation();
  };
  window.addEventListener("keydown", onKeyDown, true);
  return () => window.removeEventListener("keydown", onKeyDown, true);
}

/**
 * For screens with modal dialogs of their own: while `active`, the frame's
 * keys are caught on the window in the capture phase, before any other
 * listener of the page, and go no further, so the frame does not act on
 * them. As nothing behind the window sees them either, the dialog reacts to
 * them (Escape closing it, say) in `onKey`; every other key passes on.
 */
export function useFrameKeyGuard(active: boolean, onKey?: (event: KeyboardEvent) => void): void {
  const latest = useRef(onKey);
  useEffect(() => {
    latest.current = onKey;
  });
  useEffect(() => {
    if (!active) return;
    return guardFrameKeys((event) => {
      if (isFrameKey(event)) latest.current?.(event);
    });
  }, [active]);
}
