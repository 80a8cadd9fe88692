// The menu screen's actions on items and categories of the active set, with
// their alerts and toasts. What an action touches depends on the set:
// server sets go to the cloud through the offline menu service, custom sets
// mostly change only their stored list, and the Zomato and Swiggy sets
// change only availability and category visibility, through the bridge.
// Changes show at once; any failure loads the set again from its source
// (unforced) before the alert, so the screen never keeps a change the
// source refused. A custom set's stored copy is written before the list
// shown changes, so a write that storage refuses leaves both as they were.
import { useCallback, useMemo, useState } from "react";
import { useCategoryFilter } from "../../context/CategoryFilterContext";
import { useLanguage } from "../../context/LanguageContext";
import { STANDARD_MENU_SCREEN, type MenuScreenRules } from "../../domain/menu/screenRules";
import { OfflineMenuService } from "../../services/offlineMenuService";
import { onlineMenuService } from "../../services/onlineMenuService";
import type { MenuItemResponse } from "../../types/menu";
import { isLocalCustomMenuSet, writeCustomMenuItems } from "../../utils/customMenuStorage";
import { isHeldOnlyInCustomSet, isImportedCopy, sortedById } from "../../utils/menuSetItems";
import { createMenuRecords, withNotes } from "./createMenuRecords";
import { useToast } from "../useToast";
import type { MenuScreenState } from "./useMenuScreen";
import { errorText } from "../../utils/errorText";

export interface ItemModifiersTarget {
  show: boolean;
  menuItemId: number | null;
  menuItemName: string;
}

const NO_ITEM_MODIFIERS: ItemModifiersTarget = { show: false, menuItemId: null, menuItemName: "" };

/** Copies are found by their `_tempId` (they share the source's id), others by `id`. */
function sameItem(target: MenuItemResponse): (item: MenuItemResponse) => boolean {
  if (isImportedCopy(target)) {
    const tempId = (target as { _tempId?: unknown })._tempId;
    return (item) => (item as { _tempId?: unknown })._tempId === tempId;
  }
  return (item) => item.id === target.id;
}

function withUpperStatus(item: MenuItemResponse): MenuItemResponse {
  return item.availability_status
    ? { ...item, availability_status: item.availability_status.toUpperCase() }
    : item;
}

const isAvailable = (item: MenuItemResponse) =>
  (item.availability_status ?? "AVAILABLE") === "AVAILABLE";

/** A reload that failed has said so itself; the step that needed it stops here. */
const REFRESH_FAILED = "the menu could not be read again";

function readOnlyNotice(platform: string): string {
  return [
    `${platform} menu is read-only and synced from ${platform} platform. You cannot edit items directly here.`,
    "",
    "You can:",
    `✓ Toggle availability (synced to ${platform})`,
    "✗ Cannot edit item details",
    "✗ Cannot remove items",
    "",
    `To modify ${platform} menu, use ${platform} Merchant Dashboard.`,
  ].join("\n");
}

export interface MenuItemActionOptions {
  /** The screen's rules; the standard screen's when absent. */
  rules?: MenuScreenRules;
}

