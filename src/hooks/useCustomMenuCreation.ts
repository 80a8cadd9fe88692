// Creating a custom menu set on the menu screen, empty or as a copy of
// another set. The set and its items go to browser storage at once; an
// online import also creates every copy in the cloud under the new set's
// name, all at once and unawaited, then reports how many the cloud took and
// reloads the active set so the new set shows the cloud's records.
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
import { importCreateRequest, importedCopies } from "../utils/menuSetItems";
import { menuSetId } from "../utils/menuSetId";
import type { MenuScreenState } from "./useMenuScreen";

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

  /** The new set's list in memory and storage, the set made active. */
  const fill = useCallback(
    (id: string, name: string, items: MenuItemResponse[]) => {
      setItemsPerMenuSet((all) => ({ ...all, [id]: items }));
      setMenuItems(items);
      writeCustomMenuItems(id, items);
      activate(id, name);
      initializeCategoriesForSet(items, id);
    },
    [activate, initializeCategoriesForSet, setItemsPerMenuSet, setMenuItems],
  );

  /** Creates the copies in the cloud side by side, then reports and reloads. */
  const syncCopies = useCallback(
    async (menuName: string, copies: MenuItemResponse[]) => {
      const results = await Promise.allSettled(
        copies.map((copy) =>
          OfflineMenuService.createMenuItem(menuName, importCreateRequest(copy)),
        ),
      );
      const ok = results.filter((r) => r.status === "fulfilled").length;
      const n = copies.length;
      if (ok === n) {
        showAlert("success", "Import Complete", `${n} items imported and synced to backend!`);
      } else {
        showAlert(
          "warning",
          "Import Incomplete",
          `${ok} of ${n} items synced to backend; ${n - ok} failed.`,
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
      fill(id, menuName, copies);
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
    [fill, isOnline, itemsPerMenuSet, menuSets, showAlert, syncCopies],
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
        setMenuSets((sets) => [...sets.map((set) => ({ ...set, isActive: false })), created]);
        writeCustomMenuSets([...stored, created]);
        if (mode === "fresh" || importFrom === undefined) {
          fill(id, menuName, []);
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
      fill,
      importInto,
      menuSets,
      setIsCustomMenuModalOpen,
      setItemsPerMenuSet,
      setMenuItems,
      setMenuSets,
      showAlert,
    ],
  );

  return { handleCreateCustomMenu };
}
