import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { MemoryRouter, Route, Routes, useLocation } from "react-router-dom";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { drawFreeCode } from "../components/Inventory/InventoryModal";
import { InventoryService, type InventorySku } from "../services/inventoryService";
import { ToastContainer } from "../components/ToastContainer";
import { LanguageProvider } from "../context/LanguageContext";
import { ToastProvider } from "../context/ToastContext";
import { deferred } from "../testing/deferred";
import { inventoryItem } from "../testing/inventoryScreen";
import InventoryControl from "./InventoryControl";
import { fakeScrollBoxes } from "../testing/scrollBox";

/** A catalogue record as the back end may answer it, partial fields included. */
const sku = (fields: Record<string, unknown>) => fields as unknown as InventorySku;

const item = inventoryItem;

const RICE = item(1, { name: "Rice", sku: "SKU-RICE", currentStock: 10.5, stock: "10.50 kg" });
const OIL = item(2, { name: "Oil", sku: "SKU-OIL", category: "Dairy", unit: "liters" });
const FLOUR = item(3, { name: "Flour", sku: "SKU-FLOUR", category: "bakery", currentStock: 12.5 });

let transferState: unknown;
function TransfersProbe() {
  transferState = useLocation().state;
  return <p>Transfers screen</p>;
}

const service = () => ({
  list: vi.spyOn(InventoryService, "getInventoryItems").mockResolvedValue([RICE, OIL, FLOUR]),
  update: vi
    .spyOn(InventoryService, "updateInventoryItem")
    .mockImplementation((id) => Promise.resolve({ ...RICE, id })),
  create: vi
    .spyOn(InventoryService, "createInventoryItem")
    .mockImplementation((data) => Promise.resolve(item(9, { name: data.itemName }))),
  remove: vi.spyOn(InventoryService, "deleteInventoryItem"),
  search: vi.spyOn(InventoryService, "searchSKUs").mockResolvedValue([]),
  byCode: vi.spyOn(InventoryService, "getSKUByCode").mockResolvedValue(null),
});
let api: ReturnType<typeof service>;

async function showScreen(first = "Rice", mayOpenTransfers = true) {
  render(
    <LanguageProvider>
      <ToastProvider>
        <MemoryRouter initialEntries={["/dashboard/inventory"]}>
          <Routes>
            <Route
              path="/dashboard/inventory"
              element={<InventoryControl mayOpenTransfers={mayOpenTransfers} />}
            />
            <Route path="/dashboard/inventory-transfers" element={<TransfersProbe />} />
          </Routes>
        </MemoryRouter>
        <ToastContainer />
      </ToastProvider>
    </LanguageProvider>,
  );
  expect(screen.getByText("Loading inventory items...")).toBeTruthy();
  await screen.findAllByText(first);
}

const row = (name: string) => screen.getByText(name).closest("tr") as HTMLElement;
const field = (label: RegExp) => within(screen.getByRole("dialog")).getByLabelText(label);
const alertWith = (text: string) => screen.findByText(text);

