// A late permissions answer in the real window, as the owner, against the
// run's fixture cloud back end (seeded: Asha Rao with Orders and Menu, Ravi
// Kumar with Orders). The fixture holds back its answer for Asha's record
// while her permissions dialog is opened and cancelled and Ravi's is opened;
// once Asha's answer has landed, Ravi's dialog still ticks Ravi's names, and
// Save stores them for Ravi alone.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { Dashboard } from "../dashboard";
import { cloudHost, sentTo, startApp, waitFor, type App } from "../harness";
import { StaffBoard } from "../staffBoard";

/** The employee read behind Asha's permissions dialog. */
const ASHA = "/api/v1/employees/7/";
const HELD_MS = 3_000;

describe("a late permissions answer in the window", () => {
  let app: App;
  let cloud: RemoteCloud;
  let dashboard: Dashboard;
  let board: StaffBoard;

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

  it("drops Asha's held answer: Ravi's dialog keeps Ravi's names and Save stores his", async () => {
    await cloud.addRule({ path: ASHA, method: "GET", delayMs: HELD_MS, times: 1 });
    await cloud.clearRequests();

    await board.fromMenu("Asha Rao", "Access Permissions");
    const asha = await dialogOf("Asha Rao");
    await dashboard.shows("Loading staff data...");
    await (await asha.$("button=Cancel")).click();
    await asha.waitForDisplayed({ reverse: true, timeout: 15_000 });

    await board.fromMenu("Ravi Kumar", "Access Permissions");
    const ravi = await dialogOf("Ravi Kumar");
    await waitFor(async () => (await ticked(ravi)).join() === "Orders", "Ravi's names ticked");

    // The fixture answers Asha's read once its hold is over: look after that.
    const [held] = await sentTo(cloud, "GET", ASHA);
    const asked = Date.parse(held.receivedAt);
    await waitFor(
      async () => Date.now() - asked > HELD_MS + 1_000,
      "Asha's held answer to land",
      HELD_MS + 5_000,
    );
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
