// The order screen's keyboard, shared by the standard and the token-mode
// order screens: each passes its own state and actions. Three listeners
// while the screen is shown:
// - Escape in the recent-orders view, caught on the window before any other
//   listener, returns to order taking and never reaches the frame (unless
//   the cashier is typing, or the view used it to clear its row selection);
// - Ctrl+B, Ctrl+U and Ctrl+N open the screen's printer set-up dialogs and
//   are stopped there, so the frame does not open a second one;
// - the main handler: Tab to the quantity just touched, F2 to the search
//   field and back, arrows, Enter and Space over the menu grid, and the
//   letters c, u, i (pay), p (park) and f (final bill).
// The payment dialogs answer c, u and i themselves while open, before any
// of these listeners hears them.
import { useEffect, useRef } from "react";
import type { SetupKind } from "../useFrameKeys";
import { isTypingTarget } from "../useFrameKeys";
import type { OrderView } from "./orderScreenTypes";
import type { PaymentMethod } from "../../types/order";

/** Cards whose top edge lies within this many pixels of the first card's share its row. */
const SAME_ROW_PX = 10;

const NAV_KEYS = new Set([
  "ArrowUp",
  "ArrowDown",
  "ArrowLeft",
  "ArrowRight",
  "Enter",
  " ",
  "Spacebar",
]);
const SETUP_KEYS: Record<string, SetupKind> = { b: "bluetooth", u: "usb", n: "network" };
const PAY_KEYS: Record<string, PaymentMethod> = { c: "cash", u: "upi", i: "card" };

/** The columns of the grid: the first card and every following one on its row, until one is not. */
export function columnCount(tops: readonly number[]): number {
  if (tops.length === 0) return 1;
  let columns = 1;
  while (columns < tops.length && Math.abs(tops[columns] - tops[0]) <= SAME_ROW_PX) columns++;
  return columns;
}

/** Where an arrow takes the focused card; a move that would leave the grid stays put. */
export function movedIndex(current: number, key: string, columns: number, count: number): number {
  switch (key) {
    case "ArrowLeft":
      return Math.max(0, current - 1);
    case "ArrowRight":
      return Math.min(count - 1, current + 1);
    case "ArrowUp":
      return current - columns >= 0 ? current - columns : current;
    case "ArrowDown":
      return current + columns < count ? current + columns : current;
    default:
      return current;
  }
}

/** A modal dialog (the screen's, or a payment dialog drawn outside React) is open. */
const modalOpen = () => document.querySelector('[aria-modal="true"]') !== null;

/** How a cart quantity box names its line: by cart line id, or (token mode) by menu item id. */
export type QuantityAddress = "line" | "menu";

const ADDRESS_ATTRIBUTE: Record<QuantityAddress, { data: "cartLineId" | "qtyInput"; css: string }> =
  {
    line: { data: "cartLineId", css: "data-cart-line-id" },
    menu: { data: "qtyInput", css: "data-qty-input" },
  };

/** The quantity box's address, or null when the target is no quantity box. */
const quantityAddress = (target: EventTarget | null, by: QuantityAddress): string | null =>
  target instanceof HTMLInputElement ? (target.dataset[ADDRESS_ATTRIBUTE[by].data] ?? null) : null;

const cardIndex = (element: Element | null): number | null => {
  const index = element instanceof HTMLElement ? element.dataset.menuIndex : undefined;
  return index === undefined ? null : Number(index);
};

/** The drawn cards of the menu grid, in order. */
const drawnCards = () => Array.from(document.querySelectorAll<HTMLElement>("[data-menu-index]"));

export interface OrderKeyboardInputs {
  activeView: OrderView;
  setActiveView: (view: OrderView) => void;
  /** An action runs (payment, KOT, park, save, final bill). */
  busy: boolean;
  lineCount: number;
  /** The cart line last added or changed (its menu item id when addressed by menu item). */
  lastSelectedLineId: string | null;
  /** What the cart's quantity boxes carry; "line" unless given. */
  addressBy?: QuantityAddress;
  /** Dishes shown in the grid now. */
  dishCount: number;
  focusedMenuIndex: number | null;
  setFocusedMenuIndex: (index: number | null) => void;
  /**
   * Applies a quantity field's text to its line (or menu item) before a
   * letter's action: false when it was refused (below what the kitchen
   * already has).
   */
  applyTypedQuantity: (address: string, text: string) => boolean;
  pay: (method: PaymentMethod) => void;
  park: () => void;
  openFinalBill: () => void;
  openPrinterSetup: (kind: SetupKind) => void;
}

