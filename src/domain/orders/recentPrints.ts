// The recent-orders view's printouts: the bill reprint of a completed order,
// the first KOT of a parked order (which puts it in progress) and the KOT
// reprint of an order in progress, and the bill of a Check-In order whose
// payment is pending. Each rebuilds its job from what it can find: the
// order in the local store, the cloud order and bill, the Check-In record,
// and the menu for names, categories and prices. A cloud order's lines are
// printed at today's menu prices beside its bill's stored totals; a local
// order's cart copy keeps the prices it was sold at.
//
// Only the first KOT changes an order: the status goes to in progress before
// the print and back to parked when the print fails. A cloud status change
// that fails leaves the order parked and the KOT still prints, unmarked.
import { billingService } from "../../services/billingService";
import { offlineOrderService, type OfflineOrderEntry } from "../../services/offlineOrderService";
import { orderApiService } from "../../services/orderApiService";
import {
  printOrderReceipt,
  printTokenSlips,
  type ReceiptData,
  type ReceiptItem,
} from "../../services/printDispatch";
import type { AlertType } from "../../types/feedback";
import type { OrderApiResponse } from "../../types/order";
import type { TranslationKey } from "../../utils/translations/types";
import { createLogger } from "../../utils/logger";
import { cloudPaymentOrder, orderNumberOf } from "./checkInPayment";
import { readCheckInRecords, type RecentOrderItem } from "./recentOrderRows";
import {
  billPrinterReady,
  checkPrinterConnection,
  menuItemById,
  menuOrEmpty,
  numberOf,
  printedModifiers,
  printErrorReport,
  readFailure,
  resolveItemDetails,
  type LooseRecord,
  type PrintedThing,
} from "./recentPrintHelpers";
import { errorText } from "../../utils/errorText";

const log = createLogger("RecentOrders");

export type ShowAlert = (type: AlertType, title: string, message: string) => void;

export interface RecentPrintDeps {
  showAlert: ShowAlert;
  /** A list load, awaited before a success alert that follows a status change. */
  reload: () => Promise<void>;
  t: (key: TranslationKey) => string;
  /** The standard view's unless given. */
  rules?: RecentPrintRules;
}

/** Where the two recent views' printouts differ. */
export interface RecentPrintRules {
  /** A completed order's reprint: its bill, or its token slips. */
  billReprint: "receipt" | "tokenSlips";
  /** A KOT's lines carry their modifiers. */
  kotModifiers: boolean;
  /** A cloud KOT's token number: the listed row's, or the order's own first (the row's when it has none). */
  kotToken: "row" | "orderFirst";
}

export const STANDARD_RECENT_PRINTS: RecentPrintRules = {
  billReprint: "receipt",
  kotModifiers: true,
  kotToken: "row",
};

/** The token view: token slips for a reprint, KOTs without modifiers, the order's own token. */
export const TOKEN_RECENT_PRINTS: RecentPrintRules = {
  billReprint: "tokenSlips",
  kotModifiers: false,
  kotToken: "orderFirst",
};

const lines = (...texts: string[]) => texts.join("\n");

const NO_BILL_PRINTER = {
  title: "No Bill Printer Assigned",
  message: lines(
    "No printer is configured or assigned for bill printing.",
    "",
    "Please check your printer settings:",
    "• Ensure a printer is connected",
    "• Assign the printer to handle Quick Bill or Finalise Bill operation",
    "",
    "Go to Settings > Printer Configuration to configure.",
  ),
};

const NO_KOT_PRINTER = {
  title: "No KOT Printer Assigned",
  message: lines(
    "No printer is configured or assigned for KOT printing.",
    "",
    "Please check your printer settings:",
    "• Ensure a printer is connected",
    "• Assign the printer to handle KOT operation",
    "",
    "Go to Settings > Printer Configuration to configure.",
  ),
};

const NOT_CACHED = [
  "",
  "This order was created online and has not been cached locally.",
  "Please connect to the internet and try again.",
];

const CHECK_IN_PAYMENT_METHOD = "CHECK-IN / PAYMENT PENDING";

const itemsOf = (value: unknown): LooseRecord[] =>
  Array.isArray(value) ? (value as LooseRecord[]) : [];

/** A row's type as a job's: "dine-in" → "dine_in", "takeaway", anything else "delivery". */
function jobTypeOfRow(rowType: string): string {
  if (rowType === "dine-in") return "dine_in";
  return rowType === "takeaway" ? "takeaway" : "delivery";
}

