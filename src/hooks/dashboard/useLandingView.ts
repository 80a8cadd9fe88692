// What the dashboard's landing route shows (the order screen or the table
// layout) and what the frame hands the order screen: a table picked on the
// floor plan and a delivery-platform order picked in the online-orders popup.
import { useCallback, useMemo, useState } from "react";
import type { LandingView } from "../../domain/dashboard/dashboardMenu";
import { PENDING_ORDER_LOAD_KEY } from "../../domain/orders/loadOrder";
import type { OnlineOrder } from "../../types/onlineOrders";
import type { TableRef } from "../../types/tableLayout";

export interface OrderScreenProps {
  selectedTable: TableRef | null;
  /**
   * Which pick on the floor plan gave `selectedTable`: a new number for every
   * pick, also of the table already held, so the order screen can tell a
   * table picked again from a return to the screen.
   */
  tablePick?: number;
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

/** Floor-plan picks so far in this page, so that no two picks share a number. */
let picks = 0;

export function useLandingView(accountType: string) {
  const [currentView, setCurrentView] = useState<LandingView>("orders");
  const [{ selectedTable, tablePick }, setTableChoice] = useState<{
    selectedTable: TableRef | null;
    tablePick: number;
  }>({ selectedTable: null, tablePick: 0 });
  const pickTable = useCallback((table: TableRef | null) => {
    picks += 1;
    setTableChoice({ selectedTable: table, tablePick: picks });
  }, []);
  const [selectedOnlineOrder, setSelectedOnlineOrder] = useState<OnlineOrder | null>(null);

  /** A fresh copy each time, so picking the same order again still reaches the order screen. */
  const handOnlineOrder = useCallback((order: OnlineOrder) => {
    setSelectedOnlineOrder({ ...order });
    setCurrentView("orders");
  }, []);

  const orderScreenProps = useMemo<OrderScreenProps>(
    () => ({
      selectedTable,
      tablePick,
      onShowTableLayout: () => setCurrentView("tableLayout"),
      onClearSelectedTable: () =>
        setTableChoice((choice) => ({ selectedTable: null, tablePick: choice.tablePick })),
      accountType,
      activeOnlineOrder: selectedOnlineOrder,
      onClearActiveOnlineOrder: () => setSelectedOnlineOrder(null),
    }),
    [selectedTable, tablePick, accountType, selectedOnlineOrder],
  );

  const tableLayoutProps = useMemo<TableLayoutProps>(
    () => ({
      onTableSelect: (table) => {
        pickTable(table);
        setCurrentView("orders");
      },
      onTableSelectWithOrder: (table, orderId, orderDetails) => {
        pickTable(table);
        // Written before the switch: the order screen reads it when it mounts.
        sessionStorage.setItem(PENDING_ORDER_LOAD_KEY, JSON.stringify({ orderId, orderDetails }));
        setCurrentView("orders");
      },
      onBackToOrders: () => setCurrentView("orders"),
    }),
    [pickTable],
  );

  return { currentView, setCurrentView, orderScreenProps, tableLayoutProps, handOnlineOrder };
}
