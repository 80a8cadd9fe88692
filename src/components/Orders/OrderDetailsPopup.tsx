// A recent order's details: its lines, the bill of a completed order, the
// link to the order that replaced a modified one, and the owner's cancel
// and cancel-and-refund of a cloud order. The owner check only decides what
// is offered here; the cloud back end decides what is allowed. One cancel
// or refund runs at a time: both buttons are idle until it ends, so a double
// click voids the bill once. While it is open the frame's keys do not reach
// the frame; the order screen hears its own first (Escape: back to order
// taking; Ctrl+B, U and N: its printer set-up dialogs).
import { ArrowRight, X } from "lucide-react";
import { useLanguage } from "../../context/LanguageContext";
import { useBusyGuard } from "../../hooks/useBusyGuard";
import type { DetailsPopup } from "../../hooks/orders/useOrderDetails";
import { AuthService } from "../../services/authService";
import {
  isPlatformOrderId,
  modifierText,
  paymentText,
  type DetailsBill,
  type DetailsLine,
} from "../../domain/orders/orderDetails";
import type { RecentOrderItem } from "../../domain/orders/recentOrderRows";
import { Dialog } from "../ui/Dialog";

export interface OrderDetailsPopupProps {
  popup: DetailsPopup;
  /** The order that replaced this one, when it is modified and listed. */
  successor?: RecentOrderItem;
  /** Lines without their modifier line, for a screen whose details show no modifiers. */
  plainLines?: boolean;
  onOpenSuccessor: (row: RecentOrderItem) => void;
  /** Cancels the order; the buttons stay idle until its promise settles. */
  onCancel: (row: RecentOrderItem) => Promise<void>;
  /** Cancels and refunds the order, likewise. */
  onRefund: (row: RecentOrderItem) => Promise<void>;
  onClose: () => void;
}

const rupees = (amount: number) => `₹${amount.toFixed(2)}`;
const billAmount = (amount: number) => `₹ ${amount.toFixed(2)}`;
const FINISHED: readonly RecentOrderItem["status"][] = ["refunded", "cancelled", "modified"];

export const isOwner = () => AuthService.getCurrentUser()?.account_type === "owner";

export function OrderDetailsPopup(props: OrderDetailsPopupProps) {
  const { t } = useLanguage();
  const acting = useBusyGuard();
  const { row, loading, bill, lines } = props.popup;
  const { successor } = props;
  const loadingText = `${t("common.loading")}...`;
  const finished = FINISHED.includes(row.status);
  const showFooter = isOwner() && !row.isOffline && !isPlatformOrderId(row.id);
  return (
    <Dialog
      backdropClassName="orders-dialog__backdrop"
      modal={false}
      holdFrameKeys
      label={row.id}
      className="orders-dialog order-details"
    >
      <header className="order-details__header">
        <div>
          <strong>{row.id}</strong>
          <div className="recent-row__time">{row.orderDate}</div>
        </div>
        {successor && (
          <button type="button" onClick={() => props.onOpenSuccessor(successor)}>
            Active Order <ArrowRight size={14} aria-hidden />
          </button>
        )}
        <button type="button" aria-label="Close" onClick={props.onClose}>
          <X size={16} aria-hidden />
        </button>
      </header>
      <div className="order-details__body">
        <section aria-label={t("orders.items")}>
          <h3>{t("orders.items")}</h3>
          {loading ? (
            <p>{loadingText}</p>
          ) : (
            <DetailsLines lines={lines} plain={props.plainLines === true} />
          )}
        </section>
        {row.status === "completed" && (
          <section aria-label={t("orders.billDetails")}>
            <h3>{t("orders.billDetails")}</h3>
            {loading ? <p>{loadingText}</p> : <BillPanel bill={bill} />}
          </section>
        )}
      </div>
      {showFooter && (
        <footer className="order-details__footer">
          <button
            type="button"
            disabled={finished || acting.busy}
            onClick={() => void acting.run(() => props.onCancel(row))}
          >
            {t("recentOrders.popup.cancel")}
          </button>
          <button
            type="button"
            disabled={finished || acting.busy}
            onClick={() => void acting.run(() => props.onRefund(row))}
          >
            {t("recentOrders.popup.cancelRefund")}
          </button>
        </footer>
      )}
    </Dialog>
  );
}

function DetailsLines({ lines, plain }: { lines: readonly DetailsLine[]; plain: boolean }) {
  const { t } = useLanguage();
  if (lines.length === 0) return <p>{t("orders.noItems")}</p>;
  return (
    <table className="order-details__lines">
      <thead>
        <tr>
          <th>{t("orders.items")}</th>
          <th>Qty</th>
          <th>Rate</th>
          <th>Price</th>
        </tr>
      </thead>
      <tbody>
        {lines.map((line, index) => {
          const modifiers = plain ? "" : modifierText(line);
          return (
            <tr key={index}>
              <td>
                <div className="order-details__name">{line.dish_name}</div>
                {modifiers && <div className="order-details__modifiers">{modifiers}</div>}
              </td>
              <td>{line.quantity}</td>
              <td>{rupees(line.unit_price)}</td>
              <td>
                <strong>{rupees(line.total)}</strong>
              </td>
            </tr>
          );
        })}
      </tbody>
    </table>
  );
}

function BillPanel({ bill }: { bill: DetailsBill | null }) {
  const { t } = useLanguage();
  if (!bill) return <p>{t("orders.noBillData")}</p>;
  const row = (label: string, value: string, className?: string) => (
    <div className={`order-details__bill-row ${className ?? ""}`}>
      <span>{label}:</span>
      <span>{value}</span>
    </div>
  );
  return (
    <div className="order-details__bill">
      {row(t("orders.subtotal"), billAmount(bill.subtotal))}
      {bill.discount_value > 0 &&
        row(
          t("orders.discount"),
          `- ${billAmount(bill.discount_value)}`,
          "order-details__discount",
        )}
      {bill.service_charge > 0 && row(t("orders.serviceCharge"), billAmount(bill.service_charge))}
      {row(t("orders.cgst"), billAmount(bill.cgst))}
      {row(t("orders.sgst"), billAmount(bill.sgst))}
      {bill.tip > 0 && row(t("orders.tip"), billAmount(bill.tip))}
      <hr />
      {row(t("orders.total"), billAmount(bill.total), "order-details__total")}
      <p>
        {t("orders.payment")}: {paymentText(bill.payments)}
      </p>
      <p>Status: {(bill.status ?? "").toUpperCase()}</p>
    </div>
  );
}
