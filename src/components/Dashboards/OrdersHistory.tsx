// The order history panel: the cloud orders of the home screen's period,
// newest first, narrowed by order number, table and status; a row opens the
// order with its lines and, when completed, its bill, from where it can be
// marked cancelled or cancelled and refunded. Only the order's status
// changes: nothing is printed, voided or credited here.
import { useCallback, useEffect, useState } from "react";
import type { MenuItemResponse } from "../../types/menu";
import { useLanguage } from "../../context/LanguageContext";
import { useTheme } from "../../context/ThemeContext";
import { useFrameKeyGuard } from "../../hooks/useFrameKeys";
import { useLatestAsk } from "../../hooks/useLatestAsk";
import { billingService, type BillingFinalizeResponse } from "../../services/billingService";
import { MenuService } from "../../services/menuService";
import { getOrdersHistory, orderApiService } from "../../services/orderApiService";
import type { HistoryOrder } from "../../types/order";
import { FuturisticAlert } from "../FuturisticAlert";
import { Select } from "../ui/Select";
import { TextField } from "../ui/TextField";
import { DashboardInfoButton } from "./DashboardInfoButton";
import { OrderDetailsWindow, type StatusAction } from "./OrderDetailsWindow";
import { OrderHistoryRows } from "./OrderHistoryRows";
import {
  addDishNames,
  detailLines,
  filterOrders,
  historyRupees,
  historyTime,
  isKnownStatus,
  statusColors,
  statuses,
  tablesOf,
  type DetailLine,
  type HistoryFilters,
} from "../../domain/dashboards/orderHistoryRules";
import { num, type PanelProps } from "../../domain/dashboards/panelFormats";
import { PanelError, PanelLoading } from "../ui/PanelStatus";
import { errorText } from "../../utils/errorText";

const ALERT_MS = 3000;

/** Marked each time the period's order list is in hand (the benchmark times from it). */
export const ORDERS_ANSWER_MARK = "orders-history:list-answer";

/** Every category's items in category order; a category that fails counts as empty. */
async function itemsByCategory(): Promise<MenuItemResponse[][]> {
  const categories = await MenuService.getMenuCategories();
  return Promise.all(
    categories.map((category) => MenuService.getAllMenuItems(category).catch(() => [])),
  );
}

/** Dish names by menu item id, once per panel; silent on failure (rows show "item #id"). */
function useDishNames(): Map<string, string> {
  const [names, setNames] = useState(() => new Map<string, string>());
  useEffect(() => {
    let live = true;
    (async () => {
      const map = new Map<string, string>();
      try {
        for (const items of await itemsByCategory()) addDishNames(map, items);
        if (map.size === 0) addDishNames(map, (await MenuService.getLatestMenu()).items ?? []);
      } catch {
        map.clear();
      }
      if (live) setNames(map);
    })();
    return () => {
      live = false;
    };
  }, []);
  return names;
}

interface Alert {
  type: "success" | "error";
  title: string;
  message: string;
}

interface Details {
  order: HistoryOrder;
  loading: boolean;
  lines: DetailLine[];
  bill: BillingFinalizeResponse | null;
}

const toId = (id: number | string) => (typeof id === "number" ? id : parseInt(id, 10));

/**
 * A status chip's outline in the theme's status colour and its label in that
 * colour pulled half-way towards the surface text, which reads on the list's
 * surface in a light and a dark theme alike.
 */
const chipColours = (colour: string) => ({
  color: `color-mix(in srgb, ${colour} 50%, var(--color-on-surface))`,
  borderColor: colour,
});

