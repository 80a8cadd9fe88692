// A harness page of the end-to-end build for the two modifier dialogs, which
// no screen hosts yet: a journey opens either one over the current page and
// reads what the dialogs reported to their caller, in order.
import { createRoot, type Root } from "react-dom/client";
import { GlobalModifiersDialog } from "../components/GlobalModifiersDialog";
import { ItemModifiersDialog } from "../components/ItemModifiersDialog";

interface Shown {
  global: boolean;
  item: { id: number; name: string } | null;
}

let root: Root | null = null;
let shown: Shown = { global: false, item: null };
const reports: string[] = [];

function show(next: Shown): void {
  shown = next;
  if (!root) {
    const place = document.createElement("div");
    place.id = "e2e-modifier-dialogs";
    document.body.append(place);
    root = createRoot(place);
  }
  root.render(
    <>
      <GlobalModifiersDialog
        isOpen={shown.global}
        onClose={() => {
          reports.push("global closed");
          show({ ...shown, global: false });
        }}
      />
      <ItemModifiersDialog
        isOpen={shown.item !== null}
        menuItemId={shown.item?.id ?? null}
        menuItemName={shown.item?.name ?? ""}
        onModifiersChanged={() => reports.push("modifiers changed")}
        onClose={() => {
          reports.push("item closed");
          show({ ...shown, item: null });
        }}
      />
    </>,
  );
}

export const modifierDialogs = {
  openGlobal(): void {
    show({ ...shown, global: true });
  },
  openItem(menuItemId: number, menuItemName: string): void {
    show({ ...shown, item: { id: menuItemId, name: menuItemName } });
  },
  /** "modifiers changed", "item closed", "global closed", oldest first. */
  reports(): string[] {
    return [...reports];
  },
};
