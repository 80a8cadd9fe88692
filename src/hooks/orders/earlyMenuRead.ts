// The order screen's opening read of its dishes, started by the dashboard
// frame in its first render while the screen's own code is still loading,
// so the two wait side by side instead of one after the other. The screen
// claims the read in place of the one it would make for the same set and
// network state; each read is claimed at most once. A read nobody claimed is
// dropped once the frame shows another screen or closes: a later opening
// reads afresh.
import { OfflineMenuService } from "../../services/offlineMenuService";
import type { MenuItemResponse } from "../../types/menu";

interface EarlyRead {
  online: boolean;
  menuSet: string;
  dishes: Promise<MenuItemResponse[]>;
}

let early: EarlyRead | null = null;

/** Starts the read the order screen makes at opening, unless one is held already. */
export function startEarlyMenuRead(online: boolean, menuSet: string): void {
  if (early !== null) return;
  const dishes = OfflineMenuService.getAllMenuItems(online, menuSet);
  // Its failure belongs to the screen that claims it; unclaimed, it is nobody's.
  dishes.catch(() => {});
  early = { online, menuSet, dishes };
}

/** The early read for this set and network state, taken once; null when there is none. */
export function claimEarlyMenuRead(
  online: boolean,
  menuSet: string,
): Promise<MenuItemResponse[]> | null {
  const held = early;
  early = null;
  return held !== null && held.online === online && held.menuSet === menuSet ? held.dishes : null;
}

/** Drops a read nobody claimed. */
export function dropEarlyMenuRead(): void {
  early = null;
}
