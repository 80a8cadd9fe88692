// The staff board in the real window, as the owner, against the run's
// fixture cloud back end (the e2e page is built with the staff PIN 2468):
// duty columns from today's attendance, clock-in and clock-out by pointer
// drags, today's attendance, access permissions, and the staff views it
// opens in its place.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { Dashboard } from "../dashboard";
import { cloudHost, startApp, waitFor, type App } from "../harness";

const today = new Date().toISOString().slice(0, 10);
/** GTK's double-click time (400 ms), in which the window counts two presses on one spot as one double click, and a margin. */
const DOUBLE_CLICK_MS = 500;

/** One call of the fixture's API as the owner. */
async function api(method: string, path: string, body: unknown) {
  const answer = await fetch(`${cloudHost().cloudUrl}/api/v1${path}`, {
    method,
    headers: { "Content-Type": "application/json", Authorization: "Bearer owner-token" },
    body: JSON.stringify(body),
  });
  expect(answer.status).toBe(200);
  return answer.json() as Promise<{ id?: number }>;
}

describe("the staff board in the window", () => {
  let app: App;
  let cloud: RemoteCloud;
  let dashboard: Dashboard;

  beforeAll(async () => {
    cloud = connectCloud(cloudHost().cloudUrl);
    await cloud.reset();
    // Asha: a closed session of 135 minutes and an open one; Meena's attendance fails.
    await api("POST", "/employees_v2/7/employee_online", { timestamp: `${today}T00:30:00.000Z` });
    await api("POST", "/employees_v2/7/employee_offline", { timestamp: `${today}T02:45:00.000Z` });
    await api("POST", "/employees_v2/7/employee_online", { timestamp: `${today}T03:00:00.000Z` });
    const meena = await api("POST", "/employees/", {
      full_name: "Meena",
      designation: "Cashier",
      password: "meena-pass",
      permissions: [],
    });
    await cloud.addRule({
      path: `/api/v1/employees_v2/${meena.id}/attendance_sessions`,
      status: 500,
      body: { message: "down" },
    });
    app = await startApp({ binary: cloudHost().binary });
    dashboard = new Dashboard(app);
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await (await dashboard.button("Staff & Shift")).click();
    await dashboard.shows("Asha Rao");
    // The time of the page's last pointer press, for `doubleClick`.
    await app.browser.execute(() => {
      const page = window as { lastPressAt?: number };
      page.lastPressAt = -Infinity;
      window.addEventListener("pointerdown", () => (page.lastPressAt = performance.now()), true);
    });
  });
  afterAll(async () => {
    await app?.stop();
  });

  const $ = (selector: string) => app.browser.$(selector);
  const card = (name: string) => $(`.//*[contains(@class,"staff-card")][.//span[.="${name}"]]`);
  const dropArea = (column: string) => $(`section[aria-label="${column}"] .staff-drop-area`);
  const column = (name: string) =>
    app.browser.execute(
      (label) =>
        Array.from(
          document.querySelectorAll(`section[aria-label="${label}"] .staff-card .staff-name`),
        ).map((el) => el.textContent),
      name,
    );

  async function drag(name: string, to: string) {
    const from = await card(name);
    const target = await dropArea(to);
    await app.browser
      .action("pointer")
      .move({ origin: from })
      .down()
      .move({ origin: target, duration: 100 })
      .up()
      .perform();
  }

  /**
   * Double-clicks `name`'s card once no press has come for a double-click
   * time, so that its first press starts a new count instead of chaining
   * with an earlier press on the same spot (a drag started on that card).
   */
  async function doubleClick(name: string) {
    await waitFor(
      () =>
        app.browser.execute(
          (quiet) =>
            performance.now() - ((window as { lastPressAt?: number }).lastPressAt ?? 0) > quiet,
          DOUBLE_CLICK_MS,
        ),
      "a double-click time without a press",
    );
    await (await card(name)).doubleClick();
  }

  async function alertText(): Promise<string> {
    let text = "";
    await waitFor(async () => {
      try {
        text = await app.browser.getAlertText();
        return true;
      } catch {
        return false;
      }
    }, "a message box");
    return text;
  }

  async function fromMenu(name: string, entry: string) {
    await (await card(name)).click({ button: "right" });
    await (await $(`li[role="menuitem"]=${entry}`)).click();
  }

  it("sorts the cards by today's attendance", async () => {
    await waitFor(async () => (await column("On-Duty")).length === 1, "Asha on duty");
    expect(await column("On-Duty")).toEqual(["Asha Rao"]);
    expect(await column("Off-Duty")).toEqual(["Ravi Kumar", "Meena"]);
  });

  // Before the pointer drags: typed capitals and "@" come through reliably then.
  it("adds a staff member whose card appears after the reload", async () => {
    await (await dashboard.buttonShowing("Add Staff")).click();
    const form = await $('section[aria-label="Add New Staff"]');
    await form.waitForDisplayed({ timeout: 15_000 });
    await (await $('input[type="email"]')).setValue("kiran@quillmar.test");
    await (await $('input[type="password"]')).setValue("kiran-pass");
    await (await $('input[placeholder="Full Name *"]')).setValue("Kiran Das");
    await (await $('input[placeholder="Mobile Number *"]')).setValue("98765000012");
    await (await $('select[aria-label="Designation"]')).selectByVisibleText("Waiter");
    await (await $('select[aria-label="Gender"]')).selectByVisibleText("Male");
    await (await $('select[aria-label="Employee Type"]')).selectByVisibleText("Full Time");
    await (await $('input[placeholder="Select Joining Date"]')).click();
    const calendar = await $('[role="dialog"][aria-label="Select date"]');
    await (await calendar.$('.//*[@role="grid"]/button[.="6"]')).click();
    await (await calendar.$("button=OK")).click();
    await (await (await $("label*=Salary")).$("input")).setValue("25000");
    await (await $("button=Add Staff Member")).click();
    const alert = await $('[role="alertdialog"]');
    await alert.waitForDisplayed({ timeout: 15_000 });
    expect(await alert.getText()).toContain("Staff member added successfully!");
    await (await alert.$("button=OK")).click();
    await waitFor(async () => (await column("Off-Duty")).includes("Kiran Das"), "Kiran's card");
  });

  it("clocks Ravi in by dragging his card to On-Duty", async () => {
    await cloud.clearRequests();
    await drag("Ravi Kumar", "On-Duty");
    await waitFor(async () => (await column("On-Duty")).includes("Ravi Kumar"), "Ravi on duty");
    let sent: Record<string, unknown> | undefined;
    await waitFor(async () => {
      const call = (await cloud.requests()).find(
        (r) => r.method === "POST" && r.path === "/api/v1/employees_v2/8/employee_online",
      );
      sent = call && JSON.parse(call.body);
      return sent !== undefined;
    }, "the clock-in");
    expect(sent).toMatchObject({ location: "Desktop App", device_id: "desktop-client" });
    expect(sent?.timestamp).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
  });

  it("puts Asha back on duty when her clock-out fails", async () => {
    await cloud.addRule({
      path: "/api/v1/employees_v2/7/employee_offline",
      status: 500,
      body: { message: "down" },
      times: 1,
    });
    await drag("Asha Rao", "Off-Duty");
    expect(await alertText()).toBe("Failed to mark Asha Rao offline. Please try again.");
    await app.browser.acceptAlert();
    await waitFor(async () => (await column("On-Duty")).includes("Asha Rao"), "Asha back");
    expect(await column("Off-Duty")).toEqual(["Meena", "Kiran Das"]);
  });

  it("shows Asha's attendance today on a double click", async () => {
    await dashboard.settled();
    await doubleClick("Asha Rao");
    await dashboard.shows("Today's Attendance: Asha Rao");
    await dashboard.shows("2h 15m");
    await (await $("button=Close")).click();
  });

  it("clears Asha's permissions by removing the current ones", async () => {
    await cloud.clearRequests();
    await fromMenu("Asha Rao", "Access Permissions");
    const dialog = await $('[role="dialog"][aria-label="Access Permissions: Asha Rao"]');
    await dialog.waitForDisplayed({ timeout: 15_000 });
    const box = (name: string) => dialog.$(`.//label[.="${name}"]/input`);
    await waitFor(async () => (await box("Orders")).isSelected(), "Orders ticked");
    expect(await (await box("Menu")).isSelected()).toBe(true);
    expect(await (await box("Inventory")).isSelected()).toBe(false);
    expect((await cloud.requests()).some((r) => r.path === "/api/v1/employees/7/")).toBe(true);

    await app.browser.keys("Escape");
    expect(await dashboard.path()).toBe("/dashboard/staff");
    await (await box("Orders")).click();
    await (await box("Menu")).click();
    await (await dialog.$("button=Save")).click();
    expect(await alertText()).toBe(
      "No permissions selected. This staff member will have no special access. Continue?",
    );
    await app.browser.acceptAlert();
    await dialog.waitForDisplayed({ reverse: true, timeout: 15_000 });
    const removal = (await cloud.requests()).find(
      (r) => r.method === "DELETE" && r.path === "/api/v1/employees/7/permissions/",
    );
    expect(JSON.parse(removal?.body ?? "null")).toEqual(["Orders", "Menu"]);
  });

  it("opens Asha's details only on the staff PIN, with her documents behind them", async () => {
    await fromMenu("Asha Rao", "View Details");
    const pin = await $('input[aria-label="PIN"]');
    await pin.setValue("1357");
    await (await $("button=Confirm")).click();
    expect(await pin.isDisplayed()).toBe(true);
    await pin.setValue("2468");
    await (await $("button=Confirm")).click();
    const form = await $('section[aria-label="View Staff Details"]');
    await form.waitForDisplayed({ timeout: 15_000 });
    await (await $("button=Employee Documents")).click();
    const documents = await $('section[aria-label="Employee Documents & Reports"]');
    await documents.waitForDisplayed({ timeout: 15_000 });
    await (await documents.$('button[aria-label="Back"]')).click();
    await form.waitForDisplayed({ timeout: 15_000 });
    await (await form.$('button[aria-label="Back"]')).click();
    await dashboard.shows("Off-Duty");
    expect(await column("On-Duty")).toEqual(["Asha Rao", "Ravi Kumar"]);
  });

  it("opens the shift calendar from the header and comes back", async () => {
    await (await dashboard.buttonShowing("View Shift")).click();
    await dashboard.shows("Filter by employee");
    await (await $('button[aria-label="Back"]')).click();
    await dashboard.shows("Off-Duty");
  });
});
