// The bill pane's parts for a delivery-platform order: the badge in the
// header, the customer and delivery details, the estimated time, and the
// platform's actions in place of the restaurant's own.
import { Pencil, TriangleExclamationPoint, X } from "lucide-react";
import type { PlatformOrderView } from "../../hooks/orders/orderScreenTypes";
import type { OrderDetails } from "../../types/onlineOrders";
import { deliveryHeading } from "../../domain/orders/platformOrder";

const CLOSE_TIP = "Close Online Order Mode";

export function PlatformBadge({ view }: { view: PlatformOrderView }) {
  const swiggy = view.order.platform === "swiggy";
  return (
    <span className="platform-badge" data-testid="platform-badge">
      <span
        className={`platform-badge__mark platform-badge__mark--${view.order.platform}`}
        aria-label={swiggy ? "Swiggy" : "Zomato"}
      >
        {swiggy ? "S" : "Z"}
      </span>
      <span>ID: {view.order.id}</span>
      <button type="button" title={CLOSE_TIP} aria-label={CLOSE_TIP} onClick={view.onClose}>
        <X size={14} aria-hidden="true" />
      </button>
    </span>
  );
}

export function PlatformDetails({ details }: { details: OrderDetails }) {
  const { customer, delivery } = details;
  const otp = typeof details.otp === "string" || typeof details.otp === "number" ? details.otp : "";
  return (
    <section className="platform-details" aria-label="Platform order details">
      <p>
        <strong>Customer</strong> <span>{customer?.name}</span>
        {customer?.phone && <span> {customer.phone}</span>}
        {otp !== "" && <span> OTP: {otp}</span>}
      </p>
      <p>
        <strong>{deliveryHeading(details)}</strong>
        {delivery?.address && <span> {delivery.address}</span>}
      </p>
      {delivery?.instructions && (
        <p>
          <strong>Note:</strong> {delivery.instructions}
        </p>
      )}
    </section>
  );
}

export function EstimatedTimeRow({ view }: { view: PlatformOrderView }) {
  return (
    <div className="platform-time">
      <span>Estimated Time :</span>
      <span data-testid="estimated-time">{view.estimatedTime}</span>
      <button
        type="button"
        aria-label="Edit estimated time"
        disabled={view.busy}
        onClick={view.onEditTime}
      >
        <Pencil size={14} aria-hidden="true" />
      </button>
    </div>
  );
}

export function PlatformActions({
  view,
  cartEmpty,
}: {
  view: PlatformOrderView;
  cartEmpty: boolean;
}) {
  const actions: [string, () => void, boolean][] = [
    ["Accept", view.onAccept, view.busy],
    ["Mark Ready", view.onMarkReady, view.busy],
    ["Reject", view.onReject, view.busy],
    ["Print", view.onPrint, view.busy || cartEmpty],
  ];
  return (
    <>
      <div className="order-actions order-actions__row">
        {actions.map(([label, onPress, disabled]) => (
          <button
            key={label}
            type="button"
            className="order-action"
            aria-label={label}
            disabled={disabled}
            onClick={onPress}
          >
            {label === "Mark Ready" ? (
              <>
                Mark
                <br />
                Ready
              </>
            ) : (
              label
            )}
          </button>
        ))}
      </div>
      {view.order.status === "action_required" && (
        <p className="platform-live" role="status">
          <TriangleExclamationPoint size={14} aria-hidden="true" /> Live: Action Required
        </p>
      )}
    </>
  );
}
