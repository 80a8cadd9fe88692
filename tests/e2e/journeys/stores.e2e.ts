import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { newProfile, startApp, type App } from "../harness";

const order = {
  temp_id: "T-20261217-0001",
  order_data: JSON.stringify({ table_no: "T4", items: [{ name: "Masala Dosa", quantity: 2 }] }),
  status: "pending_create",
  timestamp: 1797500000000,
  retry_count: 0,
  display_id: "OFF-0001",
  total_amount: 240.5,
  item_count: 2,
  table_no: "T4",
  order_type: "dine_in",
  is_finalized: false,
  kot_printed: true,
};

const menuItem = {
  dish_name: "Paneer Tikka",
  category: "Starters",
  price: 220,
  availability_status: "available",
  is_combo: false,
  is_mrp: false,
  food_type: "veg",
  deleted: false,
  synced: false,
};

const profile = JSON.stringify({ restaurant_name: "Quill Cafe", mobile_number: "9876543210" });

describe("the local stores keep their data across a restart of the host", () => {
  let app: App | undefined;
  afterAll(async () => {
    await app?.stop();
  });

  it("lists an offline order, the profile and a menu item after a restart", async () => {
    app = await startApp();
    expect(await app.invoke("save_offline_order", { order })).toEqual({ ok: true, value: null });
    expect(await app.invoke("save_customer_details_local", { details: profile })).toEqual({
      ok: true,
      value: "Customer details saved locally",
    });
    const saved = await app.invoke("save_menu_item", { item: menuItem });
    expect(saved.ok).toBe(true);
    const profileDir = app.profile;
    await app.stop();

    app = await startApp({ profile: profileDir });
    const orders = await app.invoke("get_offline_orders", {});
    expect(orders.ok).toBe(true);
    const listed = (orders as { value: Record<string, unknown>[] }).value;
    expect(listed).toHaveLength(1);
    expect(listed[0]).toMatchObject({
      temp_id: order.temp_id,
      order_data: order.order_data,
      total_amount: 240.5,
      is_finalized: false,
      kot_printed: true,
      is_check_in: null,
    });
    expect(await app.invoke("get_local_customer_details", {})).toEqual({
      ok: true,
      value: profile,
    });
    const menu = await app.invoke("get_local_menu_items", {});
    expect((menu as { value: Record<string, unknown>[] }).value).toEqual([
      expect.objectContaining({ dish_name: "Paneer Tikka", price: 220, synced: false }),
    ]);
  });
});

describe("an unusable data directory", () => {
  let app: App | undefined;
  afterAll(async () => {
    await app?.stop();
  });

  it("still opens the window, and the stores answer their own errors", async () => {
    const profile = newProfile();
    const blocked = join(profile.home, "not-a-folder");
    writeFileSync(blocked, "a file where the data folder should be");
    app = await startApp({ profile, env: { XDG_DATA_HOME: blocked } });
    expect(await app.browser.getTitle()).toBe("Quillmar Restaurant Management");
    expect(await app.invoke("get_offline_orders", {})).toEqual({
      ok: false,
      error: "Database connection not initialized",
    });
    // One line per store, in the order the stores are opened.
    const positions = [
      "Failed to initialize menu database: ",
      "Failed to create customer database connection: ",
      "Failed to initialize table layout database: ",
      "Failed to initialize orders database: ",
    ].map((line) => app!.stderr().indexOf(line));
    expect(positions.every((p) => p >= 0)).toBe(true);
    expect([...positions].sort((a, b) => a - b)).toEqual(positions);
  });
});