/** A cloud order's type as a job's, the row's when the order has none. */
function jobTypeOfOrder(orderType: unknown, rowType: string): string {
  if (orderType === null || orderType === undefined || orderType === "") {
    return jobTypeOfRow(rowType);
  }
  return jobTypeOfRow(String(orderType).toLowerCase().replaceAll("_", "-"));
}

const cloudIdOfRow = (row: RecentOrderItem) => parseInt(row.id.replace("ORD-", ""), 10);

/** The local order of an offline row; the texts are the bill's and the KOT's. */
async function storedOrder(row: RecentOrderItem): Promise<OfflineOrderEntry> {
  if (!row.tempId) throw new Error("Offline order missing tempId");
  const entry = await offlineOrderService.getOfflineOrder(row.tempId);
  if (!entry) throw new Error("Offline order not found in local storage");
  return entry;
}

/** A local line's menu item: by its dish name (any case), else by its menu item id. */
function localMenuItem(line: LooseRecord, menu: readonly LooseRecord[]) {
  const name = typeof line.name === "string" ? line.name.toLowerCase() : undefined;
  const id = line.menuItemId ?? line.menu_item_id;
  return menu.find(
    (entry) =>
      (name !== undefined &&
        typeof entry.dish_name === "string" &&
        entry.dish_name.toLowerCase() === name) ||
      (id !== undefined && id !== null && String(entry.id) === String(id)),
  );
}

/** A local line printed; `cartPriceFirst`: the cart's unit price before the menu's. */
function localLine(line: LooseRecord, menu: readonly LooseRecord[], cartPriceFirst: boolean) {
  const { name, category } = resolveItemDetails(line, menu);
  const found = localMenuItem(line, menu);
  const rate =
    (cartPriceFirst
      ? (numberOf(line.unitPrice) ?? numberOf(found?.price))
      : (numberOf(found?.price) ?? numberOf(line.unitPrice))) ?? 0;
  const quantity = numberOf(line.quantity) ?? 1;
  const item: ReceiptItem = {
    name,
    quantity,
    rate,
    price: numberOf(line.totalPrice) ?? quantity * rate,
    category:
      category || (line.category as string | undefined) || (found?.category as string) || "",
  };
  const modifiers = printedModifiers(line);
  if (modifiers) item.modifiers = modifiers;
  return item;
}

/** A cloud line at today's menu price. */
function cloudLine(line: LooseRecord, menu: readonly LooseRecord[], withModifiers: boolean) {
  const { name, category } = resolveItemDetails(line, menu);
  const found = menuItemById(menu, line.menu_item_id);
  const rate = numberOf(found?.price) ?? 0;
  const quantity = numberOf(line.quantity) ?? 1;
  const item: ReceiptItem = {
    name,
    quantity,
    rate,
    price: quantity * rate,
    category: category || (found?.category as string | undefined) || "",
  };
  const modifiers = withModifiers ? printedModifiers(line) : undefined;
  if (modifiers) item.modifiers = modifiers;
  return item;
}

/** The cloud order, or the action's read failure; no order or no lines is `empty`. */
async function cloudOrder(
  id: number,
  offline: string,
  failed: string,
  empty?: string,
): Promise<OrderApiResponse> {
  let order: OrderApiResponse | undefined;
  try {
    order = await orderApiService.getOrderById(id);
  } catch (error) {
    throw readFailure(error, [offline, ...NOT_CACHED], failed);
  }
  if (empty !== undefined && (!order || itemsOf(order.items).length === 0)) throw new Error(empty);
  return order;
}

const billAmounts = (entry: OfflineOrderEntry) => ({
  subtotal: entry.billSubtotal ?? 0,
  cgst: entry.billCgst ?? 0,
  sgst: entry.billSgst ?? 0,
  discount: entry.billDiscount ?? 0,
  serviceCharge: entry.billServiceCharge ?? 0,
  tip: entry.billTip ?? 0,
  roundingAdj: entry.billRoundOff ?? 0,
  totalAmount: entry.totalAmount ?? 0,
});

const sumOf = (items: readonly ReceiptItem[]) => items.reduce((sum, item) => sum + item.price, 0);

type KotFields = Omit<
  ReceiptData,
  "paymentMethod" | "subtotal" | "totalAmount" | "cgst" | "sgst" | "discount" | "serviceCharge"
>;

