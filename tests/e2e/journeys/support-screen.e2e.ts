// The support screen in the real window against the fixture cloud: the
// owner's open service request and the downloaded FAQ (over the HTTP
// bridge) are listed; when the FAQ answers 500 the built-in set stays.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import type { E2eHooks } from "../../../src/testing/e2eHooks";
import { cloudHost, startApp, waitFor, waitForE2eHooks, type App } from "../harness";

const ORIGIN = "quillmar://app.localhost";
const FAQ_PATH = "/support/faq.txt";

describe("the support screen", () => {
  let cloud: RemoteCloud;
  let app: App;
  const { binary, cloudUrl } = cloudHost();

  const text = () => app.browser.execute(() => document.body.innerText);
  const faqRequests = async () =>
    ((await cloud.requests()) as { method: string; path: string }[]).filter(
      (r) => r.method === "GET" && r.path === FAQ_PATH,
    ).length;

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    app = await startApp({ binary });
    await waitForE2eHooks(app);
    const failure = await app.browser.executeAsync((done) => {
      (window.__QUILLMAR_E2E__ as E2eHooks).authService
        .login("owner@quillmar.test", "owner-pass", "owner")
        .then(
          () => done(null),
          (e: Error) => done(e.message),
        );
    });
    expect(failure).toBeNull();
  });
  afterAll(async () => {
    await app?.stop();
  });

  it("lists the open service request and the downloaded FAQ", async () => {
    await app.browser.url(`${ORIGIN}/dashboard/support`);
    await waitFor(async () => (await text()).includes("Printer not printing"), "ticket SR-1");
    expect(await text()).toContain("SR-1");
    await waitFor(async () => (await text()).includes("Fixture question 1?"), "the downloaded FAQ");
    expect(await text()).not.toContain("How do I place a new order?");
  });

  it("keeps the built-in set when the FAQ answers 500", async () => {
    await cloud.addRule({ path: FAQ_PATH, status: 500, body: "down" });
    const before = await faqRequests();
    await app.browser.url(`${ORIGIN}/dashboard`);
    await app.browser.url(`${ORIGIN}/dashboard/support`);
    await waitFor(async () => (await faqRequests()) > before, "the FAQ request");
    await waitFor(async () => (await text()).includes("Printer not printing"), "ticket SR-1");
    expect(await text()).toContain("How do I place a new order?");
    expect(await text()).not.toContain("Fixture question 1?");
  });
});
