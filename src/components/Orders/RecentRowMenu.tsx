// A row's menu in the recent-orders view: a small dialog titled with the
// row id that offers the row's printouts by its status, the modification of
// a completed order, or says that the bill was cancelled or refunded. A
// press outside closes it; choosing an entry closes it and starts the
// entry's action. Delivery-platform rows hold no order of the restaurant's
// own, so their menu is empty. Like the details popup, it keeps the frame's
// keys from the frame while open; the order screen still hears its own first.
import { Pencil, Printer, Trash2, X } from "lucide-react";
import { useRef } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { useOutsidePress } from "../../hooks/useOutsidePress";
import { isPlatformOrderId } from "../../domain/orders/orderDetails";
import type { RecentOrderItem } from "../../domain/orders/recentOrderRows";
import type { RecentPrintActions } from "../../domain/orders/recentPrints";
import { Dialog } from "../ui/Dialog";

interface Entry {
  label: string;
  icon: typeof Printer;
  run: (row: RecentOrderItem) => Promise<void> | void;
}

/** Delivery-platform rows hold no order of the restaurant's own to print. */
export const isPlatformRow = (row: RecentOrderItem) => isPlatformOrderId(row.id);

export interface RecentRowMenuProps {
  row: RecentOrderItem;
  actions: RecentPrintActions;
  /** Starts a modified copy of a completed order; absent in token mode. */
  onModify?: (row: RecentOrderItem) => void;
  onClose: () => void;
}

export function RecentRowMenu({ row, actions, onModify, onClose }: RecentRowMenuProps) {
  const { t } = useLanguage();
  const box = useRef<HTMLDivElement>(null);
  useOutsidePress(box, true, onClose);
  const print = (label: string, run: Entry["run"]): Entry => ({ label, icon: Printer, run });
  const byStatus: Partial<Record<RecentOrderItem["status"], Entry[]>> = {
    completed: [
      print(t("orders.reprintReceipt"), actions.handleReprintReceipt),
      ...(onModify ? [{ label: "Modify Order", icon: Pencil, run: onModify }] : []),
    ],
    parked: [print(t("orders.printKOT"), actions.handleReprintKOT)],
    in_progress: [print(t("orders.reprintKOT"), actions.handleReprintKOT)],
    check_in: [print("Reprint Check-In Bill", actions.handleReprintCheckIn)],
  };
  const platform = isPlatformRow(row);
  const entries = platform ? [] : (byStatus[row.status] ?? []);
  return (
    <Dialog
      backdropClassName="orders-dialog__backdrop"
      boxRef={box}
      modal={false}
      holdFrameKeys
      label={row.id}
      className="orders-dialog recent-menu"
    >
      <header>
        <strong>{row.id}</strong>
        <button type="button" aria-label="Close" onClick={onClose}>
          <X size={16} aria-hidden />
        </button>
      </header>
      {entries.map(({ label, icon: Icon, run }) => (
        <button
          key={label}
          type="button"
          className="recent-menu__entry"
          onClick={() => {
            onClose();
            void run(row);
          }}
        >
          <Icon size={16} aria-hidden /> {label}
        </button>
      ))}
      {!platform && row.status === "cancelled" && (
        <p className="recent-menu__note recent-menu__note--cancelled">
          <X size={16} aria-hidden /> {t("orders.billCancelled")}
        </p>
      )}
      {!platform && row.status === "refunded" && (
        <p className="recent-menu__note recent-menu__note--refunded">
          <Trash2 size={16} aria-hidden /> {t("orders.billRefunded")}
        </p>
      )}
    </Dialog>
  );
}