/** A KOT job: no taxes, the line totals' sum as subtotal and total. */
function kotJob(fields: KotFields): ReceiptData {
  const sum = sumOf(fields.items);
  return {
    ...fields,
    paymentMethod: "KOT",
    subtotal: sum,
    totalAmount: sum,
    cgst: 0,
    sgst: 0,
    discount: 0,
    serviceCharge: 0,
  };
}

// ---- bill reprint ----

async function localBillJob(row: RecentOrderItem): Promise<ReceiptData> {
  const entry = await storedOrder(row);
  const menu = await menuOrEmpty();
  const full = itemsOf(entry.orderData.fullItems);
  const source = full.length > 0 ? full : itemsOf(entry.orderData.items);
  if (source.length === 0) throw new Error("No items found in offline order");
  const items = source.map((line) => localLine(line, menu, true));
  if (items.length === 0) throw new Error("No items available to print after mapping");
  return {
    orderId: entry.tempId,
    orderType: jobTypeOfRow(row.orderType),
    paymentMethod: entry.billPaymentMode ? entry.billPaymentMode.toUpperCase() : "CASH",
    items,
    ...billAmounts(entry),
    tableName: entry.tableNo,
    isReprint: true,
    isBillReprint: true,
  };
}

async function cloudBillJob(row: RecentOrderItem): Promise<ReceiptData> {
  const id = cloudIdOfRow(row);
  let bill;
  try {
    bill = await billingService.getBillingByOrderId(id);
  } catch (error) {
    throw readFailure(
      error,
      [
        "Cannot reprint receipt while offline - Order billing data not available locally.",
        ...NOT_CACHED,
      ],
      "Failed to fetch billing data: ",
    );
  }
  const order = await cloudOrder(
    id,
    "Cannot reprint receipt while offline - Order data not available locally.",
    "Failed to fetch order details: ",
    "No order items found. Cannot print receipt.",
  );
  if (!bill) throw new Error("No billing data found. Cannot print receipt.");
  const menu = await menuOrEmpty();
  const items = itemsOf(order.items).map((line) => cloudLine(line, menu, true));
  if (items.length === 0) throw new Error("No items available to print from order");
  const payments = Array.isArray(bill.payments) ? bill.payments : [];
  const sequence = order.sequence_no ?? row.sequence_no;
  return {
    orderId: id,
    tokenNo: order.sequence_no,
    orderType: jobTypeOfOrder(order.order_type, row.orderType),
    paymentMethod:
      payments.length > 1
        ? "SPLIT"
        : payments[0]?.payment_mode
          ? payments[0].payment_mode.toUpperCase()
          : "CASH",
    items,
    subtotal: bill.subtotal,
    totalAmount: bill.total,
    cgst: bill.cgst ?? 0,
    sgst: bill.sgst ?? 0,
    discount: bill.discount_value ?? 0,
    serviceCharge: bill.service_charge ?? 0,
    tip: bill.tip ?? 0,
    roundingAdj: bill.round_off_amount ?? 0,
    tableName: row.tableNo,
    ...(sequence !== undefined && sequence !== null ? { tokenNumbers: [sequence] } : {}),
    isReprint: true,
    isBillReprint: true,
  };
}

// ---- Check-In bill ----

