// Arrow-key movement between the controls of a container, in document order.
// The list of controls is kept, not searched on every key: it is rebuilt when
// the caller's `rebuildOn` values change and 100 ms after the container's
// content or a `disabled`, `style` or `class` attribute inside it changes.
import { useEffect, useRef, type DependencyList, type RefObject } from "react";

const FOCUS_LIST_REBUILD_MS = 100;

const CANDIDATES = [
  "button:not([disabled])",
  'input:not([type="hidden"]):not([disabled])',
  "select:not([disabled])",
  "textarea:not([disabled])",
  "a[href]",
  '[tabindex]:not([tabindex="-1"])',
].join(", ");

const NEXT = new Set(["ArrowDown", "ArrowRight"]);
const PREVIOUS = new Set(["ArrowUp", "ArrowLeft"]);
const SIDEWAYS = new Set(["ArrowLeft", "ArrowRight"]);

function isShown(element: HTMLElement): boolean {
  const { width, height } = element.getBoundingClientRect();
  if (width === 0 || height === 0) return false;
  const style = getComputedStyle(element);
  return style.visibility !== "hidden" && style.display !== "none";
}

/** The focusable, visible controls inside `container`, in document order. */
function focusableControls(container: HTMLElement): HTMLElement[] {
  return Array.from(container.querySelectorAll<HTMLElement>(CANDIDATES)).filter(isShown);
}

const keepsSidewaysKeys = (element: Element | null) =>
  element instanceof HTMLInputElement ||
  element instanceof HTMLSelectElement ||
  element instanceof HTMLTextAreaElement;

/**
 * Down and Right focus the next control, Up and Left the previous one; at an
 * end the focus stays. With nothing focused they focus the first control.
 * Keys count only while the focus is on a listed control or on nothing.
 */
export function useArrowFocus(container: RefObject<HTMLElement | null>, rebuildOn: DependencyList) {
  const controls = useRef<HTMLElement[]>([]);

  useEffect(() => {
    if (container.current) controls.current = focusableControls(container.current);
    // The caller names the values after which the list is rebuilt.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, rebuildOn);

  useEffect(() => {
    const root = container.current;
    if (!root) return;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const observer = new MutationObserver(() => {
      clearTimeout(timer);
      timer = setTimeout(() => {
        controls.current = focusableControls(root);
      }, FOCUS_LIST_REBUILD_MS);
    });
    observer.observe(root, {
      childList: true,
      subtree: true,
      attributes: true,
      attributeFilter: ["disabled", "style", "class"],
    });
    return () => {
      observer.disconnect();
      clearTimeout(timer);
    };
  }, [container]);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const forward = NEXT.has(event.key);
      if (!forward && !PREVIOUS.has(event.key)) return;
      const active = document.activeElement;
      const nothingFocused = active === null || active === document.body;
      const list = controls.current;
      const index = active instanceof HTMLElement ? list.indexOf(active) : -1;
      if (!nothingFocused && index < 0) return;
      if (SIDEWAYS.has(event.key) && keepsSidewaysKeys(active)) return;
      event.preventDefault();
      if (list.length === 0) return;
      const target = nothingFocused
        ? 0
        : Math.min(Math.max(index + (forward ? 1 : -1), 0), list.length - 1);
      if (target === index) return;
      list[target].focus();
      list[target].scrollIntoView({ behavior: "smooth", block: "nearest" });
    };
    document.addEventListener("keydown", onKey);
    return () => document.removeEventListener("keydown", onKey);
  }, []);
}
