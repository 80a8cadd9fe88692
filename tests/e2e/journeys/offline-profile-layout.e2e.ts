// The restaurant profile and the floor plan without the network, in the real
// window against the run's fixture cloud back end, through the end-to-end
// page's test hooks (no screen hosts these services yet). The web view's
// network flag is switched in the page, with the window's "online" and
// "offline" events, so the journey does not depend on the machine's network.
// Offline, a preference change and a layout change land in the host's stores
// and queues and read back; both queues survive a host restart; back online,
// each replay sends its one change and empties its queue.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import type { CustomerDetails } from "../../../src/services/customerService";
import type { TableLayoutResponse } from "../../../src/types/tableLayout";
import {
  bodiesSentTo,
  cloudHost,
  hookCaller,
  startApp,
  waitForE2eHooks,
  type App,
} from "../harness";

const LAYOUT: TableLayoutResponse = {
  tables: [
    { id: "1734400000001", label: "1", x: 40, y: 60, status: "available" },
    { id: "1734400000002", label: "2", x: 180.5, y: 60, status: "reserved" },
  ],
  labels: [{ id: "1734400000003", text: "Patio", x: 20, y: 10 }],
};

describe("the profile and the floor plan offline", () => {
  let app: App;
  let cloud: RemoteCloud;
  const binary = () => cloudHost().binary;

  const inPage = hookCaller(() => app);

  /** The web view's network flag as the page reads it, announced like the real change. */
  const setNetwork = (online: boolean) =>
    app.browser.execute((value) => {
      Object.defineProperty(navigator, "onLine", { configurable: true, get: () => value });
      window.dispatchEvent(new Event(value ? "online" : "offline"));
    }, online);

  const launch = async (profile?: App["profile"]) => {
    app = await startApp({ binary: binary(), profile });
    await waitForE2eHooks(app);
  };

  const pending = async () => ({
    profile: (await inPage((h) => h.offlineCustomerService.getSyncStatus())).pending_changes,
    layout: (await inPage((h) => h.offlineTableLayoutService.getSyncStatus())).pending_changes,
  });

  beforeAll(async () => {
    cloud = connectCloud(cloudHost().cloudUrl);
    await cloud.reset();
    await launch();
  });
  afterAll(async () => {
    await app?.stop();
  });

  it("keeps offline changes across a restart and replays them when online", async () => {
    await inPage((h) => h.authService.login("owner@quillmar.test", "owner-pass"));
    await setNetwork(true);
    const profile = await inPage((h) => h.offlineCustomerService.getCustomerDetails());
    expect(profile?.details.restaurant_name).toBe("Quillmar Test Kitchen");
    await inPage((h) => h.offlineTableLayoutService.getTableLayout());
    await cloud.clearRequests();

    await setNetwork(false);
    const changed = { ...profile!.preferences, theme: "Ocean Blue", default_kot_copies: 2 };
    await expect(
      inPage((h, p: object) => h.offlineCustomerService.updateCustomerPreferences(p), changed),
    ).resolves.toEqual({
      success: true,
      message: "Preferences saved locally. Will sync when online.",
      preferences: changed,
    });
    await inPage(
      (h, l: TableLayoutResponse) =>
        h.offlineTableLayoutService.updateTableLayout(l.tables, l.labels),
      LAYOUT,
    );

    const offlineProfile = await inPage((h) => h.offlineCustomerService.getCustomerDetails());
    expect(offlineProfile).toEqual<CustomerDetails>({ ...profile!, preferences: changed });
    await expect(inPage((h) => h.offlineTableLayoutService.getTableLayout())).resolves.toEqual(
      LAYOUT,
    );
    expect(await pending()).toEqual({ profile: 1, layout: 1 });
    // Nothing of either change went out. (Other screens' polls, such as the
    // dashboard's pending QR orders, keep asking whatever the network flag.)
    const changes = (await cloud.requests()).filter(
      (r) => r.path.startsWith("/api/v1/customer") || r.path.startsWith("/api/v1/table-layout"),
    );
    expect(changes).toEqual([]);

    const dataFolders = app.profile;
    await app.stop();
    await launch(dataFolders);
    await setNetwork(false);
    expect(await pending()).toEqual({ profile: 1, layout: 1 });

    await setNetwork(true);
    await expect(inPage((h) => h.offlineCustomerService.syncWithServer())).resolves.toEqual({
      success: true,
      message: "Synced 1 change(s) successfully",
    });
    await expect(inPage((h) => h.offlineTableLayoutService.syncWithServer())).resolves.toEqual({
      success: true,
      syncedCount: 1,
      failedCount: 0,
    });

    expect(await bodiesSentTo(cloud, "PUT", "/api/v1/customer/preferences")).toEqual([changed]);
    expect(await bodiesSentTo(cloud, "POST", "/api/v1/table-layout/")).toEqual([LAYOUT]);
    const [put] = (await cloud.requests()).filter((r) => r.method === "PUT");
    expect(put.headers.authorization).toBe("Bearer owner-token");
    expect(await pending()).toEqual({ profile: 0, layout: 0 });
  });
});
