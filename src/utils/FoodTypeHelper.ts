// Any food-type value, whatever its source, read as one of the three food
// types, with the label and colour the screens show for it. Unknown or
// empty values read as veg.
import { ApiFoodType } from "../types/menu";

const PRESENTATION: Record<ApiFoodType, { label: string; color: string }> = {
  [ApiFoodType.Veg]: { label: "Veg", color: "#4CAF50" },
  [ApiFoodType.NonVeg]: { label: "Non-Veg", color: "#F44336" },
  [ApiFoodType.Egg]: { label: "Egg", color: "#FF9800" },
};

const ALL: readonly ApiFoodType[] = [ApiFoodType.Veg, ApiFoodType.NonVeg, ApiFoodType.Egg];

const isFoodType = (value: string): value is ApiFoodType => (ALL as string[]).includes(value);

export class FoodTypeHelper {
  /** Compared in lower case; "non-veg", "nonveg" and "" are not non_veg but veg. */
  static stringToApiFoodType(text: string): ApiFoodType {
    const lower = text.toLowerCase();
    return isFoodType(lower) ? lower : ApiFoodType.Veg;
  }

  /** A missing or empty value reads as veg. */
  static apiFoodTypeToString(value: ApiFoodType | string | null | undefined): ApiFoodType {
    return value ? FoodTypeHelper.stringToApiFoodType(value) : ApiFoodType.Veg;
  }

  static getDisplayName(value: ApiFoodType | string): string {
    return PRESENTATION[FoodTypeHelper.stringToApiFoodType(value)].label;
  }

  static getColor(value: ApiFoodType | string): string {
    return PRESENTATION[FoodTypeHelper.stringToApiFoodType(value)].color;
  }

  /** Veg, non_veg, egg: the order of every food-type list. */
  static getAllFoodTypes(): ApiFoodType[] {
    return [...ALL];
  }
}
