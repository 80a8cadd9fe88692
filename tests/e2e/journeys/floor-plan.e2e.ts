// The floor plan and the online-orders popup in the real window, against the
// run's fixture cloud (floor plan, open orders) and fixture companion service
// (Zomato's current orders). F7 shows the plan with a table held by a parked
// order; picking tables hands them to the order screen; an added table's
// upload that fails waits in the queue until "Sync Now"; a locked view comes
// back after a restart. The Zomato header button opens the popup on its tab,
// and a card takes its order to the order screen while the popup stays.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { connectCompanion } from "../../fixtures/companion.mjs";
import type { TableLayoutResponse } from "../../../src/types/tableLayout";
import { dashboardApps, type Dashboard } from "../dashboard";
import { bodiesSentTo, cloudHost, waitFor, type App } from "../harness";

const LAYOUT: TableLayoutResponse = {
  tables: ["1", "2", "3", "4"].map((label, i) => ({
    id: `t${label}`,
    label,
    x: 50 + i * 120,
    y: 50,
    status: "available",
  })),
  labels: [],
};
const HOUR = 3_600_000;
const LAYOUT_PATH = "/api/v1/table-layout/";

function companionUrl(): string {
  const url = process.env.QUILLMAR_E2E_COMPANION_URL;
  if (!url) throw new Error("run the journeys through tests/e2e/run.sh");
  return url;
}

