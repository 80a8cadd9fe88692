// The staff board on /dashboard/staff as the staff journeys reach their views
// through it: the sidebar entry, a card's context menu and the PIN prompt
// in front of a staff member's details.
import type { Dashboard } from "./dashboard";
import type { App } from "./harness";

export class StaffBoard {
  constructor(
    private readonly app: App,
    private readonly dashboard: Dashboard,
  ) {}

  /** Opens the board from the sidebar and waits until `name`'s card is on it. */
  async open(name: string) {
    await (await this.dashboard.button("Staff & Shift")).click();
    await (await this.card(name)).waitForDisplayed({ timeout: 15_000 });
  }

  card(name: string) {
    return this.app.browser.$(`.//*[contains(@class,"staff-card")][.//span[.="${name}"]]`);
  }

  /** Waits until the board is back in place of a view. */
  async shown() {
    await this.dashboard.shown('section[aria-label="Off-Duty"]');
  }

  /**
   * Chooses `entry` from the context menu of `name`'s card. The menu is opened
   * by the event a right click fires, at the card's centre: after a pointer
   * action WebKitWebDriver types capitals without Shift, and these journeys
   * type after the menu (staff-board.e2e.ts presses the real right button).
   */
  async fromMenu(name: string, entry: string) {
    await this.app.browser.execute(
      (card) => {
        const box = card.getBoundingClientRect();
        const at = { clientX: box.x + box.width / 2, clientY: box.y + box.height / 2 };
        card.dispatchEvent(
          new MouseEvent("contextmenu", { bubbles: true, cancelable: true, button: 2, ...at }),
        );
      },
      await this.card(name),
    );
    const item = await this.dashboard.shown(`li[role="menuitem"]=${entry}`);
    await this.dashboard.settled();
    await item.click();
  }

  /** Opens the details form of `name` through the PIN prompt. */
  async viewDetails(name: string, pin: string) {
    await this.fromMenu(name, "View Details");
    await (await this.dashboard.shown('input[aria-label="PIN"]')).setValue(pin);
    await this.dashboard.settled();
    await (await this.dashboard.buttonShowing("Confirm")).click();
    await this.dashboard.shown('section[aria-label="View Staff Details"]');
  }
}