export function useOrderKeyboard(inputs: OrderKeyboardInputs): void {
  const latest = useRef(inputs);
  useEffect(() => {
    latest.current = inputs;
  });
  /** The element that had the focus before F2 took it to the search field. */
  const beforeSearch = useRef<HTMLElement | null>(null);

  // Fewer dishes than the focused position: the focus goes to the last one.
  const { dishCount, focusedMenuIndex, setFocusedMenuIndex } = inputs;
  useEffect(() => {
    if (focusedMenuIndex === null || focusedMenuIndex < dishCount) return;
    setFocusedMenuIndex(dishCount > 0 ? dishCount - 1 : null);
  }, [dishCount, focusedMenuIndex, setFocusedMenuIndex]);

  // A card that takes the focus, by mouse or key, is the focused card.
  useEffect(() => {
    const onFocusIn = (event: FocusEvent) => {
      const index = cardIndex(event.target as Element | null);
      if (index !== null && index !== latest.current.focusedMenuIndex) {
        latest.current.setFocusedMenuIndex(index);
      }
    };
    document.addEventListener("focusin", onFocusIn);
    return () => document.removeEventListener("focusin", onFocusIn);
  }, []);

  // Added when the recent view opens, so after the view's own listener: a
  // row selection the view clears with Escape stays the view's.
  const inRecent = inputs.activeView === "recent";
  useEffect(() => {
    if (!inRecent) return;
    const onEscape = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || isTypingTarget(event.target)) return;
      if (event.defaultPrevented || modalOpen()) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      latest.current.setActiveView("create");
    };
    window.addEventListener("keydown", onEscape, true);
    return () => window.removeEventListener("keydown", onEscape, true);
  }, [inRecent]);

  useEffect(() => {
    const onSetupKey = (event: KeyboardEvent) => {
      const kind = event.ctrlKey ? SETUP_KEYS[event.key.toLowerCase()] : undefined;
      if (!kind || event.repeat || isTypingTarget(event.target) || modalOpen()) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      latest.current.openPrinterSetup(kind);
    };
    window.addEventListener("keydown", onSetupKey, true);
    return () => window.removeEventListener("keydown", onSetupKey, true);
  }, []);

  useEffect(() => {
    const focusCard = (index: number, smooth: boolean) => {
      const card = drawnCards().find((c) => cardIndex(c) === index);
      card?.focus({ preventScroll: true });
      card?.scrollIntoView?.({
        block: "nearest",
        inline: "nearest",
        behavior: smooth ? "smooth" : "auto",
      });
      latest.current.setFocusedMenuIndex(index);
    };

    const onF2 = () => {
      const search = document.querySelector<HTMLInputElement>("input[data-order-search]");
      if (!search) return;
      const active = document.activeElement;
      if (active === search) {
        const back = beforeSearch.current;
        if (back && back !== document.body && document.body.contains(back)) back.focus();
        else search.blur();
        return;
      }
      beforeSearch.current =
        active instanceof HTMLElement && active !== document.body ? active : null;
      search.focus();
      search.select();
    };

    const onGrid = (event: KeyboardEvent) => {
      const s = latest.current;
      if (modalOpen() || s.activeView !== "create" || s.busy || s.dishCount === 0) return;
      const current = cardIndex(document.activeElement);
      const arrow = event.key.startsWith("Arrow");
      if (current === null) {
        if (!arrow) return;
        event.preventDefault();
        focusCard(event.key === "ArrowUp" ? s.dishCount - 1 : 0, false);
        return;
      }
      event.preventDefault();
      if (!arrow) {
        (document.activeElement as HTMLElement).click();
        return;
      }
      const columns = columnCount(drawnCards().map((c) => c.getBoundingClientRect().top));
      const next = movedIndex(current, event.key, columns, s.dishCount);
      if (next !== current) focusCard(next, true);
    };

    const onLetter = (event: KeyboardEvent, letter: string) => {
      const s = latest.current;
      event.preventDefault();
      if (modalOpen()) return;
      if (s.activeView !== "create" || s.busy || s.lineCount === 0) return;
      const target = event.target;
      const address = quantityAddress(target, s.addressBy ?? "line");
      if (address !== null) {
        const refused = !s.applyTypedQuantity(address, (target as HTMLInputElement).value);
        if (refused) return;
      }
      if (letter === "p") s.park();
      else if (letter === "f") s.openFinalBill();
      else s.pay(PAY_KEYS[letter]);
    };

    const onKeyDown = (event: KeyboardEvent) => {
      const s = latest.current;
      const typing = isTypingTarget(event.target);
      if (event.key === "Tab") {
        if (typing || modalOpen() || s.activeView !== "create" || !s.lastSelectedLineId) return;
        const attribute = ADDRESS_ATTRIBUTE[s.addressBy ?? "line"].css;
        const field = document.querySelector<HTMLInputElement>(
          `input[${attribute}="${s.lastSelectedLineId}"]`,
        );
        if (!field) return;
        event.preventDefault();
        field.focus();
        field.select();
        return;
      }
      if (event.key === "F2") {
        event.preventDefault();
        onF2();
        return;
      }
      if (typing && quantityAddress(event.target, s.addressBy ?? "line") === null) return;
      if (NAV_KEYS.has(event.key)) {
        onGrid(event);
        return;
      }
      const letter = event.key.toLowerCase();
      if (event.ctrlKey || !["c", "u", "i", "p", "f"].includes(letter)) return;
      onLetter(event, letter);
    };
    document.addEventListener("keydown", onKeyDown);
    return () => document.removeEventListener("keydown", onKeyDown);
  }, []);
}
