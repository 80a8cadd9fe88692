// The add, edit and bulk-upload item dialogs in the real window, opened from
// the menu screen against the run's fixture cloud back end. "Paneer Roll"
// is added with a picture chosen in the file field and a two-option
// item-bound group: the back end sees the item, the group, both options and
// the upload, in that order, with the picture's bytes intact, and the grid
// shows the new card. Its price is then edited, and a
// three-row file is previewed and created in the Default menu, one request
// a row.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { Dashboard, dashboardApps } from "../dashboard";
import { cloudHost, dialogFocused, waitFor, type App } from "../harness";
import { MenuScreen } from "../menuScreen";

// A 1×1 PNG, and a trailer of every byte value so that any re-encoding shows.
const PICTURE = Buffer.concat([
  Buffer.from(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==",
    "base64",
  ),
  Buffer.from(Array.from({ length: 256 }, (_, i) => i)),
]);
const CSV =
  "dish_name,category,price\nMasala Dosa,Breakfast,90\nIdli,Breakfast,60\nLassi,Drinks,50\n";

interface Recorded {
  method: string;
  path: string;
  query: string;
  body: string;
  bodyIsBase64?: boolean;
}

describe("item dialogs on the menu screen", () => {
  let app: App;
  let dashboard: Dashboard;
  let menu: MenuScreen;
  let cloud: RemoteCloud;
  let files: string;
  let addedId = "";
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);
  const $ = (selector: string) => app.browser.$(selector);

  /** What the dialogs sent: every menu request but the screen's reads of its set. */
  const sent = async () =>
    ((await cloud.requests()) as Recorded[]).filter(
      (r) =>
        r.path.startsWith("/api/v1/menu/") &&
        !(r.method === "GET" && /^\/api\/v1\/menu\/(latest|categories)$/.test(r.path)),
    );
  /** Presses an action of the screen's bar and answers its dialog once it is at rest. */
  const openDialog = async (action: string, dialog: string) => {
    await (await dashboard.shown(`//button[contains(., "${action}")]`)).click();
    const shown = await dashboard.shown(`[role="dialog"][aria-label="${dialog}"]`);
    await dashboard.settled();
    return shown;
  };

  beforeAll(async () => {
    files = mkdtempSync(join(tmpdir(), "quillmar-dialogs-"));
    writeFileSync(join(files, "roll.png"), PICTURE);
    writeFileSync(join(files, "dishes.csv"), CSV);
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    ({ app, dashboard } = await launch());
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    menu = new MenuScreen(app, dashboard);
    await menu.open();
    await menu.card("Paneer Tikka");
  });
  afterAll(async () => {
    await stopAll();
    rmSync(files, { recursive: true, force: true });
  });

  /** Shows a hidden file field so that WebDriver can type a path into it. */
  async function chooseFile(label: string, path: string) {
    await app.browser.execute((l) => {
      const input = document.querySelector<HTMLInputElement>(`input[aria-label="${l}"]`);
      if (input) input.hidden = false;
    }, label);
    await (await $(`input[aria-label="${label}"]`)).setValue(path);
  }

  const field = (label: string) => $(`//label[contains(., "${label}")]//input`);
  const click = async (selector: string) => (await $(selector)).click();

  it("adds an item with its picture and an item-bound group, in order", async () => {
    await cloud.clearRequests();
    await openDialog("Add New Menu Item", "Add New Item");
    const name = await field("Item Name");
    await name.waitForDisplayed({ timeout: 15_000 });
    await name.setValue("Paneer Roll");
    await (await field("Price")).setValue("120");
    await (await $("select[required]")).selectByVisibleText("Starters");
    await chooseFile("Picture file", join(files, "roll.png"));
    await (await $("figcaption=Image Selected")).waitForDisplayed({ timeout: 5_000 });

    await click('//label[contains(., "Variant Menu Item")]/input');
    await click('//label[contains(., "Create Item-Bound Modifier")]/input');
    await (await $('input[placeholder="e.g. Pizza Size, Toppings"]')).setValue("Portion");
    for (const [option, price] of [
      ["Half", "0"],
      ["Full", "40"],
    ]) {
      await click("button=+ Add Option");
      await (await $('input[placeholder="Option name"]')).setValue(option);
      await (await $('input[placeholder="Price"]')).setValue(price);
      await click("button=Add Option");
      await (await $(`//li[contains(., "${option}")]`)).waitForDisplayed({ timeout: 5_000 });
    }
    await click("button=Add Item");

    await waitFor(
      async () => (await sent()).some((r) => r.path.endsWith("/upload")),
      "the picture's upload",
      15_000,
    );
    const requests = await sent();
    addedId = /^\/api\/v1\/menu\/item\/(\d+)\/upload$/.exec(requests[5]?.path ?? "")?.[1] ?? "";
    expect(requests.map((r) => `${r.method} ${r.path}${r.query ? `?${r.query}` : ""}`)).toEqual([
      // The global groups are read as the dialog opens online.
      "GET /api/v1/menu/modifier-groups",
      "POST /api/v1/menu/item?menu_category=Default",
      `POST /api/v1/menu/item/${addedId}/modifier-group`,
      expect.stringMatching(/^POST \/api\/v1\/menu\/modifier-group\/\d+\/option$/),
      expect.stringMatching(/^POST \/api\/v1\/menu\/modifier-group\/\d+\/option$/),
      `POST /api/v1/menu/item/${addedId}/upload`,
    ]);
    expect(JSON.parse(requests[1].body)).toMatchObject({
      dish_name: "Paneer Roll",
      category: "Starters",
      price: 120,
    });
    expect(JSON.parse(requests[2].body)).toEqual({
      name: "Portion",
      selection_type: "single",
      is_required: false,
      min_selections: 0,
      max_selections: 1,
    });
    expect(requests.slice(3, 5).map((r) => JSON.parse(r.body).name)).toEqual(["Half", "Full"]);
    const upload = Buffer.from(requests[5].body, requests[5].bodyIsBase64 ? "base64" : "utf8");
    expect(upload.includes(PICTURE)).toBe(true);

    // The fixture serves its own bytes for pictures, which do not decode; the
    // new card is there, with its placeholder.
    await menu.card("Paneer Roll");
  }, 120_000);

  it("edits the new item's price", async () => {
    await cloud.clearRequests();
    await (await (await menu.card("Paneer Roll")).$('button[aria-label="Edit item"]')).click();
    const dialog = await dashboard.shown('[role="dialog"][aria-label="Edit Menu Item"]');
    await dashboard.settled();
    await dialogFocused(app);
    const price = await dialog.$('//label[contains(., "Price")]//input');
    await menu.retype(price, "150");
    await (await dialog.$("button=Save")).click();
    await dialog.waitForDisplayed({ reverse: true, timeout: 15_000 });
    const requests = await sent();
    expect(requests.map((r) => `${r.method} ${r.path}`)).toEqual([
      `PUT /api/v1/menu/item/${addedId}`,
    ]);
    expect(JSON.parse(requests[0].body)).toMatchObject({ dish_name: "Paneer Roll", price: 150 });
    await waitFor(
      async () => (await (await menu.card("Paneer Roll")).getText()).includes("₹150.00"),
      "the new price on the card",
    );
  });

  it("previews a three-row file and creates its three rows in the Default menu", async () => {
    await cloud.clearRequests();
    const dialog = await openDialog("Bulk Upload Items", "Bulk Menu Upload");
    await (await $("small=Supports CSV files (.csv, .txt)")).waitForDisplayed({ timeout: 15_000 });
    await chooseFile("Menu file", join(files, "dishes.csv"));
    await (await $("h3=Preview (3 items)")).waitForDisplayed({ timeout: 5_000 });
    await (await dialog.$("button=Save (3)")).click();
    await waitFor(async () => (await sent()).length === 3, "three creations", 15_000);
    const requests = await sent();
    expect(requests.map((r) => `${r.method} ${r.path}?${r.query}`)).toEqual(
      Array(3).fill("POST /api/v1/menu/item?menu_category=Default"),
    );
    expect(requests.map((r) => JSON.parse(r.body).dish_name).sort()).toEqual([
      "Idli",
      "Lassi",
      "Masala Dosa",
    ]);
    await dashboard.shows("3 items added to Default Menu successfully.");
    await waitFor(async () => {
      const names = await menu.cardNames();
      return ["Masala Dosa", "Idli", "Lassi"].every((dish) => names.includes(dish));
    }, "the new cards");
  });
});
