// The page's emoji in the real window: the menu screen's "🧩 Manage
// Modifiers" and its search mark are drawn by the colour emoji font, not as
// the box a machine without that font shows for each of them. Each mark is
// drawn on a canvas in the label's own computed font: its glyph must not
// measure as the box of a code point no font has, and must come out in
// colour, which no text font's outline does.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud } from "../../fixtures/cloud.mjs";
import { dashboardApps, type Dashboard } from "../dashboard";
import { cloudHost, type App } from "../harness";

const CARDS = 'section[aria-label="Menu items"] [data-menu-index]';

interface Drawn {
  width: number;
  /** Pixels the text touched. */
  inked: number;
  /** Of those, pixels whose channels differ clearly: colour, not grey. */
  coloured: number;
}

interface Measured {
  text: string;
  family: string;
  mark: Drawn;
  /** A code point no font has (U+1FFFD), drawn in the plain sans-serif face: the box. */
  box: Drawn;
}

/** The menu screen's marks, as the owner meets them. */
class MenuMarks {
  constructor(
    private readonly app: App,
    private readonly dashboard: Dashboard,
  ) {}

  async open() {
    await (await this.dashboard.button("Menu Management")).click();
    await this.dashboard.shown(CARDS);
  }

  /** Draws the text of the element found by `selector` in its own font, 64 px high. */
  async measure(selector: string): Promise<Measured> {
    const mark = await this.dashboard.shown(selector);
    return this.app.browser.execute((element: Element) => {
      const style = getComputedStyle(element);
      const canvas = document.createElement("canvas");
      canvas.width = 160;
      canvas.height = 120;
      const context = canvas.getContext("2d") as CanvasRenderingContext2D;
      context.textBaseline = "top";
      context.fillStyle = "#000";
      const draw = (text: string, font: string) => {
        context.font = font;
        context.clearRect(0, 0, canvas.width, canvas.height);
        context.fillText(text, 8, 8);
        const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
        let inked = 0;
        let coloured = 0;
        for (let i = 0; i < pixels.length; i += 4) {
          if (pixels[i + 3] === 0) continue;
          inked++;
          const channels = [pixels[i], pixels[i + 1], pixels[i + 2]];
          if (Math.max(...channels) - Math.min(...channels) > 48) coloured++;
        }
        return { width: context.measureText(text).width, inked, coloured };
      };
      const text = (element.textContent ?? "").trim();
      return {
        text,
        family: style.fontFamily,
        mark: draw(text, `${style.fontStyle} ${style.fontWeight} 64px ${style.fontFamily}`),
        box: draw("\u{1FFFD}", "64px sans-serif"),
      };
    }, mark);
  }
}

describe("the page's emoji", () => {
  let marks: MenuMarks;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  beforeAll(async () => {
    const cloud = connectCloud(cloudUrl);
    await cloud.reset();
    const { app, dashboard } = await launch();
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    marks = new MenuMarks(app, dashboard);
    await marks.open();
  }, 120_000);
  afterAll(stopAll);

  it.each([
    ["🧩", '//button[contains(., "Manage Modifiers")]/span[@aria-hidden="true"]'],
    ["🔍", ".mm-search__icon"],
  ])("draws %s in colour from the emoji font the label's font list names", async (emoji, at) => {
    const measured = await marks.measure(at);
    expect(measured.text).toBe(emoji);
    expect(measured.family).toMatch(
      /^Inter, "?Noto Sans Devanagari"?, "?Noto Sans Telugu"?, "?Noto Color Emoji"?,/,
    );
    expect(measured.mark.inked).toBeGreaterThan(0);
    expect(measured.mark.width).not.toBe(measured.box.width);
    expect(measured.mark.coloured).toBeGreaterThan(measured.mark.inked / 4);
  });
});
