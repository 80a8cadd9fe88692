// The desk a sale runs on in page tests: the fixture cloud behind the
// loopback host, the local orders store, the restaurant's profile in the
// customer store, and one connected network printer whose print commands
// are recorded (and answered true unless a test makes them fail).
import { afterEach, beforeEach, vi } from "vitest";
import type { Told } from "../domain/orders/kitchenUseCases";
import { initialOrderState, type OrderState } from "../domain/orders/orderReducer";
import type { Cloud } from "../../tests/fixtures/cloud.mjs";
import type { CustomerDetails } from "../services/customerService";
import type { AlertType } from "../types/feedback";
import type { OrderItemModel } from "../types/order";
import type { OfflineOrderRecord } from "../types/offlineStores";
import { fakeCustomerStore, fakeOrdersStore, type FakeOrdersStore } from "./fakeStores";
import type { FakeHost, Handler } from "./fakeHost";
import { installFixtureHost, useFixtureCloud } from "./fixtureHost";
import { savedPrinter, savePrinters } from "./printers";
import { restaurantProfile } from "./profile";

const PRINT_COMMANDS = [
  "print_kot",
  "print_receipt_text",
  "print_receipt_with_logo",
  "print_image",
];

export interface SaleDesk {
  host: FakeHost;
  orders: FakeOrdersStore;
  /** The cloud's orders, oldest first: id, status, temp id, lines as [menu item, quantity]. */
  cloudOrders(): unknown[][];
  /** The local store's records with their order data read, oldest first. */
  stored(): { record: OfflineOrderRecord; data: Record<string, unknown> }[];
  /** What the printer got: each print command with its arguments, oldest first. */
  printed(): { command: string; args: Record<string, unknown> }[];
  /** From now on every print fails with `text`, as a printer that is gone does. */
  failPrints(text: string): void;
}

export interface SaleDeskOptions {
  /** Changes the restaurant profile the customer store holds. */
  profile?: (details: CustomerDetails) => void;
  /** Host commands answered otherwise (a store that refuses, for example). */
  commands?: Record<string, Handler>;
}

export function installSaleDesk(
  cloud: Cloud,
  { profile = () => {}, commands = {} }: SaleDeskOptions = {},
): SaleDesk {
  const orders = fakeOrdersStore();
  const customer = fakeCustomerStore();
  const details = restaurantProfile();
  profile(details);
  customer.details = JSON.stringify(details);
  let failure: string | null = null;
  const print = () => {
    if (failure !== null) throw failure;
    return true;
  };
  const host = installFixtureHost(cloud, {
    ...orders.commands,
    ...customer.commands,
    // The print's own profile read keeps no cache here.
    get_customer_cache: () => null,
    save_customer_cache: () => "Customer cache saved",
    ...Object.fromEntries(PRINT_COMMANDS.map((command) => [command, print])),
    ...commands,
  });
  savePrinters(savedPrinter("network", { name: "Kitchen", isConnected: true }));
  return {
    host,
    orders,
    cloudOrders: () =>
      cloud
        .orders()
        .map((o) => [
          o.id,
          o.status,
          o.temp_client_id,
          o.items.map((l) => [l.menu_item_id, l.quantity]),
        ]),
    stored: () =>
      [...orders.orders.values()].map((record) => ({
        record,
        data: JSON.parse(record.order_data) as Record<string, unknown>,
      })),
    printed: () =>
      host.calls
        .filter((call) => PRINT_COMMANDS.includes(call.command))
        .map(({ command, args }) => ({ command, args })),
    failPrints: (text) => {
      failure = text;
    },
  };
}

/**
 * The fixture cloud and a fresh desk for each test of a `describe`; the
 * desk's browser storage and spies go after each. `reopen` replaces the
 * desk with one of other options.
 */
export function useSaleDesk() {
  const fixture = useFixtureCloud();
  let desk: SaleDesk;
  beforeEach(() => {
    desk = installSaleDesk(fixture.cloud);
  });
  afterEach(() => {
    localStorage.clear();
    vi.restoreAllMocks();
  });
  return {
    get cloud() {
      return fixture.cloud;
    },
    get desk() {
      return desk;
    },
    reopen(options: SaleDeskOptions) {
      desk = installSaleDesk(fixture.cloud, options);
    },
  };
}

/** The order on screen, its kept cart read: `lines` under the temp id "T1"; `fields` override. */
export const orderOnScreen = (
  lines: OrderItemModel[],
  fields: Partial<OrderState> = {},
): OrderState => ({
  ...initialOrderState,
  isLoadingPersistedCart: false,
  tempOrderId: "T1",
  activeOrder: lines,
  ...fields,
});

/** A toast an action tells. */
export const toldToast = (title: string, message: string, type: AlertType = "success"): Told => ({
  by: "toast",
  type,
  title,
  message,
});

/** An alert an action shows. */
export const toldAlert = (type: AlertType, title: string, message: string): Told => ({
  by: "alert",
  type,
  title,
  message,
});
