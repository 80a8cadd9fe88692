// The header's notification bell in the real window against the fixture
// cloud, the host started in Kolkata's time zone: the poll asks for today
// from local midnight, the feed's three kinds appear, and a removed
// notification stays removed over a host restart. Beside it, the version
// button's popup keeps its older entries shown across closing and opening.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { cloudHost, waitFor, type App } from "../harness";
import { dashboardApps, type Dashboard } from "../dashboard";

// UTC+05:30 all year, so its midnight is easy to compute here.
const ZONE = "Asia/Kolkata";
const ZONE_OFFSET_MS = 330 * 60_000;

/** Kolkata's midnight of the day `at` falls on, as an ISO text in UTC. */
function kolkataMidnight(at: Date): string {
  const local = new Date(at.getTime() + ZONE_OFFSET_MS);
  const midnight = Date.UTC(local.getUTCFullYear(), local.getUTCMonth(), local.getUTCDate());
  return new Date(midnight - ZONE_OFFSET_MS).toISOString();
}

const LOW_RICE = "Low stock: Basmati Rice (Qty: 4)";

/** The bell's badge text (null when hidden) and its rows' messages, with the dropdown open. */
class Bell {
  constructor(
    private readonly app: App,
    private readonly dashboard: Dashboard,
  ) {}

  async badge(): Promise<string | null> {
    return this.app.browser.execute(
      () => document.querySelector('[data-testid="notification-badge"]')?.textContent ?? null,
    );
  }

  async open() {
    const bell = await this.dashboard.button("Notifications");
    if ((await bell.getAttribute("aria-expanded")) !== "true") await bell.click();
    await this.app.browser.$("h3=Notifications").waitForDisplayed({ timeout: 15_000 });
  }

  async messages(): Promise<string[]> {
    return this.app.browser.execute(() =>
      Array.from(document.querySelectorAll(".notification-bell__row p")).map(
        (p) => p.textContent ?? "",
      ),
    );
  }

  async waitForMessages(expected: string[]) {
    await this.open();
    await waitFor(
      async () => JSON.stringify(await this.messages()) === JSON.stringify(expected),
      `the rows ${expected.join(", ")}`,
    );
  }

  async remove(message: string) {
    const row = await this.app.browser.$(`//li[.//p[text()="${message}"]]`);
    await (await row.$('button[aria-label="Remove notification"]')).click();
  }
}

describe("the notification bell", () => {
  let cloud: RemoteCloud;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary, { TZ: ZONE });

  beforeAll(() => {
    cloud = connectCloud(cloudUrl);
  });
  beforeEach(() => cloud.reset());
  afterAll(stopAll);

  it("lists the feed from local midnight and keeps a removal over a restart", async () => {
    const { app, dashboard } = await launch();
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    const bell = new Bell(app, dashboard);
    await waitFor(async () => (await bell.badge()) === "1", "the badge at 1");
    await bell.waitForMessages([LOW_RICE]);

    const polls = (await cloud.requests()).filter((r) => r.path === "/api/v1/dashboard/analytics");
    expect(polls.length).toBeGreaterThan(0);
    // A poll the previous journey's window sent (in the machine's own zone)
    // as it closed may land after the reset: this window's polls are the
    // ones that ask from Kolkata's midnight, never the machine's.
    const ours = polls.filter((poll) => {
      const query = new URLSearchParams(poll.query);
      return query.get("start") === kolkataMidnight(new Date(query.get("end")!));
    });
    expect(ours.length).toBeGreaterThan(0);
    expect(ours[0].headers.authorization).toBe("Bearer owner-token");

    await cloud.setNotifications({
      recent_paid_orders: [{ order_id: 57 }],
      housekeeping_tasks: [{ id: 101, description: "Clean room 101" }],
    });
    await app.browser.refresh();
    await bell.waitForMessages([LOW_RICE, "Order #57 completed", "Task: Clean room 101"]);

    await bell.remove(LOW_RICE);
    await bell.waitForMessages(["Order #57 completed", "Task: Clean room 101"]);
    expect(await bell.badge()).toBe("2");

    const profile = app.profile;
    await stopAll();
    const again = await launch(profile);
    await again.dashboard.open();
    const bellAgain = new Bell(again.app, again.dashboard);
    await bellAgain.waitForMessages(["Order #57 completed", "Task: Clean room 101"]);
    // Two starts of the host in one journey.
  }, 240_000);

  it("keeps the older releases shown when the popup is closed and reopened", async () => {
    const { app, dashboard } = await launch();
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    const olderEntries = () => app.browser.$$(".version-popup h3").length;

    await (await dashboard.buttonShowing("v1.73")).click();
    await (await dashboard.buttonShowing("View Previous Versions")).click();
    await waitFor(async () => (await olderEntries()) === 6, "six older entries");
    await dashboard.settled();
    await (await app.browser.$(".version-popup__close")).click();
    await app.browser.$(".version-popup").waitForExist({ reverse: true, timeout: 15_000 });

    await (await dashboard.buttonShowing("v1.73")).click();
    await dashboard.buttonShowing("Show Less");
    expect(await olderEntries()).toBe(6);
  });
});
