// The recipe service in the real window as the owner, against the run's
// fixture cloud back end, through the end-to-end page's test hooks (no screen
// lists recipes yet). A list read fills the stored recipe copy, which still
// answers the list after a host restart when the back end fails; an update
// the back end refuses fails with its text and leaves the copy alone; a bulk
// assignment save reaches the back end with numeric ids in order.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import type { Recipe } from "../../../src/types/recipe";
import { cloudHost, hookCaller, startApp, waitForE2eHooks, type App } from "../harness";

const RECIPES_KEY = "quillmar_recipes";

describe("the recipe service in the window", () => {
  let app: App;
  let cloud: RemoteCloud;
  const inPage = hookCaller(() => app);

  const launch = async (profile?: App["profile"]) => {
    app = await startApp({ binary: cloudHost().binary, profile });
    await waitForE2eHooks(app);
  };

  const storedCopy = () =>
    app.browser.execute((key) => localStorage.getItem(key), RECIPES_KEY) as Promise<string | null>;

  beforeAll(async () => {
    cloud = connectCloud(cloudHost().cloudUrl);
    await cloud.reset();
    await launch();
    await inPage((h) => h.authService.login("owner@quillmar.test", "owner-pass"));
  });
  afterAll(async () => {
    await app?.stop();
  });

  it("reads through the stored copy across a restart and keeps it on a refused update", async () => {
    const listed = await inPage((h) => h.recipeService.getAllRecipes());
    expect(listed).toMatchObject([{ id: 1, name: "Steamed Rice", quantity: 5, unit: "kg" }]);
    expect(JSON.parse((await storedCopy())!)).toEqual(listed);

    const dataFolders = app.profile;
    await app.stop();
    await launch(dataFolders);
    await cloud.addRule({
      path: "/api/v1/recipes",
      method: "GET",
      status: 500,
      body: { detail: "database down" },
    });
    await cloud.clearRequests();
    await expect(inPage((h) => h.recipeService.getAllRecipes())).resolves.toEqual(listed);
    // The dashboard the restarted window opens on asks the cloud its own
    // questions; the recipe read is the one asked for the list.
    const read = (await cloud.requests()).find((r) => r.path === "/api/v1/recipes");
    expect(read).toMatchObject({ method: "GET", path: "/api/v1/recipes" });
    expect(read?.headers.authorization).toBe("Bearer owner-token");

    await cloud.addRule({
      path: "/api/v1/recipes/1",
      method: "PUT",
      status: 422,
      body: { detail: "Unit mismatch" },
    });
    const before = await storedCopy();
    await expect(
      inPage((h, r: Recipe) => h.recipeService.updateRecipe({ ...r, unit: "liters" }), listed[0]),
    ).rejects.toThrow("Unit mismatch");
    expect(await storedCopy()).toBe(before);
  });

  it("records a bulk assignment save with numeric ids in order", async () => {
    await cloud.clearRequests();
    const entries = [
      {
        menuItemId: "1",
        menuItemName: "Paneer Tikka",
        recipeId: "1",
        recipeName: "Steamed Rice",
        quantity: 0.25,
      },
      {
        menuItemId: "3",
        menuItemName: "Dal Makhani",
        recipeId: "1",
        recipeName: "Steamed Rice",
        quantity: 0.5,
        units: "kg",
      },
    ];
    const saved = await inPage(
      (h, list: typeof entries) => h.recipeService.saveRecipeMappingsBulk(list),
      entries,
    );
    expect(saved).toMatchObject([
      { menuItemId: "1", recipeId: "1", quantityPerUnit: 0.25, units: "pcs" },
      { menuItemId: "3", recipeId: "1", quantityPerUnit: 0.5, units: "kg" },
    ]);

    const [post] = (await cloud.requests()).filter(
      (r) => r.method === "POST" && r.path === "/api/v1/menu-item-components/bulk",
    );
    expect(JSON.parse(post.body)).toEqual({
      components: [
        {
          menu_item_id: 1,
          recipe_id: 1,
          quantity: 0.25,
          units: "pcs",
          is_optional: false,
          display_order: 1,
        },
        {
          menu_item_id: 3,
          recipe_id: 1,
          quantity: 0.5,
          units: "kg",
          is_optional: false,
          display_order: 2,
        },
      ],
    });
    await expect(inPage((h) => h.recipeService.getAllMenuComponents())).resolves.toMatchObject([
      { id: 1, menu_item_id: 1, display_order: 1 },
      { id: 2, menu_item_id: 3, display_order: 2 },
    ]);
  });
});