export function useMenuItemActions(
  state: MenuScreenState,
  { rules = STANDARD_MENU_SCREEN }: MenuItemActionOptions = {},
) {
  const { rereadsAfterChange } = rules;
  const { t } = useLanguage();
  const toast = useToast();
  const { getMenuSetCategoryStatus, handleCategoryToggleForSet, initializeCategoriesForSet } =
    useCategoryFilter();
  const {
    activeMenuSetId,
    activeMenuCategory,
    currentMenuName,
    itemsPerMenuSet,
    setItemsPerMenuSet,
    setMenuItems,
    categoryIdMapping,
    showAlert,
    loadMenuItems,
    loadMenuCategories,
  } = state;

  const [showAddItemDialog, setShowAddItemDialog] = useState(false);
  const [showAddDialog, setShowAddDialog] = useState(false);
  const [editingItem, setEditingItem] = useState<MenuItemResponse | null>(null);
  const [showBulkUploadDialog, setShowBulkUploadDialog] = useState(false);
  const [showGlobalModifiersDialog, setShowGlobalModifiersDialog] = useState(false);
  const [itemModifiersDialog, setItemModifiersDialog] =
    useState<ItemModifiersTarget>(NO_ITEM_MODIFIERS);

  const platform =
    activeMenuCategory === "Zomato" || activeMenuCategory === "Swiggy" ? activeMenuCategory : null;
  const setList = useMemo(
    () => itemsPerMenuSet[activeMenuSetId] ?? [],
    [activeMenuSetId, itemsPerMenuSet],
  );

  /**
   * The set's list replaced, and on a custom set the stored copy first:
   * throws, with nothing changed, when storage refuses it.
   */
  const storeList = useCallback(
    (list: MenuItemResponse[], writeCache: boolean) => {
      if (writeCache) writeCustomMenuItems(activeMenuSetId, list);
      setItemsPerMenuSet((all) => ({ ...all, [activeMenuSetId]: list }));
    },
    [activeMenuSetId, setItemsPerMenuSet],
  );

  /** Reads the set again; throws when that failed (the read has said so). */
  const reload = useCallback(
    async (forceFresh: boolean) => {
      if (!(await loadMenuItems(forceFresh))) throw new Error(REFRESH_FAILED);
    },
    [loadMenuItems],
  );

  /**
   * An item the cloud cannot change by its id: an imported copy, or on a
   * custom set a bulk-uploaded row. It is changed in the set's stored list.
   */
  const heldOnlyHere = useCallback(
    (item: MenuItemResponse) =>
      isImportedCopy(item) ||
      (isHeldOnlyInCustomSet(item) && isLocalCustomMenuSet(activeMenuSetId)),
    [activeMenuSetId],
  );

  const replaceIn = (list: readonly MenuItemResponse[], item: MenuItemResponse, change: object) => {
    const match = sameItem(item);
    return list.map((one) => (match(one) ? { ...one, ...change } : one));
  };

  const handleDeleteItem = useCallback(
    (item: MenuItemResponse) => {
      const custom = isLocalCustomMenuSet(activeMenuSetId);
      const confirmed = async () => {
        try {
          const match = sameItem(item);
          const list = setList.filter((one) => !match(one));
          storeList(list, custom);
          if (custom) {
            toast.success(
              "Item Removed",
              `"${item.dish_name}" has been removed from ${currentMenuName}.`,
            );
            return;
          }
          setMenuItems((items) => items.filter((one) => one.id !== item.id));
          await OfflineMenuService.deleteMenuItem(parseInt(String(item.id), 10));
          toast.success(
            "Item Deleted",
            `"${item.dish_name}" has been deleted from ${currentMenuName}.`,
          );
        } catch {
          await loadMenuItems(false);
          showAlert("error", "Delete Failed", "Failed to delete item. Please try again.");
        }
      };
      const second = custom
        ? "This will only remove it from this custom menu."
        : t("menuManagement.deleteWarning");
      showAlert(
        "warning",
        t("menuManagement.deleteItem"),
        `${t("menuManagement.deleteConfirm")} "${item.dish_name}"?\n\n${second}`,
        () => void confirmed(),
      );
    },
    [
      activeMenuSetId,
      currentMenuName,
      loadMenuItems,
      setList,
      setMenuItems,
      showAlert,
      storeList,
      t,
      toast,
    ],
  );

  const handleToggleMrp = useCallback(
    async (item: MenuItemResponse) => {
      const isMrp = item.is_mrp !== true;
      try {
        const custom = isLocalCustomMenuSet(activeMenuSetId);
        storeList(replaceIn(setList, item, { is_mrp: isMrp }), custom);
        const state = isMrp ? "disabled" : "enabled";
        if (custom) {
          toast.success("GST Updated", `GST ${state} for ${item.dish_name} in ${currentMenuName}`);
          return;
        }
        setMenuItems((items) =>
          items.map((one) => (one.id === item.id ? { ...one, is_mrp: isMrp } : one)),
        );
        await OfflineMenuService.updateMenuItem(parseInt(String(item.id), 10), {
          id: String(item.id),
          dish_name: item.dish_name,
          category: item.category,
          price: item.price,
          is_mrp: isMrp,
          food_type: item.food_type,
          availability_status: item.availability_status,
        });
        toast.success("GST Updated", `GST ${state} for ${item.dish_name}`);
      } catch {
        await loadMenuItems(false);
        showAlert(
          "error",
          t("menuManagement.updateFailed"),
          "Failed to update GST status. Please try again.",
        );
      }
    },
    [
      activeMenuSetId,
      currentMenuName,
      loadMenuItems,
      setList,
      setMenuItems,
      showAlert,
      storeList,
      t,
      toast,
    ],
  );

  const handleToggleAvailability = useCallback(
    async (item: MenuItemResponse) => {
      const status = isAvailable(item) ? "UNAVAILABLE" : "AVAILABLE";
      const marked = status === "UNAVAILABLE" ? "unavailable" : "available";
      try {
        const local = heldOnlyHere(item);
        storeList(replaceIn(setList, item, { availability_status: status }), local);
        if (local) {
          toast.success(
            "Availability Status Updated",
            `${item.dish_name} marked as ${marked} in ${currentMenuName}`,
          );
          return;
        }
        setMenuItems((items) =>
          items.map((one) => (one.id === item.id ? { ...one, availability_status: status } : one)),
        );
        if (platform === "Zomato") {
          await onlineMenuService.updateZomatoItemAvailability(item.id, status);
        } else if (platform === "Swiggy") {
          await onlineMenuService.updateSwiggyItemAvailability(item.id, status);
        } else {
          await OfflineMenuService.updateMenuItem(parseInt(String(item.id), 10), {
            id: String(item.id),
            dish_name: item.dish_name,
            category: item.category,
            price: item.price,
            is_mrp: item.is_mrp,
            food_type: item.food_type,
            availability_status: status,
          });
        }
        if (platform || rereadsAfterChange) await loadMenuItems(true);
        toast.success("Availability Status Updated", `${item.dish_name} marked as ${marked}`);
      } catch (error) {
        await loadMenuItems(false);
        showAlert(
          "error",
          t("menuManagement.updateFailed"),
          `Failed to update item availability. ${errorText(error, "Please try again.", { nonEmpty: true })}`,
        );
      }
    },
    [
      currentMenuName,
      heldOnlyHere,
      loadMenuItems,
      platform,
      setList,
      setMenuItems,
      showAlert,
      storeList,
      t,
      toast,
      rereadsAfterChange,
    ],
  );

  const handleCategoryToggleWrapper = useCallback(
    async (category: string) => {
      const categoryId = platform ? categoryIdMapping[category] : undefined;
      if (!platform || !categoryId) {
        handleCategoryToggleForSet(category, activeMenuSetId);
        return;
      }
      const shown = getMenuSetCategoryStatus(activeMenuSetId)[category] !== false;
      const nowShown = !shown;
      const status = nowShown ? "AVAILABLE" : "UNAVAILABLE";
      handleCategoryToggleForSet(category, activeMenuSetId);
      try {
        if (platform === "Zomato") {
          await onlineMenuService.updateZomatoCategoryAvailability(categoryId, status);
        } else {
          await onlineMenuService.updateSwiggyCategoryAvailability(categoryId, status);
        }
      } catch (error) {
        handleCategoryToggleForSet(category, activeMenuSetId);
        showAlert(
          "error",
          t("menuManagement.updateFailed"),
          `Failed to update category availability on ${platform}. ${errorText(error, "Please try again.", { nonEmpty: true })}`,
        );
        return;
      }
      // A failed reload reports itself and leaves the switch as sent.
      await loadMenuItems(true);
      toast.success(
        "Category Availability Updated",
        `${category} category marked as ${nowShown ? "visible" : "hidden"} on ${platform}`,
      );
    },
    [
      activeMenuSetId,
      categoryIdMapping,
      getMenuSetCategoryStatus,
      handleCategoryToggleForSet,
      loadMenuItems,
      platform,
      showAlert,
      t,
      toast,
    ],
  );

  const handleEditItem = useCallback(
    (item: MenuItemResponse) => {
      if (platform) {
        showAlert("info", "Read-Only Menu", readOnlyNotice(platform));
        return;
      }
      setEditingItem(item);
      setShowAddDialog(true);
    },
    [platform, showAlert],
  );

  const closeEditDialog = useCallback(() => {
    setShowAddDialog(false);
    setEditingItem(null);
  }, []);

  const handleMenuItemUpdated = useCallback(
    async (saved: MenuItemResponse | null | undefined) => {
      try {
        if (saved && !rereadsAfterChange) {
          const item = withUpperStatus(saved);
          // A copy is found by its `_tempId`, so its siblings of the same
          // source id stay as they are.
          const match = sameItem(item);
          const replace = (list: readonly MenuItemResponse[]) =>
            list.map((one) => (match(one) ? item : one));
          storeList(replace(setList), isLocalCustomMenuSet(activeMenuSetId));
          setMenuItems((items) => replace(items));
        } else {
          await reload(true);
        }
        showAlert(
          "success",
          t("menuManagement.itemUpdated"),
          t("menuManagement.itemUpdatedMessage"),
        );
      } catch {
        await loadMenuItems(false);
        showAlert(
          "warning",
          t("menuManagement.itemUpdated"),
          "Item updated but refresh failed. Please reload manually.",
        );
      }
    },
    [
      activeMenuSetId,
      loadMenuItems,
      reload,
      setList,
      setMenuItems,
      showAlert,
      storeList,
      t,
      rereadsAfterChange,
    ],
  );

  /**
   * Saves an edited item into its custom set's stored list only: an imported
   * copy keeps its source's id, so a cloud save would change the source item
   * of another menu instead, and a bulk-uploaded row has no cloud id at all.
   */
  const saveLocally = useCallback(
    async (held: MenuItemResponse, changes: Partial<MenuItemResponse>) => {
      const saved = { ...held, ...changes };
      const match = sameItem(held);
      const list = setList.map((one) => (match(one) ? saved : one));
      storeList(list, true);
      setMenuItems((items) => items.map((one) => (match(one) ? saved : one)));
      return saved;
    },
    [setList, setMenuItems, storeList],
  );

  /** How the edit dialog saves `item`: `saveLocally` for an item only its custom set holds. */
  const localSaverFor = useCallback(
    (item: MenuItemResponse) =>
      isLocalCustomMenuSet(activeMenuSetId) && isHeldOnlyInCustomSet(item)
        ? saveLocally
        : undefined,
    [activeMenuSetId, saveLocally],
  );

  const handleAddMenuItemClick = useCallback(() => setShowAddItemDialog(true), []);

  const handleMenuItemAdded = useCallback(
    async (added: MenuItemResponse | null | undefined) => {
      try {
        if (added && !rereadsAfterChange) {
          const list = sortedById([...setList, withUpperStatus(added)]);
          storeList(list, isLocalCustomMenuSet(activeMenuSetId));
          setMenuItems(list);
          initializeCategoriesForSet(list, activeMenuSetId);
        } else {
          await reload(true);
          await loadMenuCategories();
        }
        toast.success("Item Added", "Menu item has been added successfully.");
      } catch {
        await loadMenuItems(false);
      }
      setShowAddItemDialog(false);
    },
    [
      activeMenuSetId,
      initializeCategoriesForSet,
      loadMenuCategories,
      loadMenuItems,
      reload,
      setList,
      setMenuItems,
      storeList,
      toast,
      rereadsAfterChange,
    ],
  );

  const handleBulkUploadClick = useCallback(() => setShowBulkUploadDialog(true), []);

  const handleBulkUploadSave = useCallback(
    async (records: MenuItemResponse[]) => {
      if (records.length === 0) return;
      if (isLocalCustomMenuSet(activeMenuSetId)) {
        try {
          const list = sortedById([...setList, ...records]);
          storeList(list, true);
          setMenuItems(list);
          initializeCategoriesForSet(list, activeMenuSetId);
        } catch {
          showAlert(
            "error",
            "Bulk Upload Failed",
            "Failed to add uploaded items. Please try again.",
          );
          return;
        }
        toast.success(
          "Bulk Upload Complete",
          `${records.length} items added to ${currentMenuName} successfully.`,
        );
        setShowBulkUploadDialog(false);
        return;
      }
      // A server set keeps only what the cloud holds, so each record is
      // created there and the set read again; the count names only those
      // the cloud took, and each row it refused is named with the reason.
      const { created, refused, notes } = await createMenuRecords(activeMenuCategory, records);
      await loadMenuItems(true);
      if (created > 0) {
        toast.success(
          "Bulk Upload Complete",
          `${created} items added to ${currentMenuName} successfully.`,
        );
      }
      if (notes.length > 0) {
        showAlert(
          "warning",
          "Bulk Upload Incomplete",
          withNotes(`${created} of ${records.length} items added; ${refused} failed.`, notes),
        );
      }
      setShowBulkUploadDialog(false);
    },
    [
      activeMenuCategory,
      activeMenuSetId,
      currentMenuName,
      initializeCategoriesForSet,
      loadMenuItems,
      setList,
      setMenuItems,
      showAlert,
      storeList,
      toast,
    ],
  );

  const handleOpenGlobalModifiers = useCallback(() => setShowGlobalModifiersDialog(true), []);

  const handleOpenItemModifiers = useCallback(
    (item: MenuItemResponse) => {
      const id = parseInt(String(item.id), 10);
      if (Number.isNaN(id)) {
        showAlert("error", "Invalid Item", "Cannot manage modifiers for this item.");
        return;
      }
      setItemModifiersDialog({ show: true, menuItemId: id, menuItemName: item.dish_name });
    },
    [showAlert],
  );

  const closeItemModifiers = useCallback(() => setItemModifiersDialog(NO_ITEM_MODIFIERS), []);
  const handleModifiersChanged = useCallback(() => void loadMenuItems(true), [loadMenuItems]);

  return {
    showAddItemDialog,
    setShowAddItemDialog,
    showAddDialog,
    editingItem,
    showBulkUploadDialog,
    setShowBulkUploadDialog,
    showGlobalModifiersDialog,
    setShowGlobalModifiersDialog,
    itemModifiersDialog,
    handleDeleteItem,
    handleToggleMrp,
    handleToggleAvailability,
    handleCategoryToggleWrapper,
    handleEditItem,
    closeEditDialog,
    handleMenuItemUpdated,
    saveLocally,
    localSaverFor,
    handleAddMenuItemClick,
    handleMenuItemAdded,
    handleBulkUploadClick,
    handleBulkUploadSave,
    handleOpenGlobalModifiers,
    handleOpenItemModifiers,
    closeItemModifiers,
    handleModifiersChanged,
  };
}

export type MenuItemActions = ReturnType<typeof useMenuItemActions>;
