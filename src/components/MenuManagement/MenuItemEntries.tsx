// One item of the menu screen's item area: a grid card or a list row. Each
// takes the keyboard focus (it carries `data-menu-index`, which the screen's
// keys walk); a switch or button runs only its action. On the Zomato and
// Swiggy sets there is no GST switch and no buttons, only availability. The
// screen's entry rules may take away the name line (a card without a
// picture then names its item in the picture area), dim the GST switch so
// it takes no clicks, and leave out the modifiers button.
//
// Both are memoised: the area draws only the items in its window and redraws
// on every scroll, which then touches only the items coming into view.
import { memo, useState } from "react";
import type { ReactNode } from "react";
import { getImageUrl } from "../../config/apiConfig";
import type { MenuItemEntryRules } from "../../domain/menu/screenRules";
import { ImageCacheService } from "../../services/imageCacheService";
import type { MenuItemResponse } from "../../types/menu";
import { MenuItemUIAdapter } from "../../utils/MenuItemUIAdapter";
import { FoodTypeIndicator } from "../FoodTypeIndicator";
import { Button } from "../ui/Button";

export interface MenuItemHandlers {
  onDelete: (item: MenuItemResponse) => void;
  onToggleMrp: (item: MenuItemResponse) => void;
  onToggleAvailability: (item: MenuItemResponse) => void;
  onEdit: (item: MenuItemResponse) => void;
  onModifiers: (item: MenuItemResponse) => void;
}

/** What every entry of the area shows alike. */
export interface MenuItemLook {
  readOnly: boolean;
  isOnline: boolean;
  highSpeed: boolean;
  rules: MenuItemEntryRules;
}

export interface MenuItemEntryProps {
  item: MenuItemResponse;
  /** Its place in the shown list, from 0. */
  index: number;
  look: MenuItemLook;
  handlers: MenuItemHandlers;
  onFocusItem: (index: number) => void;
}

const FOOD_LABEL = { veg: "Veg", non_veg: "Non-Veg", egg: "Egg" } as const;

const price = (item: MenuItemUIAdapter) => `₹${item.price.toFixed(2)}`;

/** The picture's address, or "" when none is to be shown. */
function pictureSource(item: MenuItemUIAdapter, isOnline: boolean, highSpeed: boolean): string {
  if (highSpeed || !item.hasImage) return "";
  const url = getImageUrl(item.dishImage, false);
  return isOnline ? url : ImageCacheService.getImageSource(url, false);
}

function Picture({ src, alt, fallback }: { src: string; alt: string; fallback: ReactNode }) {
  const [broken, setBroken] = useState<string | null>(null);
  if (!src || broken === src) return <>{fallback}</>;
  return <img src={src} alt={alt} loading="lazy" decoding="async" onError={() => setBroken(src)} />;
}

function Switch({
  on,
  label,
  title,
  inert = false,
  onToggle,
}: {
  on: boolean;
  label: string;
  title?: string;
  /** Shown in its position, dimmed, deaf to clicks. */
  inert?: boolean;
  onToggle: () => void;
}) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={on}
      aria-label={label}
      title={inert ? undefined : title}
      disabled={inert}
      className={`mm-switch${on ? " mm-switch--on" : ""}${inert ? " mm-switch--inert" : ""}`}
      onClick={(event) => {
        event.stopPropagation();
        onToggle();
      }}
    />
  );
}

const gstTitle = (on: boolean) => (on ? "GST ON (Click to disable)" : "GST OFF (Click to enable)");

/** Sign, tooltip (also the accessible name) and action of each item button. */
const ITEM_BUTTONS: readonly [string, string, keyof MenuItemHandlers][] = [
  ["🧩", "Manage modifiers", "onModifiers"],
  ["✏️", "Edit item", "onEdit"],
  ["🗑️", "Delete item", "onDelete"],
];

