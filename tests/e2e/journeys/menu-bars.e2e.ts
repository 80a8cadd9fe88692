// The menu screen's control rows in the real window, on the end-to-end
// page's harness page, with the signed-in owner's menu categories from the
// fixture cloud as sets (the seeded three and one made by a first item): the bar's chip order with both platforms locked,
// "›" moving the hidden-scroll-bar row by 200 px, the custom-set dialog
// refusing a name that gives an existing set's id and handing over a fresh
// set, and a press outside the current-menu selector closing its list.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud } from "../../fixtures/cloud.mjs";
import { cloudHost, hookCaller, waitFor } from "../harness";
import { dashboardApps } from "../dashboard";

type Launched = Awaited<ReturnType<ReturnType<typeof dashboardApps>["launch"]>>;

describe("menu sets bar, custom-set dialog and actions bar", () => {
  let app: Launched["app"];
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);
  const inPage = hookCaller(() => app);

  const harness = () => app.browser.$("#menu-bars-harness");
  const chipTexts = (): Promise<string[]> =>
    app.browser.execute(() =>
      Array.from(
        document.querySelectorAll('#menu-bars-harness [aria-label="menu sets"] button'),
      ).map((b) => b.textContent ?? ""),
    );
  const setsRow = () => app.browser.$('#menu-bars-harness [aria-label="menu sets"]');
  const button = async (text: string) => (await harness()).$(`button=${text}`);
  const events = () => inPage(async (hooks) => hooks.menuBars.events());

  beforeAll(async () => {
    const cloud = connectCloud(cloudUrl);
    await cloud.reset();
    let dashboard: Launched["dashboard"];
    ({ app, dashboard } = await launch());
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await dashboard.waitForEntries(11);
    // The fourth set: a menu category the cloud makes with its first item.
    await inPage(async (hooks) =>
      hooks.menuService.createMenuItem("Zomato Specials", {
        dish_name: "Tandoori Platter",
        category: "Starters",
        price: 320,
      }),
    );
    const names = await inPage(async (hooks) => hooks.menuBars.mount());
    expect(names).toEqual(["Default", "Evening", "Ac Menu", "Zomato Specials"]);
    await (await harness()).waitForDisplayed({ timeout: 15_000 });
  });
  afterAll(async () => {
    await stopAll();
  });

  it("draws the sets in bar order and scrolls the row by 200 px without a scroll bar", async () => {
    expect(await chipTexts()).toEqual([
      "Default",
      "Zomato 🔒",
      "Swiggy 🔒",
      "Evening",
      "Ac Menu",
      "Zomato Specials",
      "+ Custom",
    ]);
    const row = await setsRow();
    const geometry = () =>
      app.browser.execute(
        (el: HTMLElement) => {
          return {
            left: el.scrollLeft,
            overflows: el.scrollWidth > el.clientWidth,
            barHeight: el.offsetHeight - el.clientHeight,
          };
        },
        row as unknown as HTMLElement,
      );
    expect(await geometry()).toEqual({ left: 0, overflows: true, barHeight: 0 });

    await (await (await harness()).$('button[aria-label="Scroll menu sets right"]')).click();
    await waitFor(async () => (await geometry()).left === 200, "the row at 200 px");
  });

  it("refuses a name with an existing set's id, then reports Lunch started fresh", async () => {
    await (await button("+ Custom")).click();
    const field = await app.browser.$('input[placeholder="Enter menu set name"]');
    await field.waitForDisplayed({ timeout: 15_000 });
    await waitFor(async () => await field.isFocused(), "the name field to take the focus");

    await field.setValue("Ac-Menu");
    await app.browser.keys("Enter");
    const error = await app.browser.$('[role="dialog"] [role="alert"]');
    await error.waitForDisplayed({ timeout: 15_000 });
    expect(await error.getText()).toBe("A menu set with this name already exists");

    await field.setValue("Lunch");
    await (await app.browser.$("button=Continue")).click();
    const fresh = await app.browser.$("strong=Start Fresh");
    await fresh.waitForDisplayed({ timeout: 15_000 });
    await fresh.click();
    await waitFor(
      async () => (await events()).includes("create Lunch fresh"),
      "the fresh set reported",
    );
    await (
      await app.browser.$('[role="dialog"]')
    ).waitForExist({
      reverse: true,
      timeout: 15_000,
    });
  });

  it("closes the selector's list on a press outside it", async () => {
    await (await (await harness()).$('button[title="Select menu set"]')).click();
    const list = await app.browser.$('[role="listbox"][aria-label="Select Menu Set"]');
    await list.waitForDisplayed({ timeout: 15_000 });
    expect(await list.getText()).toContain("Default");

    await (await (await harness()).$('input[aria-label="Search menu items"]')).click();
    await list.waitForExist({ reverse: true, timeout: 15_000 });
    expect(await events()).not.toContain("select default Default");
  });
});
