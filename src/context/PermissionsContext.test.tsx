import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { describe, expect, it } from "vitest";
import { PermissionsProvider, usePermissions } from "./PermissionsContext";

const wrapper = ({ children }: { children: ReactNode }) => (
  <PermissionsProvider>{children}</PermissionsProvider>
);

function start(stored: string | null) {
  if (stored !== null) localStorage.setItem("userPermissions", stored);
  return renderHook(() => usePermissions(), { wrapper });
}

describe("reading userPermissions at start", () => {
  it.each([
    [null, []],
    ['["orders","menu"]', ["orders", "menu"]],
    ['"orders"', []],
    ["{not json", []],
  ])("%j gives %j", (stored, list) => {
    const { result } = start(stored);
    expect(result.current.permissions).toEqual(list);
    expect(result.current.isLoading).toBe(false);
  });
});

it("reads the key again on permissionsUpdated", () => {
  const { result } = start('["orders"]');
  act(() => {
    localStorage.setItem("userPermissions", '["orders","staff"]');
    window.dispatchEvent(new Event("permissionsUpdated"));
  });
  expect(result.current.permissions).toEqual(["orders", "staff"]);
});

describe("following storage events of other windows", () => {
  it.each([
    ["userPermissions", '["inventory"]', ["inventory"]],
    ["userPermissions", '"inventory"', []],
    ["userPermissions", "{broken", ["orders", "menu"]],
    ["userPermissions", null, ["orders", "menu"]],
    ["userPermissions", "", ["orders", "menu"]],
    ["accountType", '["inventory"]', ["orders", "menu"]],
  ])("key %s with new value %j gives %j", (key, newValue, list) => {
    const { result } = start('["orders","menu"]');
    act(() => {
      window.dispatchEvent(new StorageEvent("storage", { key, newValue }));
    });
    expect(result.current.permissions).toEqual(list);
  });
});

describe("permission tests", () => {
  const granted = '["orders","menu"]';
  it.each([
    ["hasPermission", "menu", true],
    ["hasPermission", "Menu", false],
    ["hasPermission", "staff", false],
    ["hasAnyPermission", ["staff", "menu"], true],
    ["hasAnyPermission", ["staff"], false],
    ["hasAnyPermission", [], false],
    ["hasAllPermissions", ["orders", "menu"], true],
    ["hasAllPermissions", ["orders", "staff"], false],
    ["hasAllPermissions", [], true],
  ] as const)("%s(%j) is %j", (test, request, answer) => {
    const { result } = start(granted);
    const value = result.current;
    const got =
      test === "hasPermission"
        ? value.hasPermission(request as string)
        : value[test](request as readonly string[]);
    expect(got).toBe(answer);
  });
});
