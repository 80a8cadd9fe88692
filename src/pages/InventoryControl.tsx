// The inventory screen: lists the stock as a table or a category grid,
// filters it, and starts every change to it. The list is loaded once per
// visit; each later change patches the one entry its answer names.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { useNavigate } from "react-router-dom";
import { FuturisticAlert } from "../components/FuturisticAlert";
import { InventoryGrid, InventoryTable } from "../components/Inventory/InventoryList";
import { InventoryModal } from "../components/Inventory/InventoryModal";
import {
  ALL_CATEGORIES,
  ALL_UNITS,
  filterCategories,
  filterItems,
  gridMove,
  mayTransfer,
  mergeCategories,
  preselectedItemOf,
  tableMove,
  type Arrow,
} from "../components/Inventory/inventoryRules";
import { saveItem, type ItemFormValues } from "../components/Inventory/inventorySave";
import { InventoryService, type InventoryItem } from "../components/Inventory/inventoryService";
import { useFrameKeyGuard } from "../hooks/useFrameKeys";
import { useMenuItems } from "../hooks/useMenuItems";
import { useToast } from "../hooks/useToast";
import { AuthService } from "../services/authService";
import type { AlertType } from "../types/feedback";

export const TRANSFERS_ROUTE = "/dashboard/inventory-transfers";
const ALERT_MS = 3000;
const SAVE_FAILED = "Failed to save item. Please try again.";
const ARROWS = new Set(["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"]);

interface Message {
  type: AlertType;
  title: string;
  message: string;
}

type ItemDialog = { item: InventoryItem | null } | null;

