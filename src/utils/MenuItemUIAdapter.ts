// One safe reading of a menu item for the screens. Items come from the
// cloud, the local store, bulk files and cloned menus, so any field may be
// missing, empty or of the wrong kind; every value here is defined. The
// wrapped item is never copied or changed, and each value is read afresh.
import type { ApiFoodType, MenuItemResponse } from "../types/menu";
import { FoodTypeHelper } from "./FoodTypeHelper";

/** A text value as it is, anything else as "". */
const text = (value: unknown): string => (typeof value === "string" ? value : "");

export class MenuItemUIAdapter {
  constructor(readonly apiItem: MenuItemResponse) {}

  static fromApiList(items: readonly MenuItemResponse[]): MenuItemUIAdapter[] {
    return items.map((item) => new MenuItemUIAdapter(item));
  }

  /**
   * The adapters whose name, description or dish category contains the query
   * (trimmed, without case), in their order; a blank query keeps them all.
   */
  static searchItems(items: readonly MenuItemUIAdapter[], query: string): MenuItemUIAdapter[] {
    const wanted = query.trim().toLowerCase();
    if (wanted === "") return [...items];
    return items.filter((item) =>
      [item.dishName, item.description, item.category].some((field) =>
        field.toLowerCase().includes(wanted),
      ),
    );
  }

  get dishName(): string {
    return text(this.apiItem.dish_name);
  }

  /** The dish category; an item without one counts under "". */
  get category(): string {
    return text(this.apiItem.category);
  }

  get description(): string {
    return text(this.apiItem.description);
  }

  /** 0 unless the price is a number (a price written as text is not read). */
  get price(): number {
    const price: unknown = this.apiItem.price;
    return typeof price === "number" ? price : 0;
  }

  get dishImage(): string | undefined {
    return text(this.apiItem.dish_image) || undefined;
  }

  /** A picture path of blanks is no picture. */
  get hasImage(): boolean {
    return this.dishImage !== undefined && this.dishImage.trim() !== "";
  }

  get isMrp(): boolean {
    return this.apiItem.is_mrp === true;
  }

  /** Exactly "AVAILABLE" (or no status at all); "available" is not. */
  get isAvailable(): boolean {
    return (text(this.apiItem.availability_status) || "AVAILABLE") === "AVAILABLE";
  }

  get foodType(): ApiFoodType {
    return FoodTypeHelper.apiFoodTypeToString(text(this.apiItem.food_type));
  }
}
