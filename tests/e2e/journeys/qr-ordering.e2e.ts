// QR self-ordering in the real window against the run's fixture cloud and a
// loopback printer saved as default. A guest's pending order brings up the
// floating "QR Orders" button within one poll; "Accept & Print KOT" accepts it
// in the cloud and the printer gets a KOT with the dish and the order's
// sequence number; a reject sends the typed reason. In the owner's QR
// settings a unit's code lands in Downloads as a JPEG, the printable sheet
// arrives byte for byte, and the saved toast shows the file through the
// desktop file manager.
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { QR_SHEET_PDF, connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { Dashboard, dashboardApps } from "../dashboard";
import { cloudHost, waitFor, type App } from "../harness";
import { loopbackPrinter, networkPrinter, type LoopbackPrinter } from "../loopbackPrinter";

const ITEMS = [{ menu_item_id: 7, dish_name: "Paneer Tikka", price: 220, quantity: 2 }];
/** The button's poll interval, and room for one poll's round trip. */
const POLL_MS = 5_000;
const ROUND_TRIP_MS = 2_000;

describe("QR self-ordering", () => {
  let cloud: RemoteCloud;
  let app: App;
  let dashboard: Dashboard;
  let printer: LoopbackPrinter;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  const qrPosts = async (suffix: string) =>
    (await cloud.requests()).filter((r) => r.method === "POST" && r.path.endsWith(suffix));

  /** The URIs the desktop file manager was asked to show. */
  const shownFiles = () => {
    const log = process.env.QUILLMAR_SHOWITEMS_LOG ?? "";
    return existsSync(log) ? readFileSync(log, "utf8").split("\n").filter(Boolean) : [];
  };

  /**
   * Presses a settings button once it rests mid-window: the page's sticky
   * section bar covers whatever is scrolled in only to the bottom edge.
   */
  const pressInSettings = async (text: string) => {
    const button = await dashboard.buttonShowing(text);
    await app.browser.execute((e) => e.scrollIntoView({ block: "center" }), button);
    await dashboard.settled();
    await button.click();
  };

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

  it("shows a guest order within one poll, accepts it and prints its KOT", async () => {
    // The frame is polling already: the order arrives between two polls.
    await waitFor(
      async () =>
        (await cloud.requests()).some(
          (r) => r.method === "GET" && r.path === "/api/v1/qr/admin/orders/pending/",
        ),
      "the frame's first poll",
      15_000,
    );
    await cloud.addQrPendingOrder({ id: 41, items: ITEMS });
    const button = await app.browser.$("button.qr-orders-button");
    await waitFor(
      async () => button.isDisplayed().catch(() => false),
      "the QR Orders button",
      POLL_MS + ROUND_TRIP_MS,
    );
    expect(await button.getText()).toContain("QR Orders");
    await button.click();
    await dashboard.settled();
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
    await dashboard.settled();
    await (await dashboard.shown('input[aria-label="Reason"]')).setValue("kitchen full");
    await (await dashboard.buttonShowing("Reject order")).click();
    await dashboard.shows("Order from Table T2 has been rejected.");

    const [reject] = await qrPosts("/qr/admin/orders/42/reject/");
    expect(JSON.parse(reject.body)).toEqual({ reason: "kitchen full" });
  });

  it("saves a unit's code as JPEG and the sheet as PDF, and shows the file on click", async () => {
    await app.browser.url("quillmar://app.localhost/dashboard/settings");
    const labels = await dashboard.shown('input[aria-label="New labels"]');
    await labels.setValue("5/A");
    await waitFor(async () => (await labels.getValue()) === "5/A", "the typed label");
    await pressInSettings("Add");
    // A press that landed empties the field once the unit is added.
    await waitFor(async () => (await labels.getValue()) === "", "the added label");
    await pressInSettings("Download QR JPG");
    await dashboard.shows("Downloaded QR for Table 5/A in JPG format.");

    const jpg = join(app.profile.downloads, "qr_Table_5_A.jpg");
    await waitFor(async () => existsSync(jpg), "the saved JPEG");
    expect([...readFileSync(jpg).subarray(0, 3)]).toEqual([0xff, 0xd8, 0xff]);

    await pressInSettings("Download printable QR sheet");
    const toast = await dashboard.shown("p*=QR printable sheet PDF downloaded successfully.");
    await dashboard.settled();
    await toast.click();
    await waitFor(
      async () => shownFiles().some((uri) => uri.includes("quillmar_qr_tables_")),
      "the file manager showing the sheet",
    );
    const uri = shownFiles().find((line) => line.includes("quillmar_qr_tables_"))!;
    const pdf = decodeURIComponent(new URL(uri).pathname);
    expect(pdf.startsWith(app.profile.downloads)).toBe(true);
    expect(readFileSync(pdf)).toEqual(QR_SHEET_PDF);
  });
});
