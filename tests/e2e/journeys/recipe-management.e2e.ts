// The recipe screen in the real window, as the seeded employee, against the
// fixture cloud: a recipe added through the quick search and the inventory
// picker; the S key kept from the frame while a dialog is open; an edit that
// sends the basic update, then a delete and an add; a refused update that
// leaves the recipe as it was; assignments created in one bulk request and
// edited as removals, changes and single creations; and a recipe in use that
// is not deleted.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { Key } from "webdriverio";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { cloudHost, hookCaller, waitFor, waitForE2eHooks, type App } from "../harness";
import { dashboardApps, type Dashboard } from "../dashboard";

const RECIPES_PATH = "/dashboard/recipes";
// Dialogs stack in page order: the last one is on top.
const TOP_DIALOG = '(//*[@role="dialog"])[last()]';

/** The recipe screen as the kitchen manager uses it. */
class RecipePage {
  constructor(
    private readonly app: App,
    private readonly dashboard: Dashboard,
  ) {}

  private get browser() {
    return this.app.browser;
  }

  async shows(text: string) {
    await this.dashboard.shows(text);
  }

  async press(text: string) {
    await this.dashboard.settled();
    await (await this.dashboard.buttonShowing(text)).click();
  }

  /** The topmost dialog's element matching `selector`. */
  async inDialog(selector: string) {
    return this.browser.$(TOP_DIALOG).$(selector);
  }

  async typeInto(placeholder: string, text: string) {
    const input = await this.inDialog(`input[placeholder="${placeholder}"]`);
    await input.click();
    await this.browser.action("key").down(Key.Ctrl).down("a").up("a").up(Key.Ctrl).perform();
    await this.browser.keys(Key.Backspace);
    for (const key of text) await this.browser.keys(key);
    await waitFor(
      async () => (await input.getValue()) === text,
      `"${placeholder}" to read ${text}`,
    );
  }

  async chooseOption(name: string) {
    const option = await this.inDialog(`.//li[@role="option"][contains(., "${name}")]`);
    await option.waitForDisplayed({ timeout: 15_000 });
    await option.click();
  }

  async rowButton(rowText: string, label: string) {
    const row = await this.browser.$(
      `//tr[td[normalize-space()="${rowText}"] or td/div[normalize-space()="${rowText}"]]`,
    );
    await this.dashboard.settled();
    await (await row.$(`button[aria-label="${label}"]`)).click();
  }

  async select(label: string, text: string) {
    await (await this.inDialog(`select[aria-label="${label}"]`)).selectByVisibleText(text);
  }

  /** The topmost dialog's last button reading `label` (its footer's, past the header's). */
  async dialogButton(label: string) {
    await this.browser.$(`(${TOP_DIALOG}//button[normalize-space()="${label}"])[last()]`).click();
  }

  async closeAlert() {
    const alert = await this.dashboard.shown('[role="alertdialog"]');
    await this.dashboard.settled();
    await (await alert.$('button[aria-label="Close"]')).click();
    await waitFor(
      async () => !(await this.browser.$('[role="alertdialog"]').isExisting()),
      "the alert to close",
    );
  }

  async alertText() {
    return (await this.dashboard.shown('[role="alertdialog"]')).getText();
  }
}

