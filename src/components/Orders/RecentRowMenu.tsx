// A row's menu in the recent-orders view: a small dialog titled with the
// row id that offers the row's printouts by its status. A press outside
// closes it; choosing an entry closes it and starts the entry's action.
import { Printer, X } from "lucide-react";
import { useRef } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { useOutsidePress } from "../../hooks/useOutsidePress";
import type { RecentOrderItem } from "./recentOrderRows";
import type { RecentPrintActions } from "./recentPrints";

interface Entry {
  label: string;
  run: (row: RecentOrderItem) => Promise<void>;
}

/** Delivery-platform rows hold no order of the restaurant's own to print. */
export const isPlatformRow = (row: RecentOrderItem) => /^(SWIGGY|ZOMATO)-/.test(row.id);

export interface RecentRowMenuProps {
  row: RecentOrderItem;
  actions: RecentPrintActions;
  onClose: () => void;
}

export function RecentRowMenu({ row, actions, onClose }: RecentRowMenuProps) {
  const { t } = useLanguage();
  const box = useRef<HTMLDivElement>(null);
  useOutsidePress(box, true, onClose);
  const byStatus: Partial<Record<RecentOrderItem["status"], Entry>> = {
    completed: { label: t("orders.reprintReceipt"), run: actions.handleReprintReceipt },
    parked: { label: t("orders.printKOT"), run: actions.handleReprintKOT },
    in_progress: { label: t("orders.reprintKOT"), run: actions.handleReprintKOT },
    check_in: { label: "Reprint Check-In Bill", run: actions.handleReprintCheckIn },
  };
  const entry = isPlatformRow(row) ? undefined : byStatus[row.status];
  return (
    <div className="orders-dialog__backdrop">
      <div ref={box} role="dialog" aria-label={row.id} className="orders-dialog recent-menu">
        <header>
          <strong>{row.id}</strong>
          <button type="button" aria-label="Close" onClick={onClose}>
            <X size={16} aria-hidden />
          </button>
        </header>
        {entry && (
          <button
            type="button"
            className="recent-menu__entry"
            onClick={() => {
              onClose();
              void entry.run(row);
            }}
          >
            <Printer size={16} aria-hidden /> {entry.label}
          </button>
        )}
      </div>
    </div>
  );
}
