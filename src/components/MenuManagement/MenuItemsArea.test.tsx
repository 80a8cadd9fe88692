import { render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { LanguageProvider } from "../../context/LanguageContext";
import type { MenuItemResponse } from "../../types/menu";
import { MenuItemsArea } from "./MenuItemsArea";

const dish = (id: string, dish_name: string) =>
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
        .getByText(name, { selector: viewMode === "grid" ? ".mm-card__name" : "td" })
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
