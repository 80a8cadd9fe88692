// The write buttons of the management screens, pressed twice while the
// first press's request is still on its way: the cloud must hear one write.
// Reads pass at once; every write waits at the host until the test lets it
// through, so the second press lands while the first one is running.
import { render, screen, waitFor, within } from "@testing-library/react";
import userEvent, { type UserEvent } from "@testing-library/user-event";
import { useState } from "react";
import { MemoryRouter } from "react-router-dom";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { proxyRequest, type LoopbackProxyArgs } from "../../tests/fixtures/loopback-proxy.mjs";
import { OrdersHistory } from "../components/Dashboards/OrdersHistory";
import { AdjustStockDialog } from "../components/Inventory/AdjustStockDialog";
import { InventoryService, type InventoryItem } from "../services/inventoryService";
import {
  checkAdjustment,
  EMPTY_ADJUSTMENT,
  sendAdjustment,
  type AdjustmentForm,
} from "../domain/inventory/stockAdjustment";
import { RecentOrders } from "../components/Orders/RecentOrders";
import { SettingsQrOrdering } from "../components/Settings/SettingsQrOrdering";
import { AssignShiftDialog } from "../components/Staff&Shift/AssignShiftDialog";
import { ToastContainer } from "../components/ToastContainer";
import { CLOUD_BASE_URL } from "../config/apiConfig";
import { LanguageProvider } from "../context/LanguageContext";
import { OnlinePlatformsProvider } from "../context/OnlinePlatformsContext";
import { ThemeProvider } from "../context/ThemeContext";
import { ToastProvider } from "../context/ToastContext";
import InventoryControl from "../pages/InventoryControl";
import RecipeManagementScreen from "../pages/RecipeManagementScreen";
import { MenuService } from "../services/menuService";
import { offlineCustomerService } from "../services/offlineCustomerService";
import { OfflineMenuService } from "../services/offlineMenuService";
import { onlinePlatformStatusService } from "../services/onlinePlatformStatusService";
import { deferred } from "../testing/deferred";
import { installFakeHost, type Handler } from "../testing/fakeHost";
import { fakeOrdersStore } from "../testing/fakeStores";
import { useFixtureCloud } from "../testing/fixtureHost";
import type { MenuItemResponse } from "../types/menu";
import type { StaffForUI } from "../types/staff";

const TOKEN = "owner-token";
const MENU = [
  {
    id: "1",
    dish_name: "Paneer Tikka",
    category: "Starters",
    price: 250,
    availability_status: "available",
  } as MenuItemResponse,
];
const ASHA = { id: 7, name: "Asha Rao", role: "Chef" } as StaffForUI;

/** The button a row presses, and the field in which Enter submits its form (when it has one). */
interface Shown {
  button: HTMLElement;
  field?: HTMLElement;
}

interface WriteButton {
  name: string;
  show: (user: UserEvent) => Promise<Shown>;
  /** The write one press sends first, as "METHOD /path". */
  write: string;
  /** The button submits a form, which Enter in its field submits too. */
  form?: true;
  /** The control stays pressable while its write runs; a press meanwhile is dropped. */
  staysEnabled?: true;
}

