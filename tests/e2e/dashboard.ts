// The dashboard as a user meets it in the real window: log-in through the
// page's session service, the sidebar, header buttons and stored keys.
import { expect } from "vitest";
import type { E2eHooks } from "../../src/testing/e2eHooks";
import type { CloudUser, RemoteCloud } from "../fixtures/cloud.mjs";
import { startApp, waitFor, waitForE2eHooks, type App } from "./harness";

const DASHBOARD = "quillmar://app.localhost/dashboard";
// No system bus behind this address: the host has no Bluetooth service at all.
export const NO_BLUETOOTH = {
  DBUS_SYSTEM_BUS_ADDRESS: "unix:path=/nonexistent/quillmar-system-bus",
};

/** A franchise branch's log-in, for journeys that add it with `cloud.addUser`. */
export const BRANCH_USER = {
  identifier: "branch@quillmar.test",
  password: "branch-pass",
  token: "branch-token",
  owner_id: 1,
  actor: { id: 21, name: "Indiranagar", franchise_role: "branch", franchise_id: 1 },
};

/** Preferences for billing journeys: GST 5 % + 5 %, no discount or service charge, quick bills without a question. */
export const PLAIN_BILLING = {
  cgst: 5,
  sgst: 5,
  discount_type: "amount",
  discount_value: 0,
  service_charge: 0,
  quick_bill_default_action: "Only Quick Bill",
};

/** The dashboard as a user meets it. */
/** The owner's eleven sidebar entries in the frame's order. */
export const OWNER_ENTRIES = [
  "orders",
  "menu",
  "inventory",
  "recipes",
  "dashboard",
  "franchiseAnalytics",
  "documents",
  "staff",
  "support",
  "printerCanvas",
  "settings",
] as const;

/** The two default themes, by the names the restaurant's preference uses. */
export const THEMES = [
  { name: "Default Light", id: "default-light", dark: false },
  { name: "Default Dark", id: "default-dark", dark: true },
] as const;

export class Dashboard {
  constructor(private readonly app: App) {}

  private get browser() {
    return this.app.browser;
  }

  /** Logs in through the page's session service and opens the dashboard. */
  async signIn(identifier: string, password: string, accountType: "owner" | "employee") {
    await waitForE2eHooks(this.app);
    await this.browser.executeAsync(
      (id, pass, type, done) => {
        (window.__QUILLMAR_E2E__ as E2eHooks).authService
          .login(id, pass, type)
          .then(() => done(null), done);
      },
      identifier,
      password,
      accountType,
    );
    await this.browser.url(DASHBOARD);
  }

  /** Opens the dashboard once the start page has settled (a later start keeps the log-in). */
  async open() {
    await waitForE2eHooks(this.app);
    await this.browser.url(DASHBOARD);
  }

  async sidebarEntries(): Promise<string[]> {
    return this.browser.execute(() =>
      Array.from(document.querySelectorAll('nav[aria-label="Sidebar"] button')).map(
        (b) => b.getAttribute("aria-label") ?? "",
      ),
    );
  }

  async waitForEntries(count: number): Promise<string[]> {
    await waitFor(
      async () => (await this.sidebarEntries().catch(() => [])).length === count,
      `${count} entries`,
    );
    return this.sidebarEntries();
  }

  // Waits until the element is shown; a find that meets a document being
  // replaced (a start or a navigation still settling) is tried again.
  async shown(selector: string) {
    let element: Awaited<ReturnType<App["browser"]["$"]>> | undefined;
    await waitFor(
      async () => {
        try {
          const found = await this.browser.$(selector);
          if (!(await found.isDisplayed())) return false;
          element = found;
          return true;
        } catch {
          return false;
        }
      },
      selector,
      15_000,
    );
    return element!;
  }

  // Waits for the page's running finite CSS animations to end, so a press
  // lands where its control comes to rest (a popup still scaling in moves
  // its buttons under the pointer).
  async settled() {
    await this.browser.executeAsync((done: () => void) => {
      const finite = document
        .getAnimations()
        .filter((animation) => animation.effect?.getComputedTiming().endTime !== Infinity);
      void Promise.all(finite.map((animation) => animation.finished.catch(() => null))).then(() =>
        done(),
      );
    });
  }

  /**
   * Waits until the page's text has stayed the same for 400 ms and its
   * finite animations have ended: the screen's reads have arrived and drawn.
   */
  async screenSettled() {
    let last = "";
    let since = Date.now();
    await waitFor(
      async () => {
        const now: string = await this.browser.execute(() => document.body.innerText);
        if (now !== last) [last, since] = [now, Date.now()];
        return Date.now() - since >= 400;
      },
      "the screen to settle",
      20_000,
    );
    await this.settled();
  }

