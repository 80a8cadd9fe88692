// The menu screen's state and its set steps: loading the list of sets,
// loading the active set's items, switching sets, the sync button and the
// profile refresh. Creating custom sets lives in useCustomMenuCreation, which
// works on the state answered here.
//
// Loads are never cancelled: a load keeps the id of the set it started for
// and stores its list there; only while that set is still active does it
// also change `menuItems`, `loading` and the platform category map, so a late
// answer for a set left meanwhile never shows under another.
//
// Reading a custom set again (after a sync, a modifier change or a failed
// action) asks the cloud for the menu of its name, as for any set, but the
// set's stored list keeps saying what the set holds: the answer only
// refreshes the stored items it holds too, so the next change, which stores
// the whole list, loses nothing.
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";
import { useCategoryFilter } from "../../context/CategoryFilterContext";
import { STANDARD_MENU_SCREEN, type MenuScreenRules } from "../../domain/menu/screenRules";
import { useOnlinePlatforms } from "../../context/OnlinePlatformsContext";
import { getImageUrl } from "../../config/apiConfig";
import { getCustomerDetails, type CustomerDetails } from "../../services/customerService";
import { ImageCacheService } from "../../services/imageCacheService";
import { MenuService } from "../../services/menuService";
import { OfflineMenuService } from "../../services/offlineMenuService";
import { onlineMenuService } from "../../services/onlineMenuService";
import { onlinePlatformStatusService } from "../../services/onlinePlatformStatusService";
import type { AlertType } from "../../types/feedback";
import type { MenuItemResponse, MenuSet } from "../../types/menu";
import {
  readCustomMenuItems,
  readCustomMenuSets,
  isLocalCustomMenuSet,
  writeCustomMenuSets,
} from "../../utils/customMenuStorage";
import {
  inScreenOrder,
  isDefaultSetName,
  platformItemToMenuItem,
  reloadedCustomSet,
} from "../../utils/menuSetItems";
import { menuSetId } from "../../utils/menuSetId";
import { useHighSpeedMode } from "../useHighSpeedMode";
import { useOfflineSync } from "../useOfflineSync";

export interface MenuAlertState {
  isOpen: boolean;
  type: AlertType;
  title: string;
  message: string;
  onConfirm?: () => void;
}

export type ItemsPerMenuSet = Record<string, MenuItemResponse[]>;

const CLOSED_ALERT: MenuAlertState = { isOpen: false, type: "info", title: "", message: "" };

/** The one set shown offline and after a failed set load. */
const fallbackSets = (): MenuSet[] => [{ id: "default", name: "Default", isActive: true }];

const LOAD_FAILED = "Failed to load menu items. Please try again.";

/** Marked as a loaded set's items are in hand, before they are shown. */
export const MENU_ITEMS_ANSWER_MARK = "menu:items-answer";

const LOGIN_REQUIRED: Record<string, { title: string; message: string }> = {
  Zomato: {
    title: "Zomato Login Required",
    message: "Please login to Zomato in Settings to access Zomato menu integration.",
  },
  Swiggy: {
    title: "Swiggy Login Required",
    message: "Please login to Swiggy in Settings to access Swiggy menu integration.",
  },
};

function platformConfigured(name: string, profile: CustomerDetails | null): boolean {
  if (name === "Zomato") return onlineMenuService.hasZomatoConfigured(profile);
  if (name === "Swiggy") return onlineMenuService.hasSwiggyConfigured(profile);
  return true;
}

interface PlatformSwitches {
  swiggy: boolean;
  zomato: boolean;
}

/**
 * The cloud's menus (inactive) and the stored custom sets no cloud menu has
 * replaced (compared by name, any case), then the platform filter of the
 * moment. Custom sets are written back only when one was replaced. Answers
 * the list and every kept custom set, listed or filtered out.
 */
async function listOnlineSets(
  platforms: PlatformSwitches,
): Promise<{ sets: MenuSet[]; customSets: MenuSet[] }> {
  const names = await MenuService.getMenuCategories();
  const serverSets: MenuSet[] =
    names.length > 0
      ? names.map((name) => ({ id: menuSetId(name), name, isActive: false }))
      : [{ id: "default", name: "Default", isActive: false }];
  const serverNames = new Set(serverSets.map((set) => set.name.toLowerCase()));
  const stored = readCustomMenuSets();
  const customSets = stored.filter((set) => !serverNames.has(String(set.name).toLowerCase()));
  if (customSets.length < stored.length) writeCustomMenuSets(customSets);
  const hidden = (set: MenuSet) => {
    const name = set.name.toLowerCase();
    return (
      (!platforms.swiggy && name.includes("swiggy")) ||
      (!platforms.zomato && name.includes("zomato"))
    );
  };
  return { sets: [...serverSets, ...customSets].filter((set) => !hidden(set)), customSets };
}

