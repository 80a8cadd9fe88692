// The menu categories a printer can be kept for: the menu sets are read each
// time `active` turns on (the first is chosen when none is yet), and the
// items of the chosen set whenever the choice changes. When the cloud read of
// the items fails, the stored menu is offered instead; when that fails too
// the offer stays as it was and the failure is only logged.
import { useEffect, useRef, useState } from "react";
import { offeredCategories } from "../../utils/printerSetupRules";
import { MenuService } from "../../services/menuService";
import { OfflineMenuService } from "../../services/offlineMenuService";
import { createLogger } from "../../utils/logger";
import { errorText } from "../../utils/errorText";

const log = createLogger("CategoryOffer");

export interface CategoryOffer {
  menuSets: string[];
  menuSet: string;
  setMenuSet: (name: string) => void;
  categories: string[];
}

export function useCategoryOffer(active: boolean): CategoryOffer {
  const [menuSets, setMenuSets] = useState<string[]>([]);
  const [menuSet, setMenuSet] = useState("");
  const [categories, setCategories] = useState<string[]>([]);
  // Only the latest read of items may set the offer.
  const latestRead = useRef(0);

  useEffect(() => {
    if (!active) return;
    let live = true;
    MenuService.getMenuCategories().then(
      (sets) => {
        if (!live) return;
        setMenuSets(sets);
        setMenuSet((chosen) => chosen || (sets[0] ?? ""));
      },
      (error: unknown) =>
        log.warn(`Reading the menu sets failed: ${errorText(error, String(error))}`),
    );
    return () => {
      live = false;
    };
  }, [active]);

  useEffect(() => {
    if (!active) return;
    const read = ++latestRead.current;
    const offer = (items: { category?: string | null }[]) => {
      if (read === latestRead.current) setCategories(offeredCategories(items));
    };
    void (async () => {
      try {
        offer(await MenuService.getAllMenuItems(menuSet || undefined));
      } catch (error) {
        log.warn(`Reading the menu items failed: ${errorText(error, String(error))}`);
        try {
          const stored = await OfflineMenuService.getAllMenuItems();
          if (stored.length > 0) offer(stored);
        } catch (storeError) {
          log.error(`Reading the stored menu failed: ${errorText(storeError, String(storeError))}`);
        }
      }
    })();
  }, [active, menuSet]);

  return { menuSets, menuSet, setMenuSet, categories };
}
