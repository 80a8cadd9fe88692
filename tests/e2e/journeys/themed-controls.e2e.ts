// Every sidebar screen of the owner, in Default Light and Default Dark, as
// the real window draws it: no visible button, field or choice list keeps
// the web view's own look. Each visible `button`, `input`, `select` and
// `textarea` is drawn in the page's font (the family the page gives its
// body), and neither its text colour nor its background is the engine's
// default for that control, unless the theme itself gives that colour (the
// engine's white field is Default Light's surface). A tick box or a choice
// dot is filled with the theme's primary colour, not the engine's accent.
// The engine's defaults are read from a control of the same kind and type
// whose author styles are reverted, so they hold in either colour scheme.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { sidebar } from "../../../src/utils/translations/sections/sidebar";
import { COLUMN } from "../../../src/utils/translations/sections/rows";
import { dashboardApps, OWNER_ENTRIES, THEMES, type Dashboard } from "../dashboard";
import { cloudHost, type App } from "../harness";

const DASHBOARD = "quillmar://app.localhost/dashboard";

/**
 * One line per visible control of the screen shown that keeps an engine
 * default: what it is, then which of its font, text colour, background or
 * accent, with the value found.
 */
function untouchedControls(app: App): Promise<string[]> {
  return app.browser.execute(() => {
    // The colours the theme's variables give (those the theme sets on the
    // root element and those the style sheets derive from them), as the
    // engine computes them; the red-green-blue triples are no colours.
    const names = new Set<string>(Array.from(document.documentElement.style));
    for (const sheet of Array.from(document.styleSheets)) {
      for (const rule of Array.from(sheet.cssRules)) {
        if (rule instanceof CSSStyleRule && /^:root\b/.test(rule.selectorText)) {
          for (const name of Array.from(rule.style)) names.add(name);
        }
      }
    }
    const swatch = document.createElement("div");
    document.body.append(swatch);
    const colourOf = (name: string) => {
      swatch.style.color = "";
      swatch.style.color = `var(${name})`;
      return getComputedStyle(swatch).color;
    };
    const themeColours = new Set(
      [...names].filter((name) => /^--(color|theme)-.*(?<!-rgb)$/.test(name)).map(colourOf),
    );
    const primary = colourOf("--color-primary");
    swatch.remove();

    // The engine's own look of a control of this tag and type.
    const defaults = new Map<string, { color: string; background: string }>();
    const engineDefault = (control: Element) => {
      const type = control instanceof HTMLInputElement ? control.type : "";
      const key = `${control.tagName}/${type}`;
      let found = defaults.get(key);
      if (!found) {
        const probe = document.createElement(control.tagName);
        if (type) probe.setAttribute("type", type);
        probe.style.setProperty("all", "revert");
        document.body.append(probe);
        const style = getComputedStyle(probe);
        found = { color: style.color, background: style.backgroundColor };
        probe.remove();
        defaults.set(key, found);
      }
      return found;
    };

    const pageFont = getComputedStyle(document.body).fontFamily;
    const describe = (control: Element) => {
      const cls = control.getAttribute("class")?.trim().split(/\s+/)[0];
      const type = control instanceof HTMLInputElement ? `[type=${control.type}]` : "";
      const name =
        control.getAttribute("aria-label") ??
        control.getAttribute("placeholder") ??
        (control instanceof HTMLElement ? control.innerText : "");
      return `${control.tagName.toLowerCase()}${type}${cls ? "." + cls : ""} "${name.trim().slice(0, 30)}"`;
    };
    const shown = (control: Element) => {
      const r = control.getBoundingClientRect();
      return (
        r.width > 0 &&
        r.height > 0 &&
        control.checkVisibility({ opacityProperty: true, visibilityProperty: true })
      );
    };

    const faults: string[] = [];
    for (const control of document.querySelectorAll("button, input, select, textarea")) {
      if (!shown(control)) continue;
      const style = getComputedStyle(control);
      const engine = engineDefault(control);
      const what = describe(control);
      if (style.fontFamily !== pageFont) faults.push(`${what}: font ${style.fontFamily}`);
      const tick =
        control instanceof HTMLInputElement && ["checkbox", "radio"].includes(control.type);
      if (tick) {
        if (style.accentColor !== primary) faults.push(`${what}: accent ${style.accentColor}`);
        continue;
      }
      if (style.color === engine.color && !themeColours.has(style.color)) {
        faults.push(`${what}: text ${style.color}`);
      }
      if (style.backgroundColor === engine.background && !themeColours.has(engine.background)) {
        faults.push(`${what}: background ${style.backgroundColor}`);
      }
    }
    return faults;
  });
}

/** The screens as the owner opens them, checked once each has settled. */
class Screens {
  constructor(
    private readonly app: App,
    private readonly dashboard: Dashboard,
  ) {}

  private get browser() {
    return this.app.browser;
  }

  /** Starts the page again in the theme given, the restaurant's preference. */
  async start(cloud: RemoteCloud, theme: (typeof THEMES)[number]) {
    await cloud.setPreferences({ theme: theme.name });
    await this.browser.execute((id) => localStorage.setItem("selectedTheme", id), theme.id);
    await this.browser.url(DASHBOARD);
    await this.dashboard.waitForEntries(OWNER_ENTRIES.length);
    await this.dashboard.inTheme(theme.dark, theme.name);
  }

  /** Opens each sidebar entry in turn; the faults of each, named by its entry. */
  async checkAll(): Promise<{ screens: number; faults: string[] }> {
    const faults: string[] = [];
    let screens = 0;
    for (const entry of OWNER_ENTRIES) {
      const label = sidebar[entry][COLUMN.en];
      await (await this.dashboard.button(label)).click();
      await this.dashboard.shown(`button[aria-label="${label}"][aria-current="page"]`);
      await this.dashboard.screenSettled();
      screens += 1;
      faults.push(...(await untouchedControls(this.app)).map((fault) => `${entry}: ${fault}`));
    }
    return { screens, faults };
  }
}

describe("every sidebar screen draws its controls in the theme", () => {
  let cloud: RemoteCloud;
  let screens: Screens;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    const { app, dashboard } = await launch();
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await dashboard.waitForEntries(OWNER_ENTRIES.length);
    screens = new Screens(app, dashboard);
  }, 120_000);
  afterAll(async () => {
    await stopAll();
    await cloud.reset();
  });

  it.each(THEMES)(
    "in $name: every visible button, field and choice list in the page's font and the theme's colours",
    async (theme) => {
      await screens.start(cloud, theme);
      const { screens: opened, faults } = await screens.checkAll();
      expect(opened).toBe(OWNER_ENTRIES.length);
      expect(faults).toEqual([]);
    },
    240_000,
  );
});
