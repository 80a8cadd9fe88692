import { afterEach, describe, expect, it } from "vitest";
import type { RecordedRequest } from "../../tests/fixtures/cloud.mjs";
import { useFixtureCloud } from "../testing/fixtureHost";
import { InventoryTransferService as transfers } from "./inventoryTransferService";

describe("InventoryTransferService against the fixture cloud", () => {
  const fixture = useFixtureCloud();
  afterEach(() => localStorage.clear());

  const sent = (): RecordedRequest[] => fixture.cloud.requests();
  const line = (r: RecordedRequest) =>
    `${r.method} ${r.path}${r.query ? `?${r.query}` : ""} ${r.body}`.trim();

  describe("listing transfers", () => {
    it.each([
      ["no filters", undefined, ""],
      ["a status alone", { status: "pending" }, "status=pending"],
      ["empty and zero filters", { status: "", limit: 0, offset: 0 }, ""],
      [
        "all filters in their order",
        {
          offset: 5,
          limit: 10,
          end_date: "2026-01-31",
          start_date: "2026-01-01 00:00",
          status: "rejected",
        },
        "status=rejected&start_date=2026-01-01+00%3A00&end_date=2026-01-31&limit=10&offset=5",
      ],
    ])("%s", async (_, params, query) => {
      await transfers.getFranchiseTransfers(params);
      await transfers.getBranchTransfers(21, params);
      expect(sent().map((r) => [r.path, r.query])).toEqual([
        ["/api/v1/inventory/transfers/franchise", query],
        ["/api/v1/inventory/transfers/branch/21", query],
      ]);
    });

    it("answers the lists with a bearer token and a JSON type on the GET", async () => {
      await expect(transfers.getFranchiseTransfers({ status: "pending" })).resolves.toMatchObject([
        { id: 1, status: "pending", quantity: 3 },
      ]);
      await expect(transfers.getTransferDestinations()).resolves.toHaveLength(2);
      expect(sent()[0].headers).toMatchObject({
        authorization: "Bearer owner-token",
        "content-type": "application/json",
      });
    });

    it.each([
      [
        "destinations",
        "/api/v1/inventory/transfers/destinations",
        () => transfers.getTransferDestinations(),
      ],
      [
        "franchise",
        "/api/v1/inventory/transfers/franchise",
        () => transfers.getFranchiseTransfers(),
      ],
      ["branch", "/api/v1/inventory/transfers/branch/21", () => transfers.getBranchTransfers(21)],
    ])("an empty %s answer is an empty list", async (_, path, call) => {
      fixture.cloud.addRule({ path, status: 200, body: "" });
      await expect(call()).resolves.toEqual([]);
    });
  });

  describe("acting on transfers", () => {
    it("sends each payload as it is, and {} for the resolutions", async () => {
      await transfers.createTransfer({ to_user_id: 22, inventory_item_id: 1, quantity: 1 });
      await transfers.acceptTransfer(1, { accepted_quantity: 3 });
      await transfers.rejectTransfer(2, { reason: "", disposition: "return" });
      await transfers.returnTransfer(2);
      await transfers.cancelTransfer(1).catch(() => undefined);
      await transfers.disposeTransfer(2).catch(() => undefined);
      expect(sent().map(line)).toEqual([
        'POST /api/v1/inventory/transfers/ {"to_user_id":22,"inventory_item_id":1,"quantity":1}',
        'POST /api/v1/inventory/transfers/1/accept {"accepted_quantity":3}',
        'POST /api/v1/inventory/transfers/2/reject {"reason":"","disposition":"return"}',
        "POST /api/v1/inventory/transfers/2/return {}",
        "POST /api/v1/inventory/transfers/1/cancel {}",
        "POST /api/v1/inventory/transfers/2/dispose {}",
      ]);
      await expect(transfers.getFranchiseTransfers()).resolves.toMatchObject([
        { id: 1, status: "accepted", accepted_quantity: 3 },
        { id: 2, status: "returned", rejection_reason: "" },
      ]);
    });

    it("an id is one path segment", async () => {
      await transfers
        .acceptTransfer("12/x" as unknown as number, { accepted_quantity: 1 })
        .catch(() => undefined);
      await transfers.getBranchTransfers("7?a=b" as unknown as number).catch(() => undefined);
      expect(sent().map((r) => r.path)).toEqual([
        "/api/v1/inventory/transfers/12%2Fx/accept",
        "/api/v1/inventory/transfers/branch/7%3Fa%3Db",
      ]);
    });

    it.each([
      [400, { detail: "Transfer is accepted" }],
      [401, { detail: "Not authenticated" }],
    ])(
      "a %s answer comes back as the client's own error, the session kept",
      async (status, body) => {
        fixture.cloud.addRule({ path: "/api/v1/inventory/transfers/1/cancel", status, body });
        const error = await transfers.cancelTransfer(1).then(
          () => undefined,
          (e: { message: string; response?: { status: number; data: unknown } }) => e,
        );
        expect([error?.message, error?.response?.status, error?.response?.data]).toEqual([
          `Request failed with status ${status}`,
          status,
          body,
        ]);
        expect(localStorage.getItem("authToken")).toBe("owner-token");
      },
    );

    it.each([null, ""])("with the token %j nothing is sent", async (token) => {
      if (token === null) localStorage.removeItem("authToken");
      else localStorage.setItem("authToken", token);
      await expect(transfers.acceptTransfer(1, { accepted_quantity: 1 })).rejects.toThrow(
        "Authentication required",
      );
      await expect(transfers.getTransferDestinations()).rejects.toThrow("Authentication required");
      expect(sent()).toEqual([]);
    });
  });
});
