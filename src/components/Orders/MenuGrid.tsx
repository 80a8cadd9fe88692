// The menu grid. Only the rows in view (and a few around them) are drawn,
// so a menu of thousands of dishes renders and filters at once; a focused
// card out of view is scrolled to, so the keyboard reaches every dish.
// Without a measured size (before layout) every card is drawn.
import { ChefHat } from "lucide-react";
import { memo, useEffect, useRef } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { useScrollViewport } from "../../hooks/useScrollViewport";
import type { MenuItemResponse } from "../../types/menu";
import type { DishInCart } from "../../domain/orders/cartLines";
import { MenuCard } from "./MenuCard";

const CARD_MIN_WIDTH = 150;
const GAP = 12;
const ROW_HEIGHT = { normal: 200, highSpeed: 120 };
const OVERSCAN_ROWS = 3;

export interface MenuGridProps {
  dishes: MenuItemResponse[];
  loading: boolean;
  highSpeed: boolean;
  isOnline: boolean;
  focusedIndex: number | null;
  inCart: ReadonlyMap<string, DishInCart>;
  onPick: (dish: MenuItemResponse, index: number) => void;
  onMinus: (lineId: string) => void;
}

function MenuGridView(props: MenuGridProps) {
  const { t } = useLanguage();
  const { dishes, highSpeed, focusedIndex } = props;
  const scrollRef = useRef<HTMLDivElement>(null);
  const viewport = useScrollViewport(scrollRef);
  const rowHeight = (highSpeed ? ROW_HEIGHT.highSpeed : ROW_HEIGHT.normal) + GAP;
  const measured = viewport.width > 0 && viewport.height > 0;
  const columns = measured
    ? Math.max(1, Math.floor((viewport.width + GAP) / (CARD_MIN_WIDTH + GAP)))
    : 1;
  const rows = Math.ceil(dishes.length / columns);
  const firstRow = measured ? Math.max(0, Math.floor(viewport.top / rowHeight) - OVERSCAN_ROWS) : 0;
  const lastRow = measured
    ? Math.min(rows, Math.ceil((viewport.top + viewport.height) / rowHeight) + OVERSCAN_ROWS)
    : rows;
  const start = firstRow * columns;
  const shown = dishes.slice(start, Math.min(dishes.length, lastRow * columns));

  // A focused card is brought into view, then given the focus once drawn.
  useEffect(() => {
    const element = scrollRef.current;
    if (focusedIndex === null || !element || !measured) return;
    const top = Math.floor(focusedIndex / columns) * rowHeight;
    if (top < element.scrollTop) element.scrollTop = top;
    else if (top + rowHeight > element.scrollTop + element.clientHeight) {
      element.scrollTop = top + rowHeight - element.clientHeight;
    }
  }, [focusedIndex, columns, rowHeight, measured]);
  // Only a newly focused index takes the focus, and only once: later renders
  // must not pull it back from a field the cashier has moved to since.
  const focusPending = useRef(false);
  useEffect(() => {
    focusPending.current = focusedIndex !== null;
  }, [focusedIndex]);
  useEffect(() => {
    if (!focusPending.current || focusedIndex === null) return;
    const card = scrollRef.current?.querySelector<HTMLElement>(
      `[data-menu-index="${focusedIndex}"]`,
    );
    if (!card) return;
    focusPending.current = false;
    if (document.activeElement !== card) card.focus({ preventScroll: true });
  });

  return (
    <div className="menu-grid__scroll" ref={scrollRef}>
      {props.loading ? (
        <div className="menu-grid__loading" role="status">
          <ChefHat size={56} aria-hidden="true" />
          <p>{t("orders.loadingMenu")}</p>
        </div>
      ) : (
        <div
          className="menu-grid"
          data-testid="menu-grid"
          style={{
            gridTemplateColumns: measured ? `repeat(${columns}, minmax(0, 1fr))` : undefined,
            gridAutoRows: measured ? `${rowHeight - GAP}px` : undefined,
            paddingTop: firstRow * rowHeight,
            paddingBottom: Math.max(0, rows - lastRow) * rowHeight,
          }}
        >
          {shown.map((dish, offset) => {
            const index = start + offset;
            return (
              <MenuCard
                key={dish.id ?? index}
                dish={dish}
                index={index}
                focused={focusedIndex === index}
                highSpeed={highSpeed}
                isOnline={props.isOnline}
                inCart={props.inCart.get(String(dish.id))}
                onPick={props.onPick}
                onMinus={props.onMinus}
              />
            );
          })}
        </div>
      )}
    </div>
  );
}

/**
 * Drawn again only when its own inputs change: a change of the cart redraws
 * the cards whose count changed, not the grid's every card, and the screen's
 * other changes (a busy mark, an id) leave the grid alone.
 */
export const MenuGrid = memo(MenuGridView);