describe("a write button pressed twice", () => {
  const fixture = useFixtureCloud(TOKEN);
  /** Every write the page sent, as "METHOD /path", in order. */
  let writes: string[];
  let release: () => void;
  /** The fake host's commands: the gated proxy, and what a row's screen needs besides. */
  let host: Record<string, Handler>;

  beforeEach(() => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    vi.spyOn(MenuService, "getMenuCategories").mockResolvedValue(["Default"]);
    vi.spyOn(OfflineMenuService, "getAllMenuItems").mockResolvedValue(MENU);
    writes = [];
    const gate = deferred<void>();
    release = () => gate.resolve();
    host = {
      proxy_request: async (args) => {
        const request = args as unknown as LoopbackProxyArgs;
        const url = request.url.replace(CLOUD_BASE_URL, fixture.cloud.url);
        if (request.method !== "GET") {
          writes.push(`${request.method} ${new URL(url).pathname}`);
          await gate.promise;
        }
        return proxyRequest({ ...request, url });
      },
    };
    installFakeHost(host);
    return () => vi.restoreAllMocks();
  });

  /** A write stored in the cloud before the screen opens, past the gate. */
  const seed = (method: string, path: string, body: unknown) =>
    proxyRequest({
      url: `${fixture.cloud.url}${path}`,
      method,
      headers: { Authorization: `Bearer ${TOKEN}`, "Content-Type": "application/json" },
      body: JSON.stringify(body),
    });

  /** A link of Basmati Rice to Paneer Tikka. */
  const seedLink = () =>
    seed("POST", "/api/v1/inventory/menu-item-link/", {
      menu_item_id: 1,
      inventory_item_id: 1,
      quantity_per_order: 0.5,
    });

  /** Today on this machine's calendar, as the period choices give it. */
  const today = () => {
    const now = new Date();
    const two = (n: number) => String(n).padStart(2, "0");
    return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
  };

  /**
   * Order 101 (the fixture's first) of Dal Makhani, a dish of the cloud's
   * Default menu and not of the token set, made now and completed with its bill.
   */
  async function seedCompletedOrder() {
    const id = fixture.cloud.addOrder({
      items: [{ menu_item_id: 3, quantity: 1, item_price: 250 }],
      total_amount: 250,
    });
    await seed("POST", "/api/v1/billing/finalize", {
      order_id: id,
      subtotal: 250,
      cgst: 0,
      sgst: 0,
      service_charge: 0,
      discount_value: 0,
      tip: 0,
      total: 250,
      payments: [{ payment_mode: "cash", amount: 250 }],
    });
  }

  /** Today's order history panel, with the window of order 101 open. */
  async function openHistoryWindow(user: UserEvent) {
    await seedCompletedOrder();
    render(
      <ThemeProvider>
        <LanguageProvider>
          <OrdersHistory period="daily" selectedDate={today()} />
        </LanguageProvider>
      </ThemeProvider>,
    );
    await user.click(await screen.findByRole("listitem", { name: "ORD #101" }));
    const window = await screen.findByRole("dialog", { name: "Order ORD #101" });
    await within(window).findByText("Dal Makhani");
    return window;
  }

  /** The order screen's recent orders, as the owner, with order 101's details open. */
  async function openRecentOrder(user: UserEvent) {
    localStorage.setItem("userDetails", JSON.stringify({ account_type: "owner" }));
    vi.spyOn(OfflineMenuService, "isOnline").mockReturnValue(true);
    vi.spyOn(offlineCustomerService, "getCustomerDetails").mockResolvedValue(null);
    vi.spyOn(onlinePlatformStatusService, "startMonitoring").mockImplementation(() => {});
    vi.spyOn(onlinePlatformStatusService, "subscribe").mockImplementation(() => () => {});
    Object.assign(host, fakeOrdersStore().commands);
    await seedCompletedOrder();
    render(
      <LanguageProvider>
        <OnlinePlatformsProvider>
          <RecentOrders searchQuery="" />
        </OnlinePlatformsProvider>
      </LanguageProvider>,
    );
    const row = await waitFor(() => {
      const found = document.querySelector<HTMLElement>('[data-order-id="ORD-101"]');
      expect(found).not.toBeNull();
      return found!;
    });
    await user.click(row);
    const popup = await screen.findByRole("dialog", { name: "ORD-101" });
    await within(popup).findByText("Dal Makhani");
    return popup;
  }

  async function showInventory() {
    render(
      <LanguageProvider>
        <ToastProvider>
          <MemoryRouter>
            <InventoryControl mayOpenTransfers />
          </MemoryRouter>
          <ToastContainer />
        </ToastProvider>
      </LanguageProvider>,
    );
    return (await screen.findByText("Basmati Rice")).closest("tr") as HTMLElement;
  }

  async function openLinks(user: UserEvent) {
    const row = await showInventory();
    await user.click(within(row).getByRole("button", { name: "Assign Menu Item" }));
    return screen.getByRole("dialog", { name: "Assign Menu Item : Basmati Rice" });
  }

  async function showRecipes() {
    render(
      <ToastProvider>
        <LanguageProvider>
          <RecipeManagementScreen />
        </LanguageProvider>
        <ToastContainer />
      </ToastProvider>,
    );
    await screen.findByText("Steamed Rice");
  }
  const topDialog = () => screen.getAllByRole("dialog").at(-1)!;

  /** The inventory dialogs move the focus into themselves a moment after opening; typing waits for it. */
  const focusTaken = (dialog: HTMLElement) =>
    waitFor(() => expect(dialog).toContainElement(document.activeElement as HTMLElement));

  /**
   * The stock dialog driven as the inventory screen drives it: the form held
   * outside, the checked adjustment sent by "Adjust", its promise handed back.
   */
  function WastageDialog({ item }: { item: InventoryItem }) {
    const [form, setForm] = useState<AdjustmentForm>({ ...EMPTY_ADJUSTMENT, reason: "Wastage" });
    const adjust = () => {
      const checked = checkAdjustment(form, item);
      return "quantity" in checked ? sendAdjustment(item, form, checked.quantity) : undefined;
    };
    return (
      <AdjustStockDialog
        item={item}
        form={form}
        onChange={(changes) => setForm((current) => ({ ...current, ...changes }))}
        onAdjust={adjust}
        onClose={() => {}}
      />
    );
  }

  async function showQrUnits() {
    await seed("POST", "/api/v1/qr/admin/tables/", { table_labels: ["T1"], unit_type: "table" });
    render(
      <ToastProvider>
        <SettingsQrOrdering />
        <ToastContainer />
      </ToastProvider>,
    );
    await screen.findByRole("switch", { name: "Enable QR self-ordering" });
  }

  const BUTTONS: WriteButton[] = [
    {
      name: 'the inventory item dialog\'s "Save"',
      form: true,
      write: "PUT /api/v1/inventory/items/1",
      show: async (user) => {
        const row = await showInventory();
        await user.click(within(row).getByTitle("Edit"));
        const dialog = screen.getByRole("dialog", { name: "Edit Item" });
        await focusTaken(dialog);
        const supplier = within(dialog).getByLabelText("Supplier (Optional)");
        await user.clear(supplier);
        await user.type(supplier, "Fresh Farms");
        return { button: within(dialog).getByRole("button", { name: "Save" }), field: supplier };
      },
    },
    {
      name: 'the stock dialog\'s "Adjust" (a wastage of 3)',
      form: true,
      write: "POST /api/v1/inventory/items/wastage",
      show: async (user) => {
        const [rice] = await InventoryService.getInventoryItems();
        render(
          <LanguageProvider>
            <WastageDialog item={rice} />
          </LanguageProvider>,
        );
        await focusTaken(screen.getByRole("dialog"));
        const quantity = screen.getByLabelText(/Quantity to Adjust/);
        await user.type(quantity, "3");
        return { button: screen.getByRole("button", { name: "Adjust" }), field: quantity };
      },
    },
    {
      name: 'the links dialog\'s "Save"',
      form: true,
      write: "POST /api/v1/inventory/menu-item-link/",
      show: async (user) => {
        const dialog = await openLinks(user);
        await user.type(within(dialog).getByPlaceholderText("Search menu items..."), "Pan");
        await user.click(within(dialog).getByRole("button", { name: /Paneer Tikka/ }));
        return {
          button: within(dialog).getByRole("button", { name: "Save" }),
          field: within(dialog).getByLabelText("Quantity Per Order"),
        };
      },
    },
    {
      name: 'the link quantity dialog\'s "Save"',
      form: true,
      write: "PUT /api/v1/inventory/menu-item-link/1",
      show: async (user) => {
        await seedLink();
        const links = await openLinks(user);
        await user.click(await within(links).findByTitle("Edit quantity"));
        const dialog = screen.getByRole("dialog", { name: "Edit Link Quantity" });
        const quantity = within(dialog).getByLabelText("Quantity Per Order");
        await user.clear(quantity);
        await user.type(quantity, "2");
        return { button: within(dialog).getByRole("button", { name: "Save" }), field: quantity };
      },
    },
    {
      name: '"Create Recipe"',
      write: "POST /api/v1/recipes/",
      show: async (user) => {
        await showRecipes();
        await user.click(screen.getByRole("button", { name: "Add Recipe" }));
        await user.type(within(topDialog()).getByPlaceholderText("Enter recipe name"), "Khichdi");
        await user.type(
          within(topDialog()).getByPlaceholderText("Type to search and add ingredients..."),
          "Bas",
        );
        await user.click(within(topDialog()).getByRole("option", { name: /^Basmati Rice\b/ }));
        return { button: within(topDialog()).getByRole("button", { name: "Create Recipe" }) };
      },
    },
    {
      name: '"Update Recipe"',
      write: "PUT /api/v1/recipes/1",
      show: async (user) => {
        await showRecipes();
        const row = screen.getByText("Steamed Rice").closest("tr") as HTMLElement;
        await user.click(within(row).getByRole("button", { name: "Edit Recipe" }));
        await screen.findByRole("heading", { name: "Edit Recipe" });
        const name = within(topDialog()).getByPlaceholderText("Enter recipe name");
        await user.clear(name);
        await user.type(name, "Jeera Rice");
        return { button: within(topDialog()).getByRole("button", { name: "Update Recipe" }) };
      },
    },
    {
      name: '"Assign Recipes"',
      write: "POST /api/v1/menu-item-components/bulk",
      show: async (user) => {
        await showRecipes();
        await user.click(screen.getByRole("tab", { name: "Assign to Menu" }));
        await user.click(await screen.findByRole("button", { name: "Assign Recipe" }));
        await user.type(
          within(topDialog()).getByPlaceholderText("Choose from your menu..."),
          "Pan",
        );
        await user.click(within(topDialog()).getByRole("option", { name: /Paneer Tikka/ }));
        await user.selectOptions(within(topDialog()).getByLabelText("RECIPE 1"), "1");
        return { button: within(topDialog()).getByRole("button", { name: "Assign Recipes" }) };
      },
    },
    {
      name: '"Update Assignments"',
      write: "PUT /api/v1/menu-item-components/1",
      show: async (user) => {
        await seed("POST", "/api/v1/menu-item-components/bulk", {
          components: [
            { menu_item_id: 1, recipe_id: 1, quantity: 1, units: "kg", display_order: 1 },
          ],
        });
        await showRecipes();
        await user.click(screen.getByRole("tab", { name: "Assign to Menu" }));
        const row = (await screen.findByText("Paneer Tikka")).closest("tr") as HTMLElement;
        await user.click(within(row).getByRole("button", { name: "Edit Assignment" }));
        return { button: within(topDialog()).getByRole("button", { name: "Update Assignments" }) };
      },
    },
    {
      name: 'the shift calendar\'s "Save Shift"',
      write: "POST /api/v1/shifts/",
      show: async (user) => {
        render(
          <LanguageProvider>
            <ToastProvider>
              <AssignShiftDialog
                allEmployees={[ASHA]}
                uniqueRoles={["Chef"]}
                assignedShifts={[]}
                onClose={() => {}}
                onSaved={() => {}}
              />
            </ToastProvider>
          </LanguageProvider>,
        );
        await user.selectOptions(screen.getByLabelText("Employee"), "7");
        return { button: screen.getByRole("button", { name: "Save Shift" }) };
      },
    },
    {
      name: 'the QR units\' "Add"',
      write: "POST /api/v1/qr/admin/tables/",
      show: async (user) => {
        await showQrUnits();
        await user.type(screen.getByRole("textbox", { name: "New labels" }), "T1");
        return { button: screen.getByRole("button", { name: "Add" }) };
      },
    },
    {
      name: 'the QR units\' "Import from table layout"',
      write: "POST /api/v1/qr/admin/tables/import-from-layout/",
      show: async () => {
        await showQrUnits();
        return { button: screen.getByRole("button", { name: "Import from table layout" }) };
      },
    },
    {
      name: "the QR unit's on/off switch",
      write: "PATCH /api/v1/qr/admin/tables/1/",
      show: async () => {
        await showQrUnits();
        return { button: await screen.findByRole("switch", { name: "Table T1 active" }) };
      },
    },
    {
      name: 'the "Enable QR self-ordering" switch',
      write: "PUT /api/v1/qr/admin/settings/",
      staysEnabled: true,
      show: async () => {
        await showQrUnits();
        return { button: screen.getByRole("switch", { name: "Enable QR self-ordering" }) };
      },
    },
    ...(["Cancel Order", "Cancel & Refund"] as const).flatMap((label): WriteButton[] => [
      {
        name: `the order history window's "${label}"`,
        write: "PUT /api/v1/orders/101",
        show: async (user) => {
          const window = await openHistoryWindow(user);
          return { button: within(window).getByRole("button", { name: label }) };
        },
      },
      {
        name: `the recent order popup's "${label}" (the bill voided)`,
        write: "POST /api/v1/billing/void/by-order/101",
        show: async (user) => {
          const popup = await openRecentOrder(user);
          return { button: within(popup).getByRole("button", { name: label }) };
        },
      },
    ]),
  ];

  /** Lets the held writes through and waits until the press has ended (its button idle or gone). */
  async function finish(button: HTMLElement) {
    release();
    await waitFor(() => expect(button.isConnected && button.hasAttribute("disabled")).toBe(false));
  }

  it.each(BUTTONS)(
    "$name: a double click sends one request",
    async ({ show, write, staysEnabled }) => {
      const user = userEvent.setup();
      const { button } = await show(user);
      await user.dblClick(button);
      await waitFor(() => expect(writes).toContain(write));
      const idleWhileSent = button.hasAttribute("disabled");
      await finish(button);
      expect(writes.filter((sent) => sent === write)).toEqual([write]);
      expect(idleWhileSent).toBe(!staysEnabled);
    },
  );

  it.each(BUTTONS.filter((row) => row.form))(
    "$name: Enter pressed twice in a field sends one request",
    async ({ show, write }) => {
      const user = userEvent.setup();
      const { button, field } = await show(user);
      await user.click(field!);
      await user.keyboard("{Enter}{Enter}");
      await waitFor(() => expect(writes).toContain(write));
      await finish(button);
      expect(writes.filter((sent) => sent === write)).toEqual([write]);
    },
  );
});
