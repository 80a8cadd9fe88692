import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { LanguageProvider } from "../../context/LanguageContext";
import { LOCK_KEY, SCROLL_POSITION_KEY } from "../../hooks/tableLayout/useCanvasNavigation";
import { installFakeCloud, type FakeCloud } from "../../testing/fakeCloud";
import { fakeOrdersStore, fakeTableLayoutStore } from "../../testing/fakeStores";
import { stubNetwork } from "../../testing/network";
import type { OfflineOrderRecord } from "../../types/offlineStores";
import type { ProxyRequestArgs } from "../../types/proxy";
import type { BackendTable, TableLayoutResponse } from "../../types/tableLayout";
import { TableLayout } from "./TableLayout";

const NOW = new Date("2026-12-17T02:00:00Z");
const hoursAgo = (hours: number) => new Date(NOW.getTime() - hours * 3_600_000).toISOString();

const table = (
  label: string,
  status: BackendTable["status"] = "available",
  x = 50,
): BackendTable => ({
  id: `t${label}`,
  label,
  x,
  y: 50,
  status,
});

function cloudOrder(
  id: number,
  table_no: number | string,
  status: string,
  updatedHoursAgo: number,
) {
  return {
    id,
    table_no,
    status,
    order_type: "DINE_IN",
    items: [{ menu_item_id: 1, quantity: 1 }],
    total_amount: 120,
    created_at: hoursAgo(updatedHoursAgo + 1),
    updated_at: hoursAgo(updatedHoursAgo),
  };
}

let layoutStore: ReturnType<typeof fakeTableLayoutStore>;
let ordersStore: ReturnType<typeof fakeOrdersStore>;
let cloudLayout: TableLayoutResponse;
let cloudOrders: unknown[] | "fail";
let fake: FakeCloud;

function answer(request: ProxyRequestArgs) {
  const path = new URL(request.url).pathname;
  if (path.endsWith("/table-layout/")) {
    return request.method === "GET" ? { body: cloudLayout } : { body: cloudLayout };
  }
  if (path.endsWith("/orders/recent")) {
    return cloudOrders === "fail"
      ? { status: 500, body: { message: "down" } }
      : { body: cloudOrders };
  }
  return { status: 404, body: {} };
}

const props = () => ({
  onTableSelect: vi.fn(),
  onTableSelectWithOrder: vi.fn(),
  onBackToOrders: vi.fn(),
});

/** Lets the pending reads and their renders finish, moving the clock by `ms`. */
const advance = (ms = 0) => act(() => vi.advanceTimersByTimeAsync(ms));

async function show(tables: BackendTable[], shown = props()) {
  cloudLayout = { tables, labels: [] };
  layoutStore.layout = { tables, labels: [] };
  const view = render(
    <LanguageProvider>
      <TableLayout {...shown} />
    </LanguageProvider>,
  );
  await advance();
  return { ...view, props: shown };
}

const tableButton = (n: number) => screen.getByRole("button", { name: `Table ${n}` });
const statusOf = (n: number) => tableButton(n).getAttribute("data-status");
const historyReads = () => fake.requests().filter((r) => r.url.includes("/orders/recent"));
const pushes = () => fake.requests().filter((r) => r.method === "POST");
const lastSaved = () => layoutStore.layout.tables;

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(NOW);
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
  stubNetwork(true);
  layoutStore = fakeTableLayoutStore();
  ordersStore = fakeOrdersStore();
  cloudOrders = [];
  fake = installFakeCloud(answer, { ...layoutStore.commands, ...ordersStore.commands });
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("loading", () => {
  it("numbers tables by their label's leading integer, else by position", async () => {
    await show([table("5"), table("A", "available", 170), table("7", "available", 290)]);
    expect(screen.getAllByRole("button", { name: /^Table / }).map((b) => b.textContent)).toEqual([
      "5",
      "2",
      "7",
    ]);
  });
});

