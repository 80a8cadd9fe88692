import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { LanguageProvider } from "../../context/LanguageContext";
import { TOKEN_MENU_ENTRIES } from "../../domain/menu/screenRules";
import type { MenuItemResponse } from "../../types/menu";
import { MenuItemsArea } from "./MenuItemsArea";

const dish = (id: string, dish_name: string, extra: Partial<MenuItemResponse> = {}) =>
  ({
    id,
    menu_id: 1,
    s_no: 0,
    dish_name,
    category: "Breads",
    price: 40,
    availability_status: "available",
    is_combo: false,
    is_mrp: false,
    food_type: "veg",
    created_at: "2026-12-01T10:00:00Z",
    updated_at: "2026-12-01T10:00:00Z",
    ...extra,
  }) as MenuItemResponse;

describe.each(["grid", "list"] as const)("the %s view after an item is removed", (viewMode) => {
  it("keeps each remaining item's own elements, so nothing of the removed one passes to the next", () => {
    const area = (items: MenuItemResponse[]) => (
      <LanguageProvider>
        <MenuItemsArea
          items={items}
          viewMode={viewMode}
          readOnly={false}
          isOnline
          highSpeed
          onFocusItem={vi.fn()}
          onDelete={vi.fn()}
          onToggleMrp={vi.fn()}
          onToggleAvailability={vi.fn()}
          onEdit={vi.fn()}
          onModifiers={vi.fn()}
        />
      </LanguageProvider>
    );
    const deleteOf = (name: string) =>
      screen
        .getByText(name, { selector: viewMode === "grid" ? ".mm-card__name" : ".mm-table__text" })
        .closest("[data-menu-index]")!
        .querySelector('button[aria-label="Delete item"]');

    const { rerender } = render(area([dish("1", "Roti"), dish("2", "Naan"), dish("3", "Raita")]));
    const naanDelete = deleteOf("Naan");
    const raitaDelete = deleteOf("Raita");

    rerender(area([dish("1", "Roti"), dish("3", "Raita")]));

    expect(naanDelete?.isConnected).toBe(false);
    expect(deleteOf("Raita")).toBe(raitaDelete);
  });
});

describe("the token-mode cards and rows", () => {
  const withPicture = dish("1", "Masala Tea", { category: "Token", dish_image: "menu/1.png" });
  const without = dish("2", "Lemon Tea", { category: "Token" });

  function openArea(viewMode: "grid" | "list", highSpeed: boolean) {
    const onToggleMrp = vi.fn();
    render(
      <LanguageProvider>
        <MenuItemsArea
          items={[withPicture, without]}
          viewMode={viewMode}
          readOnly={false}
          isOnline
          highSpeed={highSpeed}
          entryRules={TOKEN_MENU_ENTRIES}
          onFocusItem={vi.fn()}
          onDelete={vi.fn()}
          onToggleMrp={onToggleMrp}
          onToggleAvailability={vi.fn()}
          onEdit={vi.fn()}
          onModifiers={vi.fn()}
        />
      </LanguageProvider>,
    );
    return onToggleMrp;
  }

  it.each([
    { name: "a card with a picture names nothing", highSpeed: false, names: ["Lemon Tea"] },
    { name: "high speed names every card", highSpeed: true, names: ["Masala Tea", "Lemon Tea"] },
  ])("$name", ({ highSpeed, names }) => {
    openArea("grid", highSpeed);
    const texts = Array.from(document.querySelectorAll(".mm-card__placeholder-name"));
    expect(texts.map((t) => t.textContent)).toEqual(names);
    expect(document.querySelector(".mm-card__name")).toBeNull();
    expect(screen.queryByText("No image")).toBeNull();
  });

  it.each([
    { viewMode: "grid" as const, toggles: 0 },
    { viewMode: "list" as const, toggles: 1 },
  ])(
    "the $viewMode GST switch is pressed $toggles time(s) by a click",
    async ({ viewMode, toggles }) => {
      const onToggleMrp = openArea(viewMode, true);
      const item = screen.getAllByRole(viewMode === "grid" ? "article" : "row")[
        viewMode === "grid" ? 1 : 2
      ];
      const gst = within(item).getByRole("switch", { name: "GST" });
      await userEvent.click(gst);
      expect(onToggleMrp).toHaveBeenCalledTimes(toggles);
      expect(gst.hasAttribute("title")).toBe(viewMode === "list");
      expect(within(item).queryByRole("button", { name: "Manage modifiers" })).toBeNull();
    },
  );
});