async function cloudCheckInJob(row: RecentOrderItem, number: string): Promise<ReceiptData> {
  const id = Number(number);
  const record = readCheckInRecords()[number];
  const offline = "Cannot reprint Check-In bill while offline - Order items not cached locally.";
  const failed = "Failed to load order items: ";
  const readOrder = async () => {
    try {
      return await orderApiService.getOrderById(id);
    } catch (error) {
      throw readFailure(
        error,
        [offline, "", "Please connect to the internet and try again."],
        failed,
      );
    }
  };
  const menuLines = async (order: OrderApiResponse) => {
    const menu = await menuOrEmpty();
    return itemsOf(order?.items).map((line) => cloudLine(line, menu, false));
  };
  const common = {
    orderId: `#${number}`,
    paymentMethod: CHECK_IN_PAYMENT_METHOD,
    isReprint: true,
    isBillReprint: true,
  };
  if (!record) {
    // A normal-mode Check-In order has no record: its bill is rebuilt as its
    // payment would charge it, from the cloud order and the billing settings.
    const order = await readOrder();
    const payment = await cloudPaymentOrder(id, row.totalAmount, order);
    const sequence = order?.sequence_no ?? row.sequence_no;
    return {
      ...common,
      orderType: payment.orderData.order_type ?? "dine_in",
      items: await menuLines(order),
      subtotal: payment.billSubtotal ?? 0,
      cgst: payment.billCgst ?? 0,
      sgst: payment.billSgst ?? 0,
      discount: payment.billDiscount ?? 0,
      serviceCharge: payment.billServiceCharge ?? 0,
      tip: payment.billTip ?? 0,
      roundingAdj: payment.billRoundOff ?? 0,
      totalAmount: payment.totalAmount ?? 0,
      tableName: payment.orderData.table_no || undefined,
      ...(sequence !== undefined && sequence !== null ? { tokenNumbers: [sequence] } : {}),
    };
  }
  const kept = itemsOf(record.items);
  const items =
    kept.length > 0 ? (kept as unknown as ReceiptItem[]) : await menuLines(await readOrder());
  const amount = (key: string) => numberOf(record[key]) ?? 0;
  const sequence = record.sequenceNo ?? row.sequence_no;
  return {
    ...common,
    orderType: record.orderType
      ? String(record.orderType).toLowerCase().replace("-", "_")
      : "dine_in",
    items,
    subtotal: amount("subtotal"),
    cgst: amount("cgst"),
    sgst: amount("sgst"),
    discount: amount("discount"),
    serviceCharge: amount("serviceCharge"),
    tip: amount("tip"),
    roundingAdj: amount("roundOff"),
    totalAmount: amount("finalTotal"),
    tableName: record.tableNo || undefined,
    ...(sequence !== undefined && sequence !== null ? { tokenNumbers: [sequence] } : {}),
  };
}

async function localCheckInJob(row: RecentOrderItem): Promise<ReceiptData> {
  if (!row.tempId) throw new Error("Temp order ID not found");
  const entry = await offlineOrderService.getOfflineOrder(row.tempId);
  if (!entry) throw new Error("Check-In order not found");
  const menu = await menuOrEmpty();
  const items = itemsOf(entry.orderData.items).map((line): ReceiptItem => {
    const found = menuItemById(menu, line.menu_item_id);
    const rate = numberOf(found?.price) ?? 0;
    const quantity = numberOf(line.quantity) ?? 1;
    return {
      name: (found?.dish_name as string | undefined) || "Unknown Item",
      quantity,
      rate,
      price: quantity * rate,
      category: (found?.category as string | undefined) || "",
    };
  });
  return {
    orderId: `#CHK-${row.tempId}`,
    orderType: entry.orderData.order_type ?? "dine_in",
    paymentMethod: CHECK_IN_PAYMENT_METHOD,
    items,
    ...billAmounts(entry),
    tableName: entry.tableNo,
    isReprint: true,
    isBillReprint: true,
  };
}

// ---- actions ----

