// The order screen's recent-orders view: the cloud's orders changed within
// 72 hours beside every order waiting on this till, or a delivery platform's
// history in their place, filtered by status, table and the screen's search
// text. It lives only while the order screen shows it: opening reads the
// list, the token item set and the restaurant profile and starts watching
// the platforms' status; closing stops all of that.
import { forwardRef, useEffect, useImperativeHandle, useMemo, useRef, useState } from "react";
import { Clock, Loader2 } from "lucide-react";
import { FuturisticAlert } from "../FuturisticAlert";
import { useLanguage } from "../../context/LanguageContext";
import { useOnlinePlatforms } from "../../context/OnlinePlatformsContext";
import { useOrderAlert, ORDER_ALERT_CLOSE_MS } from "../../hooks/orders/useOrderAlert";
import type { RecentOrdersRef } from "../../hooks/orders/orderScreenTypes";
import { getCustomerDetails } from "../../hooks/orders/useOrderScreen";
import { platformIdOf, usePlatformHistory } from "../../hooks/orders/usePlatformHistory";
import { usePlatformStatus } from "../../hooks/onlineOrders/usePlatformStatus";
import { useRecentOrders } from "../../hooks/orders/useRecentOrders";
import { useCheckInPayment } from "../../hooks/orders/useCheckInPayment";
import { useOrderDetails } from "../../hooks/orders/useOrderDetails";
import { useRecentOrdersKeys } from "../../hooks/orders/useRecentOrdersKeys";
import type { CustomerDetails } from "../../services/customerService";
import type { PlatformType } from "../../types/onlineOrders";
import { createLogger } from "../../utils/logger";
import { CheckInPaymentDialog } from "./CheckInPaymentDialog";
import { OrderDetailsPopup } from "./OrderDetailsPopup";
import { getSuccessorOrder } from "../../domain/orders/orderDetails";
import { RecentOrderRow } from "./RecentOrderRow";
import { isPlatformRow, RecentRowMenu } from "./RecentRowMenu";
import { RecentOrdersHeader, type PlatformButtonState } from "./RecentOrdersHeader";
import {
  filterRows,
  platformOrderToRow,
  uniqueTables,
  type RecentOrderItem,
  type RecentOrderStatus,
} from "../../domain/orders/recentOrderRows";
import { recentPrintActions } from "../../domain/orders/recentPrints";
import {
  STANDARD_RECENT_VIEW,
  TOKEN_RECENT_VIEW,
  type RecentViewRules,
} from "../../domain/orders/recentViewRules";
import "./RecentOrders.css";

const log = createLogger("RecentOrders");

const PLATFORM_ORDER: readonly PlatformType[] = ["swiggy", "zomato"];

export interface RecentOrdersProps {
  /** The order screen's search text while this view is shown. */
  searchQuery?: string;
  /** Resumes a parked or in-progress order in the order screen. */
  onSelectOrder?: (orderId: string | number, row: RecentOrderItem) => void;
  /** Starts a modified copy of a completed order. */
  onModifyOrder?: (row: RecentOrderItem) => void;
}

/** The restaurant profile, read once per opening; a failure leaves it missing. */
function useRestaurantProfile(): CustomerDetails | null {
  const [profile, setProfile] = useState<CustomerDetails | null>(null);
  useEffect(() => {
    let open = true;
    getCustomerDetails().then(
      (details) => open && setProfile(details),
      (error: unknown) => log.warn(`restaurant profile not read: ${String(error)}`),
    );
    return () => {
      open = false;
    };
  }, []);
  return profile;
}

/** The recent-orders view of the normal order screen. */
export const RecentOrders = forwardRef<RecentOrdersRef, RecentOrdersProps>(
  function RecentOrders(props, ref) {
    return <RecentOrdersView {...props} ref={ref} rules={STANDARD_RECENT_VIEW} />;
  },
);

/** The recent-orders view of the token order screen, with its own rules. */
export const RecentOrdersTokenized = forwardRef<RecentOrdersRef, RecentOrdersProps>(
  function RecentOrdersTokenized(props, ref) {
    return <RecentOrdersView {...props} ref={ref} rules={TOKEN_RECENT_VIEW} />;
  },
);

/** A view takes its screen's rules. */
type RecentOrdersViewProps = RecentOrdersProps & { rules: RecentViewRules };

