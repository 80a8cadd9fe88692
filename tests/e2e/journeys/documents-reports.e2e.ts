// Taxes and Documents in the real window, as the owner meets it in Indian
// time: the weekly item-wise report of the week that Sunday 14 Dec 2025
// closes, viewed in its table view (Escape leaves route and view alone),
// saved as XLSX byte for byte into Downloads and opened by the desktop's
// default application, and saved again beside it under the next free name;
// a "PDF" answered as an HTML page with a script lands
// as a .pdf file that only the default application sees; and the report
// sent by e-mail to the logged-in address.
import { readFileSync, realpathSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { cloudHost, installFakeApplication, newProfile, waitFor, type App } from "../harness";
import { dashboardApps, type Dashboard } from "../dashboard";

const ITEM_WISE = "/api/v1/reports/itemwise-sales";
const WEEK = "from_date=2025-12-08&to_date=2025-12-14";
const XLSX_NAME = "Item_Wise_Sales_2025-12-08_to_2025-12-14.xlsx";
/** The second save of the same report: the host never replaces the first. */
const XLSX_AGAIN = "Item_Wise_Sales_2025-12-08_to_2025-12-14 (1).xlsx";
const PDF_NAME = "Item_Wise_Sales_2025-12-08_to_2025-12-14.pdf";
const HTML_PDF =
  "<html><body><script>localStorage.setItem('report-script', 'ran');</script></body></html>";

interface Recorded {
  path: string;
  query: string;
}

/** The documents screen as the owner meets it. */
class DocumentsScreen {
  constructor(
    private readonly app: App,
    private readonly dashboard: Dashboard,
  ) {}

  private get browser() {
    return this.app.browser;
  }

  async open() {
    await (await this.dashboard.button("Taxes and Documents")).click();
    await this.dashboard.shown("h2=Financial & Operational Documents");
  }

  /** Chooses a period and, through the day picker, a day of an earlier month. */
  async choose(period: string, monthTitle: string, day: string) {
    // The day picked below must fall in the chosen period's week.
    const button = await this.dashboard.shown(`button=${period}`);
    await button.click();
    await waitFor(
      async () => (await button.getAttribute("aria-pressed")) === "true",
      `the ${period} period chosen`,
    );
    await (await this.dashboard.button("Select a date to view analytics")).click();
    // The picker opens on the chosen day's month; it steps back a month at a
    // time, each step drawn before the next (at most three years).
    const reached = await this.browser.executeAsync(
      (target: string, done: (ok: boolean) => void) => {
        let steps = 0;
        const step = () => {
          const title = document.querySelector(".calendar-month__title")?.textContent;
          if (title === target) return done(true);
          if (steps++ > 36) return done(false);
          document.querySelector<HTMLElement>('button[aria-label="Previous month"]')?.click();
          setTimeout(step, 10);
        };
        step();
      },
      monthTitle,
    );
    expect(reached).toBe(true);
    await (await this.dashboard.shown(`[data-day="${day}"]`)).click();
  }

  async openReport(title: string) {
    await (await this.dashboard.shown(`h3=${title}`)).click();
    expect(await (await this.dashboard.shown('[role="dialog"]')).getText()).toContain(title);
    await this.dashboard.settled();
  }

  async press(label: string) {
    await (await this.dashboard.shown(`button=${label}`)).click();
  }

  /** The alert's text, once shown; OK then closes it. */
  async confirmAlert(): Promise<string> {
    const alert = await this.dashboard.shown('[role="alertdialog"]');
    await this.dashboard.settled();
    const text = await alert.getText();
    await (await this.dashboard.shown("button=OK")).click();
    await alert.waitForExist({ reverse: true, timeout: 15_000 });
    return text;
  }

  async closeTopDialog() {
    const marks = await this.browser.$$('[role="dialog"] button[aria-label="Close"]');
    await marks[(await marks.length) - 1].click();
  }
}

describe("the documents screen's reports", () => {
  let cloud: RemoteCloud;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary, { TZ: "Asia/Kolkata" });
  const profile = newProfile();
  const opener = installFakeApplication(profile, "opener", [
    "application/pdf",
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
  ]);
  let app: App;
  let dashboard: Dashboard;
  let documents: DocumentsScreen;
  let served: Buffer;

  const itemWiseAsks = async () =>
    ((await cloud.requests()) as Recorded[]).filter((r) => r.path === ITEM_WISE);
  // GIO hands a local file to the application as its path.
  const saved = (name: string) => join(realpathSync(profile.downloads), name);

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    // The bytes the back end serves for the week, to compare the saved file with.
    const answer = await fetch(`${cloudUrl}${ITEM_WISE}?${WEEK}&format=xlsx`, {
      headers: { Authorization: "Bearer owner-token" },
    });
    served = Buffer.from(await answer.arrayBuffer());
    ({ app, dashboard } = await launch(profile));
    documents = new DocumentsScreen(app, dashboard);
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await documents.open();
    await documents.choose("Weekly", "December 2025", "2025-12-14");
    await cloud.clearRequests();
    // Start-up, log-in and the month steps together, on a busy machine.
  }, 180_000);
  afterAll(stopAll);

  it("views the week's item-wise sales, and Escape keeps the route and the view", async () => {
    await documents.openReport("Item Wise Sales Report");
    await documents.press("View File");
    await dashboard.shown("strong=Paneer Tikka");
    expect((await itemWiseAsks()).map((r) => r.query)).toEqual([`${WEEK}&format=json`]);
    await app.browser.keys("Escape");
    await dashboard.shown("strong=Paneer Tikka");
    expect(await dashboard.path()).toBe("/dashboard/documents");
    await documents.closeTopDialog();
  });

  it("saves the XLSX byte for byte, and OK opens it with the default application", async () => {
    expect(served.subarray(0, 4).toString("latin1")).toBe("PK\u0003\u0004");
    await documents.press("Download as XLSX");
    const text = await documents.confirmAlert();
    expect(text).toContain("Download Complete");
    expect(text).toContain(XLSX_NAME);
    expect(readFileSync(join(profile.downloads, XLSX_NAME))).toEqual(served);
    await waitFor(
      async () => opener.opened().includes(saved(XLSX_NAME)),
      "the opener's log",
      15_000,
    );
  });

  it("saves the XLSX again beside the first under the next free name, named and opened as such", async () => {
    await documents.press("Download as XLSX");
    const text = await documents.confirmAlert();
    expect(text).toContain(XLSX_AGAIN);
    expect(readFileSync(join(profile.downloads, XLSX_AGAIN))).toEqual(served);
    expect(readFileSync(join(profile.downloads, XLSX_NAME))).toEqual(served);
    await waitFor(
      async () => opener.opened().includes(saved(XLSX_AGAIN)),
      "the opener's log",
      15_000,
    );
  });

  it("lands an HTML answer to a PDF request as a .pdf that only the default application opens", async () => {
    await cloud.addRule({
      method: "GET",
      path: ITEM_WISE,
      status: 200,
      headers: { "Content-Type": "text/html" },
      body: HTML_PDF,
      times: 1,
    });
    await documents.press("Download as PDF");
    expect(await documents.confirmAlert()).toContain(PDF_NAME);
    expect(readFileSync(join(profile.downloads, PDF_NAME), "utf8")).toBe(HTML_PDF);
    await waitFor(
      async () => opener.opened().includes(saved(PDF_NAME)),
      "the opener's log",
      15_000,
    );
    expect(await dashboard.path()).toBe("/dashboard/documents");
    expect(await app.browser.getWindowHandles()).toHaveLength(1);
    expect(await dashboard.stored("report-script")).toBeNull();
  });

  it("sends the report by e-mail to the logged-in address, the address last", async () => {
    await cloud.clearRequests();
    await documents.press("Send via Email");
    const field = await dashboard.shown('input[placeholder="Enter email address"]');
    expect(await field.getValue()).toBe("owner@quillmar.test");
    await (await dashboard.shown("button=Send")).click();
    expect(await documents.confirmAlert()).toContain("Report has been sent to owner@quillmar.test");
    const [ask] = await itemWiseAsks();
    expect(ask.query).toBe(`${WEEK}&format=email_gsheet&email_to=owner%40quillmar.test`);
  });
});