beforeEach(() => {
  localStorage.clear();
  api = service();
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe("the list", () => {
  it("keeps a failed deletion and says so twice", async () => {
    api.remove.mockRejectedValue(new Error("no"));
    await showScreen();
    fireEvent.click(within(row("Rice")).getByTitle("Delete"));
    expect(screen.getByText(/Are you sure you want to delete "Rice"\?/)).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Delete" }));
    await waitFor(() => expect(screen.getAllByText("Delete Failed")).toHaveLength(3));
    expect(screen.getByText("Rice")).toBeTruthy();
  });

  // The last column is the frame's rule, which the gate applies as well.
  it.each([
    ["a branch", JSON.stringify({ actor: { franchise_role: "branch" } }), true, true],
    ["neither field", JSON.stringify({ actor: {} }), true, false],
    ["unreadable details", "{not json", true, false],
    [
      "a franchise role the frame's rule refuses",
      JSON.stringify({ actor: { franchise_role: "owner", franchise_id: 1 } }),
      false,
      false,
    ],
  ])("transfer gate for %s", async (_, stored, frameRule, passes) => {
    localStorage.setItem("userDetails", stored);
    await showScreen("Rice", frameRule);
    fireEvent.click(within(row("Flour")).getByTitle("Transfer Item"));
    if (passes) {
      await screen.findByText("Transfers screen");
      expect(transferState).toStrictEqual({
        preselectedItem: { id: 3, name: "Flour", sku: "SKU-FLOUR", currentStock: 12.5, unit: "kg" },
      });
    } else {
      await screen.findByText("Access Restricted");
      expect(screen.getByText("Rice")).toBeTruthy();
    }
  });

  it("shows the authentication banner only for a refused load", async () => {
    api.list.mockRejectedValue(new Error("Authentication failed. Please log in again."));
    await showScreen("No inventory items found. Click 'Add Items' to get started.");
    const banner = await screen.findByRole("alert");
    expect(banner.textContent).toContain("Authentication failed. Please log in again.");
    expect(banner.getAttribute("data-tone")).toBe("red");
    expect(
      screen.getByText("No inventory items found. Click 'Add Items' to get started."),
    ).toBeTruthy();
  });
});

describe("the two views", () => {
  const toGrid = () => fireEvent.click(screen.getByTitle("Switch to Grid View"));

  it.each([
    ["no items at all", [], "", "No inventory items found. Click 'Add Items' to get started."],
    ["no match", [RICE], "zzz", "No items match your search criteria."],
  ])("with %s both views say so", async (_, list, search, text) => {
    api.list.mockResolvedValue(list);
    await showScreen(list.length ? "Rice" : text);
    fireEvent.change(screen.getByPlaceholderText("Search by name, category or SKU..."), {
      target: { value: search },
    });
    expect(screen.getByText(text).closest("td")?.colSpan).toBe(8);
    toGrid();
    expect(screen.getByRole("heading", { name: "No items found" })).toBeTruthy();
    expect(screen.getByText(text)).toBeTruthy();
  });

  it("marks 1.99 of 2 low in both views and 2 of 2 only in the grid; Dairy before bakery", async () => {
    api.list.mockResolvedValue([
      item(1, { name: "Butter", category: "bakery", currentStock: 2, stock: "2.00 kg" }),
      item(2, { name: "Cream", category: "Dairy", currentStock: 1.99, stock: "1.99 kg" }),
    ]);
    await showScreen("Butter");
    expect(row("Butter").querySelector("[data-low]")).toBeNull();
    expect(row("Butter").textContent).toContain("✓ 2.00/2.00");
    expect(row("Cream").querySelector("[data-low]")?.textContent).toBe("1.99 kg");
    expect(row("Cream").textContent).toContain("⚠ 1.99/2.00");
    const choices = within(screen.getByLabelText("Category")).getAllByRole("option");
    expect(choices.map((option) => option.textContent)).toEqual(["Category", "Dairy", "bakery"]);
    toGrid();
    const groups = [...document.querySelectorAll(".inventory-group h3")].map((h) => h.textContent);
    expect(groups).toEqual(["Dairy", "bakery"]);
    expect(screen.getAllByText("Low Stock")).toHaveLength(2);
  });

  it.each([
    ["accepts", "SKU Copied", "SKU SKU-RICE copied to clipboard"],
    ["refuses", "Copy Failed", "Failed to copy SKU to clipboard"],
  ])("copies a SKU when the clipboard %s", async (outcome, title, text) => {
    const writeText = vi.fn(() =>
      outcome === "accepts" ? Promise.resolve() : Promise.reject(new Error("denied")),
    );
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    await showScreen();
    fireEvent.click(within(row("Rice")).getByTitle("Copy SKU"));
    await screen.findByText(title);
    expect(screen.getByText(text)).toBeTruthy();
    expect(writeText).toHaveBeenCalledWith("SKU-RICE");
  });
});

describe("moving through the list by keyboard", () => {
  const key = (name: string) => fireEvent.keyDown(window, { key: name });
  const focusedText = () => document.activeElement?.textContent ?? "";

  it("stops at the table's ends and opens the focused row with Enter", async () => {
    await showScreen();
    key("ArrowUp");
    expect(document.activeElement).toBe(row("Flour"));
    key("ArrowDown");
    expect(document.activeElement).toBe(row("Flour"));
    key("ArrowUp");
    expect(document.activeElement).toBe(row("Oil"));
    key("Enter");
    expect(within(screen.getByRole("dialog")).getByText("Edit Item")).toBeTruthy();
    expect((field(/Current Stock Quantity/) as HTMLInputElement).value).toBe("10");
  });

  it("goes Right from a category's last card to the next category's first", async () => {
    // Dairy's two cards side by side, Dry's one on the row below.
    api.list.mockResolvedValue([
      item(1, { name: "Curd", category: "Dairy" }),
      item(2, { name: "Ghee", category: "Dairy" }),
      item(3, { name: "Dal", category: "Dry" }),
    ]);
    const boxes = [
      { left: 0, top: 0 },
      { left: 110, top: 0 },
      { left: 0, top: 100 },
    ];
    vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(function (
      this: HTMLElement,
    ) {
      const box = boxes[Number(this.getAttribute("data-entry-index"))] ?? { left: 0, top: 0 };
      return { ...box, width: 100, height: 50, right: 0, bottom: 0, x: 0, y: 0 } as DOMRect;
    });
    await showScreen("Curd");
    fireEvent.click(screen.getByTitle("Switch to Grid View"));
    key("ArrowRight");
    expect(focusedText()).toContain("Curd");
    key("ArrowRight");
    expect(focusedText()).toContain("Ghee");
    key("ArrowRight");
    expect(focusedText()).toContain("Dal");
  });

  it("reaches rows the windowed table has not drawn", async () => {
    fakeScrollBoxes(440);
    api.list.mockResolvedValue(
      Array.from({ length: 300 }, (_, at) => item(at + 1, { name: `Stock ${at + 1}` })),
    );
    await showScreen("Stock 1");
    expect(screen.queryByText("Stock 300")).toBeNull();
    act(() => key("ArrowUp"));
    await waitFor(() => expect(document.activeElement).toBe(row("Stock 300")));
    act(() => key("ArrowUp"));
    expect(document.activeElement).toBe(row("Stock 299"));
  });

  it("does nothing while a dialog is open", async () => {
    await showScreen();
    fireEvent.click(screen.getByRole("button", { name: "Add New Item" }));
    key("ArrowDown");
    expect(document.activeElement?.closest("tr")).toBeNull();
  });
});

describe("saving", () => {
  it.each([
    ["7.5", "Acme", { quantity: -2.5, reason: "correction" }],
    ["10", "Fresh Farms", {}],
  ])("editing Oil from 10 to %s with supplier %s", async (quantity, supplier, change) => {
    await showScreen();
    fireEvent.click(within(row("Oil")).getByTitle("Edit"));
    fireEvent.change(field(/Current Stock Quantity/), { target: { value: quantity } });
    fireEvent.change(field(/Supplier/), { target: { value: supplier } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    await alertWith("Item Updated");
    const sent = api.update.mock.calls[0][1];
    expect(sent).toMatchObject({ ...change, supplier, lowStockThreshold: 2 });
    if (!("quantity" in change)) expect(sent).not.toHaveProperty("quantity");
    if (!("quantity" in change)) expect(sent).not.toHaveProperty("reason");
  });

  it("adds to the listed item whose SKU was typed", async () => {
    await showScreen();
    fireEvent.click(screen.getByRole("button", { name: "Add New Item" }));
    const sku = field(/Select SKU/);
    fireEvent.change(sku, { target: { value: "SKU-RICE" } });
    fireEvent.blur(sku);
    await alertWith('Found existing item "Rice". Adding quantity to this item.');
    fireEvent.change(field(/Item Name/), { target: { value: "Rice" } });
    fireEvent.change(field(/^Category/), { target: { value: "Dry" } });
    fireEvent.change(field(/Quantity to Add/), { target: { value: "3" } });
    fireEvent.change(field(/^Unit/), { target: { value: "kg" } });
    fireEvent.change(field(/Low Stock Threshold/), { target: { value: "0" } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    await alertWith('Added 3.00 to "Rice". New total: 13.50');
    expect(api.update).toHaveBeenCalledWith(
      1,
      expect.objectContaining({ quantity: 3, reason: "correction", lowStockThreshold: 2 }),
    );
  });

  it("fills and locks from a catalogue SKU", async () => {
    api.search.mockResolvedValue([sku({ sku_code: "SKU-MILK", name: "Milk", category: "dairy" })]);
    api.byCode.mockResolvedValue(
      sku({ sku_code: "SKU-MILK", sku_name: "Milk", sku_unit: "liters" }),
    );
    await showScreen();
    fireEvent.click(screen.getByRole("button", { name: "Add New Item" }));
    fireEvent.focus(field(/Select SKU/));
    fireEvent.click(await screen.findByText("SKU-MILK"));
    await waitFor(() => expect((field(/Item Name/) as HTMLInputElement).value).toBe("Milk"));
    expect((field(/Item Name/) as HTMLInputElement).readOnly).toBe(true);
    expect((field(/^Unit/) as HTMLSelectElement).disabled).toBe(true);
    expect((field(/Quantity to Add/) as HTMLInputElement).value).toBe("0");
    expect((field(/Low Stock Threshold/) as HTMLInputElement).value).toBe("2");
  });

  it("reuses a known category typed in another case", async () => {
    await showScreen();
    fireEvent.click(screen.getByRole("button", { name: "Add New Item" }));
    fireEvent.change(field(/Select SKU/), { target: { value: "SKU-CREAM" } });
    fireEvent.change(field(/Item Name/), { target: { value: "Cream" } });
    fireEvent.change(field(/^Category/), { target: { value: "__add_new__" } });
    fireEvent.change(screen.getByPlaceholderText("Enter new category name"), {
      target: { value: "dairy" },
    });
    fireEvent.change(field(/Quantity to Add/), { target: { value: "1" } });
    fireEvent.change(field(/^Unit/), { target: { value: "ml" } });
    fireEvent.change(field(/Low Stock Threshold/), { target: { value: "1" } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    await alertWith('New item "Cream" created successfully');
    expect(api.create).toHaveBeenCalledWith(
      expect.objectContaining({ category: "Dairy", skuCode: "SKU-CREAM", quantity: 1 }),
    );
  });
});

describe("a catalogue answer that comes late", () => {
  const MILK = sku({ sku_code: "SKU-MILK", sku_name: "Milk", sku_unit: "liters" });
  /** Leaves the SKU field holding SKU-MILK: its look-up starts. */
  const leaveWithMilk = () => {
    const code = field(/Select SKU/);
    fireEvent.change(code, { target: { value: "SKU-MILK" } });
    fireEvent.blur(code);
  };
  /** Picks SKU-MILK from the suggestions: its look-up starts. */
  const pickMilk = async () => {
    fireEvent.focus(field(/Select SKU/));
    fireEvent.click(await screen.findByText("SKU-MILK"));
  };

  it.each([
    {
      name: "typing in the SKU field after leaving it",
      start: leaveWithMilk,
      then: () => fireEvent.change(field(/Select SKU/), { target: { value: "SKU-MI" } }),
    },
    {
      name: "typing in the SKU field after picking a suggestion",
      start: pickMilk,
      then: () => fireEvent.change(field(/Select SKU/), { target: { value: "SKU-OAT" } }),
    },
    {
      name: "switching to a new SKU",
      start: leaveWithMilk,
      then: () => fireEvent.click(screen.getByRole("radio", { name: "New SKU" })),
    },
  ])("$name: the answer neither fills nor locks the form", async ({ start, then }) => {
    const answer = deferred<InventorySku | null>();
    api.search.mockResolvedValue([sku({ sku_code: "SKU-MILK", name: "Milk" })]);
    api.byCode.mockImplementationOnce(() => answer.promise);
    await showScreen();
    fireEvent.click(screen.getByRole("button", { name: "Add New Item" }));
    await start();
    await waitFor(() => expect(api.byCode).toHaveBeenCalledWith("SKU-MILK"));
    then();
    await act(async () => answer.resolve(MILK));

    const name = field(/Item Name/) as HTMLInputElement;
    expect(name.value).toBe("");
    expect(name.readOnly).toBe(false);
    expect((field(/^Unit/) as HTMLSelectElement).disabled).toBe(false);
  });
});

describe("the dialog's keys and searches", () => {
  it("runs one search for three quick letters", async () => {
    await showScreen();
    vi.useFakeTimers();
    fireEvent.click(screen.getByRole("button", { name: "Add New Item" }));
    const sku = field(/Select SKU/);
    for (const text of ["r", "ri", "ric"]) {
      fireEvent.change(sku, { target: { value: text } });
      await act(() => vi.advanceTimersByTimeAsync(100));
    }
    expect(api.search).not.toHaveBeenCalled();
    await act(() => vi.advanceTimersByTimeAsync(300));
    expect(api.search.mock.calls).toEqual([["ric"]]);
  });

  it.each([
    ["s", {}],
    ["A", {}],
    ["n", { ctrlKey: true }],
  ])("keeps %s from the frame outside fields and lets it pass in a field", async (key, mods) => {
    await showScreen();
    fireEvent.click(screen.getByRole("button", { name: "Add New Item" }));
    const frame = vi.fn();
    document.addEventListener("keydown", frame);
    fireEvent.keyDown(screen.getByRole("dialog"), { key, ...mods });
    expect(frame).not.toHaveBeenCalled();
    fireEvent.keyDown(field(/Item Name/), { key, ...mods });
    expect(frame).toHaveBeenCalledTimes(1);
    document.removeEventListener("keydown", frame);
  });
});

describe("closing the dialog with Escape", () => {
  it.each([
    ["outside the fields", () => screen.getByRole("dialog"), 0],
    ["in a field", () => field(/Item Name/), 1],
  ])("closes it %s without leaving the screen", async (_, target, frameSees) => {
    await showScreen();
    fireEvent.click(screen.getByRole("button", { name: "Add New Item" }));
    const frame = vi.fn();
    document.addEventListener("keydown", frame);
    fireEvent.keyDown(target(), { key: "Escape" });
    document.removeEventListener("keydown", frame);
    expect(frame).toHaveBeenCalledTimes(frameSees);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(screen.getByText("Rice")).toBeTruthy();
  });
});

describe("Escape over the item dialog's own alert", () => {
  const typed = () => (field(/Supplier/) as HTMLInputElement).value;

  // An info notice closes by itself; the warnings close on Escape.
  it.each<[string, string, () => void]>([
    [
      "Required Field",
      "Add New Item",
      () => {
        fireEvent.change(field(/^Category/), { target: { value: "__add_new__" } });
        fireEvent.submit(screen.getByRole("dialog").querySelector("form")!);
      },
    ],
    [
      "Confirm Delete",
      "Edit",
      () =>
        fireEvent.click(within(screen.getByRole("dialog")).getByRole("button", { name: "Delete" })),
    ],
    [
      "Existing Item Found",
      "Add New Item",
      () => {
        fireEvent.change(field(/Select SKU/), { target: { value: "SKU-RICE" } });
        fireEvent.blur(field(/Select SKU/));
      },
    ],
  ])("%s leaves the dialog open with what was typed", async (title, opener, raise) => {
    await showScreen();
    if (opener === "Edit") fireEvent.click(within(row("Rice")).getByTitle("Edit"));
    else fireEvent.click(screen.getByRole("button", { name: opener }));
    fireEvent.change(field(/Supplier/), { target: { value: "Acme Foods" } });
    raise();
    const alert = await screen.findByRole("alertdialog", { name: title });
    const frame = vi.fn();
    document.addEventListener("keydown", frame);
    fireEvent.keyDown(alert.querySelector("button") ?? alert, { key: "Escape" });
    document.removeEventListener("keydown", frame);
    expect(frame).not.toHaveBeenCalled();
    if (title !== "Existing Item Found") expect(screen.queryByRole("alertdialog")).toBeNull();
    expect(screen.getByRole("dialog")).toBeInTheDocument();
    expect(typed()).toBe("Acme Foods");
    expect(api.remove).not.toHaveBeenCalled();
  });
});

describe("drawing a new SKU", () => {
  it("redraws past a listed SKU and a catalogue code", async () => {
    const draws = [0.0, 0.5, 0.9];
    vi.spyOn(Math, "random").mockImplementation(() => draws.shift() ?? 0.9);
    api.byCode.mockImplementation((code) =>
      Promise.resolve(code === "SKU5500" ? sku({ sku_code: "SKU5500" }) : null),
    );
    const listed = [item(1, { sku: "SKU1000" })];
    expect(await drawFreeCode(listed)).toBe("SKU9100");
  });

  it("creates a new item for a drawn code", async () => {
    vi.spyOn(Math, "random").mockReturnValue(0.5);
    api.list.mockResolvedValue([RICE, item(3, { name: "Beans", sku: "SKU5500" })]);
    api.byCode.mockResolvedValue(null);
    await showScreen();
    fireEvent.click(screen.getByRole("button", { name: "Add New Item" }));
    fireEvent.click(screen.getByLabelText("New SKU"));
    await waitFor(() =>
      expect((screen.getByPlaceholderText("Enter new SKU...") as HTMLInputElement).value).toBe(
        "SKU5500",
      ),
    );
    // Every draw hits the listed code, so the bounded redraw ends on it; the save still creates.
    fireEvent.change(field(/Item Name/), { target: { value: "Peas" } });
    fireEvent.change(field(/^Category/), { target: { value: "Dry" } });
    fireEvent.change(field(/Quantity to Add/), { target: { value: "1" } });
    fireEvent.change(field(/^Unit/), { target: { value: "kg" } });
    fireEvent.change(field(/Low Stock Threshold/), { target: { value: "1" } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    await alertWith('New item "Peas" created successfully');
    expect(api.update).not.toHaveBeenCalled();
    expect(api.create).toHaveBeenCalledWith(expect.objectContaining({ skuCode: "SKU5500" }));
  });
});
