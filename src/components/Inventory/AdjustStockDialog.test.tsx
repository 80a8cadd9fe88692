import { act, fireEvent, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeCloud, type CloudReply, type FakeCloud } from "../../testing/fakeCloud";
import { inventoryItem, settle, showInventoryScreen } from "../../testing/inventoryScreen";
import type { ProxyRequestArgs } from "../../types/proxy";
import { InventoryService } from "../../services/inventoryService";
import { normalizeInventoryReason } from "../../domain/inventory/stockAdjustment";

const SUGAR = inventoryItem(7, { name: "Sugar", sku: "SKU-SUGAR" });

/** The back end's answer to any stock change: the item at 12.5 kg. */
const CHANGED = {
  id: 7,
  item_name: "Sugar",
  category: "Dry",
  unit: "kg",
  quantity: 12.5,
  last_adjusted: "2026-01-02T10:00:00Z",
};

let cloud: FakeCloud;
let changeReply: CloudReply;

/** Stock changes go to the fake cloud; every other request (the menus) answers an empty list. */
function installCloud() {
  cloud = installFakeCloud((request: ProxyRequestArgs) =>
    request.url.includes("/inventory/items/") ? changeReply : { body: [] },
  );
}
const stockRequests = () => cloud.requests().filter((r) => r.url.includes("/inventory/items/"));
const sentBody = () => JSON.parse(stockRequests()[0].body ?? "{}") as Record<string, unknown>;

async function openAdjust() {
  await showInventoryScreen();
  const opener = screen.getByRole("button", { name: "Adjust Stock" });
  opener.focus();
  fireEvent.click(opener);
  return screen.getByRole("dialog");
}

const quantity = () => screen.getByLabelText<HTMLInputElement>(/Quantity to Adjust/);
function choose(list: string, choice: string) {
  fireEvent.click(screen.getByRole("button", { name: new RegExp(`${list} ▾`) }));
  fireEvent.click(screen.getByRole("option", { name: choice }));
}
function fill(amount: string, reason?: string) {
  fireEvent.change(quantity(), { target: { value: amount } });
  if (reason) choose("Correction", reason);
}
async function adjust() {
  fireEvent.click(screen.getByRole("button", { name: "Adjust" }));
  await settle();
}
beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, "error").mockImplementation(() => {});
  localStorage.setItem("authToken", "token-1");
  vi.spyOn(InventoryService, "getInventoryItems").mockResolvedValue([SUGAR]);
  changeReply = { body: CHANGED };
  installCloud();
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  localStorage.clear();
});

describe("adjusting stock", () => {
  it.each([
    [
      "a theft removes the quantity",
      () => fill("2.5", "Theft"),
      { method: "PUT", path: "/inventory/items/7" },
      { quantity: -2.5, reason: "theft" },
      [],
      "Reason: Theft",
    ],
    [
      "received goods with a note go without a supplier",
      () => {
        fill("3", "Received");
        fireEvent.change(screen.getByPlaceholderText("Enter any notes"), {
          target: { value: "late van" },
        });
      },
      { method: "POST", path: "/inventory/items/7/receive" },
      { quantity: 3, notes: "late van" },
      ["supplier"],
      "Reason: Stock received",
    ],
    [
      "wastage of the whole stock is accepted with its reason as it reads",
      () => {
        fill("10", "Wastage");
        choose("Spoilage", "Quality Issues");
      },
      { method: "POST", path: "/inventory/items/wastage" },
      { inventory_item_id: 7, quantity: 10, reason: "Quality Issues" },
      [],
      "Reason: Wastage recorded (Quality Issues)",
    ],
    [
      "a supplier typed under Received is dropped when the reason becomes Theft",
      () => {
        fill("1", "Received");
        fireEvent.change(screen.getByPlaceholderText("Enter supplier name"), {
          target: { value: "Acme" },
        });
        choose("Received", "Theft");
      },
      { method: "PUT", path: "/inventory/items/7" },
      { quantity: -1, reason: "theft" },
      ["supplier", "notes"],
      "Reason: Theft",
    ],
  ])("%s", async (_, enter, request, body, absent, reason) => {
    await openAdjust();
    enter();
    await adjust();

    expect(stockRequests()).toHaveLength(1);
    expect(stockRequests()[0].method).toBe(request.method);
    expect(stockRequests()[0].url).toMatch(new RegExp(`/api/v1${request.path}$`));
    expect(sentBody()).toMatchObject(body);
    for (const key of absent) expect(sentBody()).not.toHaveProperty(key);
    expect(screen.getByText(`Stock adjusted successfully. ${reason}`)).toBeTruthy();
    expect(screen.queryByRole("dialog")).toBeNull();
    // The replaced row shows the answer's stock without fixed decimals.
    expect(screen.getByText("12.5 kg")).toBeTruthy();
  });

  it.each([
    ["no quantity", "", undefined, "Quantity Required", "Please enter a quantity to adjust"],
    ["zero", "0", undefined, "Invalid Quantity", "Please enter a valid quantity"],
    ["a negative quantity", "-1", undefined, "Invalid Quantity", "Please enter a valid quantity"],
    [
      "wastage above the stock",
      "12",
      "Wastage",
      "Invalid Quantity",
      "Wastage quantity cannot exceed available stock",
    ],
  ])("refuses %s on the page and sends nothing", async (_, amount, reason, title, text) => {
    await openAdjust();
    fill(amount, reason);
    await adjust();

    expect(stockRequests()).toHaveLength(0);
    expect(screen.getByText(title)).toBeTruthy();
    expect(screen.getByText(text)).toBeTruthy();
    expect(screen.getByRole("dialog", { name: /Adjust Stock: Sugar/ })).toBeTruthy();
  });

  it("shows a refused change in the alert and the banner and keeps the dialog's values", async () => {
    changeReply = { status: 404, body: { detail: "gone" } };
    await openAdjust();
    fill("2", "Wastage");
    await adjust();

    expect(screen.getByText("Adjustment Failed")).toBeTruthy();
    expect(screen.getAllByText("Inventory item not found.")).toHaveLength(2);
    expect(quantity().value).toBe("2");
  });
});

