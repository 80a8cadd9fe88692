// A recent-orders row for tests: a completed cloud dine-in order with one
// line unless `fields` say otherwise.
import type { RecentOrderItem } from "../domain/orders/recentOrderRows";

export const recentRow = (id: string, fields: Partial<RecentOrderItem> = {}): RecentOrderItem => ({
  id,
  orderDate: "",
  totalAmount: 0,
  itemCount: 1,
  status: "completed",
  orderType: "dine-in",
  createdAt: new Date(0),
  isOffline: false,
  isCheckIn: false,
  ...fields,
});