export function OrdersHistory({
  period,
  selectedDate,
  customStartDate,
  customEndDate,
}: PanelProps) {
  const { t, language } = useLanguage();
  const { currentTheme } = useTheme();
  const dishNames = useDishNames();
  const [orders, setOrders] = useState<HistoryOrder[]>([]);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const [filters, setFilters] = useState<HistoryFilters>({
    searchTerm: "",
    selectedTable: null,
    selectedStatus: null,
  });
  const [details, setDetails] = useState<Details | null>(null);
  const [alert, setAlert] = useState<Alert | null>(null);
  // Only the newest list load may fill the list, and only the open window's
  // reading may fill or close it: an answer either has overtaken is dropped.
  const listAsk = useLatestAsk();
  const detailsAsk = useLatestAsk();

  const fetchOrders = useCallback(
    () => getOrdersHistory(period, selectedDate, customStartDate, customEndDate),
    [period, selectedDate, customStartDate, customEndDate],
  );

  useEffect(() => {
    const load = listAsk.begin();
    setLoading(true);
    setError(null);
    fetchOrders().then(
      (list) => {
        if (!load.live()) return;
        performance.mark(ORDERS_ANSWER_MARK);
        setOrders(list);
        setLoading(false);
      },
      (failure: unknown) => {
        if (!load.live()) return;
        setError(errorText(failure, "") || t("dashboard.ordersHistory.error"));
        setLoading(false);
      },
    );
  }, [fetchOrders, t, listAsk]);

  // While the window or an alert is open the frame's keys stay on this screen.
  useFrameKeyGuard(details !== null || alert !== null);

  const statusLabel = (status: string) =>
    isKnownStatus(status) ? t(`dashboard.ordersHistory.status.${status}`) : status;
  const statusColor = (status: string) =>
    isKnownStatus(status) ? currentTheme.colors[statusColors[status]] : undefined;

  const closeDetails = () => {
    detailsAsk.drop();
    setDetails(null);
  };

  const handleViewOrder = async (order: HistoryOrder) => {
    const ask = detailsAsk.begin();
    setDetails({ order, loading: true, lines: [], bill: null });
    const id = toId(order.id);
    try {
      const bill =
        order.status === "completed" ? await billingService.getBillingByOrderId(id) : null;
      const full = await orderApiService.getOrderById(id);
      const menu = (await itemsByCategory()).flat();
      const lines = detailLines(full.items, menu, t("dashboard.ordersHistory.status.unknownItem"));
      if (ask.live()) setDetails({ order, loading: false, lines, bill });
    } catch (failure) {
      if (!ask.live()) return;
      closeDetails();
      const title = t("dashboard.ordersHistory.alerts.loadFail");
      setAlert({
        type: "error",
        title,
        message: `${title}: ${errorText(failure, "") || "Unknown error"}`,
      });
    }
  };

  const changeStatus = async (order: HistoryOrder, status: StatusAction) => {
    const refund = status === "refunded";
    const failTitle = t(
      refund
        ? "dashboard.ordersHistory.alerts.refundFail"
        : "dashboard.ordersHistory.alerts.cancelFail",
    );
    const fail = (failure: unknown) =>
      setAlert({
        type: "error",
        title: failTitle,
        message: `${failTitle}: ${errorText(failure, "") || "Unknown error"}`,
      });
    try {
      await orderApiService.updateOrderStatus(toId(order.id), status);
    } catch (failure) {
      fail(failure);
      return;
    }
    closeDetails();
    setAlert({
      type: "success",
      title: t(
        refund
          ? "dashboard.ordersHistory.alerts.refundedTitle"
          : "dashboard.ordersHistory.alerts.cancelledTitle",
      ),
      message: t(
        refund
          ? "dashboard.ordersHistory.alerts.refundedMsg"
          : "dashboard.ordersHistory.alerts.cancelledMsg",
      ).replace("{id}", `ORD #${order.id}`),
    });
    // The list is read again quietly: no loading state, the filters stay.
    const load = listAsk.begin();
    try {
      const list = await fetchOrders();
      if (load.live()) setOrders(list);
    } catch (failure) {
      fail(failure);
    }
  };

  const alertBox = alert && (
    <FuturisticAlert
      isOpen
      onClose={() => setAlert(null)}
      type={alert.type}
      title={alert.title}
      message={alert.message}
      showLogo
      autoClose={ALERT_MS}
      confirmText="OK"
    />
  );

  if (loading) {
    return (
      <>
        <PanelLoading text={t("dashboard.ordersHistory.loading")} />
        {alertBox}
      </>
    );
  }
  if (error !== null) {
    return (
      <>
        <PanelError label={t("dashboard.ordersHistory.error")} message={error} />
        {alertBox}
      </>
    );
  }

  const shown = filterOrders(orders, filters);
  const names = (order: HistoryOrder) =>
    (order.items ?? [])
      .slice(0, 2)
      .map(
        (line) =>
          dishNames.get(String(line.menu_item_id)) ??
          `${t("dashboard.ordersHistory.item")} #${line.menu_item_id}`,
      );

  return (
    <section className="dashboard-panel orders-history" aria-labelledby="orders-history-title">
      <header className="dashboard-card__head">
        <h2 className="dashboard-panel__title" id="orders-history-title">
          {t("dashboard.ordersHistory.title")}
        </h2>
        <DashboardInfoButton description={t("dashboard.ordersHistory.desc")} />
      </header>
      <div className="orders-history__filters">
        <TextField
          type="search"
          placeholder={t("dashboard.ordersHistory.filters.search")}
          aria-label={t("dashboard.ordersHistory.filters.search")}
          value={filters.searchTerm}
          onChange={(e) => setFilters((f) => ({ ...f, searchTerm: e.target.value }))}
        />
        <Select
          aria-label={t("dashboard.ordersHistory.filters.allTables")}
          value={filters.selectedTable ?? ""}
          onChange={(e) =>
            setFilters((f) => ({
              ...f,
              selectedTable: e.target.value === "" ? null : Number(e.target.value),
            }))
          }
        >
          <option value="">{t("dashboard.ordersHistory.filters.allTables")}</option>
          {tablesOf(orders).map((table) => (
            <option key={table} value={table}>
              {t("dashboard.ordersHistory.filters.table")} {table}
            </option>
          ))}
        </Select>
        <Select
          aria-label={t("dashboard.ordersHistory.filters.allStatus")}
          value={filters.selectedStatus ?? ""}
          onChange={(e) => setFilters((f) => ({ ...f, selectedStatus: e.target.value || null }))}
        >
          <option value="">{t("dashboard.ordersHistory.filters.allStatus")}</option>
          {statuses.map((status) => (
            <option key={status} value={status}>
              {statusLabel(status)}
            </option>
          ))}
        </Select>
        <span className="orders-history__count">
          {shown.length} {t("dashboard.ordersHistory.filters.found")}
        </span>
      </div>
      {shown.length === 0 ? (
        <p className="orders-history__empty">{t("dashboard.ordersHistory.filters.notFound")}</p>
      ) : (
        <OrderHistoryRows
          orders={shown}
          onOpen={(order) => void handleViewOrder(order)}
          renderRow={(order) => {
            const table = Number(order.table_no ?? 0);
            const extra = (order.items?.length ?? 0) - 2;
            const color = statusColor(order.status);
            return (
              <>
                <div>
                  <div>
                    <strong>ORD #{order.id}</strong>
                    {table !== 0 && Number.isFinite(table) && (
                      <span className="orders-history__badge">
                        {t("dashboard.ordersHistory.filters.table")} {table}
                      </span>
                    )}
                  </div>
                  <div className="orders-history__time">
                    {historyTime(order.updated_at, language)}
                  </div>
                  <div className="orders-history__names">
                    {names(order).join(", ")}
                    {extra > 0 && (
                      <span className="orders-history__badge">
                        +{extra} {t("dashboard.ordersHistory.more")}
                      </span>
                    )}
                  </div>
                </div>
                <div className="orders-history__side">
                  {num(order.total_amount) > 0 && (
                    <span className="orders-history__total">
                      {historyRupees(order.total_amount, language)}
                    </span>
                  )}
                  <span
                    className="orders-history__chip"
                    data-status={order.status}
                    style={color ? chipColours(color) : undefined}
                  >
                    {statusLabel(order.status)}
                  </span>
                </div>
              </>
            );
          }}
        />
      )}
      {details && (
        <OrderDetailsWindow
          order={details.order}
          statusLabel={statusLabel(details.order.status)}
          loading={details.loading}
          lines={details.lines}
          bill={details.bill}
          onClose={closeDetails}
          onAction={(status) => changeStatus(details.order, status)}
        />
      )}
      {alertBox}
    </section>
  );
}