describe("status pass", () => {
  it.each([
    [
      "a parked order updated 5 h ago occupies its table",
      [cloudOrder(9, 4, "parked", 5)],
      "available",
      "occupied",
    ],
    [
      "an order as text table number counts",
      [cloudOrder(9, "4", "in_progress", 1)],
      "available",
      "occupied",
    ],
    [
      "an order updated 7 h ago frees a stored occupied table",
      [cloudOrder(9, 4, "parked", 7)],
      "occupied",
      "available",
    ],
    [
      "a cloud check-in does not occupy",
      [cloudOrder(9, 4, "checked_in", 1)],
      "available",
      "available",
    ],
    [
      "a completed order does not occupy",
      [cloudOrder(9, 4, "completed", 1)],
      "available",
      "available",
    ],
    ["a reserved table stays reserved", [], "reserved", "reserved"],
  ] as const)("online: %s", async (_, orders, stored, shown) => {
    cloudOrders = [...orders];
    await show([table("4", stored)]);
    expect(statusOf(4)).toBe(shown);
  });

  it("asks the cloud for whole days back to 6 h ago, across midnight", async () => {
    await show([table("4")]);
    const query = new URL(historyReads()[0].url).searchParams;
    expect(new Date(query.get("start")!).getTime()).toBeLessThanOrEqual(
      NOW.getTime() - 6 * 3_600_000,
    );
    expect(new Date(query.get("end")!).getTime()).toBeGreaterThan(NOW.getTime());
  });

  it("offline reads the device's orders: a check-in occupies, a finished one does not", async () => {
    stubNetwork(false);
    const record = (
      temp_id: string,
      table_no: string,
      status: string,
      extra = {},
    ): OfflineOrderRecord => ({
      temp_id,
      order_data: JSON.stringify({ table_no, status, order_type: "dine_in", items: [] }),
      status: "pending_create",
      timestamp: NOW.getTime(),
      retry_count: 0,
      ...extra,
    });
    ordersStore.orders.set("a", record("a", "2", "check_in"));
    ordersStore.orders.set("b", record("b", "3", "parked", { is_finalized: true }));
    ordersStore.orders.set("c", record("c", "5", "in_progress", { status: "offline_completed" }));
    await show([table("2"), table("3", "available", 170), table("5", "available", 290)]);
    expect([statusOf(2), statusOf(3), statusOf(5)]).toEqual(["occupied", "available", "available"]);
    expect(historyReads()).toHaveLength(0);
  });

  it("runs again every 10 s and keeps the statuses when a pass fails", async () => {
    await show([table("4")]);
    cloudOrders = [cloudOrder(9, 4, "parked", 1)];
    await advance(10_000);
    expect(statusOf(4)).toBe("occupied");
    cloudOrders = "fail";
    await advance(10_000);
    expect(historyReads()).toHaveLength(3);
    expect(statusOf(4)).toBe("occupied");
  });
});

describe("picking a table", () => {
  it("resumes the older of two open orders on a table", async () => {
    // The history lists newest first.
    cloudOrders = [cloudOrder(12, 3, "in_progress", 1), cloudOrder(11, 3, "parked", 2)];
    const { props: shown } = await show([table("3")]);
    fireEvent.click(tableButton(3));
    expect(shown.onTableSelectWithOrder).toHaveBeenCalledWith(3, 11, {
      id: "ORD-11",
      status: "parked",
      orderType: "dine-in",
      tableNo: 3,
      totalAmount: 120,
      itemCount: 1,
    });
    expect(shown.onTableSelect).not.toHaveBeenCalled();
    expect(shown.onBackToOrders).toHaveBeenCalledTimes(1);
  });

  it("starts a new order on an occupied table that has no linked order", async () => {
    cloudOrders = "fail";
    const { props: shown } = await show([table("6", "occupied")]);
    fireEvent.click(tableButton(6));
    expect(shown.onTableSelect).toHaveBeenCalledWith(6);
    expect(shown.onTableSelectWithOrder).not.toHaveBeenCalled();
    expect(shown.onBackToOrders).toHaveBeenCalledTimes(1);
  });
});

