// The login screen's backdrop: a wall of food pictures drifting slowly
// upward behind everything, dimmed and blurred so the form stays readable.
//
// The wall has 30 rows of 5; row r shows pictures 5r to 5r + 4 of the list,
// so only the first 150 of the 200 appear. Odd rows run right to left.
import "./FoodImagesBackground.css";

const PICTURE_COUNT = 200;
const ROWS = 30;
const PER_ROW = 5;

/** The pictures delivered with the page (public/food), served from the origin root. */
export const FOOD_PICTURES: readonly string[] = Array.from(
  { length: PICTURE_COUNT },
  (_, index) => `/food/food-${String(index + 1).padStart(3, "0")}.jpg`,
);

const WALL: readonly (readonly string[])[] = Array.from({ length: ROWS }, (_, row) =>
  Array.from({ length: PER_ROW }, (_, k) => FOOD_PICTURES[(row * PER_ROW + k) % PICTURE_COUNT]),
);

export function FoodImagesBackground() {
  return (
    <div className="food-images-background" aria-hidden="true">
      <div className="food-images-background__column">
        {WALL.map((pictures, row) => (
          <div
            key={row}
            className={
              row % 2 === 1
                ? "food-images-background__row food-images-background__row--reverse"
                : "food-images-background__row"
            }
          >
            {pictures.map((src) => (
              <img
                key={src}
                className="food-images-background__picture"
                src={src}
                alt=""
                loading="lazy"
                decoding="async"
                draggable={false}
              />
            ))}
          </div>
        ))}
      </div>
      <div className="food-images-background__overlay" />
    </div>
  );
}
