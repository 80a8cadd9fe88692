import { describe, expect, it } from "vitest";
import { parsePermissionList, passesPermission, permissionIdFromServerName } from "./permissions";

describe("permissionIdFromServerName", () => {
  it.each([
    ["Orders", "orders"],
    ["Menu", "menu"],
    ["Inventory", "inventory"],
    ["Analytics", "analytics"],
    ["Reports", "documents"],
    ["Staff Management", "staff"],
    ["Customer Data", "support"],
    ["Settings", "settings"],
    ["Recipes", "recipes"],
    ["Room Booking", "room booking"],
  ])("%j gives %j", (name, id) => {
    expect(permissionIdFromServerName(name)).toBe(id);
  });
});

describe("parsePermissionList", () => {
  it.each([
    [null, []],
    ['["orders","menu"]', ["orders", "menu"]],
    ["[]", []],
    ['"orders"', []],
    ['{"orders":true}', []],
    ["orders,menu", []],
    ['["orders",3,null]', ["orders"]],
  ])("%j gives %j", (text, list) => {
    expect(parsePermissionList(text)).toEqual(list);
  });
});

describe("passesPermission", () => {
  it.each([
    ["owner", [], "analytics", true],
    ["owner", ["menu"], "staff", true],
    ["employee", ["orders", "menu"], "menu", true],
    ["employee", ["orders", "menu"], "staff", false],
    ["employee", ["Menu"], "menu", false],
    [null, ["orders"], "orders", true],
    [null, [], "orders", false],
    ["Owner", [], "orders", false],
  ])("account %j holding %j asking %j: %j", (accountType, list, id, passes) => {
    expect(passesPermission(accountType, list, id)).toBe(passes);
  });
});