function ItemButtons({
  item,
  handlers,
  withModifiers,
}: {
  item: MenuItemResponse;
  handlers: MenuItemHandlers;
  withModifiers: boolean;
}) {
  const buttons = withModifiers
    ? ITEM_BUTTONS
    : ITEM_BUTTONS.filter(([, , action]) => action !== "onModifiers");
  return (
    <>
      {buttons.map(([sign, title, action]) => (
        <Button
          key={action}
          variant="quiet"
          icon
          title={title}
          aria-label={title}
          onClick={(event) => {
            event.stopPropagation();
            handlers[action](item);
          }}
        >
          {sign}
        </Button>
      ))}
    </>
  );
}

export const MenuItemRow = memo(function MenuItemRow({
  item: apiItem,
  index,
  look,
  handlers,
  onFocusItem,
}: MenuItemEntryProps) {
  const { readOnly, isOnline, highSpeed, rules } = look;
  const item = new MenuItemUIAdapter(apiItem);
  return (
    <tr
      tabIndex={0}
      data-menu-index={index}
      aria-rowindex={index + 2}
      onFocus={() => onFocusItem(index)}
    >
      <td>{index + 1}</td>
      <td>
        <span className="mm-table__text">{item.dishName}</span>
      </td>
      <td>
        <Picture src={pictureSource(item, isOnline, highSpeed)} alt={item.dishName} fallback="📷" />
      </td>
      <td>
        <span className="mm-table__text">{item.category}</span>
      </td>
      <td>{price(item)}</td>
      <td>
        <Switch
          on={item.isAvailable}
          label="Avail"
          onToggle={() => handlers.onToggleAvailability(apiItem)}
        />
      </td>
      <td>
        <FoodTypeIndicator foodType={item.foodType} /> {FOOD_LABEL[item.foodType]}
      </td>
      <td>
        {readOnly ? (
          "-"
        ) : (
          <Switch
            on={!item.isMrp}
            label="GST"
            title={gstTitle(!item.isMrp)}
            onToggle={() => handlers.onToggleMrp(apiItem)}
          />
        )}
      </td>
      <td className="mm-table__actions">
        {readOnly ? (
          "-"
        ) : (
          <ItemButtons item={apiItem} handlers={handlers} withModifiers={rules.offersModifiers} />
        )}
      </td>
    </tr>
  );
});

export const MenuItemCard = memo(function MenuItemCard({
  item: apiItem,
  index,
  count,
  look,
  handlers,
  onFocusItem,
}: MenuItemEntryProps & {
  /** The shown list's length (the table's rows say it by the table's row count). */
  count: number;
}) {
  const { readOnly, isOnline, highSpeed, rules } = look;
  const item = new MenuItemUIAdapter(apiItem);
  return (
    <article
      className="mm-card"
      tabIndex={0}
      data-menu-index={index}
      aria-label={item.dishName}
      aria-posinset={index + 1}
      aria-setsize={count}
      onFocus={() => onFocusItem(index)}
    >
      <div className="mm-card__picture">
        <span className="mm-card__badge">{item.category}</span>
        <span className="mm-card__food">
          <FoodTypeIndicator foodType={item.foodType} />
        </span>
        <Picture
          src={pictureSource(item, isOnline, highSpeed)}
          alt={item.dishName}
          fallback={
            <span className="mm-card__placeholder">
              🍽️{" "}
              {rules.namesDishInPicture ? (
                <span className="mm-card__placeholder-name">{item.dishName}</span>
              ) : (
                <span>No image</span>
              )}
            </span>
          }
        />
      </div>
      {!rules.namesDishInPicture && (
        <h3 className="mm-card__name" title={item.dishName}>
          {item.dishName}
        </h3>
      )}
      <div className="mm-card__price">
        {price(item)}
        {!readOnly && (
          <>
            <span>GST</span>
            <Switch
              on={!item.isMrp}
              label="GST"
              title={gstTitle(!item.isMrp)}
              inert={rules.gstSwitchInert}
              onToggle={() => handlers.onToggleMrp(apiItem)}
            />
          </>
        )}
      </div>
      <div className="mm-card__actions">
        {!readOnly && (
          <ItemButtons item={apiItem} handlers={handlers} withModifiers={rules.offersModifiers} />
        )}
        <span>Avail</span>
        <Switch
          on={item.isAvailable}
          label="Avail"
          onToggle={() => handlers.onToggleAvailability(apiItem)}
        />
      </div>
    </article>
  );
});
