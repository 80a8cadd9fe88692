// The stock and transfer clients in the real window against the run's fixture
// cloud back end, called through the end-to-end page's test hooks (no screen
// hosts them yet), signed in as the owner: a new item leaves the page with its
// keys in the documented order, received stock answers the changed item, the
// back end's refusal of too much wastage reaches the caller as its own text,
// and a transfer decision without a stored token never leaves the page.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import type { E2eHooks } from "../../../src/testing/e2eHooks";
import { callHooks, cloudHost, startApp, waitForE2eHooks, type App } from "../harness";

describe("the stock and transfer clients in the window", () => {
  let app: App;
  let cloud: RemoteCloud;

  const inPage = (fn: (hooks: E2eHooks) => Promise<unknown>) => callHooks(app, fn);

  const sentTo = async (path: string) => (await cloud.requests()).filter((r) => r.path === path);

  beforeAll(async () => {
    cloud = connectCloud(cloudHost().cloudUrl);
    app = await startApp({ binary: cloudHost().binary });
    await waitForE2eHooks(app);
  });
  afterAll(async () => {
    await app?.stop();
  });
  beforeEach(async () => {
    await cloud.reset();
    const login = await inPage((h) => h.authService.login("owner@quillmar.test", "owner-pass"));
    expect(login.ok).toBe(true);
    await cloud.clearRequests();
  });

  it("creates an item with its keys in order", async () => {
    const created = await inPage((h) =>
      h.inventoryService.createInventoryItem({
        itemName: "Mustard Oil",
        category: "Oils",
        unit: "Liters",
        quantity: 5,
        lowStockThreshold: 2,
        supplier: "Agro Foods",
        skuCode: "SKU-OIL",
      }),
    );
    expect(created).toMatchObject({
      ok: true,
      value: { name: "Mustard Oil", sku: "SKU-OIL", stock: "5 liters", threshold: 2 },
    });
    const [request] = await sentTo("/api/v1/inventory/items/");
    expect(request.headers.authorization).toBe("Bearer owner-token");
    expect(request.body).toBe(
      '{"sku_code":"SKU-OIL","quantity":5,"item_name":"Mustard Oil","category":"Oils",' +
        '"unit":"liters","sku_name":"Mustard Oil","sku_category":"Oils","sku_unit":"liters",' +
        '"low_stock_threshold":2,"supplier":"Agro Foods"}',
    );
  });

  it("receives stock without a supplier and answers the changed item", async () => {
    const received = await inPage((h) => h.inventoryService.receiveStock(1, 2.5, "", "crate"));
    expect(received).toMatchObject({ ok: true, value: { id: 1, stock: "6.5 kg" } });
    const [request] = await sentTo("/api/v1/inventory/items/1/receive");
    const body = JSON.parse(request.body) as Record<string, unknown>;
    expect(Object.keys(body)).toEqual(["quantity", "notes", "local_created_at"]);
    expect(body).toMatchObject({ quantity: 2.5, notes: "crate" });
    expect(body.local_created_at).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
  });

  it("reports the back end's own text for wastage above the stock", async () => {
    await expect(inPage((h) => h.inventoryService.recordWastage(1, 9, "expired"))).resolves.toEqual(
      { ok: false, failure: "Only 4 kg in stock" },
    );
  });

  it("sends no transfer decision once the token is gone", async () => {
    await app.browser.execute(() => localStorage.removeItem("authToken"));
    await expect(
      inPage((h) => h.inventoryTransfers.acceptTransfer(1, { accepted_quantity: 3 })),
    ).resolves.toEqual({ ok: false, failure: "Authentication required" });
    // The dashboard's own polls reach the cloud meanwhile; no transfer call does.
    const transfers = (await cloud.requests()).filter((r) => r.path.includes("transfer"));
    expect(transfers).toEqual([]);
  });
});
