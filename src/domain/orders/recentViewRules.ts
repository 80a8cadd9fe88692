// The two recent-orders views in one record each: where the token screen's
// view differs from the standard one, the difference is a named rule here,
// and each screen's view hands its record to the shared list, printouts,
// details and header.
import {
  STANDARD_CHECK_IN_PAYMENT_RULES,
  TOKEN_CHECK_IN_PAYMENT_RULES,
  type CheckInPaymentRules,
} from "./checkInPayment";
import { STANDARD_DETAILS, TOKEN_DETAILS, type DetailsRules } from "./orderDetails";
import {
  STANDARD_RECENT_ROWS,
  TOKEN_RECENT_ROWS,
  type RecentOrderStatus,
  type RecentRowRules,
} from "./recentOrderRows";
import { STANDARD_RECENT_PRINTS, TOKEN_RECENT_PRINTS, type RecentPrintRules } from "./recentPrints";

export interface RecentViewRules {
  /** How orders become rows, and which of them the list shows. */
  rows: RecentRowRules;
  prints: RecentPrintRules;
  details: DetailsRules;
  checkInPayment: CheckInPaymentRules;
  /** The header's status chips, in their order. */
  statusChips: readonly RecentOrderStatus[];
  /** The header offers the table chooser (when the list has tables). */
  tableChooser: boolean;
  /** A completed order's menu offers Modify Order. */
  modifiesOrders: boolean;
}

export const STANDARD_RECENT_VIEW: RecentViewRules = {
  rows: STANDARD_RECENT_ROWS,
  prints: STANDARD_RECENT_PRINTS,
  details: STANDARD_DETAILS,
  checkInPayment: STANDARD_CHECK_IN_PAYMENT_RULES,
  statusChips: [
    "completed",
    "in_progress",
    "parked",
    "cancelled",
    "refunded",
    "check_in",
    "modified",
  ],
  tableChooser: true,
  modifiesOrders: true,
};

/**
 * The token screen's view: the Token orders only, settled-status chips
 * without a table chooser, token slips for a reprint, no modifiers and no
 * Modify Order, Check-In from its record.
 */
export const TOKEN_RECENT_VIEW: RecentViewRules = {
  rows: TOKEN_RECENT_ROWS,
  prints: TOKEN_RECENT_PRINTS,
  details: TOKEN_DETAILS,
  checkInPayment: TOKEN_CHECK_IN_PAYMENT_RULES,
  statusChips: ["completed", "cancelled", "refunded"],
  tableChooser: false,
  modifiesOrders: false,
};