export default function InventoryControl() {
  const navigate = useNavigate();
  const toast = useToast();
  const { loadMenuItems } = useMenuItems();
  const [items, setItems] = useState<InventoryItem[]>([]);
  const [loading, setLoading] = useState(true);
  const [banner, setBanner] = useState<string | null>(null);
  const [search, setSearch] = useState("");
  const [category, setCategory] = useState(ALL_CATEGORIES);
  const [view, setView] = useState<"table" | "grid">("table");
  const [allCategories, setAllCategories] = useState<string[]>([]);
  const [itemDialog, setItemDialog] = useState<ItemDialog>(null);
  const [deleting, setDeleting] = useState<InventoryItem | null>(null);
  const [message, setMessage] = useState<Message | null>(null);
  const focused = useRef<number | null>(null);
  const entries = useRef<(HTMLElement | null)[]>([]);

  useEffect(() => {
    let live = true;
    setBanner(null);
    void loadMenuItems();
    InventoryService.getInventoryItems()
      .then((loaded) => {
        if (!live) return;
        setItems(loaded);
        setAllCategories((known) => mergeCategories(known, loaded));
      })
      .catch((error: unknown) => {
        if (live) setBanner(error instanceof Error ? error.message : String(error));
      })
      .finally(() => {
        if (live) setLoading(false);
      });
    return () => {
      live = false;
    };
  }, [loadMenuItems]);

  const filtered = useMemo(() => filterItems(items, search, category), [items, search, category]);
  const categoryChoices = useMemo(() => filterCategories(items), [items]);

  const dialogOpen = itemDialog !== null || deleting !== null || message !== null;
  useFrameKeyGuard(dialogOpen, (event) => {
    if (event.key !== "Escape") return;
    if (message) setMessage(null);
    else if (deleting) setDeleting(null);
    else setItemDialog(null);
  });

  const openItem = useCallback((item: InventoryItem | null) => setItemDialog({ item }), []);

  // Arrow keys, Enter and Space move through or open the filtered list.
  useEffect(() => {
    if (dialogOpen || filtered.length === 0) return;
    const onKeyDown = (event: KeyboardEvent) => {
      const isArrow = ARROWS.has(event.key);
      if (!isArrow && event.key !== "Enter" && event.key !== " ") return;
      const index = focused.current;
      const current = index === null ? null : entries.current[index];
      if (index === null || !current || document.activeElement !== current) {
        if (!isArrow) return;
        event.preventDefault();
        const backwards = event.key === "ArrowUp" || event.key === "ArrowLeft";
        focusEntry(backwards ? filtered.length - 1 : 0);
        return;
      }
      event.preventDefault();
      if (!isArrow) {
        openItem(filtered[index]);
        return;
      }
      const next =
        view === "table"
          ? tableMove(index, event.key as Arrow, filtered.length)
          : gridMove(
              index,
              event.key as Arrow,
              filtered.map((item) => item.category),
              filtered.map((_, i) => entries.current[i]?.getBoundingClientRect() ?? null),
            );
      if (next !== index) focusEntry(next);
    };
    const focusEntry = (next: number) => {
      const element = entries.current[next];
      if (!element) return;
      focused.current = next;
      element.focus();
      element.scrollIntoView?.({ block: "nearest", behavior: "smooth" });
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [dialogOpen, filtered, view, openItem]);

  const register = useCallback((index: number, element: HTMLElement | null) => {
    entries.current[index] = element;
  }, []);
  const onEntryFocus = useCallback((index: number) => {
    focused.current = index;
  }, []);

  const replaceItem = (id: number, next: InventoryItem) =>
    setItems((list) => list.map((entry) => (entry.id === id ? next : entry)));
  const removeItem = (id: number) => setItems((list) => list.filter((entry) => entry.id !== id));

  const transfer = (item?: InventoryItem) => {
    if (!mayTransfer(AuthService.getCurrentUser())) {
      toast.warning(
        "Access Restricted",
        "This is inventory transfer and access for franchise accounts only",
        { duration: 4000 },
      );
      return;
    }
    if (item)
      void navigate(TRANSFERS_ROUTE, { state: { preselectedItem: preselectedItemOf(item) } });
    else void navigate(TRANSFERS_ROUTE);
  };

  const copySku = async (sku: string) => {
    try {
      await navigator.clipboard.writeText(sku);
      toast.success("SKU Copied", `SKU ${sku} copied to clipboard`, { duration: 2000 });
    } catch {
      toast.error("Copy Failed", "Failed to copy SKU to clipboard", { duration: 3000 });
    }
  };

  const deleteConfirmed = async (item: InventoryItem) => {
    setBanner(null);
    try {
      await InventoryService.deleteInventoryItem(item.id);
      removeItem(item.id);
      setMessage({
        type: "success",
        title: "Item Deleted",
        message: `${item.name} has been successfully deleted.`,
      });
    } catch {
      setBanner("Delete Failed");
      setMessage({ type: "error", title: "Delete Failed", message: "Delete Failed" });
    }
  };

  const deleteFromDialog = async (id: number) => {
    setBanner(null);
    try {
      await InventoryService.deleteInventoryItem(id);
      removeItem(id);
      setItemDialog(null);
    } catch {
      setBanner("Delete Failed");
    }
  };

  const handleSaveItem = async (values: ItemFormValues) => {
    setBanner(null);
    try {
      const outcome = await saveItem(values, itemDialog?.item ?? null, items);
      const { replaces } = outcome;
      if (replaces === undefined) setItems((list) => [...list, outcome.item]);
      else replaceItem(replaces, outcome.item);
      setMessage({ type: "success", title: outcome.title, message: outcome.message });
      setItemDialog(null);
    } catch {
      setBanner(SAVE_FAILED);
      setMessage({ type: "error", title: "Error", message: SAVE_FAILED });
    }
  };

  const addCategory = (name: string) =>
    setAllCategories((known) => (known.includes(name) ? known : [...known, name]));

  if (loading) return <p>Loading inventory items...</p>;

  const listProps = {
    items: filtered,
    hasAnyItems: items.length > 0,
    register,
    onEntryFocus,
    onEdit: openItem,
    // Stock adjustment and menu links come with their own dialogs.
    onAdjust: () => undefined,
    onAssign: () => undefined,
    onTransfer: transfer,
    onDelete: setDeleting,
    onCopySku: (sku: string) => void copySku(sku),
  };
  const hidden = itemDialog !== null || deleting !== null;
  return (
    <>
      <section aria-label="Inventory Control" aria-hidden={hidden || undefined}>
        <header className="inventory-header">
          <input
            type="search"
            value={search}
            placeholder="Search by name, category or SKU..."
            onChange={(event) => setSearch(event.target.value)}
          />
          <select
            aria-label="Category"
            value={category}
            onChange={(event) => setCategory(event.target.value)}
          >
            {categoryChoices.map((name) => (
              <option key={name} value={name}>
                {name === ALL_CATEGORIES ? "Category" : name}
              </option>
            ))}
          </select>
          <button type="button" onClick={() => openItem(null)}>
            Add New Item
          </button>
          <button
            type="button"
            title={view === "table" ? "Switch to Grid View" : "Switch to Table View"}
            onClick={() => setView((current) => (current === "table" ? "grid" : "table"))}
          >
            {view === "table" ? "▦" : "☰"}
          </button>
          <button type="button" onClick={() => transfer()}>
            Inventory Transfers
          </button>
        </header>
        {banner && (
          <div
            role="alert"
            className={banner.includes("Authentication") ? "banner-error" : "banner-warning"}
            data-tone={banner.includes("Authentication") ? "red" : "amber"}
          >
            {banner}
            <button type="button" aria-label="Dismiss" onClick={() => setBanner(null)}>
              ×
            </button>
          </div>
        )}
        {view === "table" ? <InventoryTable {...listProps} /> : <InventoryGrid {...listProps} />}
      </section>
      {itemDialog && (
        <InventoryModal
          item={itemDialog.item}
          onSave={handleSaveItem}
          onClose={() => setItemDialog(null)}
          onDelete={deleteFromDialog}
          allCategories={allCategories}
          allUnits={ALL_UNITS}
          onAddCategory={addCategory}
          items={items}
          onSwitchToItem={(item) => setItemDialog({ item })}
        />
      )}
      {deleting && (
        <FuturisticAlert
          isOpen
          type="warning"
          title="Confirm Delete"
          message={`Are you sure you want to delete "${deleting.name || "this item"}"? This action cannot be undone.`}
          confirmText="Delete"
          onConfirm={() => void deleteConfirmed(deleting)}
          onClose={() => setDeleting(null)}
        />
      )}
      {message && (
        <FuturisticAlert
          isOpen
          type={message.type}
          title={message.title}
          message={message.message}
          autoClose={ALERT_MS}
          onClose={() => setMessage(null)}
        />
      )}
    </>
  );
}
