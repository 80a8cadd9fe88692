// The analytics panels of "Dashboard and Analytics" in the real window, as
// the owner meets them in Indian time: a large KPI answer in Indian grouping,
// every panel asking from today's local midnight, ten stock bars of twelve
// items, an info note that a scroll closes, a switch to Hindi that asks again
// for sales, stock and customers only, and a KPI answer without operating
// hours that still shows its cards and the other panels.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { cloudHost, waitFor, type App } from "../harness";
import { dashboardApps, type Dashboard } from "../dashboard";

const ZONE = "Asia/Kolkata";
const KPIS = "/api/v1/dashboard/kpis";
const STOCK = "/api/v1/dashboard/inventory";
const PANEL_PATHS = [
  KPIS,
  "/api/v1/dashboard/sales",
  "/api/v1/dashboard/menu-performance",
  STOCK,
  "/api/v1/loyalty/admin/customers",
];

interface Recorded {
  method: string;
  path: string;
  query: string;
}

/** Today's local midnight in Indian time, as the panels send it. */
function todaysMidnight(): string {
  const day = new Date().toLocaleDateString("en-CA", { timeZone: ZONE });
  return new Date(`${day}T00:00:00+05:30`).toISOString();
}

function kpiAnswer(overrides: Record<string, unknown> = {}) {
  return {
    start: todaysMidnight(),
    end: todaysMidnight(),
    generated_at: todaysMidnight(),
    revenue: {
      gross_revenue: 123456.5,
      net_revenue: 123456.5,
      total_discount_amount: 0,
      total_tax: 0,
      total_service_charge: 0,
      total_tip: 0,
      order_count: 1234567,
    },
    average_order_value: { gross_aov: 0.1, net_aov: 0.1 },
    most_sold_item: null,
    operating_hours: { shift_based_hours: 7.5, order_based_hours: 7, days_covered: 1 },
    payment_mode_breakdown: null,
    ...overrides,
  };
}

/** The panels on the home route as the owner meets them. */
class AnalyticsPanels {
  constructor(
    private readonly app: App,
    private readonly dashboard: Dashboard,
  ) {}

  private get browser() {
    return this.app.browser;
  }

  async open() {
    await (await this.dashboard.button("Dashboard and Analytics")).click();
  }

  /** The text of a card, list or chart box, once shown. */
  async box(name: string): Promise<string> {
    const box = await this.browser.$(`article[aria-label="${name}"]`);
    await box.waitForDisplayed({ timeout: 15_000 });
    return box.getText();
  }

  /** The figure of a card, with its unit. */
  async value(card: string): Promise<string> {
    await this.box(card);
    return this.browser.$(`article[aria-label="${card}"] .dashboard-card__value`).getText();
  }

  async heading(text: string) {
    await this.browser.$(`h2=${text}`).waitForDisplayed({ timeout: 15_000 });
  }

  async stockBars(): Promise<number> {
    return this.browser.execute(
      () =>
        document.querySelectorAll(
          'article[aria-label="Stock Availability"] .recharts-bar-rectangle',
        ).length,
    );
  }

  async openFirstNote() {
    await (await this.browser.$('button[aria-label="Show Information"]')).click();
    const note = await this.browser.$('[role="note"]');
    await note.waitForDisplayed({ timeout: 15_000 });
    return note;
  }

  /** Scrolls the nearest scrollable box around the panels; true when something moved. */
  async scrollPage(): Promise<boolean> {
    return this.browser.execute(() => {
      let box: Element | null = document.querySelector(".dashboard-panels");
      while (box) {
        if (box.scrollHeight > box.clientHeight + 10) {
          const before = box.scrollTop;
          box.scrollTop = before + 200;
          if (box.scrollTop !== before) return true;
        }
        box = box.parentElement;
      }
      const before = window.scrollY;
      window.scrollBy(0, 200);
      return window.scrollY !== before;
    });
  }
}

