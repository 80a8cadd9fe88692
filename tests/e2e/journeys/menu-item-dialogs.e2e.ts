// The add, edit and bulk-upload item dialogs in the real window against the
// run's fixture cloud back end, mounted through the end-to-end page's test
// hooks (no menu screen hosts them yet). "Paneer Roll" is added with a
// picture chosen in the file field and a two-option item-bound group: the
// back end sees the item, the group, both options and the upload, in that
// order, with the picture's bytes intact. Its price is then edited, and a
// three-row file is previewed and handed over without any request.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import type { MenuItemResponse } from "../../../src/types/menu";
import {
  cloudHost,
  dialogFocused,
  hookCaller,
  startApp,
  waitFor,
  waitForE2eHooks,
  type App,
} from "../harness";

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

describe("item dialogs in the window", () => {
  let app: App;
  let cloud: RemoteCloud;
  let files: string;
  let added: MenuItemResponse;
  const inPage = hookCaller(() => app);
  const $ = (selector: string) => app.browser.$(selector);

  beforeAll(async () => {
    files = mkdtempSync(join(tmpdir(), "quillmar-dialogs-"));
    writeFileSync(join(files, "roll.png"), PICTURE);
    writeFileSync(join(files, "dishes.csv"), CSV);
    cloud = connectCloud(cloudHost().cloudUrl);
    await cloud.reset();
    app = await startApp({ binary: cloudHost().binary });
    await waitForE2eHooks(app);
    await inPage((h) => h.authService.login("owner@quillmar.test", "owner-pass"));
  });
  afterAll(async () => {
    await app?.stop();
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
    const menu = await inPage((h) => h.menuService.getAllMenuItems("Default"));
    await cloud.clearRequests();
    await inPage(
      (h, items: MenuItemResponse[]) =>
        h.menuItemDialogs.mount({
          kind: "add",
          allMenuItems: items,
          existingCategories: [...new Set(items.map((i) => i.category))],
        }),
      menu,
    );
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
      async () => (await inPage((h) => Promise.resolve(h.menuItemDialogs.added.length))) === 1,
      "the new item handed over",
      15_000,
    );
    added = (await inPage((h) => Promise.resolve(h.menuItemDialogs.added[0]))) as MenuItemResponse;
    expect(added).toMatchObject({ dish_name: "Paneer Roll", category: "Starters", price: 120 });
    expect(added.dish_image).toBe(`menu_items/${added.id}/roll.png`);

    const sent = (await cloud.requests()).filter((r) => r.path.startsWith("/api/v1/menu/"));
    expect(sent.map((r) => `${r.method} ${r.path}${r.query ? `?${r.query}` : ""}`)).toEqual([
      // The global groups are read as the dialog opens online.
      "GET /api/v1/menu/modifier-groups",
      "POST /api/v1/menu/item?menu_category=Default",
      `POST /api/v1/menu/item/${added.id}/modifier-group`,
      expect.stringMatching(/^POST \/api\/v1\/menu\/modifier-group\/\d+\/option$/),
      expect.stringMatching(/^POST \/api\/v1\/menu\/modifier-group\/\d+\/option$/),
      `POST /api/v1/menu/item/${added.id}/upload`,
    ]);
    expect(JSON.parse(sent[2].body)).toEqual({
      name: "Portion",
      selection_type: "single",
      is_required: false,
      min_selections: 0,
      max_selections: 1,
    });
    expect(sent.slice(3, 5).map((r) => JSON.parse(r.body).name)).toEqual(["Half", "Full"]);
    const upload = Buffer.from(sent[5].body, sent[5].bodyIsBase64 ? "base64" : "utf8");
    expect(upload.includes(PICTURE)).toBe(true);
  });

  it("edits the new item's price", async () => {
    await cloud.clearRequests();
    await inPage(
      (h, item: MenuItemResponse) =>
        h.menuItemDialogs.mount({ kind: "edit", menuItem: item, allMenuItems: [item] }),
      added,
    );
    const price = await field("Price");
    await price.waitForDisplayed({ timeout: 15_000 });
    await dialogFocused(app);
    await price.clearValue();
    await price.setValue("150");
    await click("button=Save");
    await waitFor(
      async () => (await inPage((h) => Promise.resolve(h.menuItemDialogs.updated.length))) === 1,
      "the updated item handed over",
      15_000,
    );
    const sent = (await cloud.requests()).filter((r) => r.path.startsWith("/api/v1/menu/"));
    expect(sent.map((r) => `${r.method} ${r.path}`)).toEqual([`PUT /api/v1/menu/item/${added.id}`]);
    expect(JSON.parse(sent[0].body)).toMatchObject({ dish_name: "Paneer Roll", price: 150 });
    expect(await inPage((h) => Promise.resolve(h.menuItemDialogs.isShown()))).toBe(false);
  });

  it("previews a three-row file and hands over three records without a request", async () => {
    await cloud.clearRequests();
    await inPage((h) => h.menuItemDialogs.mount({ kind: "bulk" }));
    await (await $("small=Supports CSV files (.csv, .txt)")).waitForDisplayed({ timeout: 15_000 });
    await chooseFile("Menu file", join(files, "dishes.csv"));
    await (await $("h3=Preview (3 items)")).waitForDisplayed({ timeout: 5_000 });
    await click("button=Save (3)");
    const saved = await inPage((h) =>
      Promise.resolve(h.menuItemDialogs.bulkSaved.map((list) => list.map((i) => i.dish_name))),
    );
    expect(saved).toEqual([["Masala Dosa", "Idli", "Lassi"]]);
    expect((await cloud.requests()).filter((r) => r.path.startsWith("/api/v1/menu"))).toEqual([]);
  });
});
