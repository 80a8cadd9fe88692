import { describe, expect, it } from "vitest";
import {
  allMenuItems,
  getAccessibleMenuItems,
  getPageTitle,
  routeRedirect,
  type FranchiseState,
  type Viewer,
} from "./dashboardMenu";
import { franchiseRecord } from "../../testing/franchise";

const FRANCHISE = franchiseRecord();

const owner = (franchise: FranchiseState = FRANCHISE): Viewer => ({
  accountType: "owner",
  permissions: [],
  isBranchUser: false,
  franchise,
});
const employee = (permissions: string[], franchise: FranchiseState = null): Viewer => ({
  accountType: "employee",
  permissions,
  isBranchUser: false,
  franchise,
});
const branch = (accountType: string, franchise: FranchiseState = FRANCHISE): Viewer => ({
  accountType,
  permissions: ["inventory"],
  isBranchUser: true,
  franchise,
});

const ids = (viewer: Viewer) => getAccessibleMenuItems(viewer).map((e) => e.id);

describe("sidebar entries", () => {
  it("gives an owner all eleven entries with a franchise, ten without or while it is asked", () => {
    expect(ids(owner())).toEqual(allMenuItems.map((e) => e.id));
    expect(ids(owner())).toHaveLength(11);
    expect(ids(owner(null))).toHaveLength(10);
    expect(ids(owner(null))).not.toContain("franchise-analytics");
    expect(ids(owner("pending"))).not.toContain("franchise-analytics");
  });

  it.each<[string, Viewer, string[]]>([
    [
      "orders and menu",
      employee(["orders", "menu"]),
      ["orders", "menu", "printer-canvas", "settings"],
    ],
    [
      "orders and menu, in a franchise",
      employee(["orders", "menu"], FRANCHISE),
      ["orders", "menu", "franchise-analytics", "printer-canvas", "settings"],
    ],
    ["nothing", employee([]), ["printer-canvas", "settings"]],
    ["ids of another case", employee(["Orders", "ANALYTICS"]), ["printer-canvas", "settings"]],
  ])("gives an employee with %s the entries in display order", (_, viewer, expected) => {
    expect(ids(viewer)).toEqual(expected);
  });

  it.each(["owner", "employee"])("never shows Franchise Analytics to a branch %s", (type) => {
    expect(ids(branch(type))).not.toContain("franchise-analytics");
  });
});

describe("route guard", () => {
  it.each<[string, string, Viewer, string | undefined]>([
    ["employee without analytics", "/dashboard/home", employee(["orders"]), "/dashboard"],
    ["employee with analytics", "/dashboard/home", employee(["analytics"]), undefined],
    ["trailing slash", "/dashboard/staff/", employee(["orders"]), "/dashboard"],
    ["owner", "/dashboard/staff", owner(null), undefined],
    ["no permission needed", "/dashboard/settings", employee([]), undefined],
    ["landing route", "/dashboard", employee([]), undefined],
    ["reservations", "/dashboard/reservations", employee([]), undefined],
    ["unknown path", "/dashboard/elsewhere", employee([]), undefined],
    [
      "transfers need inventory",
      "/dashboard/inventory-transfers",
      employee([], FRANCHISE),
      "/dashboard",
    ],
    [
      "transfers without franchise",
      "/dashboard/inventory-transfers",
      owner(null),
      "/dashboard/inventory",
    ],
    ["transfers while pending", "/dashboard/inventory-transfers", owner("pending"), undefined],
    [
      "transfers, branch without record",
      "/dashboard/inventory-transfers",
      branch("employee", null),
      undefined,
    ],
    ["analytics for a branch", "/dashboard/franchise-analytics", branch("owner"), "/dashboard"],
    ["analytics without franchise", "/dashboard/franchise-analytics", owner(null), "/dashboard"],
    ["analytics while pending", "/dashboard/franchise-analytics", owner("pending"), undefined],
    ["analytics with franchise", "/dashboard/franchise-analytics", owner(), undefined],
  ])("%s: %s goes to %s", (_, path, viewer, expected) => {
    expect(routeRedirect(path, viewer)?.to).toBe(expected);
  });

  // Only the transfers screen's franchise rule is told to the user.
  it.each<[string, string, Viewer, boolean]>([
    ["transfers without franchise", "/dashboard/inventory-transfers", owner(null), true],
    [
      "transfers without inventory",
      "/dashboard/inventory-transfers",
      employee([], FRANCHISE),
      false,
    ],
    ["analytics without franchise", "/dashboard/franchise-analytics", owner(null), false],
    ["missing permission", "/dashboard/home", employee(["orders"]), false],
  ])("%s: says the franchise reason %s", (_, path, viewer, told) => {
    expect(routeRedirect(path, viewer)?.franchiseOnly).toBe(told);
  });
});

describe("page title", () => {
  const visible = getAccessibleMenuItems(owner());
  const title = (view: "orders" | "tableLayout", path: string, entries = visible) =>
    getPageTitle(view, path, entries).title;

  it.each<[string, "orders" | "tableLayout", string, object]>([
    ["table layout first", "tableLayout", "/dashboard/settings", { text: "Table Layout" }],
    ["printer canvas", "orders", "/dashboard/printer-canvas", { key: "settings.printerCanvas" }],
    ["reservations", "orders", "/dashboard/reservations", { text: "Reservations" }],
    ["settings", "orders", "/dashboard/settings", { key: "sidebar.settings" }],
    ["exact entry path", "orders", "/dashboard/staff", { key: "sidebar.staff" }],
    [
      "entry id in the path",
      "orders",
      "/dashboard/inventory-transfers",
      { key: "sidebar.inventory" },
    ],
  ])("%s", (_, view, path, expected) => {
    expect(title(view, path)).toEqual(expected);
  });

  it("falls back to Orders when no visible entry matches", () => {
    expect(title("orders", "/dashboard/home", [])).toEqual({ key: "sidebar.orders" });
  });
});
