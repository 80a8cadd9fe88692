// The recent-orders view's details popup and what leads to it: opening a
// row (resume it in the order screen, start its Check-In payment, show its
// details, or explain why not), the three kinds of details read, and the
// owner's cancel and cancel-and-refund of a cloud order. Everything reports
// through the view's alert; the popup closes on every failure.
import { useCallback, useState } from "react";
import {
  cartCopyLines,
  cartCopyOf,
  cloudIdOf,
  detailsErrorText,
  localBill,
  openingOf,
  requestLines,
  STANDARD_DETAILS,
  zomatoBill,
  zomatoLines,
  type DetailsBill,
  type DetailsLine,
  type DetailsRules,
} from "../../domain/orders/orderDetails";
import type { RecentOrderItem } from "../../domain/orders/recentOrderRows";
import {
  fetchAllMenuItemsFromAllCategories,
  readFailure,
  type LooseRecord,
} from "../../domain/orders/recentPrintHelpers";
import type { ShowAlert } from "../../domain/orders/recentPrints";
import { useLanguage } from "../../context/LanguageContext";
import { billingService } from "../../services/billingService";
import { offlineOrderService } from "../../services/offlineOrderService";
import { onlineOrderDetailsService } from "../../services/onlineOrderDetailsService";
import { orderApiService } from "../../services/orderApiService";
import { useLatestAsk } from "../useLatestAsk";
import { errorText } from "../../utils/errorText";

export interface DetailsPopup {
  row: RecentOrderItem;
  loading: boolean;
  bill: DetailsBill | null;
  lines: DetailsLine[];
}

export interface OrderDetailsDeps {
  showAlert: ShowAlert;
  /** A list load, awaited before a cancel or refund reports. */
  reload: () => Promise<void>;
  onSelectOrder?: (orderId: string | number, row: RecentOrderItem) => void;
  onModifyOrder?: (row: RecentOrderItem) => void;
  onCheckIn: (row: RecentOrderItem) => Promise<void>;
  /** The standard view's unless given. */
  rules?: DetailsRules;
}

const OFFLINE_ORDER_TEXT = [
  "Cannot load order details while offline.",
  "",
  "This order data has not been cached locally.",
  "Please connect to the internet and try again.",
];

const httpStatusOf = (error: unknown) =>
  typeof error === "object" && error !== null ? (error as { status?: unknown }).status : undefined;

/** Voids the order's bill; an order without a bill (404) counts as voided. */
async function voidBill(orderId: number): Promise<void> {
  try {
    await billingService.voidBillingByOrderId(orderId, "");
  } catch (error) {
    if (httpStatusOf(error) !== 404) throw error;
  }
}

/** The cloud order, its bill (none when unread) and its lines named from the whole menu. */
async function readCloudDetails(orderId: number, rules: DetailsRules) {
  const bill = await billingService.getBillingByOrderId(orderId).then(
    (found) => found as unknown as DetailsBill,
    () => null,
  );
  let order: LooseRecord;
  try {
    order = (await orderApiService.getOrderById(orderId)) as unknown as LooseRecord;
  } catch (error) {
    throw readFailure(error, OFFLINE_ORDER_TEXT, "Failed to fetch order details: ");
  }
  if (!order || !Array.isArray(order.items))
    throw new Error("Order details not found or incomplete");
  const menu = await fetchAllMenuItemsFromAllCategories();
  const lines = rules.cloudLines(order.items as LooseRecord[], menu);
  return { bill, lines };
}

/** The local store's order: its own bill fields and its cart copy, else its items by name. */
async function readLocalDetails(tempId: string, rules: DetailsRules) {
  const entry = await offlineOrderService.getOfflineOrder(tempId);
  if (!entry) throw new Error("Offline order details not found");
  const copy = cartCopyOf(entry);
  const items = Array.isArray(entry.orderData.items)
    ? (entry.orderData.items as unknown as LooseRecord[])
    : [];
  const lines = copy
    ? cartCopyLines(copy).map((line) =>
        rules.showsModifiers ? line : { ...line, modifiers: undefined },
      )
    : requestLines(items, await fetchAllMenuItemsFromAllCategories());
  return { bill: localBill(entry), lines };
}

/** A Zomato order's details from the companion service, on the page's one HTTP client. */
async function readZomatoDetails(platformOrderId: string) {
  const answer = (await onlineOrderDetailsService.fetchZomatoOrderDetails(
    platformOrderId,
  )) as LooseRecord;
  const order = answer?.order as LooseRecord | undefined;
  if (answer?.status !== "success" || !order)
    throw new Error("Failed to fetch Zomato order details");
  return { bill: zomatoBill(order), lines: zomatoLines(order) };
}

