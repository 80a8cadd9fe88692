// The order screen's top bar: the two view tabs, the floor-plan button, the
// food-type list and the search field of the current view.
import { LayoutGrid, Search, X } from "lucide-react";
import type { ReactNode } from "react";
import { useLanguage } from "../../context/LanguageContext";
import type { OrderView } from "../../hooks/orders/orderScreenTypes";
import type { FoodTypeFilter } from "../../domain/orders/orderMenu";
import { Select } from "../ui/Select";

export interface OrdersTopBarProps {
  activeView: OrderView;
  onView: (view: OrderView) => void;
  onShowTableLayout?: () => void;
  foodType: FoodTypeFilter;
  onFoodType: (foodType: FoodTypeFilter) => void;
  search: string;
  onSearch: (text: string) => void;
  /** The search clear button's face; an X icon when not given. */
  clearMark?: ReactNode;
  foodTypeHidden?: boolean;
}

const FOOD_TYPES = [
  ["all", "orders.allTypes"],
  ["veg", "orders.vegetarian"],
  ["non_veg", "orders.nonVeg"],
  ["egg", "orders.egg"],
] as const;

export function OrdersTopBar(props: OrdersTopBarProps) {
  const { t } = useLanguage();
  const { activeView, onView, search, onSearch } = props;
  const tab = (view: OrderView, label: string) => (
    <button
      type="button"
      role="tab"
      aria-selected={activeView === view}
      className={`orders-tab${activeView === view ? " orders-tab--active" : ""}`}
      onClick={() => onView(view)}
    >
      {label}
    </button>
  );
  return (
    <div className="orders-topbar">
      <div role="tablist" className="orders-tabs">
        {tab("create", t("orders.createOrder"))}
        {tab("recent", t("orders.recentOrders"))}
      </div>
      {props.onShowTableLayout && (
        <button type="button" className="orders-topbar__button" onClick={props.onShowTableLayout}>
          <LayoutGrid size={16} aria-hidden="true" />
          {t("orders.tableLayout")}
        </button>
      )}
      <Select
        aria-label="Food type"
        className="orders-topbar__select"
        hidden={props.foodTypeHidden}
        value={props.foodType}
        onChange={(event) => {
          const chosen = FOOD_TYPES.find(([value]) => value === event.target.value);
          if (chosen) props.onFoodType(chosen[0]);
        }}
      >
        {FOOD_TYPES.map(([value, key]) => (
          <option key={value} value={value}>
            {t(key)}
          </option>
        ))}
      </Select>
      <label className="orders-search">
        <Search size={16} aria-hidden="true" />
        <input
          type="text"
          data-order-search
          value={search}
          placeholder={activeView === "create" ? t("orders.searchMenu") : t("orders.searchOrderId")}
          onChange={(event) => onSearch(event.target.value)}
        />
        {search !== "" && (
          <button type="button" aria-label="Clear search" onClick={() => onSearch("")}>
            {props.clearMark ?? <X size={14} aria-hidden="true" />}
          </button>
        )}
      </label>
    </div>
  );
}
