// The food-type field of the item dialogs: the symbol of the current value
// beside a list of the three food types, in the current value's colour. An
// empty or unknown value shows as veg.
import type { ApiFoodType } from "../types/menu";
import { FoodTypeHelper } from "../utils/FoodTypeHelper";
import { FoodTypeIndicator } from "./FoodTypeIndicator";

export interface FoodTypeDropdownProps {
  value: ApiFoodType | string;
  onChange: (foodType: ApiFoodType) => void;
  /** The list's first entry, which can never be chosen. */
  placeholder?: string;
  disabled?: boolean;
}

const FOOD_TYPES = FoodTypeHelper.getAllFoodTypes();

export function FoodTypeDropdown({
  value,
  onChange,
  placeholder = "Select food type",
  disabled = false,
}: FoodTypeDropdownProps) {
  const current = FoodTypeHelper.stringToApiFoodType(value);
  return (
    <span style={{ display: "inline-flex", alignItems: "center", gap: 6 }}>
      <FoodTypeIndicator foodType={current} size={12} />
      <select
        value={current}
        disabled={disabled}
        style={{ color: FoodTypeHelper.getColor(current) }}
        onChange={(event) => {
          const chosen = FOOD_TYPES.find((type) => type === event.target.value);
          if (chosen) onChange(chosen);
        }}
      >
        <option value="" disabled>
          {placeholder}
        </option>
        {FOOD_TYPES.map((type) => (
          <option key={type} value={type}>
            {FoodTypeHelper.getDisplayName(type)}
          </option>
        ))}
      </select>
    </span>
  );
}
