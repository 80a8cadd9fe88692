import { act, renderHook, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { MenuService } from "../../services/menuService";
import { ModifierService } from "../../services/modifierService";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import { OfflineMenuService } from "../../services/offlineMenuService";
import { dish, OrderScreenProviders, stubOrderScreen } from "../../testing/orderScreen";
import { restaurantProfile } from "../../testing/profile";
import type { MenuItemResponse } from "../../types/menu";
import type { ItemWithModifiers, ModifierGroup } from "../../types/modifier";
import type { SelectedModifier } from "../../types/order";
import { getCustomerDetails, PROFILE_UNAVAILABLE, useOrderScreen } from "./useOrderScreen";

const PLAIN = dish(1, "Masala Chai", { price: 30 });
const WITH_GROUPS = dish(2, "Paneer Tikka", { price: 180 });
const HALF: SelectedModifier = {
  optionId: 3,
  name: "Half",
  priceType: "override",
  price: 100,
  quantity: 1,
  groupName: "Portion",
};

const wrapper = OrderScreenProviders;

const answer = (groups: number): ItemWithModifiers => ({
  menu_item_id: 2,
  dish_name: "Paneer Tikka",
  base_price: 180,
  modifier_groups: Array.from({ length: groups }, (_, id) => ({ id }) as ModifierGroup),
});

let network: { online: boolean };
beforeEach(() => {
  network = stubOrderScreen([PLAIN, WITH_GROUPS], ["Default"]);
  vi.mocked(ModifierService.getItemModifiers).mockImplementation(async (id) =>
    answer(String(id) === "2" ? 1 : 0),
  );
});
afterEach(() => vi.restoreAllMocks());

async function openScreen() {
  const hook = renderHook(() => useOrderScreen({ selectedTable: null } as never), { wrapper });
  await waitFor(() => expect(hook.result.current.menu.menuItems).not.toHaveLength(0));
  return { ...hook, screen: () => hook.result.current };
}

describe("menu sets and dishes", () => {
  it.each<[string, () => void, string[]]>([
    [
      "the server's sets",
      () =>
        vi.mocked(MenuService.getMenuCategories).mockResolvedValue(["Token", "Drinks", "default"]),
      ["default", "Drinks"],
    ],
    [
      "Default when the read fails",
      () => vi.mocked(MenuService.getMenuCategories).mockRejectedValue(new Error("down")),
      ["Default"],
    ],
    ["Default offline, without asking", () => (network.online = false), ["Default"]],
  ])("offers %s and reads the first set's dishes", async (_, arrange, sets) => {
    arrange();
    const { screen } = await openScreen();
    await waitFor(() => expect(screen().menu.menuSets.map((s) => s.name)).toEqual(sets));
    expect(screen().menu.activeMenuCategory).toBe(sets[0]);
    expect(OfflineMenuService.getAllMenuItems).toHaveBeenLastCalledWith(network.online, sets[0]);
    if (!network.online) expect(MenuService.getMenuCategories).not.toHaveBeenCalled();
  });

  it("drops the opening's late answer for Default once the first set is active", async () => {
    vi.mocked(MenuService.getMenuCategories).mockResolvedValue(["Drinks"]);
    let answerDefault: (dishes: MenuItemResponse[]) => void = () => {};
    vi.mocked(OfflineMenuService.getAllMenuItems).mockImplementation((_, set) =>
      set === "Default"
        ? new Promise((resolve) => (answerDefault = resolve))
        : Promise.resolve([dish(9, "Lime Soda", { category: "Drinks" })]),
    );
    const hook = renderHook(() => useOrderScreen({ selectedTable: null } as never), { wrapper });
    await waitFor(() => expect(hook.result.current.menu.menuItems).toHaveLength(1));
    await act(async () => answerDefault([PLAIN, WITH_GROUPS]));
    expect(hook.result.current.menu.menuItems.map((d) => d.dish_name)).toEqual(["Lime Soda"]);
    expect(hook.result.current.menu.menuLoading).toBe(false);
  });

  it("empties the menu and says so when the dishes cannot be read", async () => {
    vi.mocked(OfflineMenuService.getAllMenuItems).mockRejectedValue(new Error("disk I/O error"));
    const hook = renderHook(() => useOrderScreen({ selectedTable: null } as never), { wrapper });
    await waitFor(() => expect(hook.result.current.alerts.alertState.isOpen).toBe(true));
    expect(hook.result.current.alerts.alertState).toMatchObject({
      type: "error",
      title: "Menu Load Failed",
      message: "Could not load menu items. Please try again.",
      showCancel: false,
    });
    expect(hook.result.current.menu.menuItems).toEqual([]);
  });
});

describe("picking a dish", () => {
  const quantities = (screen: ReturnType<typeof useOrderScreen>) =>
    screen.cart.activeOrder.map((l) => [l.menuId, l.quantity, l.selectedModifiers?.length ?? 0]);

  it("gives a dish without modifiers picked twice one line of 2 and one modifier request", async () => {
    const { screen } = await openScreen();
    await act(() => screen().picking.handleMenuItemClick(PLAIN));
    await act(() => screen().picking.handleMenuItemClick(PLAIN));
    expect(quantities(screen())).toEqual([["1", 2, 0]]);
    expect(ModifierService.getItemModifiers).toHaveBeenCalledTimes(1);
  });

  it("opens the modifier dialog for a dish with groups; a new variant gives a second line", async () => {
    const { screen } = await openScreen();
    await act(() => screen().picking.handleMenuItemClick(WITH_GROUPS));
    expect(screen().dialogs.modifierDialog).toMatchObject({
      isOpen: true,
      menuItemId: "2",
      menuItemName: "Paneer Tikka",
      basePrice: 180,
    });
    act(() => screen().dialogs.modifierDialog.onConfirm?.([HALF], 100));
    expect(screen().dialogs.modifierDialog.isOpen).toBe(false);
    expect(screen().cart.activeOrder[0]).toMatchObject({
      effectiveUnitPrice: 100,
      totalPrice: 100,
      selectedModifiers: [HALF],
    });

    await act(() => screen().picking.handleMenuItemClick(WITH_GROUPS));
    expect(screen().dialogs.cartChoiceDialog).toMatchObject({
      isOpen: true,
      menuItem: WITH_GROUPS,
    });
    await act(() => screen().picking.addNewVariant(WITH_GROUPS));
    expect(screen().dialogs.cartChoiceDialog.isOpen).toBe(false);
    act(() => screen().dialogs.modifierDialog.onConfirm?.([HALF], 100));
    expect(quantities(screen())).toEqual([
      ["2", 1, 1],
      ["2", 1, 1],
    ]);
  });

  it("asks which line when any line of the dish has modifiers, and +1 on the one picked", async () => {
    const { screen } = await openScreen();
    act(() => {
      screen().cart.addToOrder(WITH_GROUPS);
      screen().cart.addLineWithModifiers(WITH_GROUPS, [HALF], 100);
    });
    await act(() => screen().picking.handleMenuItemClick(WITH_GROUPS));
    const lines = screen().dialogs.cartChoiceDialog.existingLines;
    expect(lines).toHaveLength(2);
    act(() => screen().picking.pickCartLine(lines[1].cartLineId));
    expect(quantities(screen())).toEqual([
      ["2", 1, 0],
      ["2", 2, 1],
    ]);
    expect(screen().dialogs.cartChoiceDialog.isOpen).toBe(false);
  });

  it.each<[string, () => void, MenuItemResponse]>([
    ["offline", () => (network.online = false), WITH_GROUPS],
    ["for a dish whose id is no number", () => {}, dish("tmp-4", "Kulfi")],
    [
      "when the modifier request fails",
      () => vi.mocked(ModifierService.getItemModifiers).mockRejectedValue(new Error("500")),
      WITH_GROUPS,
    ],
  ])("adds a plain line %s", async (_, arrange, picked) => {
    arrange();
    const { screen } = await openScreen();
    await act(() => screen().picking.handleMenuItemClick(picked));
    expect(quantities(screen())).toEqual([[picked.id, 1, 0]]);
    expect(screen().dialogs.modifierDialog.isOpen).toBe(false);
    if (!network.online) expect(ModifierService.getItemModifiers).not.toHaveBeenCalled();
  });
});

describe("opening", () => {
  it.each<[string, () => void, [number, number]]>([
    [
      "takes the profile's GST rates",
      () => {
        const profile = restaurantProfile();
        profile.preferences = { ...profile.preferences, cgst: 2.5, sgst: 6 };
        vi.mocked(offlineCustomerService.getCustomerDetails).mockResolvedValue(profile);
      },
      [2.5, 6],
    ],
    ["keeps 9 and 9 without a profile", () => {}, [9, 9]],
  ])("%s", async (_, arrange, rates) => {
    arrange();
    const { screen } = await openScreen();
    await waitFor(() =>
      expect([screen().cart.cgstPercentage, screen().cart.sgstPercentage]).toEqual(rates),
    );
  });

  it("fails to give the profile when none is stored", async () => {
    await expect(getCustomerDetails()).rejects.toThrow(PROFILE_UNAVAILABLE);
  });
});
