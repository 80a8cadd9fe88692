// The support screen's arrow-key selection over its tickets, section headers
// and questions. Keys are left alone while a window is open or the focus is
// in a field, so typing never moves the selection.
import { useEffect, useState } from "react";
import { stepSelection, type SupportItem } from "../../domain/support/supportSearch";

const isField = (target: EventTarget | null) =>
  target instanceof HTMLElement &&
  (target.isContentEditable || ["INPUT", "TEXTAREA", "SELECT"].includes(target.tagName));

export function useSupportKeyboard(
  items: readonly SupportItem[],
  paused: boolean,
  activate: (item: SupportItem) => void,
) {
  const [selected, setSelected] = useState<SupportItem | null>(null);
  const index = selected
    ? items.findIndex((i) => i.kind === selected.kind && i.id === selected.id)
    : -1;

  useEffect(() => {
    if (paused) return;
    const onKey = (event: KeyboardEvent) => {
      if (isField(event.target)) return;
      const forward = event.key === "ArrowDown" || event.key === "ArrowRight";
      const back = event.key === "ArrowUp" || event.key === "ArrowLeft";
      if (forward || back) {
        event.preventDefault();
        const next = stepSelection(index, items.length, forward);
        setSelected(next < 0 ? null : items[next]);
      } else if (event.key === "Enter" && selected && index >= 0) {
        event.preventDefault();
        activate(selected);
      } else if (event.key === "Escape") {
        setSelected(null);
      }
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [items, index, selected, paused, activate]);

  useEffect(() => {
    if (!selected) return;
    document
      .querySelector(`[data-support-item="${selected.kind}:${CSS.escape(selected.id)}"]`)
      ?.scrollIntoView?.({ behavior: "smooth", block: "nearest" });
  }, [selected]);

  return { selected, setSelected };
}
