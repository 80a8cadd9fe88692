// The food-type symbol: a square outline in the food type's colour holding a
// filled triangle, point up, for non-veg and a filled circle for every other
// value.
import type { ApiFoodType } from "../types/menu";
import { FoodTypeHelper } from "../utils/FoodTypeHelper";

export interface FoodTypeIndicatorProps {
  /** A food type or any text; unknown texts show as veg. */
  foodType: ApiFoodType | string;
  /** Edge length in pixels. */
  size?: number;
}

export function FoodTypeIndicator({ foodType, size = 12 }: FoodTypeIndicatorProps) {
  const color = FoodTypeHelper.getColor(foodType);
  const middle = size / 2;
  // The mark is 0.6 × the edge wide; the triangle 0.5 × the edge high.
  const halfWidth = (3 * size) / 10;
  const halfHeight = size / 4;
  return (
    <svg
      role="img"
      aria-label={FoodTypeHelper.getDisplayName(foodType)}
      width={size}
      height={size}
      viewBox={`0 0 ${size} ${size}`}
    >
      {/* A 1-pixel outline drawn inside the square's edge. */}
      <rect
        x={0.5}
        y={0.5}
        width={size - 1}
        height={size - 1}
        fill="none"
        stroke={color}
        strokeWidth={1}
      />
      {foodType.toLowerCase() === "non_veg" ? (
        <polygon
          points={[
            [middle, middle - halfHeight],
            [middle + halfWidth, middle + halfHeight],
            [middle - halfWidth, middle + halfHeight],
          ]
            .map((point) => point.join(","))
            .join(" ")}
          fill={color}
        />
      ) : (
        <circle cx={middle} cy={middle} r={halfWidth} fill={color} />
      )}
    </svg>
  );
}
