// The bill pane: shown while the cart has lines or a table is held. Its
// header (clear for a resumed order, cart or table, order type), the cart
// rows, the total row and the actions. The list scrolls to its end 100 ms
// after the number of lines changes.
import { ShoppingCart, X } from "lucide-react";
import { useEffect, useRef, type ReactNode } from "react";
import { useLanguage } from "../../context/LanguageContext";
import type { OrderCart } from "../../hooks/orders/useOrderCart";
import { shortOrderId } from "../../services/tempOrderIdService";
import type { ApiOrderType } from "../../types/order";
import { cartTotal } from "../../domain/orders/cartLines";
import { CartRow, type CartRowProps } from "./CartRow";
import { OrderActions, type OrderActionRows, type OrderActionsProps } from "./OrderActions";
import {
  EstimatedTimeRow,
  PlatformActions,
  PlatformBadge,
  PlatformDetails,
} from "./PlatformOrderParts";
import type { PlatformOrderView } from "../../hooks/orders/orderScreenTypes";

const CART_SCROLL_DELAY_MS = 100;

export interface BillPaneProps {
  cart: OrderCart;
  onClearOrder: () => void;
  onChangeTable?: () => void;
  onAction?: OrderActionsProps["onAction"];
  /** The diner button at the header's end and the diner panel below it. */
  customerButton?: ReactNode;
  customerPanel?: ReactNode;
  /** A delivery-platform order handed over by the frame: its parts replace the diner and actions. */
  platform?: PlatformOrderView | null;
  /** The rows' own handlers and look, in place of the cart's line handlers. */
  lineRows?: Pick<
    CartRowProps,
    "onRemove" | "onPlus" | "onMinus" | "onType" | "addressBy" | "printedMark" | "showModifiers"
  >;
  actionRows?: OrderActionRows;
}

const ORDER_TYPES = [
  ["dine_in", "orders.dineIn"],
  ["takeaway", "orders.takeaway"],
  ["delivery", "orders.delivery"],
] as const;

function useScrollToEnd(count: number) {
  const listRef = useRef<HTMLUListElement>(null);
  useEffect(() => {
    const timer = setTimeout(() => {
      const list = listRef.current;
      if (list) list.scrollTop = list.scrollHeight;
    }, CART_SCROLL_DELAY_MS);
    return () => clearTimeout(timer);
  }, [count]);
  return listRef;
}

function BillHeader({
  cart,
  onClearOrder,
  onChangeTable,
  customerButton,
  platform,
}: BillPaneProps) {
  const { t } = useLanguage();
  const resumed = cart.orderId !== null && cart.loadedOrderStatus !== null;
  const shownId = resumed ? cart.orderId : cart.tempOrderId;
  return (
    <div className="bill-pane__header">
      {resumed && (
        <button
          type="button"
          title={t("orders.clearOrder")}
          aria-label={t("orders.clearOrder")}
          disabled={cart.loading}
          onClick={onClearOrder}
        >
          <X size={16} aria-hidden="true" />
        </button>
      )}
      {platform && <PlatformBadge view={platform} />}
      <ShoppingCart size={18} aria-hidden="true" />
      {cart.selectedTable === null ? (
        <span>{t("orders.cart")}</span>
      ) : (
        <>
          <span className="bill-pane__table">{cart.selectedTable}</span>
          {!resumed && (
            <>
              <button type="button" title="Change Table" onClick={onChangeTable}>
                Change Table
              </button>
              <button type="button" title="Remove Table" onClick={cart.removeTable}>
                Remove Table
              </button>
            </>
          )}
        </>
      )}
      {shownId !== null && (
        <span className="bill-pane__order-id" data-testid="order-id">
          ID: {shortOrderId(shownId)}
        </span>
      )}
      <select
        aria-label="Order type"
        value={cart.selectedOrderType}
        onChange={(event) =>
          cart.dispatch({ type: "orderTypeChosen", orderType: event.target.value as ApiOrderType })
        }
      >
        {ORDER_TYPES.map(([value, key]) => (
          <option key={value} value={value}>
            {t(key)}
          </option>
        ))}
      </select>
      {!platform && customerButton}
    </div>
  );
}

export function BillPane(props: BillPaneProps) {
  const { t } = useLanguage();
  const { cart, platform } = props;
  const lines = cart.activeOrder;
  const listRef = useScrollToEnd(lines.length);
  if (lines.length === 0 && cart.selectedTable === null) {
    return (
      <aside className="bill-pane bill-pane--empty" aria-label="Bill">
        <ShoppingCart size={48} aria-hidden="true" />
        <p>{t("orders.emptyCart")}</p>
      </aside>
    );
  }
  return (
    <aside className="bill-pane" aria-label="Bill">
      <BillHeader {...props} />
      {platform?.details && <PlatformDetails details={platform.details} />}
      {!platform && props.customerPanel}
      <ul className="bill-pane__lines" ref={listRef} aria-label="Cart">
        {lines.map((line, position) => (
          <CartRow
            key={line.cartLineId}
            line={line}
            position={position}
            onRemove={cart.removeItem}
            onPlus={cart.incrementQuantity}
            onMinus={cart.decrementQuantity}
            onType={cart.typeQuantity}
            {...props.lineRows}
          />
        ))}
      </ul>
      <div className="bill-pane__total" aria-label="Total row">
        <span>{t("orders.total")}:</span>
        <span data-testid="line-count">{lines.length}</span>
        <span data-testid="cart-total">₹{cartTotal(lines).toFixed(0)}</span>
      </div>
      {platform && <EstimatedTimeRow view={platform} />}
      {platform ? (
        <PlatformActions view={platform} cartEmpty={lines.length === 0} />
      ) : (
        <OrderActions
          cartEmpty={lines.length === 0}
          processingAction={cart.processingAction}
          onAction={props.onAction}
          rows={props.actionRows}
        />
      )}
    </aside>
  );
}
