// Creating a custom menu set on the menu screen, empty or as a copy of
// another set. The set and its items go to browser storage at once; an
// online import also creates every copy in the cloud under the new set's
// name, all at once and unawaited, then reports how many the cloud took and
// reloads the active set so the new set shows the cloud's records.
//
// Storage is written before the screen changes: when it refuses the set (or
// an empty set's item list), the screen says so and stays as it was. Only
// the copies of an import may be refused after the set is stored; the set
// then stays, empty.
import { useCallback } from "react";
import type { CustomMenuMode } from "../components/MenuManagement/CreateCustomMenuFlow";
import { useCategoryFilter } from "../context/CategoryFilterContext";
import { OfflineMenuService } from "../services/offlineMenuService";
import type { MenuItemResponse } from "../types/menu";
import {
  readCustomMenuSets,
  writeCustomMenuItems,
  writeCustomMenuSets,
} from "../utils/customMenuStorage";
import { importedCopies } from "../utils/menuSetItems";
import { menuSetId } from "../utils/menuSetId";
import { createMenuRecords, withNotes } from "./createMenuRecords";
import type { MenuScreenState } from "./useMenuScreen";

const notSaved = (menuName: string) =>
  `"${menuName}" could not be saved: this till's browser storage refused it. Your menus are unchanged.`;

export function useCustomMenuCreation(state: MenuScreenState) {
  const { initializeCategoriesForSet } = useCategoryFilter();
  const {
    menuSets,
    setMenuSets,
    itemsPerMenuSet,
    setItemsPerMenuSet,
    setMenuItems,
    setIsCustomMenuModalOpen,
    showAlert,
    activate,
    loadMenuItems,
    isOnline,
  } = state;

  /** The new set's stored list shown, the set made active. */
  const show = useCallback(
    (id: string, name: string, items: MenuItemResponse[]) => {
      setItemsPerMenuSet((all) => ({ ...all, [id]: items }));
      setMenuItems(items);
      activate(id, name);
      initializeCategoriesForSet(items, id);
    },
    [activate, initializeCategoriesForSet, setItemsPerMenuSet, setMenuItems],
  );

  /** Creates the copies in the cloud side by side, then reports and reloads. */
  const syncCopies = useCallback(
    async (menuName: string, copies: MenuItemResponse[]) => {
      const { created, notes } = await createMenuRecords(menuName, copies);
      const n = copies.length;
      if (notes.length === 0) {
        showAlert("success", "Import Complete", `${n} items imported and synced to backend!`);
      } else {
        showAlert(
          "warning",
          "Import Incomplete",
          withNotes(`${created} of ${n} items synced to backend; ${n - created} failed.`, notes),
        );
      }
      await loadMenuItems(true);
    },
    [loadMenuItems, showAlert],
  );

  const importInto = useCallback(
    async (id: string, menuName: string, importFrom: string) => {
      let source: MenuItemResponse[];
      if (isOnline) {
        source = await OfflineMenuService.getAllMenuItems(true, importFrom);
      } else {
        const from = menuSets.find((set) => set.name === importFrom);
        source = (from && itemsPerMenuSet[from.id]) || [];
      }
      const copies = importedCopies(source, id, Date.now());
      writeCustomMenuItems(id, copies);
      show(id, menuName, copies);
      const n = copies.length;
      if (!isOnline) {
        showAlert(
          "warning",
          "Offline Import",
          `"${menuName}" created with ${n} items. They are kept on this till only and are not sent to the cloud.`,
        );
      } else if (n > 0) {
        showAlert(
          "info",
          "Syncing to Backend",
          `Uploading ${n} items to backend for "${menuName}" menu...`,
        );
        void syncCopies(menuName, copies);
      } else {
        showAlert(
          "success",
          "Custom Menu Imported",
          `"${menuName}" has been created with ${n} items from ${importFrom} menu!`,
        );
      }
    },
    [isOnline, itemsPerMenuSet, menuSets, show, showAlert, syncCopies],
  );

  const handleCreateCustomMenu = useCallback(
    async (menuName: string, mode: CustomMenuMode, importFrom?: string) => {
      try {
        const id = menuSetId(menuName);
        const stored = readCustomMenuSets();
        // A name equal to a listed set's (any case), or one giving the id of a
        // listed or stored set, would mix two sets under one id.
        const clash =
          menuSets.some((set) => set.name.toLowerCase() === menuName.toLowerCase()) ||
          [...menuSets, ...stored].some((set) => set.id === id);
        if (clash) {
          showAlert(
            "error",
            "Menu Already Exists",
            `A menu with the name "${menuName}" already exists. Please choose a different name.`,
          );
          return;
        }
        const created = { id, name: menuName, isActive: true };
        const fresh = mode === "fresh" || importFrom === undefined;
        try {
          // An empty set's list goes first, so the set is never listed without it.
          if (fresh) writeCustomMenuItems(id, []);
          writeCustomMenuSets([...stored, created]);
        } catch {
          showAlert("error", "Custom Menu Not Created", notSaved(menuName));
          return;
        }
        setMenuSets((sets) => [...sets.map((set) => ({ ...set, isActive: false })), created]);
        if (fresh) {
          show(id, menuName, []);
          showAlert(
            "success",
            "Custom Menu Created",
            `"${menuName}" has been created with no items. Click "Add New Menu Item" to start adding items. Note: This category will be created on the server when you add the first item.`,
          );
          return;
        }
        try {
          await importInto(id, menuName, importFrom);
        } catch {
          setItemsPerMenuSet((all) => ({ ...all, [id]: [] }));
          setMenuItems([]);
          try {
            writeCustomMenuItems(id, []);
          } catch {
            // Storage still refuses; the set shows empty all the same.
          }
          activate(id, menuName);
          showAlert(
            "warning",
            "Import Failed",
            `Could not find "${importFrom}" menu. Created empty menu instead.`,
          );
        }
      } finally {
        setIsCustomMenuModalOpen(false);
      }
    },
    [
      activate,
      importInto,
      menuSets,
      setIsCustomMenuModalOpen,
      setItemsPerMenuSet,
      setMenuItems,
      setMenuSets,
      show,
      showAlert,
    ],
  );

  return { handleCreateCustomMenu };
}
