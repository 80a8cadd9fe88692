// The analytics, report and franchise services in the real window as the
// owner, against the run's fixture cloud back end, through the end-to-end
// page's test hooks (no screen calls them yet). A PDF the back end mislabels
// as HTML arrives byte-exact through the host's proxy, typed as a PDF; the
// franchise figures go out with the range form-encoded and include_owner
// last; a 401 to the KPI read ends the session and lands on /login.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import {
  cloudHost,
  hookCaller,
  startApp,
  waitForE2eHooks,
  waitForLoadedPage,
  type App,
} from "../harness";

const SESSION_KEYS = ["authToken", "userDetails", "accountType", "userEmail", "userPermissions"];

describe("the analytics, report and franchise services in the window", () => {
  let app: App;
  let cloud: RemoteCloud;
  const inPage = hookCaller(() => app);

  const stored = () =>
    app.browser.execute(
      (keys: string[]) => keys.map((k) => localStorage.getItem(k)),
      SESSION_KEYS,
    ) as Promise<(string | null)[]>;

  beforeAll(async () => {
    cloud = connectCloud(cloudHost().cloudUrl);
    await cloud.reset();
    app = await startApp({ binary: cloudHost().binary });
    await waitForE2eHooks(app);
    await inPage((h) => h.authService.login("owner@quillmar.test", "owner-pass"));
  });
  afterAll(async () => {
    await app?.stop();
  });

  it("hands back a mislabelled PDF byte for byte, typed as a PDF", async () => {
    // Not UTF-8, so the host carries it as Base64.
    const pdf = Buffer.from([
      0x25, 0x50, 0x44, 0x46, 0x2d, 0x31, 0x2e, 0x37, 0x0a, 0xe2, 0x00, 0xff,
    ]);
    await cloud.addRule({
      path: "/api/v1/reports/daily-sales",
      status: 200,
      bodyBase64: pdf.toString("base64"),
      headers: { "Content-Type": "text/html" },
      times: 1,
    });
    const file = await inPage(async (h) => {
      const blob = await h.reportService.downloadDailySalesReportPDF("2025-12-14");
      return { type: blob.type, bytes: Array.from(new Uint8Array(await blob.arrayBuffer())) };
    });
    expect(file).toEqual({ type: "application/pdf", bytes: [...pdf] });
    const request = (await cloud.requests()).find((r) => r.path === "/api/v1/reports/daily-sales");
    expect(request?.query).toBe("report_date=2025-12-14&format=pdf");
  });

  it("asks for the franchise figures with the range form-encoded and include_owner last", async () => {
    await cloud.clearRequests();
    const answer = await inPage((h) =>
      h.franchiseService.getFranchiseAnalytics(
        "2026-12-13T18:30:00.000Z",
        "2026-12-20T18:29:59.999Z",
      ),
    );
    expect(answer).toMatchObject({ franchise_id: 1, branches: [{ is_owner: true }] });
    const request = (await cloud.requests()).find((r) => r.path === "/api/v1/franchise/analytics");
    expect(request).toMatchObject({
      method: "GET",
      query:
        "start=2026-12-13T18%3A30%3A00.000Z&end=2026-12-20T18%3A29%3A59.999Z&include_owner=true",
    });
    expect(request?.headers.authorization).toBe("Bearer owner-token");
  });

  it("ends the session on a 401 to the KPI read and lands on /login", async () => {
    expect(await stored()).toContain("owner-token");
    await cloud.addRule({
      path: "/api/v1/dashboard/kpis",
      status: 401,
      body: { detail: "Not authenticated" },
    });
    // The page leaves for /login while the call fails, so its answer may be lost with it.
    const call = inPage((h) =>
      h.dashboardService.getKPIData("2026-12-13T18:30:00.000Z", "2026-12-14T18:29:59.999Z"),
    ).catch((e: unknown) => e);
    await waitForLoadedPage(app, "/login");
    expect(await call).toBeInstanceOf(Error);
    await waitForE2eHooks(app);
    expect(await stored()).toEqual(SESSION_KEYS.map(() => null));
    const kpis = (await cloud.requests()).filter((r) => r.path === "/api/v1/dashboard/kpis");
    expect(kpis).toHaveLength(1);
  });
});