export function recentPrintActions({
  showAlert,
  reload,
  t,
  rules = STANDARD_RECENT_PRINTS,
}: RecentPrintDeps) {
  const report = (error: unknown, what: PrintedThing, title: string) => {
    log.error(`${what} not printed: ${errorText(error, String(error))}`);
    const alert = printErrorReport(error, what, title);
    showAlert("error", alert.title, alert.message);
  };

  async function handleReprintReceipt(row: RecentOrderItem): Promise<void> {
    if (!billPrinterReady()) {
      showAlert("error", NO_BILL_PRINTER.title, NO_BILL_PRINTER.message);
      return;
    }
    try {
      const job = row.isOffline ? await localBillJob(row) : await cloudBillJob(row);
      if (rules.billReprint === "tokenSlips") {
        const slips = job.items.map((item) => ({
          name: item.name,
          quantity: item.quantity,
          modifiers: item.modifiers?.map((m) => ({ name: m.name, quantity: m.quantity })),
        }));
        await printTokenSlips(slips, job.orderId ?? row.id, true);
        showAlert("success", t("orders.printComplete"), "Print Complete");
        return;
      }
      await printOrderReceipt(job);
      showAlert(
        "success",
        t("orders.printComplete"),
        lines("Print Complete", "", "Sent to all bill printers (Quick Bill + Finalise Bill)"),
      );
    } catch (error) {
      report(error, "receipt", t("orders.printFailed"));
    }
  }

  const kotPrinted = (parked: boolean) =>
    showAlert(
      "success",
      t("orders.kotPrintComplete"),
      lines(
        "KOT Print Complete",
        "",
        "Sent to all allocated KOT printers",
        ...(parked ? ["Order status updated to In Progress"] : []),
      ),
    );

  const withoutModifiers = (item: ReceiptItem): ReceiptItem =>
    rules.kotModifiers ? item : { ...item, modifiers: undefined };

  async function localKot(row: RecentOrderItem): Promise<void> {
    const entry = await storedOrder(row);
    const menu = await menuOrEmpty();
    const source = itemsOf(entry.orderData.items);
    if (source.length === 0) throw new Error("No items found in offline order");
    const items = source.map((line) => withoutModifiers(localLine(line, menu, false)));
    if (items.length === 0) throw new Error("No items available to print after mapping");
    const job = kotJob({
      orderId: entry.tempId,
      orderType: jobTypeOfRow(row.orderType),
      items,
      tableName: row.tableNo,
    });
    if (row.status !== "parked") {
      await printOrderReceipt({ ...job, isReprint: true });
      kotPrinted(false);
      return;
    }
    const kept = entry.orderData.status;
    await offlineOrderService.saveOfflineOrder({
      ...entry,
      orderData: { ...entry.orderData, status: "in_progress" },
    });
    try {
      await printOrderReceipt({ ...job, isReprint: false });
    } catch (error) {
      await offlineOrderService.saveOfflineOrder({
        ...entry,
        orderData: { ...entry.orderData, status: kept },
      });
      throw error;
    }
    await reload();
    showAlert("success", t("orders.statusUpdated"), t("orders.orderStatusUpdatedToInProgress"));
  }

  async function cloudKot(row: RecentOrderItem): Promise<void> {
    const id = cloudIdOfRow(row);
    const parked = row.status === "parked";
    let changed = false;
    if (parked) {
      try {
        await orderApiService.updateOrderStatus(id, "in_progress");
        changed = true;
      } catch (error) {
        log.warn(`order ${id} stays parked, its KOT prints all the same: ${String(error)}`);
      }
    }
    try {
      const order = await cloudOrder(
        id,
        "Cannot reprint KOT while offline - Order data not available locally.",
        "Failed to fetch order details: ",
        "No order items found. Cannot print KOT.",
      );
      const menu = await menuOrEmpty();
      const items = itemsOf(order.items).map((line) => cloudLine(line, menu, rules.kotModifiers));
      if (items.length === 0) throw new Error("No items available to print from order");
      const token =
        rules.kotToken === "orderFirst" ? (order.sequence_no ?? row.sequence_no) : row.sequence_no;
      await printOrderReceipt({
        ...kotJob({
          orderId: id,
          tokenNo: order.sequence_no,
          orderType: jobTypeOfOrder(order.order_type, row.orderType),
          tableName: row.tableNo,
          ...(token !== undefined && token !== null ? { tokenNumbers: [token] } : {}),
          items,
        }),
        isReprint: !parked,
      });
    } catch (error) {
      if (changed) {
        await orderApiService
          .updateOrderStatus(id, "parked")
          .catch((undo: unknown) =>
            log.error(`order ${id} not set back to parked: ${String(undo)}`),
          );
      }
      throw error;
    }
    await reload();
    kotPrinted(parked);
  }

  async function handleReprintKOT(row: RecentOrderItem): Promise<void> {
    if (!checkPrinterConnection("kot")) {
      showAlert("error", NO_KOT_PRINTER.title, NO_KOT_PRINTER.message);
      return;
    }
    try {
      await (row.isOffline ? localKot(row) : cloudKot(row));
    } catch (error) {
      report(error, "KOT", t("orders.kotPrintFailed"));
    }
  }

  async function handleReprintCheckIn(row: RecentOrderItem): Promise<void> {
    if (!billPrinterReady()) {
      showAlert("error", NO_BILL_PRINTER.title, NO_BILL_PRINTER.message);
      return;
    }
    try {
      const number = orderNumberOf(row.id);
      const job = /^\d+$/.test(number)
        ? await cloudCheckInJob(row, number)
        : await localCheckInJob(row);
      await printOrderReceipt(job);
      showAlert("success", "Print Complete", "Check-In bill reprinted successfully");
    } catch (error) {
      report(error, "Check-In bill", "Print Failed");
    }
  }

  return { handleReprintReceipt, handleReprintKOT, handleReprintCheckIn };
}

export type RecentPrintActions = ReturnType<typeof recentPrintActions>;
