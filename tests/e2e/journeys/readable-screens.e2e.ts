// Every sidebar screen of the owner, and the order screen's Recent Orders
// view, in Default Light and Default Dark and in English, Hindi and Telugu,
// as the real window draws them: (a) the Hindi and Telugu texts are drawn
// by a font that has their letters, not as boxes; (b) every visible text
// meets its contrast bound against what is painted behind it (4.5:1, 3:1
// for large text), native fields included; (c) nothing is drawn past the
// right edge of the panel or dialog that holds it. The theme and language
// are the restaurant's preferences, read when the page starts: each pair is
// set in the fixture cloud and the page loaded again, not the host restarted.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { sidebar } from "../../../src/utils/translations/sections/sidebar";
import { COLUMN } from "../../../src/utils/translations/sections/rows";
import { dashboardApps, OWNER_ENTRIES, THEMES, type Dashboard } from "../dashboard";
import { cloudHost, type App } from "../harness";
import { DEVANAGARI, readScreen, TELUGU, type Reading, type Script } from "../readability";

const DASHBOARD = "quillmar://app.localhost/dashboard";

const LANGUAGES = [
  { language: "en", name: "English", script: null },
  { language: "hi", name: "Hindi", script: DEVANAGARI },
  { language: "te", name: "Telugu", script: TELUGU },
] as const satisfies readonly {
  language: keyof typeof COLUMN;
  name: string;
  script: Script | null;
}[];

// The boxes whose right edge nothing inside may pass.
const PANELS =
  'main.dashboard__content, header.dashboard-header, aside.dashboard-sidebar, [role="dialog"], [role="alertdialog"]';

const hoursAgo = (h: number) => new Date(Date.now() - h * 3_600_000).toISOString();

// Recent orders of each status the cloud gives, so that every badge shows.
const recentOrder = (id: number, status: string) => ({
  id,
  sequence_no: id - 70,
  user_id: "1",
  status,
  order_type: "dine_in",
  table_no: "4",
  temp_client_id: null,
  deleted: false,
  items: [{ id: id * 10, menu_item_id: 21, quantity: 1, item_price: 120, item_status: "served" }],
  total_amount: 120,
  created_at: hoursAgo(3),
  updated_at: hoursAgo(id - 70),
});
const STATUSES = ["completed", "in_progress", "parked", "refunded", "admin_modified"];

interface Screen {
  name: string;
  reading: Reading;
}

/** The screens as the owner opens them, read once each has settled. */
class Screens {
  constructor(
    private readonly app: App,
    private readonly dashboard: Dashboard,
  ) {}

  private get browser() {
    return this.app.browser;
  }

  /** Starts the page again in the theme and language given, as the restaurant's preferences. */
  async start(cloud: RemoteCloud, theme: (typeof THEMES)[number], language: string, name: string) {
    await cloud.setPreferences({ theme: theme.name, language: name });
    await this.browser.execute(
      (id, lang) => {
        localStorage.setItem("selectedTheme", id);
        localStorage.setItem("app-language", lang);
      },
      theme.id,
      language,
    );
    await this.browser.url(DASHBOARD);
    await this.dashboard.waitForEntries(OWNER_ENTRIES.length);
    await this.dashboard.inTheme(theme.dark, theme.name);
  }

  /** Opens each sidebar entry in turn and reads it; the order screen's Recent Orders view too. */
  async readAll(language: keyof typeof COLUMN, script: Script | null): Promise<Screen[]> {
    const screens: Screen[] = [];
    for (const entry of OWNER_ENTRIES) {
      const label = sidebar[entry][COLUMN[language]];
      await (await this.dashboard.button(label)).click();
      await this.dashboard.shown(`button[aria-label="${label}"][aria-current="page"]`);
      await this.dashboard.screenSettled();
      screens.push({ name: entry, reading: await readScreen(this.app, script, PANELS) });
      if (entry === "orders") {
        await (await this.dashboard.shown(".orders-tabs [role=tab]:nth-child(2)")).click();
        await this.dashboard.shown("[data-order-id]");
        await this.dashboard.screenSettled();
        screens.push({
          name: "recent orders",
          reading: await readScreen(this.app, script, PANELS),
        });
      }
    }
    return screens;
  }
}

/** One line per fault, named by its screen. */
function faults(screens: Screen[], script: Script | null): string[] {
  return screens.flatMap(({ name, reading }) => [
    ...(script && reading.scriptTexts === 0 ? [`${name}: no ${script.name} text`] : []),
    ...reading.boxed.map((what) => `${name}: drawn as boxes: ${what}`),
    ...reading.lowContrast.map(
      (l) => `${name}: ${l.what} ${l.colour} on ${l.behind} ${l.ratio} < ${l.bound}`,
    ),
    ...reading.pastEdge.map((what) => `${name}: ${what}`),
  ]);
}

describe("every sidebar screen, readable in each language and both themes", () => {
  let cloud: RemoteCloud;
  let screens: Screens;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    await cloud.addRule({
      method: "GET",
      path: "/api/v1/orders/recent",
      status: 200,
      body: STATUSES.map((status, i) => recentOrder(71 + i, status)),
    });
    const { app, dashboard } = await launch();
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await dashboard.waitForEntries(OWNER_ENTRIES.length);
    screens = new Screens(app, dashboard);
  }, 120_000);
  afterAll(async () => {
    await stopAll();
    await cloud.reset();
  });

  describe.each(THEMES)("in $name", (theme) => {
    it.each(LANGUAGES)(
      "in $name: fonts with the letters, every text at its contrast bound, nothing past its panel",
      async ({ language, name, script }) => {
        await screens.start(cloud, theme, language, name);
        const read = await screens.readAll(language, script);
        expect(read.map((s) => s.name)).toHaveLength(OWNER_ENTRIES.length + 1);
        expect(faults(read, script)).toEqual([]);
      },
      240_000,
    );
  });
});