describe("the recipe screen as the seeded employee", () => {
  let cloud: RemoteCloud;
  let app: App;
  let dashboard: Dashboard;
  let page: RecipePage;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);
  const inPage = hookCaller(() => app);

  const changes = async () =>
    (await cloud.requests())
      .filter((r) => r.method !== "GET")
      .map((r) => ({ call: `${r.method} ${r.path}`, body: r.body ? JSON.parse(r.body) : null }));

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    const started = await launch();
    app = started.app;
    dashboard = started.dashboard;
    await dashboard.signIn("9876543210", "staff-pass", "employee");
    await waitForE2eHooks(app);
    for (const [itemName, skuCode] of [
      ["Sugar", "SKU-SUGAR"],
      ["Cardamom", "SKU-CARD"],
    ]) {
      await inPage(
        (h, name: string, sku: string) =>
          h.inventoryService.createInventoryItem({
            itemName: name,
            skuCode: sku,
            category: "Dry",
            unit: "kg",
            quantity: 5,
          }),
        itemName,
        skuCode,
      );
    }
    for (const name of ["Onion Salad", "Mint Chutney"]) {
      await inPage(
        (h, recipeName: string) =>
          h.recipeService.createRecipe({
            name: recipeName,
            quantity: 1,
            unit: "kg",
            ingredients: [{ inventoryItemId: 1, quantity: 1, unit: "kg" }],
          }),
        name,
      );
    }
    page = new RecipePage(app, dashboard);
  }, 120_000);
  afterAll(stopAll);

  it("opens Recipe Management from the sidebar with the seeded recipe", async () => {
    await (await dashboard.button("Recipe Management")).click();
    await page.shows("Steamed Rice");
    expect(await dashboard.path()).toBe(RECIPES_PATH);
  });

  it("adds a recipe through the quick search and the picker; S outside a field keeps the route", async () => {
    await page.press("Add Recipe");
    await (await page.inDialog("h2")).click();
    await app.browser.keys("s");
    expect(await dashboard.path()).toBe(RECIPES_PATH);
    expect(await (await page.inDialog("h2")).getText()).toBe("Add New Recipe");

    await page.typeInto("Enter recipe name", "Masala Tea");
    await page.typeInto("Type to search and add ingredients...", "Sug");
    await page.chooseOption("Sugar");
    await page.shows("Added Sugar");
    await page.press("Browse All Items");
    await (await page.inDialog('input[type="checkbox"][aria-label="Cardamom"]')).click();
    await page.press("Add Selected (1)");
    await page.shows("Added 1 ingredients");
    await cloud.clearRequests();
    await page.press("Create Recipe");
    await page.shows("Recipe created successfully");
    const [create] = await changes();
    expect(create.call).toBe("POST /api/v1/recipes/");
    expect(create.body).toMatchObject({
      recipe_name: "Masala Tea",
      ingredients: [{ required_quantity: 1 }, { required_quantity: 1 }],
    });
    await page.shows("Masala Tea");
  });

  it("an edit with one ingredient removed and one added sends the update, then a delete and an add", async () => {
    await page.rowButton("Steamed Rice", "Edit Recipe");
    await page.shows("Edit Recipe");
    await page.shows("Basmati Rice");
    await (await page.inDialog('button[aria-label="Remove"]')).click();
    await page.typeInto("Type to search and add ingredients...", "Sug");
    await page.chooseOption("Sugar");
    await cloud.clearRequests();
    await page.press("Update Recipe");
    await page.shows("Recipe updated successfully");
    const sent = await changes();
    expect(sent.map((c) => c.call)).toEqual([
      "PUT /api/v1/recipes/1",
      "PUT /api/v1/recipes/1/ingredients",
    ]);
    expect(sent[1].body.ingredients).toMatchObject([
      { action: "delete", id: 1, inventory_item_id: 1 },
      { action: "add", id: 0, inventory_item_id: 2 },
    ]);
  });

  it("a refused update shows the back end's text and the row keeps its name", async () => {
    await cloud.addRule({
      method: "PUT",
      path: "/api/v1/recipes/1",
      status: 422,
      body: { detail: "Name taken" },
      times: 1,
    });
    await page.rowButton("Steamed Rice", "Edit Recipe");
    await page.typeInto("Enter recipe name", "Jeera Rice");
    await page.press("Update Recipe");
    const alert = await page.alertText();
    expect(alert).toContain("Update Failed");
    expect(alert).toContain("Name taken");
    await page.closeAlert();
    await page.dialogButton("Cancel");
    await page.shows("Steamed Rice");
    expect(await app.browser.execute(() => document.body.innerText.includes("Jeera Rice"))).toBe(
      false,
    );
  });

  it("assigns two recipes to a menu item in one bulk request", async () => {
    await (
      await dashboard.shown('//button[@role="tab"][normalize-space()="Assign to Menu"]')
    ).click();
    await page.shows("No recipe assignments found");
    await page.press("Assign Recipe");
    await page.typeInto("Choose from your menu...", "Pane");
    await page.chooseOption("Paneer Tikka");
    await page.select("RECIPE 1", "Steamed Rice");
    await page.dialogButton("Add Recipe");
    await page.select("RECIPE 2", "Masala Tea");
    await cloud.clearRequests();
    await page.dialogButton("Assign Recipes");
    await page.shows('2 recipe(s) assigned to "Paneer Tikka"');
    const sent = await changes();
    expect(sent.map((c) => c.call)).toEqual(["POST /api/v1/menu-item-components/bulk"]);
    expect(sent[0].body.components).toMatchObject([
      { menu_item_id: 1, recipe_id: 1, display_order: 1 },
      { menu_item_id: 1, recipe_id: 4, display_order: 2 },
    ]);
  });

  it("editing three assignments, one removed and one added: one removal, two changes, a bulk of one", async () => {
    await inPage((h) =>
      h.recipeService.saveRecipeMappingsBulk(
        [1, 2, 3].map((recipeId) => ({
          menuItemId: "3",
          menuItemName: "Dal Makhani",
          recipeId,
          recipeName: "",
          quantity: 1,
        })),
      ),
    );
    await (await dashboard.button("Refresh menu item components")).click();
    await page.shows("Menu item components updated.");
    await page.rowButton("Dal Makhani", "Edit Assignment");
    await page.shows("Edit Recipe Assignments");
    await (await page.inDialog('button[aria-label="Remove 2"]')).click();
    await page.dialogButton("Add Recipe");
    await page.select("RECIPE 3", "Masala Tea");
    await cloud.clearRequests();
    await page.dialogButton("Update Assignments");
    await page.shows('3 recipe(s) updated for "Dal Makhani"');
    const sent = await changes();
    expect(sent.map((c) => c.call)).toEqual([
      expect.stringMatching(/^DELETE \/api\/v1\/menu-item-components\/\d+$/),
      expect.stringMatching(/^PUT \/api\/v1\/menu-item-components\/\d+$/),
      expect.stringMatching(/^PUT \/api\/v1\/menu-item-components\/\d+$/),
      "POST /api/v1/menu-item-components/bulk",
    ]);
    expect(sent[3].body.components).toHaveLength(1);
  });

  it("a recipe still assigned is not deleted and nothing is sent", async () => {
    await (await dashboard.shown('//button[@role="tab"][normalize-space()="Recipes"]')).click();
    await page.shows("Steamed Rice");
    await cloud.clearRequests();
    await page.rowButton("Steamed Rice", "Delete Recipe");
    const alert = await page.alertText();
    expect(alert).toContain("Recipe In Use");
    expect(alert).toContain("1. Paneer Tikka");
    await page.closeAlert();
    expect(await changes()).toEqual([]);
  });
});
