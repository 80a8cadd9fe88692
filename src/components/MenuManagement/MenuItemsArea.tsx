// The menu screen's item area: the shown items as cards in a grid or as
// rows of a table. Each card or row takes the keyboard focus (it carries
// `data-menu-index`, which the screen's keys walk); a switch or button runs
// only its action. On the Zomato and Swiggy sets there is no GST switch and
// no buttons, only availability. The token-mode screen's cards carry no name
// line (a card without a picture names its item in the picture area), a
// dimmed GST switch that takes no clicks, and no modifiers button.
import { forwardRef, useState } from "react";
import type { ReactNode } from "react";
import { getImageUrl } from "../../config/apiConfig";
import { useLanguage } from "../../context/LanguageContext";
import { ImageCacheService } from "../../services/imageCacheService";
import type { MenuItemResponse } from "../../types/menu";
import { MenuItemUIAdapter } from "../../utils/MenuItemUIAdapter";
import { FoodTypeIndicator } from "../FoodTypeIndicator";

export interface MenuItemHandlers {
  onDelete: (item: MenuItemResponse) => void;
  onToggleMrp: (item: MenuItemResponse) => void;
  onToggleAvailability: (item: MenuItemResponse) => void;
  onEdit: (item: MenuItemResponse) => void;
  onModifiers: (item: MenuItemResponse) => void;
}

export interface MenuItemsAreaProps extends MenuItemHandlers {
  items: readonly MenuItemResponse[];
  viewMode: "grid" | "list";
  readOnly: boolean;
  isOnline: boolean;
  highSpeed: boolean;
  /** The token-mode screen's cards and rows. */
  tokenMode?: boolean;
  onFocusItem: (index: number) => void;
}

const FOOD_LABEL = { veg: "Veg", non_veg: "Non-Veg", egg: "Egg" } as const;

// Rows keep their item across a removal: keyed by place, the next item
// would take over the removed one's elements, and a focus given back to the
// removed one's Delete button would land on the next item's.
const rowKey = (item: MenuItemUIAdapter, index: number) =>
  item.apiItem.id ? `id:${item.apiItem.id}` : `at:${index}`;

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
        <button
          key={action}
          type="button"
          title={title}
          aria-label={title}
          onClick={(event) => {
            event.stopPropagation();
            handlers[action](item);
          }}
        >
          {sign}
        </button>
      ))}
    </>
  );
}

export const MenuItemsArea = forwardRef<HTMLElement, MenuItemsAreaProps>(function MenuItemsArea(
  { items, viewMode, readOnly, isOnline, highSpeed, tokenMode = false, onFocusItem, ...handlers },
  ref,
) {
  const { t } = useLanguage();
  const shown = MenuItemUIAdapter.fromApiList(items);
  const price = (item: MenuItemUIAdapter) => `₹${item.price.toFixed(2)}`;

  if (viewMode === "list") {
    return (
      <section ref={ref} className="mm-items mm-items--list" aria-label="Menu items">
        <table className="mm-table">
          <thead>
            <tr>
              <th>{t("menuManagement.tableSNo")}</th>
              <th>{t("menuManagement.tableItemName")}</th>
              <th>{t("menuManagement.tableImage")}</th>
              <th>{t("menuManagement.tableCategory")}</th>
              <th>{t("menuManagement.tablePrice")}</th>
              <th>{t("menuManagement.tableStatus")}</th>
              <th>{t("menuManagement.tableFoodType")}</th>
              <th>{t("menuManagement.tableGst")}</th>
              <th>{t("menuManagement.tableActions")}</th>
            </tr>
          </thead>
          <tbody>
            {shown.map((item, index) => (
              <tr
                key={rowKey(item, index)}
                tabIndex={0}
                data-menu-index={index}
                onFocus={() => onFocusItem(index)}
              >
                <td>{index + 1}</td>
                <td>{item.dishName}</td>
                <td>
                  <Picture
                    src={pictureSource(item, isOnline, highSpeed)}
                    alt={item.dishName}
                    fallback="📷"
                  />
                </td>
                <td>{item.category}</td>
                <td>{price(item)}</td>
                <td>
                  <Switch
                    on={item.isAvailable}
                    label="Avail"
                    onToggle={() => handlers.onToggleAvailability(item.apiItem)}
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
                      onToggle={() => handlers.onToggleMrp(item.apiItem)}
                    />
                  )}
                </td>
                <td>
                  {readOnly ? (
                    "-"
                  ) : (
                    <ItemButtons
                      item={item.apiItem}
                      handlers={handlers}
                      withModifiers={!tokenMode}
                    />
                  )}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </section>
    );
  }

  return (
    <section ref={ref} className="mm-items mm-items--grid" aria-label="Menu items">
      {shown.map((item, index) => (
        <article
          key={rowKey(item, index)}
          className="mm-card"
          tabIndex={0}
          data-menu-index={index}
          aria-label={item.dishName}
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
                  {tokenMode ? (
                    <span className="mm-card__placeholder-name">{item.dishName}</span>
                  ) : (
                    <span>No image</span>
                  )}
                </span>
              }
            />
          </div>
          {!tokenMode && (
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
                  inert={tokenMode}
                  onToggle={() => handlers.onToggleMrp(item.apiItem)}
                />
              </>
            )}
          </div>
          <div className="mm-card__actions">
            {!readOnly && (
              <ItemButtons item={item.apiItem} handlers={handlers} withModifiers={!tokenMode} />
            )}
            <span>Avail</span>
            <Switch
              on={item.isAvailable}
              label="Avail"
              onToggle={() => handlers.onToggleAvailability(item.apiItem)}
            />
          </div>
        </article>
      ))}
    </section>
  );
});
