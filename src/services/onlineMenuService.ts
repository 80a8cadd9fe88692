// The restaurant's menus on Zomato and Swiggy from the companion service,
// each turned into one plain item list with a map of category name to the
// platform's category id, and the stock switches of single items and whole
// categories. The two platforms spell the switches differently.
import type { OnlineMenuItem, SwiggyMenuResponse, ZomatoMenuResponse } from "../types/onlineMenu";
import { createLogger } from "../utils/logger";
import { prefixedFailure } from "./cloudApiV1";
import { companionCall } from "./companionClient";

const log = createLogger("OnlineMenuService");

export interface OnlineMenu {
  items: OnlineMenuItem[];
  /** Category name → the platform's category id. */
  categoryIdMapping: Record<string, string>;
}

const UNCATEGORIZED = "Uncategorized";

/** The Zomato menu as a list: hidden and out-of-stock catalogues are left out. */
export function normaliseZomatoMenu(answer: ZomatoMenuResponse): OnlineMenu {
  const categoryIdMapping: Record<string, string> = {};
  const categoryOf = new Map<string, string>();
  for (const wrapper of answer?.items?.categoryWrappers ?? []) {
    const name = wrapper.category?.name;
    if (name === undefined) continue;
    if (wrapper.category.categoryId !== undefined) {
      categoryIdMapping[name] = String(wrapper.category.categoryId);
    }
    for (const sub of wrapper.subCategoryWrappers ?? []) {
      for (const entity of sub.subCategoryEntities ?? []) {
        if (entity.entityType === "catalogue" && entity.entityId) {
          categoryOf.set(String(entity.entityId), name);
        }
      }
    }
  }
  const seen = new Set<string>();
  const items: OnlineMenuItem[] = [];
  for (const wrapper of answer?.items?.catalogueWrappers ?? []) {
    const catalogue = wrapper.catalogue;
    if (!catalogue) continue;
    const id = String(catalogue.catalogueId);
    // Marked before the visibility test: a hidden first occurrence hides later ones too.
    if (seen.has(id)) continue;
    seen.add(id);
    if (catalogue.isVisible === false || catalogue.inStock === false) continue;
    items.push({
      id: catalogue.catalogueId,
      name: catalogue.name,
      price: wrapper.variantWrappers?.[0]?.variantPrices?.[0]?.price ?? 0,
      category: categoryOf.get(id) ?? UNCATEGORIZED,
      description: catalogue.description,
      is_veg:
        (wrapper.catalogueTags ?? []).includes("veg") ||
        (catalogue.tagsWithStatus ?? []).some((tag) => tag.slug === "veg"),
      is_available: catalogue.inStock === true,
      image_url: catalogue.imageUrl,
      platform: "zomato",
    });
  }
  return { items, categoryIdMapping };
}

/** The Swiggy menu as a list: entries without an item id are dropped, the first of an id wins. */
export function normaliseSwiggyMenu(answer: SwiggyMenuResponse): OnlineMenu {
  const categoryIdMapping: Record<string, string> = {};
  for (const category of answer?.data?.menu?.categories_order ?? []) {
    if (category.name && category.id) categoryIdMapping[category.name] = String(category.id);
  }
  const seen = new Set<string>();
  const items: OnlineMenuItem[] = [];
  for (const entry of answer?.data?.menu?.items_vo ?? []) {
    const item = entry?.item;
    if (!item || !item.id) continue;
    if (seen.has(String(item.id))) continue;
    seen.add(String(item.id));
    items.push({
      id: item.id,
      name: item.name || "Unnamed Item",
      price: item.price || 0,
      category: entry.main_category_name || UNCATEGORIZED,
      description: item.description || "",
      is_veg: item.is_veg === "VEG",
      is_available:
        item.enabled === 1 && item.in_stock === 1 && item.availability?.available !== false,
      image_url: item.image_url || item.s3_image_url || "",
      platform: "swiggy",
    });
  }
  return { items, categoryIdMapping };
}

const inStock = (status: string) => status.toUpperCase() === "AVAILABLE";

/** A switch: no body, the id in the query, the answer's body unread. */
async function stockSwitch(
  prefix: string,
  path: string,
  query: Record<string, string | number>,
): Promise<void> {
  await prefixedFailure(log, prefix, () => companionCall("POST", path, { params: query }));
}

type ProfileWithPlatformIds =
  | { preferences?: { zomato_id?: string | null; swiggy_id?: string | null } | null }
  | null
  | undefined;

export const onlineMenuService = {
  async getZomatoMenuItems(): Promise<OnlineMenu> {
    const answer = await prefixedFailure(log, "Failed to fetch Zomato menu: ", () =>
      companionCall<ZomatoMenuResponse>("GET", "/zomato/items"),
    );
    return normaliseZomatoMenu(answer);
  },

  async getSwiggyMenuItems(): Promise<OnlineMenu> {
    const answer = await prefixedFailure(log, "Failed to fetch Swiggy menu: ", () =>
      companionCall<SwiggyMenuResponse>("GET", "/swiggy/items"),
    );
    return normaliseSwiggyMenu(answer);
  },

  /** "AVAILABLE" in any letter case puts the item in stock; any other text takes it out. */
  updateZomatoItemAvailability(itemId: string | number, status: string): Promise<void> {
    return stockSwitch(
      "Failed to update Zomato item availability: ",
      inStock(status) ? "/zomato/items/in_stock" : "/zomato/items/out_of_stock",
      { item_id: itemId },
    );
  },

  updateSwiggyItemAvailability(itemId: string | number, status: string): Promise<void> {
    return stockSwitch(
      "Failed to update Swiggy item availability: ",
      inStock(status) ? "/swiggy/items/instock" : "/swiggy/items/outofstock",
      { item_id: itemId },
    );
  },

  updateZomatoCategoryAvailability(categoryId: string, status: string): Promise<void> {
    return stockSwitch(
      "Failed to update Zomato category availability: ",
      inStock(status) ? "/zomato/category/in_stock" : "/zomato/category/out_of_stock",
      { category_id: categoryId },
    );
  },

  updateSwiggyCategoryAvailability(categoryId: string, status: string): Promise<void> {
    return stockSwitch(
      "Failed to update Swiggy category availability: ",
      inStock(status) ? "/swiggy/category/instock" : "/swiggy/category/outofstock",
      { category_id: categoryId },
    );
  },

  hasZomatoConfigured(profile: ProfileWithPlatformIds): boolean {
    return !!profile?.preferences?.zomato_id;
  },

  hasSwiggyConfigured(profile: ProfileWithPlatformIds): boolean {
    return !!profile?.preferences?.swiggy_id;
  },
};
