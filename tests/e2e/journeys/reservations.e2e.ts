// The reservations screen in the real window against the fixture cloud: three
// rooms booked at once share the advance in the order they were chosen, the
// stays list shows them reserved, one is checked in and another cancelled.
// A 401 to the rooms read is shown with "Retry"; one to the stays read ends
// the log-in.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { Key } from "webdriverio";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { cloudHost, waitFor, type App } from "../harness";
import { dashboardApps, type Dashboard } from "../dashboard";

const RESERVATIONS = "quillmar://app.localhost/dashboard/reservations";

/** The reservations screen as the desk uses it. */
class ReservationsPage {
  constructor(
    private readonly app: App,
    private readonly dashboard: Dashboard,
  ) {}

  private get browser() {
    return this.app.browser;
  }

  /** Loads the screen afresh, whatever it then shows. */
  async visit() {
    await this.browser.url(RESERVATIONS);
  }

  async open() {
    await this.visit();
    await this.dashboard.buttonShowing("Check Availability");
  }

  async shows(text: string) {
    await this.dashboard.shows(text);
  }

  /** Replaces the field's text by typing, as the desk would. */
  async fill(id: string, text: string) {
    const input = await this.browser.$(`#${id}`);
    await input.click();
    await this.browser.action("key").down(Key.Ctrl).down("a").up("a").up(Key.Ctrl).perform();
    await this.browser.keys(Key.Backspace);
    for (const key of text) await this.browser.keys(key);
    await waitFor(async () => (await input.getValue()) === text, `${id} to read ${text}`);
  }

  async press(text: string) {
    await (await this.dashboard.buttonShowing(text)).click();
  }

  /** The rows of the recent-reservations dialog, by stay, as shown. */
  async rows(): Promise<Record<string, string>> {
    return this.browser.execute(() =>
      Object.fromEntries(
        Array.from(document.querySelectorAll('[role="dialog"] li[aria-label^="Stay #"]')).map(
          (li) => [li.getAttribute("aria-label") ?? "", (li as HTMLElement).innerText],
        ),
      ),
    );
  }

  async openList() {
    await this.press("Recent Reservations");
    await this.browser.$('[role="dialog"]').waitForDisplayed({ timeout: 15_000 });
  }

  async waitForStatus(stay: number, label: string) {
    await waitFor(
      async () => ((await this.rows())[`Stay #${stay}`] ?? "").includes(label),
      `stay #${stay} ${label}`,
      15_000,
    );
  }

  async rowButton(stay: number, name: string) {
    const row = await this.browser.$(`li[aria-label="Stay #${stay}"]`);
    const selector = name.startsWith("aria:")
      ? `button[aria-label="${name.slice(5)}"]`
      : `button=${name}`;
    await (await row.$(selector)).click();
  }
}

describe("rooms and stays on the reservations screen", () => {
  let cloud: RemoteCloud;
  let page: ReservationsPage;
  let dashboard: Dashboard;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    const started = await launch();
    dashboard = started.dashboard;
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    page = new ReservationsPage(started.app, dashboard);
  }, 120_000);
  afterAll(stopAll);

  it("books three rooms with the advance shared 334, 333, 333 in the order chosen", async () => {
    await page.open();
    await (await dashboard.button("More: No. of Rooms *")).click();
    await (await dashboard.button("More: No. of Rooms *")).click();
    await page.press("Check Availability");
    await page.shows("Found 3 available rooms. Capacity: 6 guests.");
    await page.fill("reservation-guest", "Ravi Kumar");
    await page.fill("reservation-phone", "9876543210");
    await page.fill("reservation-advance", "1000");
    await cloud.clearRequests();
    await page.press("Create Reservation");
    await page.shows("3 room(s) booked for Ravi Kumar: 101, 102, 103");

    const created = (await cloud.requests()).filter(
      (r) => r.method === "POST" && r.path === "/api/v1/stays",
    );
    expect(
      created.map((r) => {
        const body = JSON.parse(r.body) as { room_id: number; advance_paid: number };
        return [body.room_id, body.advance_paid];
      }),
    ).toEqual([
      [1, 334],
      [2, 333],
      [3, 333],
    ]);
    expect(created[0].headers.authorization).toBe("Bearer owner-token");
    expect(created[0].headers["cache-control"]).toBe("no-cache, no-store, must-revalidate");

    await page.open();
    await page.openList();
    for (const stay of [1, 2, 3]) await page.waitForStatus(stay, "Reserved");
    // Typing key by key through the driver is slow on a busy machine.
  }, 180_000);

  it("checks one stay in and cancels another", async () => {
    await page.rowButton(1, "Check-In");
    await page.shows("Stay #1 has been marked as In House.");
    await page.open();
    await page.openList();
    await page.waitForStatus(1, "In House");

    await page.rowButton(2, "aria:Cancel reservation #2");
    await page.shows("Cancel & Refund Reservation #BR-2");
    await page.press("Confirm Cancellation");
    await page.shows("Reservation #2 has been cancelled.");
    await page.open();
    await page.openList();
    await page.waitForStatus(2, "Cancelled");
    await page.waitForStatus(3, "Reserved");
  }, 120_000);

  it("shows a refused rooms read with Retry, and leaves for the log-in on a refused stays read", async () => {
    await cloud.addRule({
      path: "/api/v1/rooms",
      status: 401,
      body: { detail: "Not authenticated" },
      times: 1,
    });
    await page.visit();
    await page.shows("Not authenticated");
    expect(await dashboard.stored("authToken")).toBe("owner-token");
    await page.press("Retry");
    await dashboard.buttonShowing("Check Availability");

    await cloud.addRule({
      path: "/api/v1/stays/active",
      status: 401,
      body: { detail: "Not authenticated" },
    });
    await page.visit();
    await waitFor(async () => (await dashboard.path()) === "/login", "the log-in screen", 15_000);
    expect(await dashboard.stored("authToken")).toBeNull();
  });
});