const RecentOrdersView = forwardRef<RecentOrdersRef, RecentOrdersViewProps>(
  function RecentOrdersView({ searchQuery = "", onSelectOrder, onModifyOrder, rules }, ref) {
    const { t } = useLanguage();
    const alerts = useOrderAlert();
    const list = useRecentOrders(alerts.showAlert, rules.rows);
    const profile = useRestaurantProfile();
    const platformOnline = usePlatformStatus();
    const { isSwiggyEnabled, isZomatoEnabled } = useOnlinePlatforms();
    const history = usePlatformHistory(profile, platformOnline, alerts.showAlert);
    const [statuses, setStatuses] = useState<ReadonlySet<RecentOrderStatus>>(new Set());
    const [tables, setTables] = useState<ReadonlySet<string>>(new Set());
    const [selectedIndex, setSelectedIndex] = useState(-1);
    const rowRefs = useRef<(HTMLDivElement | null)[]>([]);

    const { fetchRecentOrders } = list;
    const { showAlert } = alerts;
    const prints = useMemo(
      () => recentPrintActions({ showAlert, reload: fetchRecentOrders, t, rules: rules.prints }),
      [showAlert, fetchRecentOrders, t, rules],
    );
    const checkIn = useCheckInPayment(
      showAlert,
      fetchRecentOrders,
      list.isOnline,
      rules.checkInPayment,
    );
    const [menuRow, setMenuRow] = useState<RecentOrderItem | null>(null);
    const details = useOrderDetails({
      showAlert,
      reload: fetchRecentOrders,
      onSelectOrder,
      onModifyOrder,
      onCheckIn: checkIn.handleCheckInPayment,
      rules: rules.details,
    });
    useImperativeHandle(ref, () => ({ refreshOrders: () => void fetchRecentOrders() }), [
      fetchRecentOrders,
    ]);

    const source = useMemo(
      () =>
        history.filter === "all"
          ? list.orders
          : history.list.map((element) => platformOrderToRow(element, new Date())),
      [history.filter, history.list, list.orders],
    );
    const shown = useMemo(
      () =>
        filterRows(source, {
          tokenItemIds: list.tokenItemIds,
          tokenItemOrders: rules.rows.tokenItemOrders,
          statuses,
          tables,
          search: searchQuery,
          isSwiggyEnabled,
          isZomatoEnabled,
        }),
      [
        source,
        list.tokenItemIds,
        rules,
        statuses,
        tables,
        searchQuery,
        isSwiggyEnabled,
        isZomatoEnabled,
      ],
    );
    const tableList = useMemo(() => uniqueTables(list.orders), [list.orders]);
    const offlineCount = list.orders.filter((row) => row.isOffline).length;

    useEffect(() => setSelectedIndex(-1), [statuses, tables, searchQuery]);

    const select = (index: number) => {
      setSelectedIndex(index);
      rowRefs.current[index]?.scrollIntoView?.({ behavior: "smooth", block: "nearest" });
    };
    const open = (index: number) => {
      select(index);
      const row = shown[index];
      if (row) void details.handleOrderClick(row);
    };
    useRecentOrdersKeys({
      rowCount: shown.length,
      selectedIndex,
      select,
      open,
      reprint: (index) => {
        const row = shown[index];
        if (row?.status === "completed" && !isPlatformRow(row))
          void prints.handleReprintReceipt(row);
      },
      suspended: menuRow !== null || checkIn.payment !== null || details.popup !== null,
    });

    const enabled: Record<PlatformType, boolean> = {
      swiggy: isSwiggyEnabled,
      zomato: isZomatoEnabled,
    };
    const platforms: PlatformButtonState[] = PLATFORM_ORDER.map((platform) => ({
      platform,
      shown: enabled[platform],
      disabled:
        !platformOnline[platform] ||
        platformIdOf(profile, platform) === undefined ||
        history.loading,
    }));

    const toggleStatus = (status: RecentOrderStatus) =>
      setStatuses((was) => {
        const next = new Set(was);
        if (!next.delete(status)) next.add(status);
        return next;
      });

    return (
      <section className="recent-orders" aria-label={t("orders.recentOrders")}>
        <RecentOrdersHeader
          loading={list.loading}
          onRefresh={() => void fetchRecentOrders()}
          isOnline={list.isOnline}
          syncing={list.syncing}
          offlineCount={offlineCount}
          onSync={() => void list.syncOfflineOrders()}
          autoSync={list.autoSync}
          onAutoSync={list.setAutoSync}
          platforms={platforms}
          platformFilter={history.filter}
          onPlatform={(platform) => void history.press(platform)}
          statuses={statuses}
          onToggleStatus={toggleStatus}
          onAll={() => {
            setStatuses(new Set());
            history.showAll();
          }}
          tables={tableList}
          selectedTables={tables}
          onTables={setTables}
          statusChips={rules.statusChips}
          tableChooser={rules.tableChooser}
        />
        <RecentOrdersBody
          loading={list.loading}
          error={list.error}
          onRetry={() => void fetchRecentOrders()}
          source={source}
          shown={shown}
          selectedIndex={selectedIndex}
          onOpen={open}
          onMore={setMenuRow}
          rowRefs={rowRefs}
        />
        {menuRow && (
          <RecentRowMenu
            row={menuRow}
            actions={prints}
            onModify={rules.modifiesOrders ? details.handleModifyOrder : undefined}
            onClose={() => setMenuRow(null)}
          />
        )}
        {details.popup && (
          <OrderDetailsPopup
            popup={details.popup}
            successor={getSuccessorOrder(details.popup.row, list.orders)}
            plainLines={!rules.details.showsModifiers}
            onOpenSuccessor={(row) => {
              details.close();
              void details.handleOrderClick(row);
            }}
            onCancel={details.cancel}
            onRefund={details.refund}
            onClose={details.close}
          />
        )}
        {checkIn.payment && (
          <CheckInPaymentDialog
            rowId={checkIn.payment.row.id}
            totalAmount={checkIn.payment.paymentOrder.totalAmount ?? 0}
            online={list.isOnline}
            onPay={(mode, phone, split) => void checkIn.pay(mode, phone, split)}
            onCancel={checkIn.cancel}
          />
        )}
        <FuturisticAlert
          isOpen={alerts.alertState.isOpen}
          onClose={alerts.closeAlert}
          type={alerts.alertState.type}
          title={alerts.alertState.title}
          message={alerts.alertState.message}
          showLogo
          autoClose={ORDER_ALERT_CLOSE_MS}
          confirmText="OK"
        />
      </section>
    );
  },
);

