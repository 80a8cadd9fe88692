import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { MenuService } from "../../services/menuService";
import { installFixtureHost, useFixtureCloud } from "../../testing/fixtureHost";
import { stubNetwork } from "../../testing/network";
import type { MenuItemResponse } from "../../types/menu";
import { createMenuRecords } from "./createMenuRecords";

/** A row as the bulk upload dialog hands it over. */
function row(
  index: number,
  dish_name: string,
  price: number,
  availability_status = "AVAILABLE",
  highlight_status = "NORMAL",
): MenuItemResponse {
  return {
    id: `bulk-1700000000000-${index}`,
    temp_client_id: `bulk-1700000000000-${index}`,
    dish_name,
    category: "Drinks",
    price,
    food_type: "veg",
    availability_status,
    highlight_status,
    is_combo: false,
    is_mrp: false,
    menu_id: 0,
    s_no: index + 1,
    created_at: "2026-12-17T10:00:00.000Z",
    updated_at: "2026-12-17T10:00:00.000Z",
  };
}

const columns = async () =>
  (await MenuService.getAllMenuItems("Brunch")).map((i) => [
    i.dish_name,
    i.availability_status,
    i.highlight_status,
  ]);

describe("creating page-only records in a cloud menu", () => {
  const fixture = useFixtureCloud();

  beforeEach(() => {
    stubNetwork(true);
    // The host's menu store holds none of the new items.
    installFixtureHost(fixture.cloud, { get_local_menu_items: () => [] });
  });
  afterEach(() => {
    vi.restoreAllMocks();
  });

  it("keeps each created row's availability and highlight and names a refused row with why", async () => {
    const outcome = await createMenuRecords("Brunch", [
      row(0, "Tea", 20),
      row(1, "Water", 0),
      row(2, "Lassi", 60, "UNAVAILABLE", "RECOMMENDED"),
    ]);
    expect(outcome).toEqual({
      created: 2,
      refused: 1,
      notes: ["Water: Valid price is required (must be a positive number)"],
    });
    expect(await columns()).toEqual([
      ["Tea", "AVAILABLE", "NORMAL"],
      ["Lassi", "UNAVAILABLE", "RECOMMENDED"],
    ]);
  });

  it("says of a created row whose columns the cloud would not take that they were not kept", async () => {
    // The first item created gets the fixture's next id.
    fixture.cloud.addRule({
      method: "PUT",
      path: "/api/v1/menu/item/6",
      status: 503,
      body: { detail: "Service busy" },
    });
    const outcome = await createMenuRecords("Brunch", [
      row(0, "Lassi", 60, "UNAVAILABLE", "NORMAL"),
    ]);
    expect(outcome).toEqual({
      created: 1,
      refused: 0,
      notes: ["Lassi: added, but its availability and highlight were not kept: Service busy"],
    });
    expect(await columns()).toEqual([["Lassi", "AVAILABLE", "NORMAL"]]);
  });
});
