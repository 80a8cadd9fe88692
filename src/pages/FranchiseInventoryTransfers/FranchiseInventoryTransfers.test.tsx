import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { MemoryRouter, Route, Routes } from "react-router-dom";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { InventoryService, type InventoryItem } from "../../services/inventoryService";
import { ToastContainer } from "../../components/ToastContainer";
import { LanguageProvider } from "../../context/LanguageContext";
import { ToastProvider } from "../../context/ToastContext";
import { FranchiseService } from "../../services/franchiseService";
import {
  InventoryTransferService,
  type InventoryTransfer,
  type TransferDestination,
} from "../../services/inventoryTransferService";
import { deferred } from "../../testing/deferred";
import { franchiseRecord } from "../../testing/franchise";
import { transfer } from "../../testing/inventoryTransfers";
import FranchiseInventoryTransfers from "./FranchiseInventoryTransfers";

const OWNER = { id: 10, owner_id: 10, account_type: "owner", actor: { id: 10 } };
const BRANCH = { id: 2, actor: { id: 20, franchise_role: "branch", franchise_id: 3 } };
const NORTH: TransferDestination = {
  user_id: 20,
  label: "North",
  address: null,
  is_main_branch: false,
};
const SOUTH: TransferDestination = {
  user_id: 30,
  label: "South",
  address: null,
  is_main_branch: false,
};
const SUGAR = {
  id: 4,
  name: "Sugar",
  sku: "SUG01",
  currentStock: 12.5,
  unit: "kg",
} as unknown as InventoryItem;

const api = () => ({
  destinations: vi
    .spyOn(InventoryTransferService, "getTransferDestinations")
    .mockResolvedValue([NORTH, SOUTH]),
  franchise: vi.spyOn(InventoryTransferService, "getFranchiseTransfers").mockResolvedValue([]),
  branch: vi.spyOn(InventoryTransferService, "getBranchTransfers").mockResolvedValue([]),
  accept: vi.spyOn(InventoryTransferService, "acceptTransfer").mockResolvedValue(),
  reject: vi.spyOn(InventoryTransferService, "rejectTransfer").mockResolvedValue(),
  cancel: vi.spyOn(InventoryTransferService, "cancelTransfer").mockResolvedValue(),
  create: vi.spyOn(InventoryTransferService, "createTransfer").mockResolvedValue(),
  myFranchise: vi.spyOn(FranchiseService, "getMyFranchise").mockResolvedValue(franchiseRecord()),
  items: vi.spyOn(InventoryService, "getInventoryItems").mockResolvedValue([SUGAR]),
});
let calls: ReturnType<typeof api>;

async function open(user: object, state?: object) {
  localStorage.setItem("userDetails", JSON.stringify(user));
  render(
    <LanguageProvider>
      <ToastProvider>
        <MemoryRouter
          initialEntries={[{ pathname: "/dashboard/inventory-transfers", state: state ?? null }]}
        >
          <Routes>
            <Route
              path="/dashboard/inventory-transfers"
              element={<FranchiseInventoryTransfers />}
            />
          </Routes>
        </MemoryRouter>
        <ToastContainer />
      </ToastProvider>
    </LanguageProvider>,
  );
  expect(screen.getByText("Loading franchise inventory...")).toBeTruthy();
  await screen.findByRole("heading", { name: "Inventory Transfers" });
}

const dialog = () => screen.getByRole("dialog");
const rowOf = (id: number) => screen.getByRole("cell", { name: String(id) }).closest("tr")!;
const press = (name: string, within_: HTMLElement = document.body) =>
  fireEvent.click(within(within_).getByRole("button", { name }));

beforeEach(() => {
  localStorage.clear();
  calls = api();
});
afterEach(() => {
  vi.restoreAllMocks();
});

