// What the dashboard's landing route shows (the order screen or the table
// layout) and what the frame hands the order screen: a table picked on the
// floor plan and a delivery-platform order picked in the online-orders popup.
import { useCallback, useMemo, useState } from "react";
import type { LandingView } from "../components/Dashboard/dashboardMenu";
import type { OnlineOrder } from "../types/onlineOrders";

/** Session-storage key: an open order the order screen loads when it next shows. */
export const PENDING_ORDER_LOAD_KEY = "pendingOrderLoad";

export type TableRef = string | number;

export interface OrderScreenProps {
  selectedTable: TableRef | null;
  onShowTableLayout: () => void;
  onClearSelectedTable: () => void;
  accountType: string;
  activeOnlineOrder: OnlineOrder | null;
  onClearActiveOnlineOrder: () => void;
}

export interface TableLayoutProps {
  /** None goes back to the order screen with no table. */
  onTableSelect: (table: TableRef | null) => void;
  onTableSelectWithOrder: (
    table: TableRef,
    orderId: string | number,
    orderDetails: unknown,
  ) => void;
  onBackToOrders: () => void;
}

export function useLandingView(accountType: string) {
  const [currentView, setCurrentView] = useState<LandingView>("orders");
  const [selectedTable, setSelectedTable] = useState<TableRef | null>(null);
  const [selectedOnlineOrder, setSelectedOnlineOrder] = useState<OnlineOrder | null>(null);

  /** A fresh copy each time, so picking the same order again still reaches the order screen. */
  const handOnlineOrder = useCallback((order: OnlineOrder) => {
    setSelectedOnlineOrder({ ...order });
    setCurrentView("orders");
  }, []);

  const orderScreenProps = useMemo<OrderScreenProps>(
    () => ({
      selectedTable,
      onShowTableLayout: () => setCurrentView("tableLayout"),
      onClearSelectedTable: () => setSelectedTable(null),
      accountType,
      activeOnlineOrder: selectedOnlineOrder,
      onClearActiveOnlineOrder: () => setSelectedOnlineOrder(null),
    }),
    [selectedTable, accountType, selectedOnlineOrder],
  );

  const tableLayoutProps = useMemo<TableLayoutProps>(
    () => ({
      onTableSelect: (table) => {
        setSelectedTable(table);
        setCurrentView("orders");
      },
      onTableSelectWithOrder: (table, orderId, orderDetails) => {
        setSelectedTable(table);
        // Written before the switch: the order screen reads it when it mounts.
        sessionStorage.setItem(PENDING_ORDER_LOAD_KEY, JSON.stringify({ orderId, orderDetails }));
        setCurrentView("orders");
      },
      onBackToOrders: () => setCurrentView("orders"),
    }),
    [],
  );

  return { currentView, setCurrentView, orderScreenProps, tableLayoutProps, handOnlineOrder };
}
