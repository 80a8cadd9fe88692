// The global and item modifier dialogs in the real window, opened from the
// menu screen against the run's fixture cloud back end. The owner creates a
// global "Size" group with an option, edits the option and deletes a second
// one through the web view's own confirmation box; then, on a seeded dish of
// the Evening menu, adds an item-bound group with an option and attaches
// "Size" while the back end makes the attachment but answers that it failed;
// closing the changed dish's dialog reads the menu afresh.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { Dashboard, dashboardApps } from "../dashboard";
import { cloudHost, sentTo, waitFor, type App } from "../harness";

const GLOBAL_DIALOG = '[role="dialog"][aria-labelledby="global-modifiers-title"]';
const ITEM_DIALOG = '[role="dialog"][aria-labelledby="item-modifiers-title"]';
/** Masala Chai, a seeded dish of the Evening menu without modifier groups. */
const DISH = { id: 4, name: "Masala Chai" };
const CARDS = 'section[aria-label="Menu items"] [data-menu-index]';

type Element = Awaited<ReturnType<App["browser"]["$"]>>;

/** The two dialogs as the owner meets them. */
class ModifierDialogs {
  constructor(private readonly app: App) {}

  private get browser() {
    return this.app.browser;
  }

  async dialog(selector: string) {
    const dialog = await this.browser.$(selector);
    await dialog.waitForDisplayed({ timeout: 15_000 });
    return dialog;
  }

  /** The element of `selector` inside `scope` once it shows. */
  async find(scope: Element, selector: string) {
    const element = await scope.$(selector);
    await element.waitForDisplayed({ timeout: 15_000 });
    return element;
  }

  async press(scope: Element, text: string) {
    const button = await this.find(scope, `button=${text}`);
    await this.browser.waitUntil(() => button.isEnabled(), { timeout: 15_000 });
    await button.click();
  }

  async fill(scope: Element, selector: string, value: string) {
    const field = await this.find(scope, selector);
    await field.clearValue();
    await field.setValue(value);
  }

  /** A group's block, by its name. */
  group(scope: Element, name: string) {
    return this.find(
      scope,
      `.//li[contains(@class, "modifier-dialog__group")][.//strong[text()="${name}"]]`,
    );
  }

  /** An option's line, by its name. */
  option(scope: Element, name: string) {
    return this.find(
      scope,
      `.//li[contains(@class, "modifier-dialog__option")][.//span[text()="${name}"]]`,
    );
  }

  /** Fills and sends the option form that shows in `scope`. */
  async addOption(scope: Element, name: string, priceType: string, price: string) {
    const form = await this.find(scope, "form");
    await this.fill(form, 'input[placeholder="Option name"]', name);
    await (await this.find(form, "select")).selectByAttribute("value", priceType);
    await this.fill(form, 'input[placeholder="Price"]', price);
    await this.press(form, "Add");
  }

  /** Answers the web view's confirmation box, once it is up, with OK; returns its text. */
  async confirm(): Promise<string> {
    let text = "";
    await waitFor(
      async () => {
        try {
          text = await this.browser.getAlertText();
          return true;
        } catch {
          return false;
        }
      },
      "the confirmation box",
      15_000,
    );
    await this.browser.acceptAlert();
    return text;
  }
}

