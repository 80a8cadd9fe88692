import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { InventoryTransfer } from "../../services/inventoryTransferService";
import { answerError } from "../../testing/answerError";
import { transfer } from "../../testing/inventoryTransfers";
import {
  branchLabel,
  filterTransfers,
  formatDate,
  formatTime,
  isQuantityText,
  quantityText,
  rowActions,
  transferErrorText,
  transferRole,
} from "./transferRules";

const zone = process.env.TZ;
beforeAll(() => {
  process.env.TZ = "Asia/Kolkata";
});
afterAll(() => {
  process.env.TZ = zone;
});

describe("filterTransfers search", () => {
  const list = [
    transfer(12),
    transfer(112),
    transfer(1200),
    transfer(7, { item_name: "Rice 12kg" }),
    transfer(8, { to_label: "Sector 12" }),
    transfer(9, { sku_code: "OIL" }),
    transfer(3, { item_name: "Salt ", sku_code: "S1" }),
  ];
  const ids = (search: string) =>
    filterTransfers(list, search, "All")
      .map((t) => t.id)
      .sort((a, b) => a - b);

  it.each([
    ["TRF-0012", [12]],
    ["0012", [12]],
    ["trf0012", [12]],
    ["12", [7, 8, 12, 112, 1200]],
    ["trf", [3, 7, 8, 9, 12, 112, 1200]],
    ["TRF-", [3, 7, 8, 9, 12, 112, 1200]],
    ["salt ", [3]],
    ["sugar ", []],
    ["   ", [3, 7, 8, 9, 12, 112, 1200]],
    ["oil", [9]],
  ])("%j keeps %j", (search, expected) => {
    expect(ids(search)).toEqual(expected);
  });

  it("keeps what a chosen member sent and received, newest first, ties in answer order", () => {
    const rows = [
      transfer(1, { from_user_id: 30, created_at: "2025-03-01T00:00:00Z" }),
      transfer(2, { to_user_id: 30, created_at: "2025-03-04T00:00:00Z" }),
      transfer(3, { from_user_id: 10, to_user_id: 20 }),
      transfer(4, { to_user_id: 30, created_at: "2025-03-01T00:00:00Z" }),
    ];
    expect(filterTransfers(rows, "", 30).map((t) => t.id)).toEqual([2, 1, 4]);
  });
});

describe("rowActions", () => {
  const owner = transferRole({ id: 10, owner_id: 11, account_type: "owner" } as never, 11);
  const branch = transferRole(
    { id: 1, actor: { id: 20, franchise_role: "branch", franchise_id: 3 } } as never,
    20,
  );
  it.each([
    [
      "owner on both sides",
      owner,
      { from_user_id: 10, to_user_id: 11 },
      ["view", "accept", "reject"],
    ],
    ["owner sending", owner, { from_user_id: 10, to_user_id: 20 }, ["view", "cancel"]],
    ["branch receiving", branch, {}, ["view", "accept", "reject"]],
    ["a stranger", branch, { from_user_id: 40, to_user_id: 50 }, ["view"]],
    ["rejected to the owner", owner, { status: "rejected", to_user_id: 11 }, ["view"]],
    ["rejected to a branch", branch, { status: "rejected" }, ["view", "return", "dispose"]],
    ["accepted to a branch", branch, { status: "accepted" }, ["view"]],
  ] as const)("%s", (_name, role, over, expected) => {
    expect(rowActions(transfer(1, over as Partial<InventoryTransfer>), role)).toEqual(expected);
  });

  it("takes the owner's ids from every numeric field and leaves others out", () => {
    const role = transferRole(
      { id: "x", owner_id: 11, account_type: "owner", actor: { id: 12 } } as never,
      13,
    );
    expect(role.kind === "owner" && [...role.ids].sort()).toEqual([11, 12, 13]);
    expect(transferRole({ account_type: "employee" } as never, null).kind).toBe("none");
  });
});

describe("row texts", () => {
  it.each([
    [{ status: "partially_accepted", accepted_quantity: 3 }, "3/5 kg"],
    [{ status: "accepted", accepted_quantity: 5 }, "5 kg"],
    [{ status: "partially_accepted", accepted_quantity: null }, "5 kg"],
  ] as const)("quantity of %j is %s", (over, text) => {
    expect(quantityText(transfer(1, over))).toBe(text);
  });

  it.each([
    ["2025-03-05T09:00:00Z", "05-Mar-2025", "02:30 pm"],
    ["2025-09-08T18:35:00Z", "09-Sept-2025", "12:05 am"],
    ["2025-09-09T06:35:00Z", "09-Sept-2025", "12:05 pm"],
    [null, "-", "-"],
    ["", "-", "-"],
  ])("%s reads %s, %s", (value, date, time) => {
    expect(formatDate(value)).toBe(date);
    expect(formatTime(value)).toBe(time);
  });

  it.each([
    [{ address: "MG Road", label: "North" }, "MG Road — North"],
    [{ address: "MG Road", label: "" }, "MG Road"],
    [{ address: null, label: "North" }, "North"],
    [{ address: "", label: "" }, "Branch 7"],
  ])("destination %j reads %s", (over, text) => {
    expect(branchLabel({ user_id: 7, is_main_branch: false, ...over })).toBe(text);
  });
});

describe("input and error rules", () => {
  it.each([
    ["12", true],
    ["12.", true],
    [".5", true],
    ["", true],
    ["1.2.", false],
    ["-1", false],
    ["1e3", false],
    ["1,5", false],
  ])("quantity text %j taken: %s", (text, taken) => {
    expect(isQuantityText(text)).toBe(taken);
  });

  it.each([
    [answerError({ detail: "Insufficient stock" }), "Insufficient stock"],
    [answerError({ detail: [{ msg: "a" }, { msg: "b" }] }), "a; b"],
    [answerError({ message: "ignored" }), "Request failed"],
    [new Error("Authentication required"), "Authentication required"],
    ["odd", "Fallback"],
  ])("error %# reads %s", (error, text) => {
    expect(transferErrorText(error, "Fallback")).toBe(text);
  });
});
