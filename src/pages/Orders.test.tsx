import { act, cleanup, fireEvent, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { dishesInCart } from "../domain/orders/cartLines";
import { startEarlyMenuRead } from "../hooks/orders/earlyMenuRead";
import { getImageUrl } from "../config/apiConfig";
import { markLocalHighSpeedChange, setLocalHighSpeed } from "../services/highSpeedService";
import { ModifierService } from "../services/modifierService";
import { OfflineMenuService } from "../services/offlineMenuService";
import { useBrowserTransport } from "../testing/browserTransport";
import { dish, renderOrders, stubOrderScreen } from "../testing/orderScreen";
import type { OrderScreenProps } from "../hooks/dashboard/useLandingView";
import type { OrderItemModel } from "../types/order";

const MENU = [
  dish(1, "Paneer Tikka", { price: 180, dish_image: "menu_items/1/paneer.png" }),
  dish(2, "Masala Chai", { price: 30, category: "Beverages" }),
  dish(3, "50 Token", { category: "Token" }),
];

let network: { online: boolean };
beforeEach(() => {
  network = stubOrderScreen(MENU, ["Default", "Drinks"]);
});
afterEach(() => vi.restoreAllMocks());

const openOrders = (props: Partial<OrderScreenProps> = {}) => renderOrders(props);

const cards = () =>
  within(screen.getByTestId("menu-grid"))
    .queryAllByRole("button")
    .filter((b) => b.hasAttribute("data-menu-index"))
    .map((b) => b.getAttribute("aria-label"));

describe("menu grid", () => {
  it("shows the orderable dishes in order without the token dish, and filters by search", async () => {
    await openOrders();
    expect(cards()).toEqual(["Masala Chai", "Paneer Tikka"]);
    expect(screen.queryByRole("button", { name: "50 Token" })).not.toBeInTheDocument();
    await userEvent.type(screen.getByPlaceholderText("Search menu items..."), "chai");
    expect(cards()).toEqual(["Masala Chai"]);
    await userEvent.click(screen.getByRole("button", { name: "Clear search" }));
    expect(cards()).toHaveLength(2);
  });

  it("offers the menu sets in a list with ✓, closes it outside and reads the set picked", async () => {
    await openOrders();
    const menuSets = screen.getByTitle("Select menu category");
    await userEvent.click(menuSets);
    const list = screen.getByRole("listbox", { name: "Select Menu Category" });
    const active = within(list).getByRole("option", { selected: true });
    expect(active).toHaveTextContent(/^Default ✓$/);
    await userEvent.click(document.body);
    expect(screen.queryByRole("listbox")).not.toBeInTheDocument();
    await userEvent.click(menuSets);
    await userEvent.click(screen.getByRole("option", { name: "Drinks" }));
    expect(screen.queryByRole("listbox")).not.toBeInTheDocument();
    await waitFor(() =>
      expect(OfflineMenuService.getAllMenuItems).toHaveBeenLastCalledWith(true, "Drinks"),
    );
  });

  it.each<[string, () => void, string | null]>([
    ["online: the plain URL", () => {}, getImageUrl("menu_items/1/paneer.png", false)],
    [
      "offline and never cached: the URL too",
      () => (network.online = false),
      getImageUrl("menu_items/1/paneer.png", false),
    ],
    [
      "in high-speed mode: no picture at all",
      () => {
        setLocalHighSpeed(true);
        markLocalHighSpeedChange();
      },
      null,
    ],
  ])("draws the picture %s", async (_, arrange, source) => {
    arrange();
    await openOrders();
    const card = screen.getByRole("button", { name: "Paneer Tikka" });
    const picture = within(card).queryByRole("img", { name: "Paneer Tikka" });
    expect(picture?.getAttribute("src") ?? null).toBe(source);
    if (!source) expect(screen.queryAllByRole("img", { name: /Masala Chai|Paneer/ })).toEqual([]);
  });

  it("draws the placeholder for a dish without a picture and hides a picture that fails", async () => {
    await openOrders();
    const chai = within(screen.getByRole("button", { name: "Masala Chai" })).getByRole("img", {
      name: "Masala Chai",
    });
    expect(chai).toHaveAttribute("src", "/placeholder-dish.png");
    expect(chai).toHaveAttribute("loading", "lazy");
    fireEvent.error(chai);
    expect(chai).not.toBeVisible();
  });
});

describe("the opening read the dashboard frame started", () => {
  it.each<[string, boolean, string, number]>([
    ["is taken for the same set and network state", true, "Default", 1],
    ["is not taken with another network state", false, "Default", 2],
    ["is not taken for another set", true, "Drinks", 2],
  ])("%s", async (_, online, menuSet, reads) => {
    startEarlyMenuRead(online, menuSet);
    await openOrders();
    expect(cards()).toEqual(["Masala Chai", "Paneer Tikka"]);
    expect(OfflineMenuService.getAllMenuItems).toHaveBeenCalledTimes(reads);
    expect(OfflineMenuService.getAllMenuItems).toHaveBeenLastCalledWith(true, "Default");
  });

  it("is taken once: the next opening reads afresh", async () => {
    startEarlyMenuRead(true, "Default");
    await openOrders();
    cleanup();
    await openOrders();
    expect(OfflineMenuService.getAllMenuItems).toHaveBeenCalledTimes(2);
  });
});

describe("bill pane", () => {
  it("shows the empty pane without lines or table", async () => {
    await openOrders();
    expect(screen.getByText("No items added yet")).toBeInTheDocument();
  });

  it("keeps the pane open with an empty cart for a table alone", async () => {
    await openOrders({ selectedTable: 5 });
    await screen.findByRole("button", { name: "Change Table" });
    expect(screen.getByRole("button", { name: "Remove Table" })).toBeInTheDocument();
    expect(screen.getByTestId("line-count")).toHaveTextContent("0");
    expect(screen.getByRole("button", { name: "Cash" })).toBeDisabled();
  });

  it("counts lines, not units, in the total row; quantity fields carry their line id", async () => {
    await openOrders();
    const paneer = screen.getByRole("button", { name: "Paneer Tikka" });
    for (let i = 0; i < 3; i++) await userEvent.click(paneer);
    await userEvent.click(screen.getByRole("button", { name: "Masala Chai" }));
    await userEvent.click(screen.getByRole("button", { name: "Masala Chai" }));
    expect(screen.getByTestId("line-count")).toHaveTextContent("2");
    expect(screen.getByTestId("cart-total")).toHaveTextContent("₹600");
    expect(within(paneer).getByLabelText("Quantity in cart")).toHaveTextContent("3");
    const field = screen.getByRole("spinbutton", { name: "Quantity of Paneer Tikka" });
    expect(field.getAttribute("data-cart-line-id")).toMatch(/^line_/);
    expect(field).toHaveValue(3);
    expect(screen.getByRole("button", { name: "Cash" })).toBeEnabled();
    expect(ModifierService.getItemModifiers).toHaveBeenCalledTimes(2);

    await userEvent.click(within(paneer).getByRole("button", { name: "One less Paneer Tikka" }));
    expect(field).toHaveValue(2);
    expect(screen.getByTestId("cart-total")).toHaveTextContent("₹420");
  });

  it("adds dishes offline without asking for modifiers", async () => {
    network.online = false;
    await openOrders();
    await userEvent.click(screen.getByRole("button", { name: "Paneer Tikka" }));
    expect(screen.getByTestId("line-count")).toHaveTextContent("1");
    expect(ModifierService.getItemModifiers).not.toHaveBeenCalled();
  });
});

it("sums a dish's lines on its card and lets its minus act on the first line", () => {
  const line = (id: string, quantity: number, fields: Partial<OrderItemModel> = {}) =>
    ({ cartLineId: id, menuId: "1", quantity, ...fields }) as OrderItemModel;
  const byDish = dishesInCart([
    line("a", 3, { isPrinted: true, originalQuantity: 3 }),
    line("b", 2, { selectedModifiers: [] }),
    { ...line("c", 1), menuId: "2" },
  ]);
  expect(byDish.get("1")).toEqual({ quantity: 5, firstLineId: "a", minusDisabled: true });
  expect(byDish.get("2")).toEqual({ quantity: 1, firstLineId: "c", minusDisabled: false });
});

it("switches to the recent-orders view with its own search text", async () => {
  useBrowserTransport(() => ({ status: 200, data: "[]" }));
  await openOrders();
  await userEvent.type(screen.getByPlaceholderText("Search menu items..."), "tea");
  await userEvent.click(screen.getByRole("tab", { name: "Recent Orders" }));
  const search = screen.getByPlaceholderText("Search by Order ID (e.g., ORD-123 or 123)...");
  expect(search).toHaveValue("");
  expect(screen.getByRole("region", { name: "Recent Orders" })).toBeInTheDocument();
  await act(async () => {
    await userEvent.click(screen.getByRole("tab", { name: "Create Order" }));
  });
  expect(screen.getByPlaceholderText("Search menu items...")).toHaveValue("tea");
});

it("returns from the recent-orders view to order taking on Escape", async () => {
  useBrowserTransport(() => ({ status: 200, data: "[]" }));
  await openOrders();
  await userEvent.click(screen.getByRole("tab", { name: "Recent Orders" }));
  await screen.findByText("No recent orders");
  fireEvent.keyDown(document.body, { key: "Escape" });
  expect(await screen.findByPlaceholderText("Search menu items...")).toBeInTheDocument();
});

it("shows a platform order with its badge, details, time, actions and live banner only", async () => {
  const onClearActiveOnlineOrder = vi.fn();
  await openOrders({
    onClearActiveOnlineOrder,
    activeOnlineOrder: {
      id: "SW-1001",
      platform: "swiggy",
      time: "9:00 A.M",
      itemsCount: 1,
      amount: 180,
      timeRemaining: "12 Mnts",
      status: "action_required",
      deliveryMode: "PICKUP",
      customerArea: "Indiranagar",
      cartItems: [
        {
          item_id: "1",
          name: "paneer tikka",
          quantity: 1,
          total: 180,
          sub_total: 180,
          category: "",
        },
      ],
    },
  });
  const bill = await screen.findByRole("complementary", { name: "Bill" });
  await within(bill).findByText("Swiggy Customer");
  expect(within(bill).getByText("S")).toBeInTheDocument();
  expect(within(bill).getByText("ID: SW-1001")).toBeInTheDocument();
  expect(within(bill).getByText("Pickup Order")).toBeInTheDocument();
  expect(within(bill).getByText("Estimated Time :")).toBeInTheDocument();
  expect(within(bill).getByTestId("estimated-time")).toHaveTextContent("12 Mnts");
  expect(within(bill).getByRole("status")).toHaveTextContent("Live: Action Required");
  for (const name of ["Accept", "Mark Ready", "Reject", "Print"]) {
    expect(within(bill).getByRole("button", { name })).toBeEnabled();
  }
  expect(within(bill).queryByRole("button", { name: "Cash" })).not.toBeInTheDocument();
  expect(within(bill).queryByTitle("Add / view customer")).not.toBeInTheDocument();
  await userEvent.click(within(bill).getByTitle("Close Online Order Mode"));
  expect(onClearActiveOnlineOrder).toHaveBeenCalled();
});