describe("the dashboard analytics panels", () => {
  let cloud: RemoteCloud;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary, { TZ: ZONE });
  let app: App;
  let dashboard: Dashboard;
  let panels: AnalyticsPanels;

  const panelRequests = async () =>
    ((await cloud.requests()) as Recorded[]).filter((r) => PANEL_PATHS.includes(r.path));

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    await cloud.addRule({ path: KPIS, status: 200, body: kpiAnswer(), times: 1 });
    await cloud.addRule({
      path: STOCK,
      status: 200,
      body: {
        low_stock_count: 2,
        stock_turnover: 12,
        stock_availability: Array.from({ length: 12 }, (_, i) => ({
          inventory_item_id: i + 1,
          item_name: `Stock ${i + 1}`,
          quantity: i,
          low_stock_threshold: 3,
          availability_pct: (i + 1) * 8,
        })),
      },
    });
    ({ app, dashboard } = await launch());
    panels = new AnalyticsPanels(app, dashboard);
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
  });
  afterAll(stopAll);

  it("shows the KPI figures in Indian grouping, asked from today's local midnight", async () => {
    await cloud.clearRequests();
    await panels.open();
    expect(await panels.value("Total Orders")).toBe("12,34,567 orders");
    expect(await panels.value("Total Revenue")).toBe("₹1,23,456.50");
    expect(await panels.value("Operating Hours")).toBe("8 hours");
    await panels.heading("Inventory Stock Analysis");
    await waitFor(async () => (await panelRequests()).length >= 5, "the five panel requests");
    const dashboardAsks = (await panelRequests()).filter((r) => r.path.includes("/dashboard/"));
    expect(dashboardAsks.map((r) => r.path).sort()).toEqual(
      PANEL_PATHS.filter((p) => p.includes("/dashboard/")).sort(),
    );
    for (const request of dashboardAsks) {
      expect(new URLSearchParams(request.query).get("start")).toBe(todaysMidnight());
    }
  });

  it("draws ten bars for twelve stock items and lists the loyalty customer", async () => {
    await waitFor(async () => (await panels.stockBars()) === 10, "ten stock bars");
    expect(await panels.box("Inventory Turnover")).toContain("12");
    expect(await panels.box("Customers")).toContain("Meera");
  });

  it("closes an info note when the page scrolls", async () => {
    const note = await panels.openFirstNote();
    expect(await note.getText()).toContain("INSIGHT");
    expect(await panels.scrollPage()).toBe(true);
    await note.waitForExist({ reverse: true, timeout: 15_000 });
  });

  it("asks again for sales, stock and customers only when the language becomes Hindi", async () => {
    await (await dashboard.buttonShowing("English")).click();
    await dashboard.buttonShowing("Telugu");
    await panels.heading("ఇన్వెంటరీ స్టాక్ విశ్లేషణ");
    await waitFor(
      async () => (await panelRequests()).filter((r) => r.path === STOCK).length >= 2,
      "the Telugu stock load",
    );
    await cloud.clearRequests();
    await (await dashboard.buttonShowing("Telugu")).click();
    await dashboard.buttonShowing("Hindi");
    await waitFor(async () => (await panelRequests()).length >= 3, "the Hindi loads");
    // A KPI or menu request would have gone out together with these three.
    await panels.heading("इन्वेंटरी स्टॉक विश्लेषण");
    expect((await panelRequests()).map((r) => r.path).sort()).toEqual(
      ["/api/v1/dashboard/sales", STOCK, "/api/v1/loyalty/admin/customers"].sort(),
    );
    await (await dashboard.buttonShowing("Hindi")).click();
    await dashboard.buttonShowing("English");
  });

  it("shows zero hours and every other panel for a KPI answer without operating hours", async () => {
    const withoutHours: Record<string, unknown> = kpiAnswer();
    delete withoutHours.operating_hours;
    await cloud.addRule({ path: KPIS, status: 200, body: withoutHours, times: 1 });
    await (await dashboard.button("Orders")).click();
    await panels.open();
    expect(await panels.value("Operating Hours")).toBe("0 hours");
    await panels.heading("Sales and Revenue");
    await panels.heading("Menu Performance");
    await panels.heading("Inventory Stock Analysis");
  });
});
