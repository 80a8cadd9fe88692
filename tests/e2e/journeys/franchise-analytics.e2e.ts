// The franchise analytics screen in the real window, in Indian time, as a
// franchise owner with one branch: the cards open on the home branch alone
// and sum both members under "All branches"; Weekly asks from the local
// Monday with `include_owner=true` last; a slow daily answer overtaken by
// Weekly is set aside; a branch is dissolved through the request dialog; and
// a refusal for want of franchise-owner rights shows the access message.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RecordedRequest, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { Dashboard, dashboardApps } from "../dashboard";
import { cloudHost, waitFor, type App } from "../harness";
import { ZONE, firstInstant, lastInstant, monday, plusDays } from "../indianDays";

const ANALYTICS = "/api/v1/franchise/analytics";
const DISSOLVE = "/api/v1/franchise/branch/request-dissolve";

const OWNER = {
  identifier: "franchise@quillmar.test",
  password: "franchise-pass",
  token: "franchise-token",
  owner_id: 1,
  actor: { id: 1, name: "Owner", franchise_role: "owner", franchise_id: 1 },
  franchise: {
    id: 1,
    name: "Quillmar Test Group",
    description: null,
    owner_user_id: 1,
    status: "active",
    branches: [
      {
        user_id: 12,
        email: "north.side@quillmar.test",
        mobile_number: "9000000012",
        address: "1 North Road",
        status: "active",
        created_at: "2026-01-01T09:00:00Z",
        updated_at: "2026-01-01T09:00:00Z",
      },
    ],
    created_at: "2026-01-01T09:00:00Z",
    updated_at: "2026-01-01T09:00:00Z",
  },
};

/** A member's KPI record with the figures the screen reads. */
const kpis = (net_revenue: number, order_count: number, gross_aov: number) => ({
  start: "",
  end: "",
  generated_at: "2026-03-10T00:00:00Z",
  revenue: { gross_revenue: net_revenue, net_revenue, order_count },
  average_order_value: { gross_aov, net_aov: gross_aov },
  most_sold_item: null,
});
/** The home branch with `revenue`, and branch 12 with 500, no orders and an average of 50. */
const members = (revenue: number, orders: number) => ({
  franchise_id: 1,
  owner_included: true,
  branches: [
    {
      branch_user_id: 1,
      branch_email: OWNER.identifier,
      branch_mobile: null,
      is_owner: true,
      kpis: kpis(revenue, orders, orders === 0 ? 0 : revenue / orders),
    },
    {
      branch_user_id: 12,
      branch_email: "north.side@quillmar.test",
      branch_mobile: "9000000012",
      is_owner: false,
      kpis: kpis(500, 0, 50),
    },
  ],
});

describe("the franchise analytics screen in the window", () => {
  let cloud: RemoteCloud;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary, { TZ: ZONE });
  let app: App;
  let dashboard: Dashboard;

  const recorded = async (path: string) =>
    ((await cloud.requests()) as RecordedRequest[]).filter((r) => r.path === path);
  const kpiValue = async (title: string) =>
    (
      await dashboard.shown(`.franchise-kpis article[aria-label="${title}"] .dashboard-card__value`)
    ).getText();
  const period = async (label: string) =>
    (
      await dashboard.shown(
        `//*[contains(@class,"franchise-periods__buttons")]/button[.="${label}"]`,
      )
    ).click();
  const revenueShows = (text: string) =>
    waitFor(
      async () => (await kpiValue("Total Revenue").catch(() => "")) === text,
      `Total Revenue ${text}`,
    );

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    await cloud.addUser(OWNER);
    await cloud.addRule({ path: ANALYTICS, status: 200, body: members(1000, 10) });
    ({ app, dashboard } = await launch());
    await dashboard.signIn(OWNER.identifier, OWNER.password, "owner");
  });
  afterAll(async () => {
    await stopAll();
    await cloud.reset();
  });

  it("opens on the home branch alone and sums both members under All branches", async () => {
    await (await dashboard.button("Franchise Analytics")).click();
    await waitFor(
      async () => (await dashboard.path()) === "/dashboard/franchise-analytics",
      "the franchise analytics route",
    );
    await revenueShows("₹1,000.00");
    const trigger = await dashboard.shown("button=1 selected");
    await trigger.click();
    await (await dashboard.shown("label=All branches")).click();
    await revenueShows("₹1,500.00");
    expect(await kpiValue("Total Orders")).toBe("10 orders");
    expect(await kpiValue("Avg Order Value")).toBe("₹100.00");
    await dashboard.shown("button=2 selected");
  });

  it("asks for a week from the local Monday with include_owner last", async () => {
    await cloud.clearRequests();
    await period("Weekly");
    await waitFor(async () => (await recorded(ANALYTICS)).length === 1, "the weekly figures");
    const [request] = await recorded(ANALYTICS);
    const query = new URLSearchParams(request.query);
    expect([...query.keys()]).toEqual(["start", "end", "include_owner"]);
    expect(query.get("start")).toBe(firstInstant(monday));
    expect(query.get("end")).toBe(lastInstant(plusDays(monday, 6)));
    expect(query.get("include_owner")).toBe("true");
  });

  it("sets aside a slow daily answer that Weekly overtook", async () => {
    await cloud.clearRules();
    await cloud.addRule({
      path: ANALYTICS,
      status: 200,
      body: members(777, 7),
      delayMs: 1500,
      times: 1,
    });
    await cloud.addRule({ path: ANALYTICS, status: 200, body: members(4200, 42) });
    await cloud.clearRequests();
    await period("Daily");
    await period("Weekly");
    await waitFor(async () => (await recorded(ANALYTICS)).length === 2, "both reads");
    await revenueShows("₹4,700.00");
    // The fixture holds the slow answer: look once it has surely landed.
    const asked = Date.parse((await recorded(ANALYTICS))[0].receivedAt);
    await waitFor(async () => Date.now() - asked > 2500, "the slow daily answer to land");
    expect(await kpiValue("Total Revenue")).toBe("₹4,700.00");
  });

  it("dissolves branch 12 through the request dialog", async () => {
    await (await dashboard.shown("button=Add / Dissolve Franchise")).click();
    const dialog = await dashboard.shown('[role="dialog"]');
    await (await dialog.$("button=Dissolve Branch")).click();
    await (await dialog.$("select")).selectByAttribute("value", "12");
    await cloud.clearRequests();
    await (await dialog.$("button=Submit Dissolve Request")).click();
    await dashboard.shows("Branch dissolve request submitted successfully.");
    const [post] = await recorded(DISSOLVE);
    expect(post.method).toBe("POST");
    expect(JSON.parse(post.body)).toEqual({ branch_user_id: 12 });
    await (await dialog.$("button=Cancel")).click();
    await waitFor(
      async () => !(await (await app.browser.$('[role="dialog"]')).isExisting()),
      "the dialog to close",
    );
  });

  it("shows the access message when the figures are refused", async () => {
    await cloud.clearRules();
    await cloud.addRule({
      path: ANALYTICS,
      status: 403,
      body: { detail: "Franchise owner access required" },
    });
    await period("Monthly");
    await dashboard.shows("Franchise Analytics provides a comprehensive view");
    expect(await (await app.browser.$(".franchise-branches")).isExisting()).toBe(false);
  });
});
