import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { CLOUD_BASE_URL } from "../config/apiConfig";
import { installFakeCloud, type CloudReply } from "../testing/fakeCloud";
import { stubNavigation } from "../testing/fixtureHost";
import { FranchiseService } from "./franchiseService";
import { franchiseRecord } from "../testing/franchise";

const FRANCHISE = franchiseRecord();

let logged: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  logged = vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe("FranchiseService.getMyFranchise", () => {
  it("asks GET /franchise/my and resolves the record", async () => {
    const cloud = installFakeCloud(() => ({ body: FRANCHISE }));
    await expect(FranchiseService.getMyFranchise()).resolves.toEqual(FRANCHISE);
    expect(cloud.requests()).toMatchObject([
      { method: "GET", url: `${CLOUD_BASE_URL}/api/v1/franchise/my` },
    ]);
  });

  it.each<[string, CloudReply, boolean]>([
    ["no franchise (404)", { status: 404, body: { detail: "Franchise not found" } }, false],
    [
      "not a franchise owner",
      { status: 403, body: { detail: "Franchise owner access required" } },
      false,
    ],
    ["a server failure", { status: 500, body: { message: "boom" } }, true],
    ["no answer", "no answer", true],
    ["an answer that is no record", { body: [] }, false],
  ])("resolves null for %s", async (_, reply, logs) => {
    installFakeCloud(() => reply);
    await expect(FranchiseService.getMyFranchise()).resolves.toBeNull();
    expect(logged.mock.calls.length > 0).toBe(logs);
  });

  it("ends the session on a 401 and still resolves null", async () => {
    localStorage.setItem("authToken", "expired");
    const assign = stubNavigation();
    installFakeCloud(() => ({ status: 401, body: { detail: "Not authenticated" } }));
    await expect(FranchiseService.getMyFranchise()).resolves.toBeNull();
    expect(localStorage.getItem("authToken")).toBeNull();
    expect(assign).toHaveBeenCalledWith("/login");
  });
});
