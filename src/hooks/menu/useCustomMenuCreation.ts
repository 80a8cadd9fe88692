// Creating a custom menu set on the menu screen, empty or as a copy of
// another set. The set and its items go to browser storage at once; an
// online import also creates every copy in the cloud under the new set's
// name, all at once and unawaited, then reports how many the cloud took and
// reloads the active set so the new set shows the cloud's records.
//
// An import's copies are made first; then storage is written before the
// screen changes, the set's item list (empty, or the copies) before the list
// of sets, so a set is never listed without its items. When storage refuses
// either, the screen says so and stays as it was.
import { useCallback } from "react";
import type { CustomMenuMode } from "../../domain/menu/customMenuName";
import { useCategoryFilter } from "../../context/CategoryFilterContext";
import { OfflineMenuService } from "../../services/offlineMenuService";
import type { MenuItemResponse } from "../../types/menu";
import {
  readCustomMenuSets,
  writeCustomMenuItems,
  writeCustomMenuSets,
} from "../../utils/customMenuStorage";
import { importedCopies, type ImportedCopy } from "../../utils/menuSetItems";
import { menuSetId } from "../../utils/menuSetId";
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

  /** The import's source items, copied into the set `id`. */
  const copiesFor = useCallback(
    async (id: string, importFrom: string): Promise<ImportedCopy[]> => {
      let source: MenuItemResponse[];
      if (isOnline) {
        source = await OfflineMenuService.getAllMenuItems(true, importFrom);
      } else {
        const from = menuSets.find((set) => set.name === importFrom);
        source = (from && itemsPerMenuSet[from.id]) || [];
      }
      return importedCopies(source, id, Date.now());
    },
    [isOnline, itemsPerMenuSet, menuSets],
  );

  /** Says how an import went, stored and shown, and starts the cloud's copies online. */
  const reportImport = useCallback(
    (menuName: string, importFrom: string, copies: ImportedCopy[]) => {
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
    [isOnline, showAlert, syncCopies],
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
        // null: the import's source could not be read; the set is made empty.
        let copies: ImportedCopy[] | null = [];
        if (!fresh) copies = await copiesFor(id, importFrom).catch(() => null);
        try {
          writeCustomMenuItems(id, copies ?? []);
          writeCustomMenuSets([...readCustomMenuSets(), created]);
        } catch {
          showAlert("error", "Custom Menu Not Created", notSaved(menuName));
          return;
        }
        setMenuSets((sets) => [...sets.map((set) => ({ ...set, isActive: false })), created]);
        show(id, menuName, copies ?? []);
        if (fresh) {
          showAlert(
            "success",
            "Custom Menu Created",
            `"${menuName}" has been created with no items. Click "Add New Menu Item" to start adding items. Note: This category will be created on the server when you add the first item.`,
          );
        } else if (copies === null) {
          showAlert(
            "warning",
            "Import Failed",
            `Could not find "${importFrom}" menu. Created empty menu instead.`,
          );
        } else {
          reportImport(menuName, importFrom, copies);
        }
      } finally {
        setIsCustomMenuModalOpen(false);
      }
    },
    [copiesFor, menuSets, reportImport, setIsCustomMenuModalOpen, setMenuSets, show, showAlert],
  );

  return { handleCreateCustomMenu };
}
