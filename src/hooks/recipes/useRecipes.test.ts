import { act, renderHook } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { RECIPES_KEY, normalizeRecipe } from "../../services/recipeService";
import { installFakeHost } from "../../testing/fakeHost";
import { useFixtureCloud } from "../../testing/fixtureHost";
import { useRecipes } from "./useRecipes";

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  localStorage.clear();
  return () => vi.restoreAllMocks();
});

const chai = {
  name: "Chai",
  quantity: 2,
  unit: "liters",
  ingredients: [{ inventoryItemId: 1, quantity: 1, unit: "kg" }],
};

describe("useRecipes", () => {
  const fixture = useFixtureCloud();

  it("keeps its operations for its whole life", () => {
    const { result, rerender } = renderHook(() => useRecipes());
    const first = result.current;
    rerender();
    for (const name of ["loadRecipes", "createRecipe", "updateRecipe", "deleteRecipe"] as const) {
      expect(result.current[name]).toBe(first[name]);
    }
  });

  it("a successful change has reloaded the list when its result comes", async () => {
    const { result } = renderHook(() => useRecipes());
    let outcome: Awaited<ReturnType<typeof result.current.createRecipe>> | undefined;
    await act(async () => {
      outcome = await result.current.createRecipe(chai);
    });
    expect(outcome).toMatchObject({ success: true, recipe: { id: 2, name: "Chai" } });
    expect(result.current.recipes.map((r) => r.name)).toEqual(["Steamed Rice", "Chai"]);
    expect(result.current).toMatchObject({ loading: false, error: null });
  });

  it.each([
    ["create", 500, "Recipe name is required"],
    ["update", 422, "Unit mismatch"],
    ["delete", 500, "Backend error: Unit mismatch"],
  ] as const)(
    "a failed %s answers the message and reloads nothing",
    async (operation, status, message) => {
      fixture.cloud.addRule({
        path: "/api/v1/recipes/1",
        status,
        body: { detail: "Unit mismatch" },
      });
      const { result } = renderHook(() => useRecipes());
      const run = {
        create: () => result.current.createRecipe({ ...chai, name: "" }),
        update: () => result.current.updateRecipe(1, chai),
        delete: () => result.current.deleteRecipe(1),
      }[operation];
      let outcome: unknown;
      await act(async () => {
        outcome = await run();
      });
      expect(outcome).toEqual({ success: false, error: message });
      expect(fixture.cloud.requests().filter((r) => r.path === "/api/v1/recipes")).toEqual([]);
    },
  );

  it("an update without an answer succeeds from the copy and says it is local only", async () => {
    localStorage.setItem(RECIPES_KEY, JSON.stringify([normalizeRecipe({ id: 1, name: "Rice" })]));
    installFakeHost({ proxy_request: () => Promise.reject(new Error("offline")) });
    const { result } = renderHook(() => useRecipes());
    let outcome: unknown;
    await act(async () => {
      outcome = await result.current.updateRecipe(1, chai);
    });
    expect(outcome).toMatchObject({ success: true, localOnly: true, recipe: { name: "Chai" } });
    expect(result.current.recipes.map((r) => r.name)).toEqual(["Chai"]);
  });
});