describe("editing", () => {
  const editLayout = () => fireEvent.click(screen.getByRole("button", { name: "Edit Layout" }));

  async function renumber(n: number, text: string) {
    fireEvent.contextMenu(tableButton(n));
    const field = screen.getByRole("textbox", { name: "Table number" });
    fireEvent.change(field, { target: { value: text } });
    fireEvent.keyDown(field, { key: "Enter" });
    await advance();
  }

  it("stores a renumbered table's trimmed label", async () => {
    await show([table("1"), table("2", "available", 170)]);
    editLayout();
    await renumber(1, " 12 ");
    expect(lastSaved().map((t) => t.label)).toEqual(["12", "2"]);
    expect(tableButton(12)).toBeInTheDocument();
  });

  it.each([
    ["another table's label", "2", 'Table number "2" already exists'],
    ["blanks only", "   ", "Table number cannot be empty"],
  ])("refuses %s for 3 s and saves nothing", async (_, text, message) => {
    await show([table("1"), table("2", "available", 170)]);
    editLayout();
    await renumber(1, text);
    expect(screen.getByRole("alert")).toHaveTextContent(message);
    expect(pushes()).toHaveLength(0);
    await advance(3_000);
    expect(screen.queryByRole("alert")).toBeNull();
    expect(tableButton(1)).toBeInTheDocument();
  });

  it("refuses to delete an occupied table, and the plan comes back after 3 s", async () => {
    cloudOrders = [cloudOrder(9, 4, "parked", 1)];
    await show([table("4")]);
    editLayout();
    fireEvent.click(tableButton(4));
    fireEvent.click(screen.getByRole("button", { name: "Cannot delete occupied table" }));
    expect(screen.getByRole("alert")).toHaveTextContent(
      "Cannot delete occupied table. Please complete the order first.",
    );
    await advance(2_999);
    expect(screen.queryByRole("alert")).not.toBeNull();
    await advance(1);
    expect(tableButton(4)).toBeInTheDocument();
    expect(pushes()).toHaveLength(0);
  });

  it("keeps occupied tables when clearing the canvas", async () => {
    cloudOrders = [cloudOrder(9, 2, "parked", 1)];
    await show([table("1"), table("2", "available", 170)]);
    editLayout();
    fireEvent.click(screen.getByRole("button", { name: "Clear Canvas" }));
    await advance();
    expect(lastSaved().map((t) => t.label)).toEqual(["2"]);
  });

  it("saves once for a plain click on a table", async () => {
    await show([table("1")]);
    editLayout();
    fireEvent.mouseDown(tableButton(1), { button: 0, buttons: 1 });
    fireEvent.mouseUp(document);
    fireEvent.click(tableButton(1));
    await advance();
    expect(pushes()).toHaveLength(1);
    expect(tableButton(1)).toHaveAttribute("aria-pressed", "true");
  });

  it("adds the next number at the next grid cell, and a drag end saves the new place", async () => {
    await show([table("1"), table("2", "available", 170)]);
    editLayout();
    fireEvent.click(screen.getByRole("button", { name: "Add Table" }));
    await advance();
    expect(lastSaved()[2]).toMatchObject({ label: "3", x: 290, y: 50, status: "available" });
    fireEvent.mouseDown(tableButton(3), { button: 0, buttons: 1, clientX: 0, clientY: 0 });
    fireEvent.mouseMove(document, { buttons: 1, clientX: 10, clientY: 200 });
    fireEvent.mouseUp(document);
    await advance();
    expect(lastSaved()[2]).toMatchObject({ x: 300, y: 250 });
  });
});

describe("navigation lock", () => {
  const canvas = () => screen.getByTestId("floor-canvas");
  const at = () => [canvas().scrollLeft, canvas().scrollTop];

  it("makes arrows and Shift-drag inert, restores the pinned view and unlocks to (0, 0)", async () => {
    const first = await show([table("1")]);
    expect(at()).toEqual([10_000, 10_000]);
    fireEvent.click(screen.getByRole("button", { name: "Scroll Right" }));
    fireEvent.click(screen.getByRole("button", { name: "Scroll Down" }));
    expect(at()).toEqual([10_100, 10_100]);
    fireEvent.click(screen.getByRole("button", { name: /Unlocked/ }));
    expect(localStorage.getItem(LOCK_KEY)).toBe("true");
    expect(JSON.parse(localStorage.getItem(SCROLL_POSITION_KEY)!)).toEqual({
      scrollLeft: 10_100,
      scrollTop: 10_100,
    });

    fireEvent.click(screen.getByRole("button", { name: "Scroll Left" }));
    fireEvent.mouseDown(canvas(), { button: 0, shiftKey: true, clientX: 0, clientY: 0 });
    fireEvent.mouseMove(document, { clientX: 300, clientY: 300 });
    fireEvent.mouseUp(document);
    expect(at()).toEqual([10_100, 10_100]);

    first.unmount();
    await show([table("1")]);
    expect(at()).toEqual([10_100, 10_100]);
    fireEvent.click(
      within(screen.getByRole("region", { name: "Table Layout" })).getByRole("button", {
        name: /Locked/,
      }),
    );
    expect(at()).toEqual([10_000, 10_000]);
    expect(localStorage.getItem(LOCK_KEY)).toBe("false");
    expect(localStorage.getItem(SCROLL_POSITION_KEY)).toBeNull();
  });
});