describe("the adjustment dialog", () => {
  it("focuses the quantity shortly after opening, clears a zero on focus and resets on reopening", async () => {
    const dialog = await openAdjust();
    expect(document.activeElement).not.toBe(quantity());
    await act(() => vi.advanceTimersByTimeAsync(100));
    expect(document.activeElement).toBe(quantity());

    fill("0.00", "Received");
    fireEvent.focus(quantity());
    expect(quantity().value).toBe("");
    expect(within(dialog).getByPlaceholderText("Enter supplier name")).toBeTruthy();
    expect(within(dialog).queryByText("Wastage Reason")).toBeNull();

    fireEvent.click(within(dialog).getByRole("button", { name: "Cancel" }));
    fireEvent.click(screen.getByRole("button", { name: "Adjust Stock" }));
    expect(screen.getByRole("button", { name: /Correction ▾/ })).toBeTruthy();
    expect(quantity().value).toBe("");
  });

  it.each([
    ["an outside click", () => fireEvent.mouseDown(document.body)],
    ["a resize", () => fireEvent(window, new Event("resize"))],
    ["a scroll of its content", () => fireEvent.scroll(screen.getByRole("dialog"))],
  ])("closes the reason list on %s", async (_, close) => {
    await openAdjust();
    fireEvent.click(screen.getByRole("button", { name: /Correction ▾/ }));
    expect(screen.getAllByRole("option").map((o) => o.textContent)).toEqual([
      "Received",
      "Correction",
      "Theft",
      "Damage",
      "Expired",
      "Wastage",
    ]);
    act(close);
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(screen.getByRole("dialog")).toBeTruthy();
  });

  it("closes with Escape, keeps frame letters in and returns the focus", async () => {
    await openAdjust();
    const opener = screen.getByRole("button", { name: "Adjust Stock", hidden: true });
    fireEvent.click(screen.getByRole("button", { name: /Correction ▾/ }));
    const frame = vi.fn();
    document.addEventListener("keydown", frame);
    fireEvent.keyDown(screen.getByRole("button", { name: /Correction ▾/ }), { key: "s" });
    expect(frame).not.toHaveBeenCalled();
    fireEvent.keyDown(quantity(), { key: "Escape" });
    document.removeEventListener("keydown", frame);

    expect(screen.queryByRole("dialog")).toBeNull();
    expect(document.activeElement).toBe(opener);
  });
});

describe("normalizeInventoryReason", () => {
  it.each([
    [" Theft ", "theft"],
    ["WASTAGE", "wastage"],
    ["Received", "correction"],
    ["", "correction"],
  ])("%j is sent as %j", (reason, sent) => expect(normalizeInventoryReason(reason)).toBe(sent));
});
