// The drawing kit of the order screen's dialogs that are built outside
// React (the advanced billing and payment method dialogs): elements that
// carry text only through `textContent`, so no name or message is ever read
// as markup, a mount that brings its own styles and takes them away again,
// and the keys such a dialog answers while it is open, held as the page's
// Dialog holds them.
import { isTypingTarget } from "../../hooks/useFrameKeys";
import { holdDialogKeys } from "../ui/Dialog";

/** An element with a class and, when given, its text as plain text. */
export function element<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  className: string,
  text?: string,
): HTMLElementTagNameMap[K] {
  const node = document.createElement(tag);
  node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

export function button(className: string, text: string, onPress: () => void): HTMLButtonElement {
  const node = element("button", className, text);
  node.type = "button";
  node.addEventListener("click", onPress);
  return node;
}

export interface MountedDialog {
  backdrop: HTMLDivElement;
  box: HTMLDivElement;
  /** Removes the dialog, its styles and its key listener. */
  remove: () => void;
}

/** The payment keys a dialog presses while open, by lower-case letter. */
export type DialogKeys = Partial<Record<"c" | "u" | "i", () => void>>;

/**
 * Draws a dialog over the screen. While it is open the frame's keys stay
 * away from the frame; c, u and i (without Ctrl, outside a text field) press
 * the dialog's buttons and go no further, and f goes no further either, so
 * no second bill opens beside this one.
 */
export function mountDialog(prefix: string, css: string, keys: DialogKeys): MountedDialog {
  const style = element("style", "");
  style.textContent = css;
  const backdrop = element("div", `${prefix}-backdrop`);
  const box = element("div", `${prefix}-box`);
  box.setAttribute("role", "dialog");
  box.setAttribute("aria-modal", "true");
  backdrop.append(box);
  document.head.append(style);
  document.body.append(backdrop);
  const unguard = holdDialogKeys(
    () => box,
    () => undefined,
    {
      holdFrameKeys: true,
      onKey: (event) => {
        if (event.ctrlKey || event.metaKey || event.altKey || isTypingTarget(event.target)) return;
        const letter = event.key.toLowerCase();
        if (letter !== "c" && letter !== "u" && letter !== "i" && letter !== "f") return;
        event.preventDefault();
        event.stopPropagation();
        if (letter !== "f") keys[letter]?.();
      },
    },
  );
  return {
    backdrop,
    box,
    remove: () => {
      unguard();
      backdrop.remove();
      style.remove();
    },
  };
}
