// The menu screen as a user meets it, shared by the menu journeys: its set
// chips, its item cards and the custom-set import.
import type { Dashboard } from "./dashboard";
import { waitFor, type App } from "./harness";

export const MENU_ITEMS = 'section[aria-label="Menu items"]';
/** Every card (grid) or row (list) of the item area. */
export const MENU_CARDS = `${MENU_ITEMS} [data-menu-index]`;
/** A 1×1 PNG that decodes: the fixture's own seeded pictures do not, so cards fall back. */
export const TINY_PNG =
  "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

export class MenuScreen {
  constructor(
    private readonly app: App,
    private readonly dashboard: Dashboard,
  ) {}

  async open() {
    await (await this.dashboard.button("Menu Management")).click();
    await this.dashboard.shown(MENU_ITEMS);
  }

  chips(): Promise<string[]> {
    return this.app.browser.execute(() =>
      Array.from(
        document.querySelectorAll('[aria-label="menu sets"] .mm-chip:not(.mm-chip--add)'),
      ).map((chip) => chip.textContent ?? ""),
    );
  }

  /** Each card as "name · category". */
  items(): Promise<string[]> {
    return this.app.browser.execute(
      (selector) =>
        Array.from(document.querySelectorAll(`${selector} .mm-card`)).map(
          (card) =>
            `${card.querySelector(".mm-card__name")?.textContent ?? ""} · ${card.querySelector(".mm-card__badge")?.textContent ?? ""}`,
        ),
      MENU_ITEMS,
    );
  }

  cardNames(): Promise<string[]> {
    return this.app.browser.execute(
      (selector) =>
        Array.from(document.querySelectorAll(`${selector} .mm-card__name`)).map(
          (name) => name.textContent ?? "",
        ),
      MENU_CARDS,
    );
  }

  /** The dish names of the shown cards, also those whose name shows in the picture area. */
  cardLabels(): Promise<string[]> {
    return this.app.browser.execute(
      (selector) =>
        Array.from(document.querySelectorAll(selector)).map((card) => card.ariaLabel ?? ""),
      `${MENU_ITEMS} .mm-card`,
    );
  }

  /** The card of the dish `name`, once it shows. */
  card(name: string) {
    return this.dashboard.shown(`${MENU_CARDS}[aria-label="${name}"]`);
  }

  async choose(name: string) {
    await (await this.dashboard.shown(`button[title="Switch to ${name} menu"]`)).click();
    await waitFor(
      async () =>
        (await this.app.browser
          .$(`button[title="Switch to ${name} menu (active)"]`)
          .isExisting()) && (await this.app.browser.$(MENU_ITEMS).isExisting()),
      `the ${name} set shown`,
    );
  }

  async importAs(name: string, from: string) {
    await (await this.dashboard.buttonShowing("+ Custom")).click();
    await (await this.dashboard.shown('input[placeholder="Enter menu set name"]')).setValue(name);
    await (await this.dashboard.buttonShowing("Continue")).click();
    await (
      await this.dashboard.shown('select[aria-label="Import from Menu"]')
    ).selectByVisibleText(from);
    await (await this.dashboard.buttonShowing("Import & Create")).click();
  }

  /**
   * Replaces a field's text as a user does, selecting it all and typing over
   * it: the driver's own clearing never reaches the page's form state.
   */
  async retype(field: Awaited<ReturnType<App["browser"]["$"]>>, text: string) {
    await field.click();
    await this.app.browser.keys(["Control", "a"]);
    await field.addValue(text);
  }

  /** Waits until no alert is shown: while one is, the screen holds its keys. */
  async alertGone() {
    await waitFor(
      async () =>
        this.app.browser.execute(() => document.querySelector('[role="alertdialog"]') === null),
      "the alert to close",
      15_000,
    );
  }

  /** Waits for the alert of this title and answers its text. */
  async alert(title: string): Promise<string> {
    let text = "";
    await waitFor(async () => {
      const box = await this.app.browser.$('[role="alertdialog"]');
      text = (await box.isExisting()) ? await box.getText() : "";
      return text.includes(title);
    }, `the alert "${title}"`);
    return text;
  }
}
