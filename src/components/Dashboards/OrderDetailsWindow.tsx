// The details window of one order of the history: its lines and, for a
// completed order, its bill and the two status actions. Only its close
// button closes it; a press on the backdrop does not. One status action runs
// at a time: both buttons are idle until it ends.
import { useLanguage } from "../../context/LanguageContext";
import { useBusyGuard } from "../../hooks/useBusyGuard";
import type { BillingFinalizeResponse } from "../../services/billingService";
import type { HistoryOrder } from "../../types/order";
import type { TranslationKey } from "../../utils/translations/types";
import {
  historyRupees,
  historyTime,
  modifierText,
  paymentText,
  type DetailLine,
} from "../../domain/dashboards/orderHistoryRules";
import { Dialog } from "../ui/Dialog";

export type StatusAction = "admin_modified" | "refunded";

interface OrderDetailsWindowProps {
  order: HistoryOrder;
  statusLabel: string;
  loading: boolean;
  lines: DetailLine[];
  bill: BillingFinalizeResponse | null;
  onClose: () => void;
  /** Changes the order's status; the buttons stay idle until its promise settles. */
  onAction: (status: StatusAction) => Promise<void>;
}

const BILL_ROWS: { key: TranslationKey; amount: keyof BillingFinalizeResponse; always?: true }[] = [
  { key: "dashboard.ordersHistory.popup.subtotal", amount: "subtotal", always: true },
  { key: "dashboard.ordersHistory.popup.cgst", amount: "cgst" },
  { key: "dashboard.ordersHistory.popup.sgst", amount: "sgst" },
  { key: "dashboard.ordersHistory.popup.serviceCharge", amount: "service_charge" },
  { key: "dashboard.ordersHistory.popup.discount", amount: "discount_value" },
  { key: "dashboard.ordersHistory.popup.tip", amount: "tip" },
];

export function OrderDetailsWindow({
  order,
  statusLabel,
  loading,
  lines,
  bill,
  onClose,
  onAction,
}: OrderDetailsWindowProps) {
  const { t, language } = useLanguage();
  const acting = useBusyGuard();
  const money = (value: unknown) => historyRupees(value, language);
  const completed = order.status === "completed";
  const title = `${t("dashboard.ordersHistory.popup.order")} ORD #${order.id}`;
  return (
    <Dialog
      backdropClassName="orders-history__backdrop"
      className="orders-history__window"
      label={title}
    >
      <header className="orders-history__window-head">
        <div>
          <h3>{title}</h3>
          <p>
            {statusLabel} • {historyTime(order.updated_at, language)}
          </p>
        </div>
        <button type="button" aria-label="Close" onClick={onClose}>
          ✕
        </button>
      </header>
      <div className="orders-history__window-body">
        <section aria-label={t("dashboard.ordersHistory.popup.items")}>
          <h4>{t("dashboard.ordersHistory.popup.items")}</h4>
          {loading ? (
            <p>{t("dashboard.ordersHistory.popup.loadingItems")}</p>
          ) : lines.length === 0 ? (
            <p>{t("dashboard.ordersHistory.popup.noItems")}</p>
          ) : (
            <ul>
              {lines.map((line, index) => (
                <li key={index} className="orders-history__line">
                  <div>
                    <strong>{line.dish_name}</strong>
                    <div>
                      {money(line.unit_price)} × {line.quantity}
                    </div>
                    {line.modifiers.length > 0 && (
                      <div>{line.modifiers.map(modifierText).join(", ")}</div>
                    )}
                  </div>
                  <span>{money(line.total)}</span>
                </li>
              ))}
            </ul>
          )}
        </section>
        {completed && (
          <section aria-label={t("dashboard.ordersHistory.popup.billDetails")}>
            <h4>{t("dashboard.ordersHistory.popup.billDetails")}</h4>
            {loading ? (
              <p>{t("dashboard.ordersHistory.popup.loadingBill")}</p>
            ) : !bill ? (
              <p>{t("dashboard.ordersHistory.popup.noBill")}</p>
            ) : (
              <>
                <dl className="orders-history__bill">
                  {BILL_ROWS.filter((row) => row.always || Number(bill[row.amount]) > 0).map(
                    (row) => (
                      <div key={row.amount}>
                        <dt>{t(row.key)}:</dt>
                        {row.amount === "discount_value" ? (
                          <dd className="orders-history__discount">-{money(bill[row.amount])}</dd>
                        ) : (
                          <dd>{money(bill[row.amount])}</dd>
                        )}
                      </div>
                    ),
                  )}
                  <div>
                    <dt>{t("dashboard.ordersHistory.popup.total")}:</dt>
                    <dd>
                      <strong>{money(bill.total)}</strong>
                    </dd>
                  </div>
                </dl>
                {bill.payments?.length > 0 && (
                  <>
                    <h5>{t("dashboard.ordersHistory.popup.paymentMethod")}</h5>
                    <p>{paymentText(bill.payments, language)}</p>
                  </>
                )}
              </>
            )}
          </section>
        )}
      </div>
      {completed && (
        <footer className="orders-history__window-actions">
          <button
            type="button"
            disabled={acting.busy}
            onClick={() => void acting.run(() => onAction("admin_modified"))}
          >
            {t("dashboard.ordersHistory.popup.cancel")}
          </button>
          <button
            type="button"
            disabled={acting.busy}
            onClick={() => void acting.run(() => onAction("refunded"))}
          >
            {t("dashboard.ordersHistory.popup.cancelRefund")}
          </button>
        </footer>
      )}
    </Dialog>
  );
}