/** The screen's state; `rules` decides which of the listed sets it keeps. */
export function useMenuScreen(rules: MenuScreenRules = STANDARD_MENU_SCREEN) {
  const { highSpeedEnabled } = useHighSpeedMode();
  const { isOnline, syncStatus, triggerSync, updateSyncStatus } = useOfflineSync();
  const { isSwiggyEnabled, isZomatoEnabled } = useOnlinePlatforms();
  const { initializeCategoriesForSet } = useCategoryFilter();

  const [menuSets, setMenuSets] = useState<MenuSet[]>([]);
  const [activeMenuSetId, setActiveMenuSetId] = useState("default");
  const [activeMenuCategory, setActiveMenuCategory] = useState("Default");
  const [currentMenuName, setCurrentMenuName] = useState("Default Menu");
  const [itemsPerMenuSet, setItemsPerMenuSet] = useState<ItemsPerMenuSet>({});
  const [menuItems, setMenuItems] = useState<MenuItemResponse[]>([]);
  const [loading, setLoading] = useState(true);
  const [loadingCategories, setLoadingCategories] = useState(true);
  const [customerDetails, setCustomerDetails] = useState<CustomerDetails | null>(null);
  const [categoryIdMapping, setCategoryIdMapping] = useState<Record<string, string>>({});
  const [isCustomMenuModalOpen, setIsCustomMenuModalOpen] = useState(false);
  const [alertState, setAlertState] = useState<MenuAlertState>(CLOSED_ALERT);

  // What a step that awaits reads when it resumes: the active set as last
  // chosen, and the network, high-speed and platform switches of the moment.
  const active = useRef({ id: "default", name: "Default" });
  const now = useRef({ isOnline, highSpeedEnabled, isSwiggyEnabled, isZomatoEnabled });
  useLayoutEffect(() => {
    now.current = { isOnline, highSpeedEnabled, isSwiggyEnabled, isZomatoEnabled };
  });

  const showAlert = useCallback(
    (type: AlertType, title: string, message: string, onConfirm?: () => void) =>
      setAlertState({ isOpen: true, type, title, message, onConfirm }),
    [],
  );
  const closeAlert = useCallback(() => setAlertState((a) => ({ ...a, isOpen: false })), []);

  /** Makes a set the active one: id, name and the selector's text. */
  const activate = useCallback((id: string, name: string) => {
    active.current = { id, name };
    setActiveMenuSetId(id);
    setActiveMenuCategory(name);
    setCurrentMenuName(`${name} Menu`);
  }, []);

  /** A loaded list: kept under its set; shown only while that set is active. */
  const settle = useCallback(
    (setId: string, items: MenuItemResponse[], mapping: Record<string, string> | null) => {
      performance.mark(MENU_ITEMS_ANSWER_MARK);
      setItemsPerMenuSet((all) => ({ ...all, [setId]: items }));
      initializeCategoriesForSet(items, setId);
      if (active.current.id !== setId) return;
      setMenuItems(items);
      if (mapping) setCategoryIdMapping(mapping);
      setLoading(false);
    },
    [initializeCategoriesForSet],
  );

  /**
   * Reads the active set's items again. Answers false when the read failed
   * (after saying so with "Load Failed"), so a step that relies on the fresh
   * list can tell.
   */
  const loadMenuItems = useCallback(
    async (forceFresh = false): Promise<boolean> => {
      const { id: setId, name } = active.current;
      setLoading(true);
      try {
        if (name === "Zomato" || name === "Swiggy") {
          const menu =
            name === "Zomato"
              ? await onlineMenuService.getZomatoMenuItems()
              : await onlineMenuService.getSwiggyMenuItems();
          const loadedAt = new Date().toISOString();
          const items = menu.items.map((item) => platformItemToMenuItem(item, name, loadedAt));
          settle(setId, items, menu.categoryIdMapping);
          return true;
        }
        const shouldForceFresh = forceFresh || now.current.isOnline || !isDefaultSetName(name);
        setCategoryIdMapping({});
        const answer = inScreenOrder(
          await OfflineMenuService.getAllMenuItems(shouldForceFresh, name),
        );
        const held = isLocalCustomMenuSet(setId) ? readCustomMenuItems(setId) : null;
        const items = held?.kind === "present" ? reloadedCustomSet(held.list, answer) : answer;
        settle(setId, items, null);
        if (now.current.isOnline && !now.current.highSpeedEnabled) {
          const urls = items
            .filter((item) => item.dish_image)
            .map((item) => getImageUrl(item.dish_image, false));
          ImageCacheService.preloadMenuImages(urls).catch(() => {});
        }
        await updateSyncStatus();
        return true;
      } catch {
        if (active.current.id !== setId) return false;
        showAlert("error", "Load Failed", LOAD_FAILED);
        setMenuItems([]);
        setLoading(false);
        return false;
      }
    },
    [settle, showAlert, updateSyncStatus],
  );

  const refreshCustomerDetails = useCallback(async () => {
    try {
      setCustomerDetails(await getCustomerDetails());
    } catch {
      // The previous profile stays.
    }
  }, []);

  const loadMenuCategories = useCallback(async () => {
    setLoadingCategories(true);
    await refreshCustomerDetails();
    let sets = fallbackSets();
    if (now.current.isOnline) {
      try {
        const listed = await listOnlineSets({
          swiggy: now.current.isSwiggyEnabled,
          zomato: now.current.isZomatoEnabled,
        });
        const stored: ItemsPerMenuSet = {};
        for (const set of listed.customSets) {
          const items = readCustomMenuItems(set.id);
          if (items.kind === "present") stored[set.id] = items.list;
        }
        setItemsPerMenuSet((all) => ({ ...all, ...stored }));
        sets = rules.listedSets(listed.sets);
        const named = sets.find((set) => set.name === active.current.name);
        if (named) {
          active.current = { ...active.current, id: named.id };
          setActiveMenuSetId(named.id);
        }
      } catch {
        sets = fallbackSets();
      }
    }
    setMenuSets(sets);
    setLoadingCategories(false);
  }, [refreshCustomerDetails, rules]);

  // The active set's items, whenever it changes and the sets are loaded. A
  // custom set is read from storage; an unreadable stored list falls back to
  // the cloud menu of its name.
  useEffect(() => {
    if (loadingCategories) return;
    if (isLocalCustomMenuSet(activeMenuSetId)) {
      const stored = readCustomMenuItems(activeMenuSetId);
      if (stored.kind !== "unparsable") {
        const items = stored.kind === "present" ? stored.list : [];
        if (stored.kind === "present") {
          setItemsPerMenuSet((all) => ({ ...all, [activeMenuSetId]: items }));
        }
        setMenuItems(items);
        initializeCategoriesForSet(items, activeMenuSetId);
        setLoading(false);
        return;
      }
      setLoading(false);
    }
    void loadMenuItems(!isDefaultSetName(activeMenuCategory));
    // Only a change of the active set or the end of a set load starts a load.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [activeMenuCategory, activeMenuSetId, loadingCategories]);

  const selectMenuSet = useCallback(
    (id: string, name: string) => {
      if (id === active.current.id) return;
      const refusal = LOGIN_REQUIRED[name];
      if (refusal && !platformConfigured(name, customerDetails)) {
        showAlert("warning", refusal.title, refusal.message);
        return;
      }
      setItemsPerMenuSet((all) => ({ ...all, [id]: [] }));
      activate(id, name);
      setMenuSets((sets) => sets.map((set) => ({ ...set, isActive: set.id === id })));
      setLoading(true);
    },
    [activate, customerDetails, showAlert],
  );

  const onSyncClick = useCallback(async () => {
    const result = await triggerSync();
    if (result.success) {
      showAlert("success", "Sync Complete", result.message);
      void loadMenuItems(false);
    } else {
      showAlert("error", "Sync Failed", result.message);
    }
  }, [loadMenuItems, showAlert, triggerSync]);

  // Opening: the sets, the platform probes (left running for the frame) and
  // the profile read again whenever the window comes back.
  useEffect(() => {
    void loadMenuCategories();
    onlinePlatformStatusService.startMonitoring();
    const onFocus = () => void refreshCustomerDetails();
    const onVisible = () => {
      if (document.visibilityState === "visible") void refreshCustomerDetails();
    };
    window.addEventListener("focus", onFocus);
    document.addEventListener("visibilitychange", onVisible);
    return () => {
      window.removeEventListener("focus", onFocus);
      document.removeEventListener("visibilitychange", onVisible);
    };
  }, [loadMenuCategories, refreshCustomerDetails]);

  return {
    menuSets,
    setMenuSets,
    activeMenuSetId,
    activeMenuCategory,
    currentMenuName,
    itemsPerMenuSet,
    setItemsPerMenuSet,
    menuItems,
    setMenuItems,
    loading,
    loadingCategories,
    customerDetails,
    categoryIdMapping,
    isCustomMenuModalOpen,
    setIsCustomMenuModalOpen,
    alertState,
    showAlert,
    closeAlert,
    activate,
    loadMenuItems,
    loadMenuCategories,
    refreshCustomerDetails,
    selectMenuSet,
    onSyncClick,
    isOnline,
    syncStatus,
    highSpeedEnabled,
    isSwiggyEnabled,
    isZomatoEnabled,
  };
}

export type MenuScreenState = ReturnType<typeof useMenuScreen>;