describe("the screen", () => {
  it.each([
    [[], "0 branches"],
    [[NORTH], "1 branch"],
    [[NORTH, SOUTH], "2 branches"],
  ])("with %j destinations the badge reads %s", async (list, text) => {
    calls.destinations.mockResolvedValue(list);
    await open(OWNER);
    expect(screen.getByText(text)).toBeTruthy();
    expect(calls.franchise).toHaveBeenCalledWith(undefined);
  });

  it("shows the access message without a toast when the owner has no franchise", async () => {
    calls.myFranchise.mockResolvedValue(null);
    localStorage.setItem("userDetails", JSON.stringify(OWNER));
    render(
      <LanguageProvider>
        <ToastProvider>
          <MemoryRouter>
            <FranchiseInventoryTransfers />
          </MemoryRouter>
          <ToastContainer />
        </ToastProvider>
      </LanguageProvider>,
    );
    await screen.findByText(/Franchise Analytics provides a comprehensive view/);
    expect(calls.franchise).not.toHaveBeenCalled();
    expect(screen.queryByText("Error")).toBeNull();
  });

  it("keeps the rows when a reload fails and brings fresh ones on the toast's retry", async () => {
    calls.franchise.mockResolvedValueOnce([transfer(1)]);
    await open(OWNER);
    calls.franchise.mockRejectedValueOnce(new Error("Request failed with status 500"));
    press("Refresh");
    const toast = await screen.findByText("Request failed with status 500");
    expect(rowOf(1)).toBeTruthy();
    calls.franchise.mockResolvedValueOnce([transfer(2)]);
    fireEvent.click(toast);
    await waitFor(() => expect(rowOf(2)).toBeTruthy());
    expect(screen.queryByRole("cell", { name: "1" })).toBeNull();
  });

  it("shows an empty list with a retry when the first load fails", async () => {
    calls.franchise.mockRejectedValueOnce(new Error("Request failed with status 500"));
    await open(OWNER);
    expect(screen.getByText("No transfers found")).toBeTruthy();
    calls.franchise.mockResolvedValueOnce([transfer(5)]);
    fireEvent.click(await screen.findByText("Request failed with status 500"));
    await waitFor(() => expect(rowOf(5)).toBeTruthy());
  });

  it("drops the answer of a load that a newer one overtook", async () => {
    calls.franchise.mockResolvedValueOnce([transfer(1)]);
    await open(OWNER);
    const late = deferred<InventoryTransfer[]>();
    calls.franchise.mockReturnValueOnce(late.promise).mockResolvedValueOnce([transfer(3)]);
    press("Refresh");
    fireEvent.change(screen.getByRole("combobox", { name: "Status" }), {
      target: { value: "pending" },
    });
    await waitFor(() => expect(rowOf(3)).toBeTruthy());
    await act(async () => late.resolve([transfer(9)]));
    expect(screen.queryByRole("cell", { name: "9" })).toBeNull();
    expect(calls.franchise).toHaveBeenLastCalledWith({ status: "pending" });
  });

  it("cancels through the danger button; the plain Cancel only closes", async () => {
    calls.franchise.mockResolvedValue([transfer(1, { from_user_id: 10, to_user_id: 20 })]);
    await open(OWNER);
    press("Cancel", rowOf(1));
    expect(within(dialog()).getAllByRole("button", { name: "Cancel" })).toHaveLength(2);
    fireEvent.click(within(dialog()).getAllByRole("button", { name: "Cancel" })[0]);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(calls.cancel).not.toHaveBeenCalled();
    press("Cancel", rowOf(1));
    fireEvent.click(within(dialog()).getAllByRole("button", { name: "Cancel" })[1]);
    await screen.findByText("Transfer cancelled successfully");
    expect(calls.cancel).toHaveBeenCalledWith(1);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(calls.franchise).toHaveBeenCalledTimes(2);
  });
});

describe("the accept dialog", () => {
  const openAccept = async () => {
    calls.branch.mockResolvedValue([transfer(1)]);
    await open(BRANCH);
    press("Accept", rowOf(1));
    return within(dialog()).getByLabelText("Accepted Quantity *");
  };

  it.each([
    ["5", null, { accepted_quantity: 5 }, "Transfer fully accepted"],
    [
      "3",
      "dispose",
      { accepted_quantity: 3, shortfall_disposition: "dispose" },
      "Transfer partially accepted",
    ],
    [
      "3",
      null,
      { accepted_quantity: 3, shortfall_disposition: "return" },
      "Transfer partially accepted",
    ],
  ])("accepting %s (%s) sends %j", async (text, shortfall, body, toast) => {
    const field = await openAccept();
    fireEvent.change(field, { target: { value: text } });
    if (shortfall)
      fireEvent.change(within(dialog()).getByLabelText("Shortfall Disposition *"), {
        target: { value: shortfall },
      });
    press("Accept Transfer", dialog());
    await screen.findByText(toast);
    expect(calls.accept).toHaveBeenCalledWith(1, body);
  });

  it.each([
    ["0", "Accepted quantity must be greater than zero"],
    [".", "Accepted quantity must be greater than zero"],
    ["6", "Cannot exceed requested quantity (5)"],
  ])("refuses %s with %s", async (text, warning) => {
    const field = await openAccept();
    fireEvent.change(field, { target: { value: text } });
    press("Accept Transfer", dialog());
    await screen.findByText(warning);
    expect(calls.accept).not.toHaveBeenCalled();
  });

  it("shows the shortfall choice once the field is cleared and refuses a second point", async () => {
    const field = await openAccept();
    expect(within(dialog()).queryByLabelText("Shortfall Disposition *")).toBeNull();
    fireEvent.change(field, { target: { value: "" } });
    expect(within(dialog()).getByLabelText("Shortfall Disposition *")).toBeTruthy();
    fireEvent.change(field, { target: { value: "1.2" } });
    fireEvent.change(field, { target: { value: "1.2." } });
    expect((field as HTMLInputElement).value).toBe("1.2");
  });
});

