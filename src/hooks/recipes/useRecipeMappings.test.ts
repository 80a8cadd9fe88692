import { act, renderHook } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeHost } from "../../testing/fakeHost";
import { useFixtureCloud } from "../../testing/fixtureHost";
import { useRecipeMappings } from "./useRecipeMappings";

const NOW = "2026-03-01T10:00:00.000Z";

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date(NOW));
  vi.spyOn(console, "error").mockImplementation(() => {});
  return () => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  };
});

describe("useRecipeMappings", () => {
  const fixture = useFixtureCloud();

  const load = async () => {
    const hook = renderHook(() => useRecipeMappings());
    await act(() => hook.result.current.loadRecipeMappings());
    return hook.result;
  };

  it("converts the back end's components, filling what is missing", async () => {
    fixture.cloud.addRule({
      path: "/api/v1/menu-item-components",
      method: "GET",
      status: 200,
      body: {
        data: [
          {
            id: 4,
            menu_item_id: 1,
            recipe_id: 2,
            quantity: 0,
            is_optional: true,
            created_at: "2025-01-01",
          },
          { menu_item_id: "3", recipe_id: 2 },
          { menu_item_id: "3", recipe_id: 2 },
        ],
      },
    });
    const result = await load();
    const [first, second, third] = result.current.recipeMappings;
    expect(first).toEqual({
      id: "4",
      menuItemId: 1,
      menuItemName: "",
      recipeId: "2",
      recipeName: "",
      quantityPerUnit: 1,
      units: "pcs",
      isProcessed: false,
      type: "optional",
      createdAt: "2025-01-01",
      updatedAt: NOW,
    });
    expect(second).toMatchObject({ menuItemId: "3", quantityPerUnit: 1, type: "required" });
    expect(second.id).toMatch(/^backend_\d+_/);
    expect(third.id).not.toBe(second.id);
  });

  it("an unreachable back end shows an empty list without an error", async () => {
    installFakeHost({ proxy_request: () => Promise.reject(new Error("offline")) });
    const result = await load();
    expect(result.current).toMatchObject({ recipeMappings: [], error: null, loading: false });
  });

  it("deleting reloads on success and answers the message on failure", async () => {
    fixture.cloud.addRule({
      path: "/api/v1/menu-item-components/8",
      status: 404,
      body: { message: "Menu item component not found" },
    });
    const result = await load();
    let outcome: unknown;
    await act(async () => {
      outcome = await result.current.deleteMapping(8);
    });
    expect(outcome).toEqual({ success: false, error: "Menu item component not found" });
    act(() => result.current.updateMappings((list) => [...list, { id: "x" } as never]));
    expect(result.current.recipeMappings).toHaveLength(1);
  });
});
