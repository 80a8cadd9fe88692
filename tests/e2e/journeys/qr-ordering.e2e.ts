// QR self-ordering in the real window against the run's fixture cloud and a
// loopback printer saved as default. A guest's pending order brings up the
// floating "QR Orders" button; "Accept & Print KOT" accepts it in the cloud
// and the printer gets a KOT with the dish and the order's sequence number;
// a reject sends the typed reason.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { Dashboard, dashboardApps } from "../dashboard";
import { cloudHost, type App } from "../harness";
import { loopbackPrinter, networkPrinter, type LoopbackPrinter } from "../loopbackPrinter";

const ITEMS = [{ menu_item_id: 7, dish_name: "Paneer Tikka", price: 220, quantity: 2 }];

describe("QR self-ordering", () => {
  let cloud: RemoteCloud;
  let app: App;
  let dashboard: Dashboard;
  let printer: LoopbackPrinter;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  const qrPosts = async (suffix: string) =>
    (await cloud.requests()).filter((r) => r.method === "POST" && r.path.endsWith(suffix));

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    printer = await loopbackPrinter();
    ({ app, dashboard } = await launch());
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await app.browser.execute(
      (list) => localStorage.setItem("connectedPrinters", JSON.stringify(list)),
      [{ ...networkPrinter(printer.port, "80mm"), isConnected: true, isDefault: true }],
    );
  });
  afterAll(async () => {
    await stopAll();
    printer?.server.close();
    await cloud?.reset();
  });

  it("accepts a guest order and prints its KOT", async () => {
    await cloud.addQrPendingOrder({ id: 41, items: ITEMS });
    const button = await dashboard.shown("button.qr-orders-button");
    expect(await button.getText()).toContain("QR Orders");
    await button.click();
    await (await dashboard.buttonShowing("Accept & Print KOT")).click();
    await printer.closed(15_000);
    await dashboard.shows("Order Accepted");

    expect(await qrPosts("/qr/admin/orders/41/accept/")).toHaveLength(1);
    const ticket = printer.received().toString("latin1");
    expect(ticket).toContain("Paneer Tikka");
    expect(ticket).toContain("Token: 1");
  });

  it("rejects a guest order with the typed reason", async () => {
    await cloud.addQrPendingOrder({ id: 42, items: ITEMS, display_label: "Table T2" });
    await (await dashboard.buttonShowing("Reject")).click();
    await (await dashboard.shown('input[aria-label="Reason"]')).setValue("kitchen full");
    await (await dashboard.buttonShowing("Reject order")).click();
    await dashboard.shows("Order from Table T2 has been rejected.");

    const [reject] = await qrPosts("/qr/admin/orders/42/reject/");
    expect(JSON.parse(reject.body)).toEqual({ reason: "kitchen full" });
  });
});
