// The menu screen's sets in the real window, against the fixture cloud (its
// seeded menus, a Zomato account and both platforms switched on) and the
// fixture companion's Zomato menu: the chips, the Default menu asked for by
// name, Evening and Zomato listing their items, an import into a new custom
// set that the cloud half refuses, the set served by the cloud after a
// restart, and the screen reopened offline.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { connectCompanion } from "../../fixtures/companion.mjs";
import { Dashboard, dashboardApps } from "../dashboard";
import { cloudHost, hookCaller, waitFor, type App } from "../harness";
import { MenuScreen } from "../menuScreen";

function companionUrl(): string {
  const url = process.env.QUILLMAR_E2E_COMPANION_URL;
  if (!url) throw new Error("run the journeys through tests/e2e/run.sh");
  return url;
}

describe("menu screen sets", () => {
  let app: App;
  let dashboard: Dashboard;
  let menu: MenuScreen;
  let cloud: RemoteCloud;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);
  const inPage = hookCaller(() => app);

  const started = async (profile?: App["profile"]) => {
    ({ app, dashboard } = await launch(profile));
    menu = new MenuScreen(app, dashboard);
  };

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    await connectCompanion(companionUrl()).reset();
    await cloud.setPreferences({ zomato_id: "zom-42", zomato_enabled: true, swiggy_enabled: true });
    await started();
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await dashboard.waitForEntries(11);
    // Evening gets three items, so an import of it makes three creations.
    for (const [dish_name, price] of [
      ["Samosa", 25],
      ["Bun Maska", 40],
    ] as const) {
      await inPage(
        async (hooks, dish: { dish_name: string; price: number }) =>
          hooks.menuService.createMenuItem("Evening", { ...dish, category: "Snacks" }),
        { dish_name, price },
      );
    }
    await cloud.clearRequests();
  });
  afterAll(async () => {
    await stopAll();
  });

  it("lists the sets, asks for Default by name and shows Evening and Zomato", async () => {
    await menu.open();
    expect(await menu.chips()).toEqual(["Default", "Zomato", "Swiggy 🔒", "Evening", "Ac Menu"]);
    const reads = (await cloud.requests()).filter((r) => r.path === "/api/v1/menu/latest");
    expect(reads.map((r) => r.query)).toContain("menu_category=Default");
    expect(await menu.items()).toEqual([
      "Paneer Tikka · Starters",
      "Chicken 65 · Starters",
      "Dal Makhani · Main Course",
    ]);

    await menu.choose("Evening");
    expect(await menu.items()).toEqual([
      "Masala Chai · Beverages",
      "Samosa · Snacks",
      "Bun Maska · Snacks",
    ]);

    await menu.choose("Zomato");
    expect(await menu.items()).toEqual([
      "Paneer Butter Masala · Mains",
      "Chicken Biryani · Mains",
      "Gulab Jamun · Desserts",
    ]);
  });

  it("imports Evening as Lunch Specials and reports the creation the cloud refused", async () => {
    await menu.choose("Evening");
    await cloud.clearRequests();
    await cloud.addRule({
      method: "POST",
      path: "/api/v1/menu/item",
      status: 500,
      body: { message: "busy" },
      times: 1,
    });
    await menu.importAs("Lunch Specials", "Evening");

    expect(await menu.alert("Import Incomplete")).toContain(
      "2 of 3 items synced to backend; 1 failed.",
    );
    const posts = (await cloud.requests()).filter((r) => r.method === "POST");
    expect(posts.map((r) => `${r.path}?${r.query}`)).toEqual(
      Array(3).fill("/api/v1/menu/item?menu_category=Lunch%20Specials"),
    );
    await waitFor(
      async () =>
        (await cloud.requests()).some(
          (r) => r.path === "/api/v1/menu/latest" && r.query === "menu_category=Lunch%20Specials",
        ),
      "the new set read back from the cloud",
    );
  });

  it("serves Lunch Specials from the cloud after a restart", async () => {
    const folders = app.profile;
    await stopAll();
    await started(folders);
    await dashboard.open();
    await menu.open();
    await waitFor(async () => (await menu.chips()).includes("Lunch Specials"), "Lunch Specials");
    expect(await menu.chips()).toEqual([
      "Default",
      "Zomato",
      "Swiggy 🔒",
      "Evening",
      "Ac Menu",
      "Lunch Specials",
    ]);
    expect(JSON.parse((await dashboard.stored("customMenuSets")) ?? "null")).toEqual([]);
    await menu.choose("Lunch Specials");
    // Two of the three copies reached the cloud; which one it refused is chance.
    const evening = ["Masala Chai · Beverages", "Samosa · Snacks", "Bun Maska · Snacks"];
    const served = await menu.items();
    expect(served).toHaveLength(2);
    expect(evening).toEqual(expect.arrayContaining(served));
  });

  it("offers only Default and no sync when reopened offline", async () => {
    await app.browser.execute(() => {
      Object.defineProperty(navigator, "onLine", { configurable: true, get: () => false });
      window.dispatchEvent(new Event("offline"));
    });
    await (await dashboard.button("Orders")).click();
    await menu.open();
    expect(await menu.chips()).toEqual(["Default", "Zomato", "Swiggy 🔒"]);
    const sync = await dashboard.shown('button[title="Sync available only when online"]');
    expect(await sync.isEnabled()).toBe(false);
  });
});