export function useOrderDetails(deps: OrderDetailsDeps) {
  const { t } = useLanguage();
  const {
    showAlert,
    reload,
    onSelectOrder,
    onModifyOrder,
    onCheckIn,
    rules = STANDARD_DETAILS,
  } = deps;
  const [popup, setPopup] = useState<DetailsPopup | null>(null);
  // Only the open popup's reading may fill or close it.
  const popupAsk = useLatestAsk();

  const close = useCallback(() => {
    popupAsk.drop();
    setPopup(null);
  }, [popupAsk]);

  /** Opens the popup on `row`, fills it from `read`, or closes it with `fail`'s alert. */
  const show = useCallback(
    async (
      row: RecentOrderItem,
      read: () => Promise<{ bill: DetailsBill | null; lines: DetailsLine[] }>,
      fail: (error: unknown) => [string, string],
    ) => {
      const ask = popupAsk.begin();
      setPopup({ row, loading: true, bill: null, lines: [] });
      try {
        const { bill, lines } = await read();
        if (ask.live()) setPopup({ row, loading: false, bill, lines });
      } catch (error) {
        if (!ask.live()) return;
        close();
        showAlert("error", ...fail(error));
      }
    },
    [showAlert, popupAsk, close],
  );

  const handleViewOrder = useCallback(
    (row: RecentOrderItem, orderId: number) =>
      show(
        row,
        () => readCloudDetails(orderId, rules),
        (error) => [t("orders.loadFailed"), detailsErrorText(error)],
      ),
    [show, t, rules],
  );

  const handleViewOfflineOrder = useCallback(
    (row: RecentOrderItem) =>
      show(
        row,
        () => readLocalDetails(row.tempId ?? "", rules),
        () => [t("orders.error"), t("orders.loadFailed")],
      ),
    [show, t, rules],
  );

  const handleViewOnlineOrder = useCallback(
    async (row: RecentOrderItem) => {
      if (!row.id.startsWith("ZOMATO-")) {
        showAlert("info", "Swiggy Orders", "Swiggy order details are not available yet.");
        return;
      }
      await show(
        row,
        () => readZomatoDetails(row.id.replace("ZOMATO-", "").replace("SWIGGY-", "")),
        (error) => [
          "Error",
          error instanceof Error && error.message
            ? error.message
            : "Failed to load online order details",
        ],
      );
    },
    [show, showAlert],
  );

  const handleOrderClick = useCallback(
    async (row: RecentOrderItem) => {
      const opening = openingOf(row, onSelectOrder !== undefined);
      switch (opening.kind) {
        case "checkIn":
          return onCheckIn(row);
        case "platform":
          return handleViewOnlineOrder(row);
        case "resume":
          onSelectOrder?.(opening.orderId, row);
          return;
        case "local":
          return handleViewOfflineOrder(row);
        case "cloud":
          return handleViewOrder(row, opening.orderId);
        case "pendingSync":
          showAlert(
            "info",
            t("orders.offlineOrder"),
            "This order is pending sync. Connect to internet and click sync button.",
          );
          return;
        case "none":
          return;
      }
    },
    [
      onSelectOrder,
      onCheckIn,
      handleViewOnlineOrder,
      handleViewOfflineOrder,
      handleViewOrder,
      showAlert,
      t,
    ],
  );

  /** Voids the bill, and for a refund marks the order refunded; then reloads and reports. */
  const cancelOrder = useCallback(
    async (row: RecentOrderItem, refund: boolean) => {
      const orderId = cloudIdOf(row);
      try {
        await voidBill(orderId);
        if (refund) await orderApiService.updateOrderStatus(orderId, "refunded");
      } catch (error) {
        showAlert(
          "error",
          t(refund ? "recentOrders.alerts.refundFail" : "recentOrders.alerts.cancelFail"),
          `${refund ? "Failed to refund order: " : "Failed to cancel order: "}${errorText(error, "Unknown error", { strings: true })}`,
        );
        return;
      }
      close();
      await reload();
      const [title, message] = refund
        ? (["recentOrders.alerts.refundedTitle", "recentOrders.alerts.refundedMsg"] as const)
        : (["recentOrders.alerts.cancelledTitle", "recentOrders.alerts.cancelledMsg"] as const);
      showAlert("success", t(title), t(message).replace("{id}", row.id));
    },
    [reload, showAlert, t, close],
  );

  const handleModifyOrder = useCallback(
    (row: RecentOrderItem) => {
      if (onModifyOrder) onModifyOrder(row);
      else showAlert("info", "Modify Order", `Modify order listener not attached for ${row.id}`);
    },
    [onModifyOrder, showAlert],
  );

  return {
    popup,
    close,
    handleOrderClick,
    handleModifyOrder,
    cancel: (row: RecentOrderItem) => cancelOrder(row, false),
    refund: (row: RecentOrderItem) => cancelOrder(row, true),
  };
}
