// The two order screens in one record each: where the token screen differs
// from the standard one, the difference is a named rule here, and each
// screen's hook hands its record to the shared state, use cases and parts.
import {
  STANDARD_FINAL_BILL_RULES,
  TOKEN_FINAL_BILL_RULES,
  type FinalBillRules,
} from "./finalBillUseCases";
import { STANDARD_KITCHEN_RULES, TOKEN_KITCHEN_RULES, type KitchenRules } from "./kitchenUseCases";
import type { StoredLine } from "./loadOrder";
import { TOKEN } from "./orderMenu";
import { STANDARD_PAYMENT, TOKEN_PAYMENT, type PaymentRules } from "./payWithMethod";
import { STANDARD_SAVE, TOKEN_SAVE, type SaveRules } from "./saveOrder";
import { tokenMenuSet, tokenStoredLines } from "./tokenMode";

/** An offline order's stored body, as far as the lines of a load are read from it. */
type StoredOrderData = Parameters<typeof tokenStoredLines>[0];

/** How an order comes back into the screen. */
export interface LoadingRules {
  /** The lines a stored offline order is rebuilt from. */
  offlineLines(orderData: StoredOrderData): StoredLine[];
  /** The order's daily token number comes back with it. */
  keepsTokenNumber: boolean;
  /** The diner's phone kept under the order comes back with it. */
  restoresDinerPhone: boolean;
}

export interface OrderScreenRules {
  /** The screen's name in the log. */
  logName: string;
  /** A set the screen picks itself, offering no set list; absent: the "Default" set and the list. */
  menuSet?: { initial: string; pick: (names: readonly string[] | null) => string };
  /** The persisted cart keeps the diner beside the order. */
  keepsDinerInCart: boolean;
  loading: LoadingRules;
  payment: PaymentRules;
  save: SaveRules;
  /** The KOT and parking. */
  kitchen: KitchenRules;
  /** The final bill and its check-in. */
  finalBill: FinalBillRules;
}

export const STANDARD_SCREEN: OrderScreenRules = {
  logName: "Orders",
  keepsDinerInCart: false,
  loading: {
    // The stored display lines, else the order lines.
    offlineLines: (data) => (data.fullItems ?? data.items ?? []) as unknown as StoredLine[],
    keepsTokenNumber: true,
    restoresDinerPhone: true,
  },
  payment: STANDARD_PAYMENT,
  save: STANDARD_SAVE,
  kitchen: STANDARD_KITCHEN_RULES,
  finalBill: STANDARD_FINAL_BILL_RULES,
};

export const TOKEN_SCREEN: OrderScreenRules = {
  logName: "OrdersTokenized",
  // "Token" first, then the one the set names decide.
  menuSet: { initial: TOKEN, pick: tokenMenuSet },
  keepsDinerInCart: true,
  loading: {
    // Only the order lines: the display copy names no menu item.
    offlineLines: (data) => tokenStoredLines(data) as StoredLine[],
    keepsTokenNumber: false,
    restoresDinerPhone: false,
  },
  payment: TOKEN_PAYMENT,
  save: TOKEN_SAVE,
  kitchen: TOKEN_KITCHEN_RULES,
  finalBill: TOKEN_FINAL_BILL_RULES,
};
