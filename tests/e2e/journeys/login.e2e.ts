// Logging in through the real window against the run's fixture cloud back
// end: every request of the page travels through the host's HTTP bridge, the
// bearer token goes along once stored, redirects are followed by the page,
// and an outdated page gets its installer into Downloads.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import {
  connectCloud,
  installerBytes,
  type RecordedRequest,
  type RemoteCloud,
} from "../../fixtures/cloud.mjs";
import { cloudHost, startApp, type App } from "../harness";

const OWNER = { identifier: "owner@quillmar.test", password: "owner-pass", token: "owner-token" };

/** The login screen as a cashier meets it. */
class LoginScreen {
  constructor(private readonly app: App) {}

  private get browser() {
    return this.app.browser;
  }

  async path(): Promise<string> {
    return new URL(await this.browser.getUrl()).pathname;
  }

  async landsOn(path: string): Promise<void> {
    await this.browser.waitUntil(async () => (await this.path()) === path, {
      timeout: 15_000,
      interval: 50,
      timeoutMsg: `the page did not land on ${path}`,
    });
  }

  async shows(text: string): Promise<void> {
    await this.browser.waitUntil(
      async () =>
        this.browser.execute((t) => document.body.innerText.includes(t), text) as Promise<boolean>,
      { timeout: 15_000, interval: 50, timeoutMsg: `the page never showed "${text}"` },
    );
  }

  async type(placeholder: string, text: string): Promise<void> {
    const input = await this.browser.$(`input[placeholder="${placeholder}"]`);
    await input.waitForEnabled({ timeout: 15_000 });
    await input.setValue(text);
  }

  async press(label: string): Promise<void> {
    const button = await this.browser.$(`button=${label}`);
    await button.waitForEnabled({ timeout: 15_000 });
    await button.click();
  }

  async signIn(identifier: string, password: string): Promise<void> {
    await this.landsOn("/login");
    await this.type("Enter your email or phone number", identifier);
    await this.press("Continue");
    await this.shows("Enter Password");
    await this.type("Enter your password", password);
    await this.press("Sign In");
  }

  async stored(key: string): Promise<string | null> {
    return this.browser.execute((k) => localStorage.getItem(k), key);
  }
}

const byPath = (requests: RecordedRequest[], path: string) =>
  requests.filter((r) => r.path === path);

describe("logging in against the cloud fixture", () => {
  let cloud: RemoteCloud;
  let binary: string;
  const apps: App[] = [];

  const launch = async () => {
    // The animated log-in screen is drawn as a user's window draws it.
    const app = await startApp({ binary, accelerated: true });
    apps.push(app);
    return { app, screen: new LoginScreen(app) };
  };

  beforeAll(() => {
    const host = cloudHost();
    binary = host.binary;
    cloud = connectCloud(host.cloudUrl);
  });
  beforeEach(() => cloud.reset());
  afterEach(async () => {
    while (apps.length) await apps.pop()?.stop();
  });

  it("sends the page's requests through the bridge, with the bearer token once stored", async () => {
    const { app, screen } = await launch();
    await screen.signIn(OWNER.identifier, OWNER.password);
    await screen.landsOn("/dashboard");
    expect(await screen.stored("authToken")).toBe(OWNER.token);

    // The profile read that follows a log-in lands in the orders store's cache.
    await app.browser.waitUntil(
      async () => {
        const cached = await app.invoke("get_customer_cache", { key: "customer_details" });
        return cached.ok && typeof cached.value === "string";
      },
      { timeout: 15_000, interval: 100, timeoutMsg: "the profile was never cached" },
    );
    const cached = await app.invoke("get_customer_cache", { key: "customer_details" });
    expect(JSON.parse((cached as { value: string }).value)).toMatchObject({
      details: { restaurant_name: "Quillmar Test Kitchen" },
    });

    const requests = await cloud.requests();
    const [exists] = byPath(requests, "/api/v1/users/exists");
    expect(exists).toMatchObject({ method: "GET", query: "identifier=owner%40quillmar.test" });
    expect(exists.headers.authorization).toBeUndefined();

    const [login] = byPath(requests, "/api/v1/users/login");
    expect(login.method).toBe("POST");
    expect(login.headers.authorization).toBeUndefined();
    expect(login.headers["content-type"]).toBe("application/json");
    expect(JSON.parse(login.body)).toEqual({
      identifier: OWNER.identifier,
      password: OWNER.password,
      mode: "password",
      account_type: "owner",
    });

    const [version] = byPath(requests, "/api/v1/app/version-check");
    expect(version.headers.authorization).toBe(`Bearer ${OWNER.token}`);
    expect(JSON.parse(version.body)).toEqual({ client_version: "1.73" });

    const [profile] = byPath(requests, "/api/v1/customer/");
    expect(profile.method).toBe("GET");
    expect(profile.headers.authorization).toBe(`Bearer ${OWNER.token}`);

    // Nothing secret reaches the host's log.
    expect(app.stderr()).not.toContain(OWNER.password);
    expect(app.stderr()).not.toContain(OWNER.token);
  });

  it("follows a 302 from the cloud itself and carries on", async () => {
    await cloud.addRule({
      method: "GET",
      path: "/api/v1/users/exists",
      location: "/api/v1/users/exists?identifier=owner%40quillmar.test&moved=1",
      times: 1,
    });
    const { screen } = await launch();
    await screen.landsOn("/login");
    await screen.type("Enter your email or phone number", OWNER.identifier);
    await screen.press("Continue");
    await screen.shows("Enter Password");

    const hops = byPath(await cloud.requests(), "/api/v1/users/exists");
    expect(hops.map((r) => [r.method, r.query])).toEqual([
      ["GET", "identifier=owner%40quillmar.test"],
      ["GET", "identifier=owner%40quillmar.test&moved=1"],
    ]);
  });

  it("shows the cloud's refusal of a wrong password and stays logged out", async () => {
    const { screen } = await launch();
    await screen.signIn(OWNER.identifier, "not-the-password");
    await screen.shows("Invalid credentials. Please check your email and password.");
    expect(await screen.path()).toBe("/login");
    expect(await screen.stored("authToken")).toBeNull();
  });

  it("undoes the log-in of an outdated page and downloads the installer", async () => {
    await cloud.setVersion({ latest_version: "1.74", is_mandatory: true });
    const { app, screen } = await launch();
    await screen.signIn(OWNER.identifier, OWNER.password);
    await screen.shows("Your app is outdated");
    await screen.shows("This update is mandatory.");
    expect(await screen.stored("authToken")).toBeNull();

    await screen.press("Download & Install Update");
    await screen.shows("✓ Downloaded!");
    const saved = readFileSync(join(app.profile.downloads, "QuillmarSetup.exe"));
    expect(saved.equals(installerBytes())).toBe(true);
    expect(await screen.path()).toBe("/login");
  });
});