describe("the floor plan and the online-orders popup", () => {
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);
  let app: App;
  let dashboard: Dashboard;
  let cloud: RemoteCloud;
  let parkedId: number;

  const table = (n: number) => dashboard.shown(`[role="button"][aria-label="Table ${n}"]`);
  const showPlan = async () => {
    await dashboard.shown('nav[aria-label="Sidebar"]');
    await app.browser.keys("F7");
    await table(1);
  };
  const layoutPosts = () => bodiesSentTo<TableLayoutResponse>(cloud, "POST", LAYOUT_PATH);
  const scrolled = () =>
    app.browser.execute(() => {
      const canvas = document.querySelector<HTMLElement>('[data-testid="floor-canvas"]')!;
      return [canvas.scrollLeft, canvas.scrollTop];
    });

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    await connectCompanion(companionUrl()).reset();
    await cloud.setPreferences({ zomato_enabled: true });
    // The restaurant's plan as the cloud keeps it, written the way the page writes it.
    const seeded = await fetch(`${cloudUrl}${LAYOUT_PATH}`, {
      method: "POST",
      headers: { Authorization: "Bearer owner-token", "Content-Type": "application/json" },
      body: JSON.stringify(LAYOUT),
    });
    expect(seeded.status).toBe(200);
    parkedId = await cloud.addOrder({
      table_no: "4",
      status: "parked",
      items: [{ menu_item_id: 1, quantity: 2 }],
      total_amount: 240,
      created_at: new Date(Date.now() - 5.5 * HOUR).toISOString(),
      updated_at: new Date(Date.now() - 5 * HOUR).toISOString(),
    });
    ({ app, dashboard } = await launch());
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
  });
  afterAll(async () => {
    await stopAll();
  });

  it("colours table 4 by its parked order and hands picked tables to the order screen", async () => {
    await showPlan();
    await waitFor(
      async () => (await (await table(4)).getAttribute("data-status")) === "occupied",
      "table 4 occupied",
    );
    expect(await (await app.browser.$('[aria-label="Table 4"] circle')).getAttribute("fill")).toBe(
      "#EF4444",
    );
    expect(await (await table(2)).getAttribute("data-status")).toBe("available");

    await (await table(2)).click();
    expect(await (await dashboard.shown(".bill-pane__table")).getText()).toBe("2");

    // Watch the hand-over itself: the order screen may take the key as soon as it shows.
    await app.browser.execute(() => {
      const page = window as Window & { pendingLoads?: string[] };
      page.pendingLoads = [];
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key: string, value: string) {
        if (this === sessionStorage && key === "pendingOrderLoad") page.pendingLoads!.push(value);
        setItem.call(this, key, value);
      };
    });
    await showPlan();
    await (await table(4)).click();
    const loads = await app.browser.execute(
      () => (window as Window & { pendingLoads?: string[] }).pendingLoads ?? [],
    );
    expect(loads.map((text) => JSON.parse(text) as unknown)).toEqual([
      {
        orderId: parkedId,
        orderDetails: {
          id: `ORD-${parkedId}`,
          status: "parked",
          orderType: "dine-in",
          tableNo: 4,
          totalAmount: 240,
          itemCount: 1,
        },
      },
    ]);
  });

  it("queues an added table whose upload fails and sends it again on Sync Now", async () => {
    await showPlan();
    await cloud.clearRequests();
    await cloud.addRule({
      method: "POST",
      path: LAYOUT_PATH,
      status: 500,
      body: { detail: "Internal Server Error" },
      times: 1,
    });
    await (await dashboard.buttonShowing("Edit Layout")).click();
    await (await dashboard.buttonShowing("Add Table")).click();
    await table(5);
    await waitFor(async () => (await layoutPosts()).length === 1, "the layout upload");
    expect((await layoutPosts())[0].tables[4]).toMatchObject({
      label: "5",
      x: 530,
      y: 50,
      status: "available",
    });

    await dashboard.shows("1 pending");
    await (await dashboard.buttonShowing("Sync Now")).click();
    await waitFor(async () => (await layoutPosts()).length === 2, "the replayed upload");
    expect((await layoutPosts())[1].tables.map((t) => t.label)).toEqual(["1", "2", "3", "4", "5"]);
    await waitFor(
      async () => !(await app.browser.execute(() => document.body.innerText.includes("pending"))),
      "the pending badge gone",
    );
    await (await dashboard.buttonShowing("Exit Edit")).click();
  });

  it("keeps a locked view across a restart", async () => {
    await showPlan();
    await (await dashboard.button("Scroll Right")).click();
    await (await dashboard.button("Scroll Down")).click();
    await waitFor(async () => (await scrolled())[0] === 10_100, "the view moved");
    await (await dashboard.shown('button[title="Lock Navigation"]')).click();
    expect(await dashboard.stored("tableLayoutLocked")).toBe("true");

    const profile = app.profile;
    await stopAll();
    ({ app, dashboard } = await launch(profile));
    await dashboard.open();
    expect(await dashboard.stored("tableLayoutScrollPosition")).toBe(
      JSON.stringify({ scrollLeft: 10_100, scrollTop: 10_100 }),
    );
    await showPlan();
    await waitFor(async () => (await scrolled()).join() === "10100,10100", "the pinned view");
    await (await dashboard.shown('button[title="Unlock Navigation"]')).click();
    await waitFor(async () => (await scrolled()).join() === "10000,10000", "the plan's origin");
  });

  it("opens the popup on Zomato's tab and hands a card's order to the order screen", async () => {
    await (await dashboard.shown('nav[aria-label="Sidebar"] button[aria-label="Support"]')).click();
    await waitFor(async () => (await dashboard.path()) === "/dashboard/support", "support");
    await (await dashboard.button("Zomato (Online)")).click();
    const popup = await dashboard.shown('[role="dialog"][aria-label="Online Orders"]');
    await dashboard.settled();
    expect(await (await popup.$('[role="tab"][aria-selected="true"]')).getText()).toContain(
      "Zomato",
    );
    await dashboard.shows("#9003");
    const text = await popup.getText();
    for (const id of ["#9001", "#9002", "#9003"]) expect(text).toContain(id);
    expect(text).toContain("3 orders • Updates every 30s");

    await (await popup.$("button*=#9001")).click();
    await waitFor(async () => (await dashboard.path()) === "/dashboard", "the order screen");
    expect(await popup.isDisplayed()).toBe(true);
  });
});
