// The order screen's menu: the menu sets (read once at opening) and the
// dishes of the active set (read at opening for "Default" and again on
// every change of set). Reads are never cancelled; an answer for a set that
// is no longer active is dropped. The opening read may have been started by
// the dashboard frame while this screen's code loaded (earlyMenuRead).
import { useCallback, useEffect, useRef, useState } from "react";
import {
  DEFAULT_MENU_SET,
  menuSetsFrom,
  orderableDishes,
  type MenuSet,
} from "../../domain/orders/orderMenu";
import { useCategoryFilter } from "../../context/CategoryFilterContext";
import { useLanguage } from "../../context/LanguageContext";
import { MenuService } from "../../services/menuService";
import { OfflineMenuService } from "../../services/offlineMenuService";
import type { AlertType } from "../../types/feedback";
import type { MenuItemResponse } from "../../types/menu";
import { createLogger } from "../../utils/logger";
import { claimEarlyMenuRead } from "./earlyMenuRead";

const log = createLogger("OrderMenu");

/** Performance mark set as each menu answer arrives: the start of the grid's render time. */
export const MENU_ANSWER_MARK = "orders:menu-answer";

async function readMenuSets(online: boolean): Promise<MenuSet[]> {
  if (!online) return [DEFAULT_MENU_SET];
  try {
    return menuSetsFrom(await MenuService.getMenuCategories());
  } catch (error) {
    log.warn("menu sets not read; offering the default set", String(error));
    return [DEFAULT_MENU_SET];
  }
}

/**
 * A screen that picks its set itself and offers no set list: it starts with
 * `initial`, then takes `pick` of the set names (null offline or unread).
 */
export interface MenuSetChoice {
  initial: string;
  pick: (names: readonly string[] | null) => string;
}

async function readSetNames(online: boolean): Promise<string[] | null> {
  if (!online) return null;
  try {
    return await MenuService.getMenuCategories();
  } catch (error) {
    log.warn("menu sets not read", String(error));
    return null;
  }
}

export function useOrderMenu(
  isOnline: boolean,
  showAlert: (type: AlertType, title: string, message: string) => void,
  choice?: MenuSetChoice,
) {
  const { t } = useLanguage();
  const { initializeCategoriesFromItems } = useCategoryFilter();
  const [menuSets, setMenuSets] = useState<MenuSet[]>([]);
  const [activeMenuCategory, setActiveMenuCategory] = useState(
    choice?.initial ?? DEFAULT_MENU_SET.name,
  );
  const choiceAtOpening = useRef(choice);
  const [menuItems, setMenuItems] = useState<MenuItemResponse[]>([]);
  const [menuLoading, setMenuLoading] = useState(false);
  const [showMenuDropdown, setShowMenuDropdown] = useState(false);
  // The opening's network state decides the set list; later changes do not re-read it.
  const onlineAtOpening = useRef(isOnline);
  const onlineNow = useRef(isOnline);
  onlineNow.current = isOnline;
  const activeSet = useRef(activeMenuCategory);
  const alive = useRef(true);

  useEffect(() => {
    alive.current = true;
    const chosen = choiceAtOpening.current;
    if (chosen) {
      void readSetNames(onlineAtOpening.current).then((names) => {
        if (alive.current) setActiveMenuCategory(chosen.pick(names));
      });
      return () => {
        alive.current = false;
      };
    }
    void readMenuSets(onlineAtOpening.current).then((sets) => {
      if (!alive.current) return;
      setMenuSets(sets);
      setActiveMenuCategory(sets[0].name);
    });
    return () => {
      alive.current = false;
    };
  }, []);

  useEffect(() => {
    activeSet.current = activeMenuCategory;
    const current = () => alive.current && activeSet.current === activeMenuCategory;
    setMenuLoading(true);
    const online = onlineNow.current;
    const read =
      claimEarlyMenuRead(online, activeMenuCategory) ??
      OfflineMenuService.getAllMenuItems(online, activeMenuCategory);
    read.then(
      (dishes) => {
        performance.mark(MENU_ANSWER_MARK);
        if (!current()) return;
        const kept = orderableDishes(dishes);
        setMenuItems(kept);
        initializeCategoriesFromItems(kept);
        setMenuLoading(false);
      },
      (error: unknown) => {
        if (!current()) return;
        log.warn("dishes not read", String(error));
        setMenuItems([]);
        setMenuLoading(false);
        showAlert("error", t("orders.menuLoadFailed"), t("orders.menuLoadError"));
      },
    );
  }, [activeMenuCategory, initializeCategoriesFromItems, showAlert, t]);

  /** Makes the set active and closes the list. */
  const pickMenuSet = useCallback((name: string) => {
    setActiveMenuCategory(name);
    setShowMenuDropdown(false);
  }, []);

  return {
    menuSets,
    activeMenuCategory,
    menuItems,
    menuLoading,
    showMenuDropdown,
    setShowMenuDropdown,
    pickMenuSet,
  };
}

export type OrderMenu = ReturnType<typeof useOrderMenu>;