describe("the modifier dialogs in the window", () => {
  let app: App;
  let dashboard: Dashboard;
  let cloud: RemoteCloud;
  let dialogs: ModifierDialogs;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  /** The one request of `method` on `path`, once it has come. */
  const arrived = async (method: string, path: RegExp) => {
    await waitFor(
      async () => (await sentTo(cloud, method, path)).length > 0,
      `${method} ${path}`,
      15_000,
    );
    const [request] = await sentTo(cloud, method, path);
    return { path: request.path, body: request.body === "" ? null : JSON.parse(request.body) };
  };

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    ({ app, dashboard } = await launch());
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await (await dashboard.button("Menu Management")).click();
    await dashboard.shown(CARDS);
    dialogs = new ModifierDialogs(app);
  });
  afterAll(async () => {
    await stopAll();
  });

  let sizeId = 0;

  it("creates Size with Large, edits Large and deletes a second option after the confirmation", async () => {
    await (await dashboard.shown('//button[contains(., "Manage Modifiers")]')).click();
    const dialog = await dialogs.dialog(GLOBAL_DIALOG);
    await dashboard.settled();
    await dialogs.group(dialog, "Spice Level");

    await dialogs.press(dialog, "+ Add New Group");
    const form = await dialogs.find(dialog, 'form[aria-label="New Group"]');
    await dialogs.fill(
      form,
      'input[placeholder="e.g. Toppings, Size, Cooking Preference"]',
      "Size",
    );
    await (await dialogs.find(form, "select")).selectByAttribute("value", "multiple");
    await (await dialogs.find(form, 'input[role="switch"]')).click();
    await dialogs.fill(form, 'input[placeholder="∞"]', "3");
    await dialogs.press(form, "Create");
    const created = await arrived("POST", /^\/api\/v1\/menu\/modifier-group$/);
    expect(created.body).toEqual({
      name: "Size",
      selection_type: "multiple",
      is_required: true,
      min_selections: 0,
      max_selections: 3,
    });

    const size = await dialogs.group(dialog, "Size");
    expect(await size.getText()).toContain("Multiple Select • Required • Max 3 • 0 options");
    await (await dialogs.find(size, "strong")).click();
    await dialogs.press(size, "+ Add Option");
    await dialogs.addOption(size, "Large", "override", "250");
    const added = await arrived("POST", /^\/api\/v1\/menu\/modifier-group\/\d+\/option$/);
    sizeId = Number(/modifier-group\/(\d+)\//.exec(added.path)?.[1]);
    expect(added.body).toEqual({
      name: "Large",
      price_type: "override",
      price: 250,
      free_quantity: 0,
      min_quantity: 0,
      max_quantity: null,
    });

    await dialogs.press(await dialogs.option(size, "Large"), "Edit");
    const editForm = await dialogs.find(size, 'form[aria-label="Edit Option"]');
    await dialogs.fill(editForm, 'input[placeholder="Price"]', "275");
    await dialogs.press(editForm, "Update");
    const updated = await arrived("PUT", /^\/api\/v1\/menu\/modifier-option\/\d+$/);
    expect(updated.body).toEqual({ ...added.body, price: 275 });
    expect(await (await dialogs.option(size, "Large")).getText()).toContain("₹275.00");

    await dialogs.press(size, "+ Add Option");
    await dialogs.addOption(size, "Small", "addon", "0");
    await dialogs.option(size, "Small");
    await dialogs.press(await dialogs.option(size, "Small"), "Delete");
    expect(await dialogs.confirm()).toBe("Are you sure you want to delete this option?");
    const deleted = await arrived("DELETE", /^\/api\/v1\/menu\/modifier-option\/\d+$/);
    expect(deleted.body).toBeNull();
    await waitFor(
      async () => !(await size.getText()).includes("Small"),
      "the deleted option to leave",
      15_000,
    );

    await (await dialogs.find(dialog, 'button[aria-label="Close"]')).click();
    await dialog.waitForDisplayed({ reverse: true, timeout: 15_000 });
  }, 120_000);

  it("on a dish: an item-bound group, then Size attached though the answer says it failed", async () => {
    await (await dashboard.shown('button[title="Switch to Evening menu"]')).click();
    const dish = await dashboard.shown(`${CARDS}[aria-label="${DISH.name}"]`);
    await (await dish.$('button[aria-label="Manage modifiers"]')).click();
    const dialog = await dialogs.dialog(ITEM_DIALOG);
    await dashboard.settled();
    await dialogs.find(dialog, "p=No modifiers for this item.");

    await dialogs.press(dialog, "+ Create Item-Bound Group");
    const form = await dialogs.find(dialog, 'form[aria-label="New Item-Bound Group"]');
    await dialogs.fill(form, 'input[placeholder="Group name (e.g. Size, Toppings)"]', "Sugar");
    await dialogs.press(form, "Create");
    const sugar = await dialogs.group(dialog, "Sugar");
    await dialogs.press(sugar, "+ Add Option");
    await dialogs.addOption(sugar, "Extra", "addon", "5");
    await dialogs.option(sugar, "Extra");
    const bound = await arrived(
      "POST",
      new RegExp(`^/api/v1/menu/item/${DISH.id}/modifier-group$`),
    );
    expect(bound.body).toEqual({
      name: "Sugar",
      selection_type: "single",
      is_required: false,
      min_selections: 0,
      max_selections: 1,
    });

    const attachPath = `/api/v1/menu/item/${DISH.id}/attach-modifier-group/${sizeId}`;
    await cloud.addRule({
      method: "POST",
      path: attachPath,
      status: 500,
      body: { detail: "DetachedInstanceError: Instance <MenuItemModifierGroup> is not bound" },
      applied: true,
      times: 1,
    });
    await dialogs.press(dialog, "🔗 Attach Global Group");
    const panel = await dialogs.find(dialog, 'section[aria-label="Attach Global Groups"]');
    const row = await dialogs.find(panel, `.//label[.//span[text()="Size"]]//input`);
    await row.click();
    await dialogs.press(panel, "Attach Selected");

    const attached = await dialogs.group(dialog, "Size");
    expect(await attached.getText()).toContain("GLOBAL");
    expect((await sentTo(cloud, "POST", new RegExp(`^${attachPath}$`))).length).toBe(1);
    expect(await (await dialog.$('[role="alert"]')).isExisting()).toBe(false);

    await cloud.clearRequests();
    await (await dialogs.find(dialog, 'button[aria-label="Close"]')).click();
    await dialog.waitForDisplayed({ reverse: true, timeout: 15_000 });
    // The changed dish's menu is read afresh.
    await waitFor(
      async () =>
        (await cloud.requests()).some(
          (r) => r.path === "/api/v1/menu/latest" && r.query === "menu_category=Evening",
        ),
      "the Evening menu read again",
    );
  }, 120_000);
});
