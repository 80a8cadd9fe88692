// One pending guest order in the QR queue: who, where, what, and the three actions.
import type { QrPendingOrder } from "../../types/qrOrdering";
import { cardTitle, expiryChip, locationChip } from "../../domain/qrOrders/qrKot";

const money = (amount: number) => `₹${amount.toFixed(2)}`;

export interface QrOrderCardProps {
  order: QrPendingOrder;
  /** An action runs on some order: every button is disabled. */
  locked: boolean;
  /** The action runs on this order. */
  busy: boolean;
  onReject: () => void;
  onAccept: (print: boolean) => void;
}

export function QrOrderCard({ order, locked, busy, onReject, onAccept }: QrOrderCardProps) {
  const hasGuest = Boolean(order.customer_name || order.customer_phone);
  return (
    <li className="qr-order-card" aria-label={cardTitle(order)}>
      <div className="qr-order-card__head">
        <strong>{cardTitle(order)}</strong>
        <span className={order.location_verified ? "qr-chip qr-chip--ok" : "qr-chip"}>
          {locationChip(order)}
        </span>
        <span className="qr-chip">{expiryChip(order.seconds_left)}</span>
      </div>
      {hasGuest && (
        <p className="qr-order-card__guest">
          Guest: {order.customer_name || "Guest"}
          {order.customer_phone ? ` · ${order.customer_phone}` : ""}
        </p>
      )}
      {order.instructions ? <p className="qr-order-card__note">📝 {order.instructions}</p> : null}
      <ul className="qr-order-card__lines">
        {order.items.map((line, i) => (
          <li key={`${line.menu_item_id}-${i}`}>
            <span>{line.dish_name}</span>
            <span>× {line.quantity}</span>
            <span>{money(line.price * line.quantity)}</span>
          </li>
        ))}
      </ul>
      <div className="qr-order-card__total">
        <span>Total Amount</span>
        <span>{money(order.total_amount)}</span>
      </div>
      <div className="qr-order-card__actions">
        <button type="button" disabled={locked} onClick={onReject}>
          Reject
        </button>
        <button type="button" disabled={locked} onClick={() => onAccept(false)}>
          {busy ? "Processing..." : "Accept"}
        </button>
        <button type="button" disabled={locked} onClick={() => onAccept(true)}>
          {busy ? "Processing..." : "Accept & Print KOT"}
        </button>
      </div>
    </li>
  );
}
