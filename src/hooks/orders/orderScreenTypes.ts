// What the order screen's hooks and its parts exchange: the screen's two
// views, the bill pane's view of a delivery-platform order, and the recent
// view's handle.
import type { OnlineOrder, OrderDetails } from "../../types/onlineOrders";

/** The menu with the cart, or the recent orders. */
export type OrderView = "create" | "recent";

/** The bill pane's platform parts while the frame hands a platform order over. */
export interface PlatformOrderView {
  order: OnlineOrder;
  details: OrderDetails | null;
  estimatedTime: string;
  /** A platform action (or the order's loading) runs. */
  busy: boolean;
  onAccept: () => void;
  onMarkReady: () => void;
  onReject: () => void;
  onPrint: () => void;
  onEditTime: () => void;
  onClose: () => void;
}

/** The order screen's handle on the recent-orders view. */
export interface RecentOrdersRef {
  /** Starts a list load and returns at once. */
  refreshOrders: () => void;
}
