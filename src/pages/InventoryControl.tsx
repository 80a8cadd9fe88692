// The inventory screen: lists the stock as a table or a category grid,
// filters it, and starts every change to it. The list is loaded once per
// visit; each later change patches the one entry its answer names.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { useNavigate } from "react-router-dom";
import { TRANSFERS_PATH } from "../domain/dashboard/dashboardMenu";
import { FuturisticAlert } from "../components/FuturisticAlert";
import "../components/Inventory/Inventory.css";
import { InventoryHeader, type InventoryView } from "../components/Inventory/InventoryHeader";
import { InventoryGrid, InventoryTable } from "../components/Inventory/InventoryList";
import { InventoryModal } from "../components/Inventory/InventoryModal";
import { MenuLinksDialog } from "../components/Inventory/MenuLinksDialog";
import {
  ALL_CATEGORIES,
  ALL_UNITS,
  filterCategories,
  mayTransfer,
  mergeCategories,
  preselectedItemOf,
} from "../domain/inventory/inventoryRules";
import { saveItem, type ItemFormValues } from "../domain/inventory/inventorySave";
import { AdjustStockDialog } from "../components/Inventory/AdjustStockDialog";
import {
  checkAdjustment,
  EMPTY_ADJUSTMENT,
  sendAdjustment,
  type AdjustmentForm,
} from "../domain/inventory/stockAdjustment";
import { InventoryService, type InventoryItem } from "../services/inventoryService";
import { useLanguage } from "../context/LanguageContext";
import { useFrameKeyGuard } from "../hooks/useFrameKeys";
import { useInventoryFilter } from "../hooks/inventory/useInventoryFilter";
import { useInventoryLinks } from "../hooks/inventory/useInventoryLinks";
import { useInventoryNavigation } from "../hooks/inventory/useInventoryNavigation";
import { useMenuItems } from "../hooks/menu/useMenuItems";
import { useToast } from "../hooks/useToast";
import { AuthService } from "../services/authService";
import type { AlertType } from "../types/feedback";

const ALERT_MS = 3000;
const SAVE_FAILED = "Failed to save item. Please try again.";
/** The item dialog's own alert, drawn inside the dialog's backdrop. */
const ITEM_DIALOG_ALERT = '.inventory-modal-backdrop [role="alertdialog"]';
/** Marked when the item list's answer is in hand (the benchmark times the render from it). */
export const ITEMS_ANSWER_MARK = "inventory:items-answer";

interface Message {
  type: AlertType;
  title: string;
  message: string;
}

type ItemDialog = { item: InventoryItem | null } | null;

export interface InventoryControlProps {
  /**
   * The frame's franchise rule for the transfers screen, applied to the
   * buttons that lead there, so a press the route would send back is refused here.
   */
  mayOpenTransfers: boolean;
}