describe("the reject dialog", () => {
  it.each([
    ["ab", null],
    [" ab ", null],
    ["abc", "abc"],
    ["", ""],
  ])("reason %j sends %j", async (typed, sent) => {
    calls.branch.mockResolvedValue([transfer(1)]);
    await open(BRANCH);
    press("Reject", rowOf(1));
    fireEvent.change(within(dialog()).getByLabelText("Reason *"), { target: { value: typed } });
    press("Reject Transfer", dialog());
    if (sent === null) {
      await screen.findByText("Rejection reason must be at least 3 letters minimum");
      expect(calls.reject).not.toHaveBeenCalled();
    } else {
      await screen.findByText("Transfer rejected successfully");
      expect(calls.reject).toHaveBeenCalledWith(1, { reason: sent, disposition: "return" });
    }
  });
});

describe("the create dialog", () => {
  const chooseBranch = () => {
    press("Destination Branch *", dialog());
    fireEvent.click(within(dialog()).getByRole("option", { name: "North" }));
  };
  const submitWith = (quantity: string) => {
    fireEvent.change(within(dialog()).getByPlaceholderText(/^Max /), {
      target: { value: quantity },
    });
    press("Create Transfer", dialog());
  };

  it("opens once for the route's item, locked, and refuses more than its stock", async () => {
    await open(OWNER, {
      preselectedItem: { id: 4, name: "Sugar", sku: "SUG01", currentStock: 1, unit: "kg" },
    });
    const itemField = within(dialog()).getByRole("button", { name: "Inventory Item *" });
    await waitFor(() => expect(itemField).toHaveTextContent("Sugar (SUG01) — 12.5 kg"));
    expect(itemField).toBeDisabled();
    expect(screen.getByText("Available: 12.5 kg")).toBeTruthy();
    chooseBranch();
    submitWith("13");
    await screen.findByText("Quantity cannot exceed available stock (12.5)");
    submitWith(".");
    await screen.findByText("Please fill all required fields");
    expect(calls.create).not.toHaveBeenCalled();
    submitWith("5");
    await screen.findByText("Transfer created successfully");
    expect(calls.create).toHaveBeenCalledWith({
      to_user_id: 20,
      inventory_item_id: 4,
      quantity: 5,
    });
  });

  it("refuses every quantity when the route's item is missing from the fresh list", async () => {
    calls.items.mockResolvedValue([]);
    await open(OWNER, {
      preselectedItem: { id: 4, name: "Sugar", sku: "SUG01", currentStock: 9, unit: "kg" },
    });
    await act(async () => {});
    const itemField = within(dialog()).getByRole("button", { name: "Inventory Item *" });
    expect(itemField).toHaveTextContent("Select item");
    expect(itemField).toBeDisabled();
    chooseBranch();
    submitWith("1");
    await screen.findByText("Quantity cannot exceed available stock (0)");
  });
});

describe("the view dialog", () => {
  it.each([
    [
      "a bare accepted transfer",
      { status: "accepted", accepted_quantity: 0 },
      ["Accepted Quantity", "0 kg"],
      ["Expires", "Responded", "Rejection Reason"],
    ],
    [
      "a rejected one",
      { status: "rejected", expires_at: "2025-03-06T09:00:00Z", rejection_reason: "Damp" },
      ["Expires", "Rejection Reason", "Damp"],
      ["Accepted Quantity", "Resolved"],
    ],
  ] as const)("shows %s with only the rows it has", async (_name, over, shown, absent) => {
    calls.franchise.mockResolvedValue([transfer(1, over)]);
    await open(OWNER);
    press("View Details", rowOf(1));
    for (const text of shown) expect(within(dialog()).getByText(text)).toBeTruthy();
    for (const text of absent) expect(within(dialog()).queryByText(text)).toBeNull();
    // The close mark, then the footer's "Close".
    fireEvent.click(within(dialog()).getAllByRole("button", { name: "Close" })[1]);
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});