  /** Waits until the page is drawn in the dark or the light form of the theme named. */
  async inTheme(dark: boolean, name: string) {
    await waitFor(
      async () =>
        (await this.browser.execute(() =>
          document.documentElement.classList.contains("dark-mode"),
        )) === dark,
      `the ${name} theme`,
    );
  }

  /** Waits until the page's text holds `text`. */
  async shows(text: string, timeout = 15_000) {
    await waitFor(
      async () =>
        this.browser
          .execute((t) => document.body.innerText.includes(t), text)
          .catch(() => false) as Promise<boolean>,
      `"${text}" on the page`,
      timeout,
    );
  }

  /** Waits until the shown alert's text holds `text`. */
  async alertShows(text: string, timeout = 15_000) {
    await waitFor(
      async () =>
        (
          await this.browser.execute(
            () => document.querySelector('[role="alertdialog"]')?.textContent ?? "",
          )
        ).includes(text),
      `the alert "${text}"`,
      timeout,
    );
  }

  /** Presses the order screen's card of the dish `name`. */
  async pickDish(name: string) {
    await (await this.shown(`[data-menu-index][aria-label="${name}"]`)).click();
  }

  async button(label: string) {
    return this.shown(`button[aria-label="${label}"]`);
  }

  async buttonShowing(text: string) {
    return this.shown(`button=${text}`);
  }

  async stored(key: string): Promise<string | null> {
    return this.browser.execute((k) => localStorage.getItem(k), key);
  }

  async path(): Promise<string> {
    return new URL(await this.browser.getUrl()).pathname;
  }

  async dialog(name: string) {
    const dialog = await this.shown(`[role="alertdialog"][aria-labelledby]`);
    expect(await dialog.getText()).toContain(name);
    return dialog;
  }
}

/**
 * Starts hosts without Bluetooth (and with `env` added) and stops every one
 * started, newest first.
 */
export function dashboardApps(binary: string, env: Record<string, string> = {}) {
  const apps: App[] = [];
  return {
    async launch(profile?: App["profile"]) {
      const app = await startApp({ binary, profile, env: { ...NO_BLUETOOTH, ...env } });
      apps.push(app);
      return { app, dashboard: new Dashboard(app) };
    },
    async stopAll() {
      while (apps.length) await apps.pop()?.stop();
    },
  };
}

/**
 * Resets the fixture cloud, adds `users` to it, starts a host and signs the
 * owner in to the inventory screen, answering once its Basmati Rice row shows.
 */
export async function openInventory(
  cloud: RemoteCloud,
  launch: ReturnType<typeof dashboardApps>["launch"],
  users: CloudUser[] = [],
) {
  await cloud.reset();
  for (const user of users) await cloud.addUser(user);
  const started = await launch();
  await started.dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
  await (await started.dashboard.button("Inventory Control")).click();
  await started.dashboard.shows("Basmati Rice");
  return started;
}

/** A dish as the fixture's menu answers it; `fields` override. */
export function fixtureDish(
  id: number,
  dish_name: string,
  category: string,
  fields: Record<string, unknown> = {},
) {
  return {
    id: String(id),
    menu_id: 1,
    s_no: id,
    dish_name,
    category,
    description: "",
    price: 50 + id,
    availability_status: "available",
    is_combo: false,
    is_mrp: false,
    food_type: "veg",
    deleted: false,
    created_at: "2025-01-01T09:00:00+00:00",
    updated_at: "2025-01-01T09:00:00+00:00",
    ...fields,
  };
}

/** Scripts the fixture to name `sets` as the menu sets and answer `items` for every set. */
export async function serveMenu(cloud: RemoteCloud, sets: string[], items: unknown[]) {
  await cloud.addRule({ method: "GET", path: "/api/v1/menu/categories", status: 200, body: sets });
  await cloud.addRule({
    method: "GET",
    path: "/api/v1/menu/latest",
    status: 200,
    body: { id: "1", user_id: "1", created_at: "", updated_at: "", items },
  });
}

/** Scripts the fixture to answer the dish's modifier read with 404: it has none. */
export function serveNoModifiers(cloud: RemoteCloud, dishId: number) {
  return cloud.addRule({
    method: "GET",
    path: `/api/v1/menu/item/${dishId}/modifiers`,
    status: 404,
    body: { detail: "Menu item not found" },
  });
}

/** Picks each dish of the order screen by name and waits until the cart holds one line per dish. */
export async function cartOf(app: App, dashboard: Dashboard, ...dishes: string[]) {
  for (const name of dishes) await dashboard.pickDish(name);
  await waitFor(async () => (await cartQuantities(app)).length === dishes.length, "the cart lines");
}

/** The order screen's cart lines as their quantity fields show them. */
export function cartQuantities(app: App) {
  return app.browser.execute(() =>
    Array.from(document.querySelectorAll<HTMLInputElement>("input[data-cart-line-id]")).map(
      (field) => ({ name: field.getAttribute("aria-label"), value: field.value }),
    ),
  );
}
