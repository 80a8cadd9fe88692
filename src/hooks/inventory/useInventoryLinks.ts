// The menu-item links of the inventory screen: which inventory item the
// "Assign Menu Item" dialog is open for, the menu item being chosen, the link
// being changed or removed, and the links last fetched for every inventory
// item opened during this visit (kept until the screen goes).
import { useCallback, useRef, useState } from "react";
import {
  InventoryService,
  type InventoryItem,
  type MenuItemLink,
} from "../../services/inventoryService";
import type { AlertType } from "../../types/feedback";
import { useBusyGuard } from "../useBusyGuard";
import type { MenuItem } from "../../types/menu";
import { useToast } from "../useToast";
import { errorText } from "../../utils/errorText";

export interface LinkMessage {
  type: AlertType;
  title: string;
  message: string;
}

export interface LinkRemoval {
  id?: number;
  inventoryItemId?: number;
  name: string;
}

const TOAST_MS = 3000;
const START_QUANTITY = "1";

/** A quantity as typed; an empty field is 0 and the back end decides on the rest. */
export const quantityOf = (text: string) => (text.trim() === "" ? 0 : Number.parseFloat(text));

/** Menu items whose name, category or menu contains `text`, case-insensitively and untrimmed. */
export function matchMenuItems(items: MenuItem[], text: string): MenuItem[] {
  const wanted = text.toLowerCase();
  return items.filter((item) =>
    [item.name, item.category ?? "", item.menuCategory ?? ""].some((field) =>
      field.toLowerCase().includes(wanted),
    ),
  );
}

/** The name a link shows: its own, else its menu item's, else "Unknown". */
export function linkName(link: MenuItemLink, menuItems: MenuItem[]): string {
  return (
    link.menu_item_name ||
    menuItems.find((item) => item.id === String(link.menu_item_id))?.name ||
    "Unknown"
  );
}

export function useInventoryLinks(showMessage: (message: LinkMessage) => void) {
  const toast = useToast();
  const [linkItem, setLinkItem] = useState<InventoryItem | null>(null);
  const [choice, setChoice] = useState("");
  const [search, setSearch] = useState("");
  const [quantity, setQuantity] = useState(START_QUANTITY);
  const [links, setLinks] = useState<Record<number, MenuItemLink[]>>({});
  const [editing, setEditing] = useState<{ id: number; quantity: string } | null>(null);
  const [removing, setRemoving] = useState<LinkRemoval | null>(null);
  const [browsing, setBrowsing] = useState(false);
  // Each "Save" sends one request at a time; a second press while it runs is dropped.
  const linking = useBusyGuard();
  const changing = useBusyGuard();
  // The inventory items whose links are held, for the refetch after a quantity change.
  const fetched = useRef(new Set<number>());

  const fetchLinks = useCallback(async (inventoryItemId: number) => {
    fetched.current.add(inventoryItemId);
    const list = await InventoryService.getLinksByInventoryItem(inventoryItemId);
    setLinks((held) => ({ ...held, [inventoryItemId]: list }));
  }, []);

  const open = useCallback(
    (item: InventoryItem) => {
      setLinkItem(item);
      setChoice("");
      setSearch("");
      setQuantity(START_QUANTITY);
      void fetchLinks(item.id);
    },
    [fetchLinks],
  );

  const choose = (item: MenuItem) => {
    setChoice(item.id);
    setSearch(item.name);
  };

  const save = async () => {
    if (!linkItem) return;
    if (choice === "") {
      showMessage({ type: "warning", title: "Validation", message: "Please select a menu item" });
      return;
    }
    try {
      await InventoryService.linkMenuItem(linkItem.id, Number(choice), quantityOf(quantity));
      showMessage({ type: "success", title: "Success", message: "Menu item linked successfully" });
      setLinkItem(null);
      void fetchLinks(linkItem.id);
      setChoice("");
      setQuantity(START_QUANTITY);
    } catch (error) {
      showMessage({
        type: "error",
        title: "Error",
        message: errorText(error, "Failed to link menu item", { nonEmpty: true }),
      });
    }
  };

  const saveEdit = async () => {
    if (!editing) return;
    try {
      await InventoryService.updateLink(editing.id, quantityOf(editing.quantity));
      toast.success("Link Updated", "Quantity updated successfully", { duration: TOAST_MS });
      for (const id of fetched.current) void fetchLinks(id);
      setEditing(null);
    } catch (error) {
      showMessage({
        type: "error",
        title: "Error",
        message: errorText(error, "Failed to update link", { nonEmpty: true }),
      });
    }
  };

  const confirmRemove = async () => {
    const removal = removing;
    setRemoving(null);
    if (removal?.id === undefined || removal.inventoryItemId === undefined) return;
    try {
      await InventoryService.deleteLink(removal.id);
      toast.success("Link Deleted", `Link to "${removal.name}" removed successfully`, {
        duration: TOAST_MS,
      });
      void fetchLinks(removal.inventoryItemId);
    } catch (error) {
      showMessage({
        type: "error",
        title: "Error",
        message: errorText(error, "Failed to delete link", { nonEmpty: true }),
      });
    }
  };

  return {
    linkItem,
    links: linkItem ? (links[linkItem.id] ?? []) : [],
    open,
    close: () => setLinkItem(null),
    choice,
    search,
    /** Typing in the dialog's field empties the choice; the browser's field keeps it. */
    typeSearch: (text: string) => {
      setSearch(text);
      setChoice("");
    },
    browseSearch: setSearch,
    choose,
    clearChoice: () => {
      setChoice("");
      setSearch("");
    },
    quantity,
    setQuantity,
    save: () => linking.run(save),
    saving: linking.busy,
    browsing,
    openBrowser: () => setBrowsing(true),
    /** The ✕ and "Close" empty the text when nothing is chosen; a click beside it does not. */
    closeBrowser: (emptyUnchosen: boolean) => {
      setBrowsing(false);
      if (emptyUnchosen && choice === "") setSearch("");
    },
    editing,
    startEdit: (link: MenuItemLink) =>
      setEditing({ id: link.id, quantity: String(link.quantity_per_order) }),
    setEditQuantity: (text: string) =>
      setEditing((current) => current && { ...current, quantity: text }),
    cancelEdit: () => setEditing(null),
    saveEdit: () => changing.run(saveEdit),
    savingEdit: changing.busy,
    removing,
    askRemove: (link: MenuItemLink) =>
      setRemoving({
        id: link.id,
        inventoryItemId: link.inventory_item_id,
        name: link.menu_item_name || "Unknown Menu Item",
      }),
    cancelRemove: () => setRemoving(null),
    confirmRemove,
  };
}

export type InventoryLinks = ReturnType<typeof useInventoryLinks>;
