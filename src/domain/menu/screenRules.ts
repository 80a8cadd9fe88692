// The two menu management screens in one record each: where the token
// screen differs from the standard one, the difference is a named rule here,
// and each screen hands its record to the shared state, actions and parts.
import type { MenuSet } from "../../types/menu";
import type { TranslationKey } from "../../utils/translations/types";

/** The category of the token items. */
export const TOKEN_CATEGORY = "Token";

/**
 * The first set named "default" in any case, else the first set; none from
 * an empty list.
 */
export function defaultSetOnly(sets: readonly MenuSet[]): MenuSet[] {
  const kept = sets.find((set) => set.name.toLowerCase() === "default") ?? sets[0];
  return kept ? [kept] : [];
}

/** How each item of the list and the grid shows. */
export interface MenuItemEntryRules {
  /** An item's buttons offer its modifiers. */
  offersModifiers: boolean;
  /**
   * A card names its dish in the picture's stand-in, with no name line
   * under the picture (so the card is shorter).
   */
  namesDishInPicture: boolean;
  /** A card's GST switch shows the item's state without switching it. */
  gstSwitchInert: boolean;
}

/** Fields of the add and edit dialogs a screen sets. */
export interface ItemDialogFields {
  defaultCategory?: string;
  defaultIsMrp?: boolean;
  showGstField?: boolean;
  showFoodTypeField?: boolean;
}

export interface MenuScreenRules {
  /** The sets the screen lists of those the cloud answers. */
  listedSets(sets: MenuSet[]): MenuSet[];
  /** The sets bar, the current-menu button and the custom-set dialog. */
  setChoice: boolean;
  /**
   * The one category the screen stays on, shown as a fixed chip with this
   * label in place of the category row; absent: the row, from "All Categories".
   */
  fixedCategory?: { name: string; labelKey: TranslationKey };
  /** Items of category exactly "Token" are the only ones shown; otherwise they are left out. */
  tokenItemsOnly: boolean;
  /**
   * The screen shows only part of its set, so after an add, an edit or an
   * accepted availability switch it reads the set again (forced fresh)
   * instead of patching the shown list.
   */
  rereadsAfterChange: boolean;
  /** The bulk-upload button and dialog. */
  bulkUpload: boolean;
  /** The manage-modifiers button and the two modifier dialogs. */
  modifiers: boolean;
  entries: MenuItemEntryRules;
  addFields: ItemDialogFields;
  editFields: ItemDialogFields;
}

export const STANDARD_MENU_ENTRIES: MenuItemEntryRules = {
  offersModifiers: true,
  namesDishInPicture: false,
  gstSwitchInert: false,
};

export const TOKEN_MENU_ENTRIES: MenuItemEntryRules = {
  offersModifiers: false,
  namesDishInPicture: true,
  gstSwitchInert: true,
};

export const STANDARD_MENU_SCREEN: MenuScreenRules = {
  listedSets: (sets) => sets,
  setChoice: true,
  tokenItemsOnly: false,
  rereadsAfterChange: false,
  bulkUpload: true,
  modifiers: true,
  entries: STANDARD_MENU_ENTRIES,
  addFields: {},
  editFields: {},
};

/**
 * The token screen: the "Token" items of the Default set only, a fixed
 * "Token" chip for the category row, no set choice, bulk upload or
 * modifiers; new items are made as MRP "Token" items (the food type stays
 * "veg"), an edited one keeps its GST flag and food type.
 */
export const TOKEN_MENU_SCREEN: MenuScreenRules = {
  listedSets: defaultSetOnly,
  setChoice: false,
  fixedCategory: { name: TOKEN_CATEGORY, labelKey: "orders.tokenCategory" },
  tokenItemsOnly: true,
  rereadsAfterChange: true,
  bulkUpload: false,
  modifiers: false,
  entries: TOKEN_MENU_ENTRIES,
  addFields: {
    defaultCategory: TOKEN_CATEGORY,
    defaultIsMrp: true,
    showGstField: false,
    showFoodTypeField: false,
  },
  editFields: { showGstField: false, showFoodTypeField: false },
};
