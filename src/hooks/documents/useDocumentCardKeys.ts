// The keyboard of one section of document cards, listening on the whole
// page: arrows move the focus over the section's grid and on to the
// neighbouring sections' cards, Enter and Space open the focused card.
// Cards are the elements marked `data-document-card`; their page order is
// the sequence. Keys typed into a field, and every key while the section's
// own dialog is open, are left alone; a key another section already acted
// on (its default prevented) is not taken twice.
import { useEffect, useRef, type RefObject } from "react";
import { ARROWS, gridMove, type Arrow } from "../../domain/documents/cardGrid";
import { isTypingTarget } from "../useFrameKeys";

const DOCUMENT_CARD = "[data-document-card]";

export interface DocumentCardKeys {
  /** The section's own element, holding its cards. */
  section: RefObject<HTMLElement | null>;
  columns: number;
  /** While true the section takes no key. */
  dialogOpen: boolean;
  onOpen: (index: number) => void;
  /** The one section that takes an arrow while no card has the focus. */
  takesUnfocused?: boolean;
}

function focusCard(card: HTMLElement | undefined, event: KeyboardEvent) {
  if (!card) return;
  event.preventDefault();
  card.focus();
  // jsdom has no layout to scroll.
  card.scrollIntoView?.({ block: "nearest", inline: "nearest" });
}

export function useDocumentCardKeys(options: DocumentCardKeys): void {
  const latest = useRef(options);
  useEffect(() => {
    latest.current = options;
  });
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      const { section, columns, dialogOpen, onOpen, takesUnfocused } = latest.current;
      const root = section.current;
      if (!root || dialogOpen || event.defaultPrevented || isTypingTarget(event.target)) return;
      const mine = Array.from(root.querySelectorAll<HTMLElement>(DOCUMENT_CARD));
      const active = document.activeElement as HTMLElement | null;
      const at = active ? mine.indexOf(active) : -1;
      if ((event.key === "Enter" || event.key === " ") && at >= 0) {
        event.preventDefault();
        onOpen(at);
        return;
      }
      if (!ARROWS.has(event.key)) return;
      if (at < 0) {
        const onCard = active?.matches(DOCUMENT_CARD) ?? false;
        const inDialog = active?.closest('[role="dialog"]') != null;
        if (!takesUnfocused || onCard || inDialog) return;
        const forward = event.key === "ArrowRight" || event.key === "ArrowDown";
        focusCard(forward ? mine[0] : mine[mine.length - 1], event);
        return;
      }
      const move = gridMove(at, mine.length, columns, event.key as Arrow);
      if ("inside" in move) return focusCard(mine[move.inside], event);
      const all = Array.from(document.querySelectorAll<HTMLElement>(DOCUMENT_CARD));
      focusCard(all[all.indexOf(mine[at]) + move.leave], event);
    };
    document.addEventListener("keydown", onKeyDown);
    return () => document.removeEventListener("keydown", onKeyDown);
  }, []);
}