export default function InventoryControl({ mayOpenTransfers }: InventoryControlProps) {
  const navigate = useNavigate();
  const toast = useToast();
  const { t } = useLanguage();
  const { menuItems, loadMenuItems } = useMenuItems();
  const [items, setItems] = useState<InventoryItem[]>([]);
  const [loading, setLoading] = useState(true);
  const [banner, setBanner] = useState<string | null>(null);
  const [search, setSearch] = useState("");
  const [category, setCategory] = useState(ALL_CATEGORIES);
  const [view, setView] = useState<InventoryView>("table");
  const [allCategories, setAllCategories] = useState<string[]>([]);
  const [itemDialog, setItemDialog] = useState<ItemDialog>(null);
  const [deleting, setDeleting] = useState<InventoryItem | null>(null);
  const [message, setMessage] = useState<Message | null>(null);
  const [adjusting, setAdjusting] = useState<InventoryItem | null>(null);
  const [adjustForm, setAdjustForm] = useState<AdjustmentForm>(EMPTY_ADJUSTMENT);
  const links = useInventoryLinks(setMessage);

  // The list loads once per visit: a change of language does not reload it.
  const latestT = useRef(t);
  useEffect(() => {
    latestT.current = t;
  });
  useEffect(() => {
    let live = true;
    setBanner(null);
    void loadMenuItems();
    InventoryService.getInventoryItems()
      .then((loaded) => {
        performance.mark(ITEMS_ANSWER_MARK);
        if (!live) return;
        setItems(loaded);
        setAllCategories((known) => mergeCategories(known, loaded));
      })
      .catch(() => {
        // Only a refused session fails the list; any other failure answers [].
        if (live) setBanner(latestT.current("inventoryControl.authenticationError"));
      })
      .finally(() => {
        if (live) setLoading(false);
      });
    return () => {
      live = false;
    };
  }, [loadMenuItems]);

  const filtered = useInventoryFilter(items, search, category);
  const categoryChoices = useMemo(() => filterCategories(items), [items]);

  const linking = links.linkItem !== null || links.removing !== null;
  const dialogOpen =
    itemDialog !== null || deleting !== null || message !== null || adjusting !== null || linking;
  // Escape closes the topmost dialog only. Over the item dialog's own alert
  // the alert is topmost: it answers Escape itself (an info notice closes by
  // itself), and the dialog stays with what was typed in it.
  useFrameKeyGuard(dialogOpen, (event) => {
    if (event.key !== "Escape") return;
    if (message) setMessage(null);
    else if (deleting) setDeleting(null);
    else if (links.removing) links.cancelRemove();
    else if (links.editing) links.cancelEdit();
    else if (links.browsing) links.closeBrowser(false);
    else if (links.linkItem) links.close();
    else if (adjusting) setAdjusting(null);
    else if (document.querySelector(ITEM_DIALOG_ALERT) === null) setItemDialog(null);
  });

  const openItem = useCallback((item: InventoryItem | null) => setItemDialog({ item }), []);
  const navigation = useInventoryNavigation(filtered, view, dialogOpen, openItem);

  const replaceItem = (id: number, next: InventoryItem) =>
    setItems((list) => list.map((entry) => (entry.id === id ? next : entry)));
  const removeItem = (id: number) => setItems((list) => list.filter((entry) => entry.id !== id));

  // Refused by the stored log-in's franchise fields or by the frame's rule:
  // either way the user is told so and stays.
  const transfer = useCallback(
    (item?: InventoryItem) => {
      if (!mayTransfer(AuthService.getCurrentUser()) || !mayOpenTransfers) {
        toast.warning(
          t("inventoryControl.toast.accessRestricted"),
          t("inventoryControl.toast.franchiseOnlyMessage"),
          { duration: 4000 },
        );
        return;
      }
      if (item)
        void navigate(TRANSFERS_PATH, { state: { preselectedItem: preselectedItemOf(item) } });
      else void navigate(TRANSFERS_PATH);
    },
    [navigate, toast, t, mayOpenTransfers],
  );

  const copySku = useCallback(
    (sku: string) => {
      navigator.clipboard.writeText(sku).then(
        () =>
          toast.success(
            t("inventoryControl.toast.skuCopied"),
            t("inventoryControl.toast.skuCopiedMessage", { sku }),
            { duration: 2000 },
          ),
        () =>
          toast.error(
            t("inventoryControl.toast.copyFailed"),
            t("inventoryControl.toast.copyFailedMessage"),
            { duration: 3000 },
          ),
      );
    },
    [toast, t],
  );

  const deleteConfirmed = async (item: InventoryItem) => {
    setBanner(null);
    try {
      await InventoryService.deleteInventoryItem(item.id);
      removeItem(item.id);
      setMessage({
        type: "success",
        title: t("inventoryControl.alerts.itemDeleted"),
        message: t("inventoryControl.alerts.itemDeletedMessage", { name: item.name }),
      });
    } catch {
      const failed = t("inventoryControl.alerts.deleteFailed");
      setBanner(failed);
      setMessage({ type: "error", title: failed, message: failed });
    }
  };

  const deleteFromDialog = async (id: number) => {
    setBanner(null);
    try {
      await InventoryService.deleteInventoryItem(id);
      removeItem(id);
      setItemDialog(null);
    } catch {
      setBanner(t("inventoryControl.alerts.deleteFailed"));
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

  const openAdjust = useCallback((item: InventoryItem) => {
    setAdjustForm(EMPTY_ADJUSTMENT);
    setAdjusting(item);
  }, []);

  const handleAdjustStock = async (item: InventoryItem) => {
    const checked = checkAdjustment(adjustForm, item);
    if ("refusal" in checked) {
      const { refusal } = checked;
      setMessage({
        type: refusal.title === "quantityRequired" ? "warning" : "error",
        title: t(`inventoryControl.alerts.${refusal.title}`),
        message: "text" in refusal ? refusal.text : t(`inventoryControl.alerts.${refusal.message}`),
      });
      return;
    }
    setBanner(null);
    try {
      const outcome = await sendAdjustment(item, adjustForm, checked.quantity);
      replaceItem(item.id, outcome.item);
      setAdjusting(null);
      setAdjustForm(EMPTY_ADJUSTMENT);
      setMessage({
        type: "success",
        title: t("inventoryControl.alerts.stockAdjusted"),
        message: t("inventoryControl.alerts.stockAdjustedMessage", { reason: outcome.reason }),
      });
    } catch (error) {
      // The dialog stays open with its values for another try.
      const text =
        error instanceof Error && error.message !== ""
          ? error.message
          : t("inventoryControl.alerts.adjustFailed");
      setBanner(text);
      setMessage({ type: "error", title: "Adjustment Failed", message: text });
    }
  };

  const addCategory = (name: string) =>
    setAllCategories((known) => (known.includes(name) ? known : [...known, name]));

  if (loading) return <p className="inventory-loading">{t("inventoryControl.loading")}</p>;

  const { reveal, ...entryFocus } = navigation;
  const listProps = {
    items: filtered,
    hasAnyItems: items.length > 0,
    ...entryFocus,
    onEdit: openItem,
    onAdjust: openAdjust,
    onAssign: links.open,
    onTransfer: transfer,
    onDelete: setDeleting,
    onCopySku: copySku,
  };
  const hidden = itemDialog !== null || deleting !== null || adjusting !== null || linking;
  const authentication = banner?.includes("Authentication") ?? false;
  return (
    <>
      <section
        className="inventory-screen"
        aria-label="Inventory Control"
        aria-hidden={hidden || undefined}
      >
        <InventoryHeader
          search={search}
          onSearch={setSearch}
          category={category}
          categories={categoryChoices}
          onCategory={setCategory}
          view={view}
          onToggleView={() => setView((current) => (current === "table" ? "grid" : "table"))}
          onAdd={() => openItem(null)}
          onTransfers={() => transfer()}
        />
        {banner && (
          <div
            role="alert"
            className={
              authentication ? "inventory-banner banner-error" : "inventory-banner banner-warning"
            }
            data-tone={authentication ? "red" : "amber"}
          >
            <span>{banner}</span>
            <button type="button" aria-label="Dismiss" onClick={() => setBanner(null)}>
              ×
            </button>
          </div>
        )}
        {view === "table" ? (
          <InventoryTable {...listProps} reveal={reveal} />
        ) : (
          <InventoryGrid {...listProps} />
        )}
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
      {adjusting && (
        <AdjustStockDialog
          item={adjusting}
          form={adjustForm}
          onChange={(changes) => setAdjustForm((form) => ({ ...form, ...changes }))}
          onAdjust={() => handleAdjustStock(adjusting)}
          onClose={() => setAdjusting(null)}
        />
      )}
      <MenuLinksDialog links={links} menuItems={menuItems} />
      {links.removing && (
        <FuturisticAlert
          isOpen
          type="warning"
          title="Remove Menu Item Link"
          message={`Are you sure you want to remove the link to "${links.removing.name}"?`}
          confirmText="Remove"
          onConfirm={() => void links.confirmRemove()}
          onClose={links.cancelRemove}
        />
      )}
      {deleting && (
        <FuturisticAlert
          isOpen
          type="warning"
          title={t("inventoryControl.alerts.confirmDelete")}
          message={t("inventoryControl.alerts.deleteMessage", {
            name: deleting.name || "this item",
          })}
          confirmText={t("inventoryControl.modal.delete")}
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
