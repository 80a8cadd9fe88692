// One dish of the menu grid: price badge, picture (or in high-speed mode a
// grey tile with the name), food-type marker, the quantity controls while
// the dish is in the cart, and the name below the picture.
import { memo, useState } from "react";
import { getImageUrl } from "../../config/apiConfig";
import { ImageCacheService } from "../../services/imageCacheService";
import type { MenuItemResponse } from "../../types/menu";
import { FoodTypeIndicator } from "../FoodTypeIndicator";
import type { DishInCart } from "../../domain/orders/cartLines";
import { titleCase } from "../../domain/orders/orderMenu";

const PLACEHOLDER_DISH = "/placeholder-dish.png";

/** The picture's address: online the plain URL, offline the cached copy or else the URL. */
function dishPicture(dish: MenuItemResponse, isOnline: boolean): string {
  if (!dish.dish_image) return PLACEHOLDER_DISH;
  const url = getImageUrl(dish.dish_image, false);
  if (isOnline) return url;
  return ImageCacheService.getImageSource(url, false) || url;
}

export interface MenuCardProps {
  dish: MenuItemResponse;
  index: number;
  focused: boolean;
  highSpeed: boolean;
  isOnline: boolean;
  inCart?: DishInCart;
  onPick: (dish: MenuItemResponse, index: number) => void;
  onMinus: (lineId: string) => void;
}

function Controls({
  dish,
  index,
  inCart,
  onPick,
  onMinus,
}: MenuCardProps & { inCart: DishInCart }) {
  return (
    <div className="menu-card__controls" onClick={(event) => event.stopPropagation()}>
      <button
        type="button"
        aria-label={`One less ${dish.dish_name}`}
        disabled={inCart.minusDisabled}
        onClick={() => onMinus(inCart.firstLineId)}
      >
        −
      </button>
      <span aria-label="Quantity in cart">{inCart.quantity}</span>
      <button
        type="button"
        aria-label={`One more ${dish.dish_name}`}
        onClick={() => onPick(dish, index)}
      >
        +
      </button>
    </div>
  );
}

function MenuCardView(props: MenuCardProps) {
  const { dish, index, focused, highSpeed, isOnline, inCart, onPick } = props;
  const [pictureFailed, setPictureFailed] = useState(false);
  const name = titleCase(dish.dish_name ?? "");
  return (
    <div
      role="button"
      tabIndex={0}
      data-menu-index={index}
      aria-label={name}
      className={`menu-card${focused ? " menu-card--focused" : ""}`}
      onClick={(event) => {
        event.currentTarget.focus();
        onPick(dish, index);
      }}
    >
      <span className="menu-card__price">₹{dish.price}</span>
      <span className="menu-card__food-type">
        <FoodTypeIndicator foodType={dish.food_type} size={14} />
      </span>
      {highSpeed ? (
        <>
          <div className="menu-card__tile">{name}</div>
          {inCart && <Controls {...props} inCart={inCart} />}
        </>
      ) : (
        <>
          <div className="menu-card__picture">
            <img
              src={dishPicture(dish, isOnline)}
              alt={name}
              loading="lazy"
              style={pictureFailed ? { display: "none" } : undefined}
              onError={() => setPictureFailed(true)}
            />
            {inCart && <Controls {...props} inCart={inCart} />}
          </div>
          <div className="menu-card__name">{name}</div>
        </>
      )}
    </div>
  );
}

export const MenuCard = memo(MenuCardView);
