// A late permissions answer in the real window, as the owner, against the
// run's fixture cloud back end (seeded: Asha Rao with Orders and Menu, Ravi
// Kumar with Orders). The fixture holds Asha's record unanswered while her
// permissions dialog is opened and cancelled and Ravi's is opened, and lets
// it go only then; once it has been answered and has reached the page,
// Ravi's dialog still ticks Ravi's names, and Save stores them for Ravi alone.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { Dashboard } from "../dashboard";
import { cloudHost, hookCaller, sentTo, startApp, waitFor, type App } from "../harness";
import { StaffBoard } from "../staffBoard";

/** The employee read behind Asha's permissions dialog. */
const ASHA = "/api/v1/employees/7/";

describe("a late permissions answer in the window", () => {
  let app: App;
  let cloud: RemoteCloud;
  let dashboard: Dashboard;
  let board: StaffBoard;
  const inPage = hookCaller(() => app);

  beforeAll(async () => {
    cloud = connectCloud(cloudHost().cloudUrl);
    await cloud.reset();
    app = await startApp({ binary: cloudHost().binary });
    dashboard = new Dashboard(app);
    board = new StaffBoard(app, dashboard);
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await board.open("Asha Rao");
  });
  afterAll(async () => {
    await app?.stop();
    await cloud?.reset();
  });

  const dialogOf = (name: string) =>
    dashboard.shown(`[role="dialog"][aria-label="Access Permissions: ${name}"]`);

  /** The names ticked in `dialog`, in the dialog's order. */
  const ticked = async (dialog: Awaited<ReturnType<typeof dialogOf>>) =>
    app.browser.execute(
      (box) =>
        Array.from(box.querySelectorAll("label"))
          .filter((label) => label.querySelector("input")?.checked)
          .map((label) => label.textContent),
      dialog,
    );

  /** What the fixture tells of its held reads of Asha's record. */
  const ashaHeld = async () => (await cloud.held()).filter((hold) => hold.path === ASHA);

  it("drops Asha's held answer: Ravi's dialog keeps Ravi's names and Save stores his", async () => {
    await cloud.addRule({ path: ASHA, method: "GET", hold: true, times: 1 });
    await cloud.clearRequests();

    await board.fromMenu("Asha Rao", "Access Permissions");
    const asha = await dialogOf("Asha Rao");
    await dashboard.shows("Loading staff data...");
    await waitFor(async () => (await ashaHeld()).length === 1, "the fixture to hold Asha's read");
    await (await asha.$("button=Cancel")).click();
    await asha.waitForDisplayed({ reverse: true, timeout: 15_000 });

    await board.fromMenu("Ravi Kumar", "Access Permissions");
    const ravi = await dialogOf("Ravi Kumar");
    await waitFor(async () => (await ticked(ravi)).join() === "Orders", "Ravi's names ticked");
    // Ravi's dialog is open while Asha's answer is still held.
    expect((await ashaHeld()).map(({ released, answered }) => [released, answered])).toEqual([
      [false, false],
    ]);

    expect(await cloud.release()).toBe(1);
    await waitFor(async () => (await ashaHeld())[0]?.answered === true, "Asha's answer sent");
    // A read through the same host, made after that answer was sent, ends
    // after the answer has been handed to the page.
    await inPage((hooks) => hooks.staffService.getEmployeeById(8));
    expect(await ticked(ravi)).toEqual(["Orders"]);

    await cloud.clearRequests();
    await (await ravi.$("button=Save")).click();
    await ravi.waitForDisplayed({ reverse: true, timeout: 15_000 });
    const saved = await sentTo(cloud, "POST", /^\/api\/v1\/employees\/\d+\/permissions$/);
    expect(saved.map((request) => [request.path, JSON.parse(request.body)])).toEqual([
      ["/api/v1/employees/8/permissions", ["Orders"]],
    ]);
  });
});
