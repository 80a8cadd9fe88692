// The recent-orders list and its offline-order sync while the view is shown.
//
// A load reads the local orders store beside the cloud's orders of the last
// five calendar days (the cached copy when offline or when the cloud read
// fails), keeps the cloud orders changed within 72 hours and every local
// order, and lists them newest first. Only a non-empty online answer
// refreshes the cached copy, written without holding up the list.
//
// Sync runs are serialised by a flag. While the automatic switch is on and
// the last load found the network, a silent run starts when the list holds
// offline rows: checked when the switch or the network flag changes, after
// every load, and 30 s after the last check. A run's end starts no check of
// its own, so an order that failed waits for the next 30-second check.
import { useCallback, useEffect, useRef, useState } from "react";
import {
  cloudOrderToRow,
  FETCH_DAYS_BACK,
  localOrderToRow,
  mergeRows,
  readCheckInRecords,
  STANDARD_RECENT_ROWS,
  withinRecentWindow,
  type CloudOrderRecord,
  type RecentOrderItem,
  type RecentRowRules,
} from "../../domain/orders/recentOrderRows";
import { useLanguage } from "../../context/LanguageContext";
import { OfflineMenuService } from "../../services/offlineMenuService";
import { offlineOrderService } from "../../services/offlineOrderService";
import { getOrdersHistory, orderApiService } from "../../services/orderApiService";
import type { AlertType } from "../../types/feedback";
import { createLogger } from "../../utils/logger";
import { localDateText } from "../../utils/periodRange";

const log = createLogger("RecentOrders");

const AUTO_SYNC_CHECK_MS = 30_000;

type ShowAlert = (type: AlertType, title: string, message: string) => void;

/** Today and the day five calendar days before it, as local "YYYY-MM-DD" texts. */
function fetchWindow(now: Date): { firstDay: string; today: string } {
  const first = new Date(now.getFullYear(), now.getMonth(), now.getDate() - FETCH_DAYS_BACK);
  return { firstDay: localDateText(first), today: localDateText(now) };
}

const cachedOrEmpty = () => offlineOrderService.getCachedOnlineOrders().catch(() => []);

/** The cloud's orders of the window, or the cached copy; refreshes the copy after a good read. */
async function cloudOrders(online: boolean, now: Date): Promise<CloudOrderRecord[]> {
  if (!online) return cachedOrEmpty();
  const { firstDay, today } = fetchWindow(now);
  try {
    const orders = await getOrdersHistory("custom", today, firstDay, today);
    if (orders.length > 0) {
      offlineOrderService
        .saveCachedOnlineOrders(orders as unknown as CloudOrderRecord[])
        .catch((error: unknown) => log.warn(`recent orders not cached: ${String(error)}`));
    }
    return orders as unknown as CloudOrderRecord[];
  } catch (error) {
    log.warn(`cloud orders unreadable, the cached copy is shown: ${String(error)}`);
    return cachedOrEmpty();
  }
}

/** The token menu set's item ids, read once while online; empty otherwise. */
function useTokenItemIds(online: boolean): ReadonlySet<string> {
  const [ids, setIds] = useState<ReadonlySet<string>>(new Set());
  useEffect(() => {
    if (!online) return;
    let open = true;
    OfflineMenuService.getAllMenuItems(false, "Token").then(
      (items) => {
        const found = items.flatMap((item) =>
          item.id === undefined || item.id === null ? [] : [String(item.id)],
        );
        if (open) setIds(new Set(found));
      },
      (error: unknown) => log.warn(`token items unreadable: ${String(error)}`),
    );
    return () => {
      open = false;
    };
    // Once per opening: the network flag as the view opened decides.
  }, []); // eslint-disable-line react-hooks/exhaustive-deps
  return ids;
}

export function useRecentOrders(
  showAlert: ShowAlert,
  rowRules: RecentRowRules = STANDARD_RECENT_ROWS,
) {
  const { t } = useLanguage();
  const [orders, setOrders] = useState<RecentOrderItem[]>([]);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const [isOnline, setIsOnline] = useState(() => OfflineMenuService.isOnline());
  const [autoSync, setAutoSync] = useState(true);
  const [syncing, setSyncing] = useState(false);
  const syncingRef = useRef(false);
  const tokenItemIds = useTokenItemIds(isOnline);
  const mounted = useRef(true);

  const fetchRecentOrders = useCallback(async () => {
    setLoading(true);
    setError(null);
    try {
      const online = OfflineMenuService.isOnline();
      setIsOnline(online);
      const now = new Date();
      const [local, cloud] = await Promise.all([
        offlineOrderService.getOfflineOrders().catch(() => []),
        cloudOrders(online, now),
      ]);
      const checkIns = readCheckInRecords();
      const rows = mergeRows(
        local.map((entry) => localOrderToRow(entry, rowRules)),
        withinRecentWindow(cloud, now).map((order) => cloudOrderToRow(order, checkIns, rowRules)),
      );
      if (mounted.current) setOrders(rows);
    } catch (failure) {
      log.error(`recent orders not loaded: ${String(failure)}`);
      if (mounted.current) {
        setError(t("orders.loadFailed"));
        setOrders([]);
      }
    } finally {
      if (mounted.current) setLoading(false);
    }
  }, [t, rowRules]);

  const fetchRef = useRef(fetchRecentOrders);
  fetchRef.current = fetchRecentOrders;

  const runSync = useCallback(
    async (silent: boolean) => {
      if (syncingRef.current) return;
      syncingRef.current = true;
      setSyncing(true);
      try {
        const { synced, failed, errors } =
          await offlineOrderService.syncOfflineOrders(orderApiService);
        if (synced > 0) {
          showAlert("success", t("orders.syncComplete"), `${t("orders.syncComplete")}: ${synced}`);
          void fetchRef.current();
        } else if (failed > 0) {
          log.warn(
            "offline orders not synced",
            errors.map((e) => `${e.id}: ${e.error}`),
          );
          if (!silent) {
            showAlert("error", t("orders.syncFailed"), `${t("orders.syncFailed")}: ${failed}`);
          }
        } else if (!silent) {
          showAlert("info", t("orders.upToDate"), t("orders.upToDate"));
        }
      } catch (failure) {
        log.error(`offline order sync failed: ${String(failure)}`);
        if (!silent) showAlert("error", t("orders.syncError"), t("orders.syncError"));
      } finally {
        syncingRef.current = false;
        if (mounted.current) setSyncing(false);
      }
    },
    [showAlert, t],
  );

  useEffect(() => {
    mounted.current = true;
    void fetchRef.current();
    return () => {
      mounted.current = false;
    };
  }, []);

  // A new list (every load ends with one), the switch or the network flag
  // changing: check now, then every 30 s after the last check.
  useEffect(() => {
    if (!autoSync || !isOnline) return;
    let timer: ReturnType<typeof setTimeout>;
    const check = () => {
      if (!syncingRef.current && orders.some((row) => row.isOffline)) void runSync(true);
      timer = setTimeout(check, AUTO_SYNC_CHECK_MS);
    };
    check();
    return () => clearTimeout(timer);
  }, [autoSync, isOnline, orders, runSync]);

  return {
    orders,
    loading,
    error,
    isOnline,
    autoSync,
    setAutoSync,
    syncing,
    tokenItemIds,
    fetchRecentOrders,
    syncOfflineOrders: () => runSync(false),
  };
}

export type RecentOrdersList = ReturnType<typeof useRecentOrders>;