interface RecentOrdersBodyProps {
  loading: boolean;
  error: string | null;
  onRetry: () => void;
  source: readonly RecentOrderItem[];
  shown: readonly RecentOrderItem[];
  selectedIndex: number;
  onOpen: (index: number) => void;
  onMore: (row: RecentOrderItem) => void;
  rowRefs: React.MutableRefObject<(HTMLDivElement | null)[]>;
}

/** Loading, error, nothing at all, nothing after the filters, or the rows. */
function RecentOrdersBody(props: RecentOrdersBodyProps) {
  const { t } = useLanguage();
  if (props.loading) {
    return (
      <div className="recent-state" role="status">
        <Loader2 size={32} className="recent-spin" aria-hidden />
        <span>
          {t("common.loading")} {t("orders.recentOrders")}...
        </span>
      </div>
    );
  }
  if (props.error) {
    return (
      <div className="recent-state" role="alert">
        <span>⚠️ {props.error}</span>
        <button type="button" className="recent-chip" onClick={props.onRetry}>
          {t("orders.retry")}
        </button>
      </div>
    );
  }
  if (props.source.length === 0 || props.shown.length === 0) {
    return (
      <div className="recent-state">
        <Clock size={32} aria-hidden />
        <span>
          {props.source.length === 0 ? t("orders.noRecentOrders") : t("orders.noOrdersMatch")}
        </span>
      </div>
    );
  }
  return (
    <div className="recent-list" role="list" aria-label={t("orders.recentOrders")}>
      {props.shown.map((row, index) => (
        <RecentOrderRow
          key={`${row.id}-${index}`}
          ref={(element) => {
            props.rowRefs.current[index] = element;
          }}
          row={row}
          selected={index === props.selectedIndex}
          onClick={() => props.onOpen(index)}
          onMore={() => props.onMore(row)}
        />
      ))}
    </div>
  );
}
