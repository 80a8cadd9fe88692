import { act, renderHook, waitFor } from "@testing-library/react";
import { useState, type ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from "vitest";
import { CategoryFilterProvider, useCategoryFilter } from "../../context/CategoryFilterContext";
import { LanguageProvider } from "../../context/LanguageContext";
import { ToastProvider, useToastContext } from "../../context/ToastContext";
import { TOKEN_MENU_SCREEN } from "../../domain/menu/screenRules";
import { MenuService } from "../../services/menuService";
import { OfflineMenuService } from "../../services/offlineMenuService";
import { onlineMenuService } from "../../services/onlineMenuService";
import type { MenuItemResponse } from "../../types/menu";
import { readCustomMenuItems, writeCustomMenuSets } from "../../utils/customMenuStorage";
import type { MenuAlertState, MenuScreenState } from "./useMenuScreen";
import { useMenuItemActions, type MenuItemActionOptions } from "./useMenuItemActions";

function dish(id: string, dish_name: string, extra: Partial<MenuItemResponse> = {}) {
  return {
    id,
    dish_name,
    category: "Starters",
    price: 120,
    availability_status: "AVAILABLE",
    is_mrp: false,
    food_type: "veg",
    ...extra,
  } as MenuItemResponse;
}

const copyOf = (item: MenuItemResponse, tempId: string) =>
  ({ ...item, _customMenuId: "evening", _tempId: tempId }) as MenuItemResponse;

type Kind = "server" | "custom" | "platform";

const SETS: Record<Kind, { id: string; name: string }> = {
  server: { id: "default", name: "Default" },
  custom: { id: "evening", name: "Evening" },
  platform: { id: "zomato", name: "Zomato" },
};

const loadMenuItems = vi.fn<(force?: boolean) => Promise<boolean>>(async () => true);
const loadMenuCategories = vi.fn(async () => {});

/** The actions over a screen state holding one set's list; alerts and toasts readable. */
function openActions(
  kind: Kind,
  list: MenuItemResponse[],
  mapping: Record<string, string> = {},
  options: MenuItemActionOptions = {},
) {
  const set = SETS[kind];
  if (kind === "custom") writeCustomMenuSets([{ id: set.id, name: set.name, isActive: true }]);
  const wrapper = ({ children }: { children: ReactNode }) => (
    <LanguageProvider>
      <ToastProvider>
        <CategoryFilterProvider>{children}</CategoryFilterProvider>
      </ToastProvider>
    </LanguageProvider>
  );
  return renderHook(
    () => {
      const [itemsPerMenuSet, setItemsPerMenuSet] = useState({ [set.id]: list });
      const [menuItems, setMenuItems] = useState(list);
      const [alert, setAlert] = useState<MenuAlertState | null>(null);
      const state = {
        activeMenuSetId: set.id,
        activeMenuCategory: set.name,
        currentMenuName: `${set.name} Menu`,
        itemsPerMenuSet,
        setItemsPerMenuSet,
        menuItems,
        setMenuItems,
        categoryIdMapping: mapping,
        showAlert: (type, title, message, onConfirm) =>
          setAlert({ isOpen: true, type, title, message, onConfirm }),
        loadMenuItems,
        loadMenuCategories,
      } as Partial<MenuScreenState> as MenuScreenState;
      return {
        actions: useMenuItemActions(state, options),
        filter: useCategoryFilter(),
        list: itemsPerMenuSet[set.id],
        menuItems,
        alert,
        toasts: useToastContext().toasts.map((t) => `${t.title}: ${t.message}`),
      };
    },
    { wrapper },
  );
}

const cache = (setId = "evening") => {
  const stored = readCustomMenuItems(setId);
  return stored.kind === "present" ? stored.list : null;
};

let update: MockInstance<typeof OfflineMenuService.updateMenuItem>;
let remove: MockInstance<typeof OfflineMenuService.deleteMenuItem>;
let create: MockInstance<typeof OfflineMenuService.createMenuItem>;
let post: MockInstance<typeof MenuService.createMenuItem>;
let zomatoItem: MockInstance<typeof onlineMenuService.updateZomatoItemAvailability>;
let zomatoCategory: MockInstance<typeof onlineMenuService.updateZomatoCategoryAvailability>;

beforeEach(() => {
  localStorage.clear();
  update = vi.spyOn(OfflineMenuService, "updateMenuItem").mockResolvedValue(dish("1", "x"));
  remove = vi.spyOn(OfflineMenuService, "deleteMenuItem").mockResolvedValue();
  create = vi.spyOn(OfflineMenuService, "createMenuItem");
  post = vi.spyOn(MenuService, "createMenuItem").mockResolvedValue({ id: "1", items: [] } as never);
  vi.spyOn(OfflineMenuService, "isOnline").mockReturnValue(true);
  zomatoItem = vi.spyOn(onlineMenuService, "updateZomatoItemAvailability").mockResolvedValue();
  zomatoCategory = vi
    .spyOn(onlineMenuService, "updateZomatoCategoryAvailability")
    .mockResolvedValue();
});

afterEach(() => {
  vi.restoreAllMocks();
  loadMenuItems.mockClear();
  loadMenuCategories.mockClear();
});

describe("item switches and delete by set kind", () => {
  const paneer = dish("7", "Paneer");

  it.each([
    {
      name: "GST on a server set goes to the cloud and menuItems",
      kind: "server" as const,
      item: paneer,
      act: "handleToggleMrp" as const,
      service: true,
      cached: false,
      shownChanged: true,
      toast: "GST Updated: GST disabled for Paneer",
    },
    {
      name: "GST on a custom set changes only the cache",
      kind: "custom" as const,
      item: paneer,
      act: "handleToggleMrp" as const,
      service: false,
      cached: true,
      shownChanged: false,
      toast: "GST Updated: GST disabled for Paneer in Evening Menu",
    },
    {
      name: "availability of a copy changes only the cache",
      kind: "custom" as const,
      item: copyOf(paneer, "evening_1_0"),
      act: "handleToggleAvailability" as const,
      service: false,
      cached: true,
      shownChanged: false,
      toast: "Availability Status Updated: Paneer marked as unavailable in Evening Menu",
    },
    {
      name: "availability of a bulk-uploaded row changes only the cache",
      kind: "custom" as const,
      item: dish("bulk-1-0", "Paneer"),
      act: "handleToggleAvailability" as const,
      service: false,
      cached: true,
      shownChanged: false,
      toast: "Availability Status Updated: Paneer marked as unavailable in Evening Menu",
    },
    {
      name: "availability of a non-copy on a custom set goes to the cloud only",
      kind: "custom" as const,
      item: paneer,
      act: "handleToggleAvailability" as const,
      service: true,
      cached: false,
      shownChanged: true,
      toast: "Availability Status Updated: Paneer marked as unavailable",
    },
  ])("$name", async ({ kind, item, act: action, service, cached, shownChanged, toast }) => {
    const view = openActions(kind, [dish("3", "Soup"), item]);
    await act(() => view.result.current.actions[action](item));
    expect(update).toHaveBeenCalledTimes(service ? 1 : 0);
    if (service) expect(update.mock.calls[0][0]).toBe(7);
    expect(cache() !== null).toBe(cached);
    const changed = (one: MenuItemResponse) =>
      one.is_mrp === true || one.availability_status === "UNAVAILABLE";
    expect(changed(view.result.current.list[1])).toBe(true);
    expect(changed(view.result.current.menuItems[1])).toBe(shownChanged);
    expect(view.result.current.toasts).toEqual([toast]);
  });

  it("availability on Zomato goes through the bridge, then reloads forced", async () => {
    const view = openActions("platform", [paneer]);
    await act(() => view.result.current.actions.handleToggleAvailability(paneer));
    expect(zomatoItem).toHaveBeenCalledWith("7", "UNAVAILABLE");
    expect(update).not.toHaveBeenCalled();
    expect(loadMenuItems).toHaveBeenCalledWith(true);
  });

  it("a failed switch reloads unforced, then alerts with the service's text", async () => {
    update.mockRejectedValue(new Error("Cannot update item offline: 7"));
    const view = openActions("server", [paneer]);
    await act(() => view.result.current.actions.handleToggleAvailability(paneer));
    expect(loadMenuItems).toHaveBeenCalledWith(false);
    expect(view.result.current.alert).toMatchObject({
      type: "error",
      title: "Update Failed",
      message: "Failed to update item availability. Cannot update item offline: 7",
    });
  });

  it.each([
    {
      kind: "server" as const,
      deletes: true,
      toast: '"Paneer" has been deleted from Default Menu.',
    },
    {
      kind: "custom" as const,
      deletes: false,
      toast: '"Paneer" has been removed from Evening Menu.',
    },
  ])("delete on a $kind set waits for OK", async ({ kind, deletes, toast }) => {
    const view = openActions(kind, [paneer]);
    act(() => view.result.current.actions.handleDeleteItem(paneer));
    expect(view.result.current.alert?.message).toMatch(
      /^Are you sure you want to delete "Paneer"\?\n\n/,
    );
    expect(remove).not.toHaveBeenCalled();
    act(() => view.result.current.alert?.onConfirm?.());
    await waitFor(() => expect(view.result.current.toasts).toHaveLength(1));
    expect(view.result.current.toasts[0]).toContain(toast);
    expect(remove).toHaveBeenCalledTimes(deletes ? 1 : 0);
    expect(view.result.current.list).toEqual([]);
    expect(cache()).toEqual(deletes ? null : []);
  });
});

describe("category switch", () => {
  it("on Zomato flips the flag before the bridge answers and back on failure", async () => {
    let fail: (e: Error) => void = () => {};
    zomatoCategory.mockImplementation(() => new Promise((_, reject) => (fail = reject)));
    const view = openActions("platform", [dish("7", "Paneer")], { Starters: "c-1" });
    let done: Promise<void> = Promise.resolve();
    act(() => {
      done = view.result.current.actions.handleCategoryToggleWrapper("Starters");
    });
    expect(view.result.current.filter.getMenuSetCategoryStatus("zomato").Starters).toBe(false);
    expect(zomatoCategory).toHaveBeenCalledWith("c-1", "UNAVAILABLE");
    await act(async () => {
      fail(new Error("bridge down"));
      await done;
    });
    expect(view.result.current.filter.getMenuSetCategoryStatus("zomato").Starters).toBe(true);
    expect(view.result.current.alert?.message).toBe(
      "Failed to update category availability on Zomato. bridge down",
    );
    expect(loadMenuItems).not.toHaveBeenCalled();
  });

  it("a platform category without an id only flips the flag", async () => {
    const view = openActions("platform", [dish("7", "Paneer", { category: "Uncategorized" })], {
      Starters: "c-1",
    });
    await act(() => view.result.current.actions.handleCategoryToggleWrapper("Uncategorized"));
    expect(view.result.current.filter.getMenuSetCategoryStatus("zomato").Uncategorized).toBe(false);
    expect(zomatoCategory).not.toHaveBeenCalled();
    expect(loadMenuItems).not.toHaveBeenCalled();
  });
});

describe("edit, add, bulk and modifiers", () => {
  it("Enter-style edit on a platform set shows the read-only notice", () => {
    const view = openActions("platform", [dish("7", "Paneer")]);
    act(() => view.result.current.actions.handleEditItem(dish("7", "Paneer")));
    expect(view.result.current.actions.showAddDialog).toBe(false);
    expect(view.result.current.alert).toMatchObject({ type: "info", title: "Read-Only Menu" });
    expect(view.result.current.alert?.message.split("\n")).toHaveLength(8);
  });

  it("an added item sorts among non-numeric ids as 0", async () => {
    const view = openActions("server", [dish("9", "A"), dish("bulk-1", "B")]);
    await act(() =>
      view.result.current.actions.handleMenuItemAdded(
        dish("100", "C", { availability_status: "available" }),
      ),
    );
    expect(view.result.current.menuItems.map((i) => i.id)).toEqual(["bulk-1", "9", "100"]);
    expect(view.result.current.menuItems[2].availability_status).toBe("AVAILABLE");
    expect(view.result.current.toasts).toEqual([
      "Item Added: Menu item has been added successfully.",
    ]);
  });

  it("nothing returned from add reloads forced, then the sets", async () => {
    const view = openActions("server", []);
    await act(() => view.result.current.actions.handleMenuItemAdded(undefined));
    expect(loadMenuItems).toHaveBeenCalledWith(true);
    expect(loadMenuCategories).toHaveBeenCalledTimes(1);
  });

  it("bulk save on a server set creates each record and counts only those created", async () => {
    const view = openActions("server", []);
    const rows = [
      dish("bulk-1", "Tea", { price: 20 }),
      dish("bulk-2", "Water", { price: 0 }),
      dish("bulk-3", "Coffee", { price: 30 }),
    ];
    await act(() => view.result.current.actions.handleBulkUploadSave(rows));
    expect(create).toHaveBeenCalledTimes(3);
    expect(post.mock.calls.map((call) => call[0])).toEqual(["Default", "Default"]);
    expect(loadMenuItems).toHaveBeenCalledWith(true);
    expect(view.result.current.toasts).toEqual([
      "Bulk Upload Complete: 2 items added to Default Menu successfully.",
    ]);
    expect(view.result.current.alert).toMatchObject({
      type: "warning",
      title: "Bulk Upload Incomplete",
      message:
        "2 of 3 items added; 1 failed.\n\nWater: Valid price is required (must be a positive number)",
    });
  });

  it("bulk save on a custom set that storage refuses keeps the set as it was", async () => {
    const setItem = Storage.prototype.setItem;
    const view = openActions("custom", [dish("5", "Soup")]);
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(function (
      this: Storage,
      key: string,
      value: string,
    ) {
      if (key === "customMenuItems_evening") throw new DOMException("full", "QuotaExceededError");
      setItem.call(this, key, value);
    });
    act(() => view.result.current.actions.handleBulkUploadClick());
    await act(() => view.result.current.actions.handleBulkUploadSave([dish("bulk-1", "Tea")]));
    expect(view.result.current.alert).toMatchObject({
      type: "error",
      title: "Bulk Upload Failed",
      message: "Failed to add uploaded items. Please try again.",
    });
    expect(view.result.current.list.map((i) => i.id)).toEqual(["5"]);
    expect(view.result.current.menuItems.map((i) => i.id)).toEqual(["5"]);
    expect(view.result.current.actions.showBulkUploadDialog).toBe(true);
  });

  it("bulk save on a custom set merges into the cache without the cloud", async () => {
    const view = openActions("custom", [dish("5", "Soup")]);
    await act(() => view.result.current.actions.handleBulkUploadSave([dish("bulk-1", "Tea")]));
    expect(create).not.toHaveBeenCalled();
    expect(cache()?.map((i) => i.id)).toEqual(["bulk-1", "5"]);
  });

  it("editing a copy saves to the set's cache by _tempId", async () => {
    const a = copyOf(dish("7", "Paneer"), "evening_1_0");
    const b = copyOf(dish("7", "Paneer"), "evening_1_1");
    const view = openActions("custom", [a, b]);
    await act(() => view.result.current.actions.saveLocally(b, { price: 150 }));
    expect(update).not.toHaveBeenCalled();
    expect(cache()?.map((i) => i.price)).toEqual([120, 150]);
  });

  it.each([
    {
      name: "a copy on a custom set",
      kind: "custom" as const,
      item: copyOf(dish("7", "A"), "t"),
      local: true,
    },
    {
      name: "a bulk row on a custom set",
      kind: "custom" as const,
      item: dish("bulk-1-0", "B"),
      local: true,
    },
    {
      name: "a cloud item on a custom set",
      kind: "custom" as const,
      item: dish("7", "C"),
      local: false,
    },
    {
      name: "a cloud item on a server set",
      kind: "server" as const,
      item: dish("7", "D"),
      local: false,
    },
  ])(
    "the edit dialog saves $name locally only when the cloud lacks it",
    ({ kind, item, local }) => {
      const view = openActions(kind, [item]);
      const saver = view.result.current.actions.localSaverFor(item);
      expect(saver).toBe(local ? view.result.current.actions.saveLocally : undefined);
    },
  );

  it.each([
    { id: "12", opens: true },
    { id: "bulk-3", opens: false },
  ])("modifiers for id $id", ({ id, opens }) => {
    const view = openActions("server", []);
    act(() => view.result.current.actions.handleOpenItemModifiers(dish(id, "Tea")));
    expect(view.result.current.actions.itemModifiersDialog.show).toBe(opens);
    expect(view.result.current.alert?.title).toBe(opens ? undefined : "Invalid Item");
  });
});

describe("token mode reads the set again after each change", () => {
  const tea = dish("5", "Tea", { category: "Token", is_mrp: true });
  type Actions = ReturnType<typeof openActions>["result"]["current"]["actions"];

  it.each([
    {
      name: "add",
      run: (a: Actions) => a.handleMenuItemAdded(tea),
      loads: [true],
      sets: 1,
      toasts: ["Item Added: Menu item has been added successfully."],
    },
    {
      name: "edit",
      run: (a: Actions) => a.handleMenuItemUpdated(tea),
      loads: [true],
      alert: { type: "success", message: "Item has been updated successfully" },
    },
    {
      name: "accepted availability",
      run: (a: Actions) => a.handleToggleAvailability(tea),
      loads: [true],
      toasts: ["Availability Status Updated: Tea marked as unavailable"],
    },
  ])("$name", async ({ run, loads, sets, toasts, alert }) => {
    const view = openActions("server", [tea], {}, { rules: TOKEN_MENU_SCREEN });
    act(() => view.result.current.actions.handleAddMenuItemClick());
    await act(() => run(view.result.current.actions));
    expect(loadMenuItems.mock.calls.map(([force]) => force)).toEqual(loads);
    if (sets !== undefined) {
      expect(loadMenuCategories).toHaveBeenCalledTimes(sets);
      expect(view.result.current.actions.showAddItemDialog).toBe(false);
    }
    if (toasts) expect(view.result.current.toasts).toEqual(toasts);
    if (alert) expect(view.result.current.alert).toMatchObject(alert);
  });
});
