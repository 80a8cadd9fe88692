import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { CLOUD_BASE_URL } from "../config/apiConfig";
import type { CloudRule } from "../../tests/fixtures/cloud.mjs";
import { installFakeCloud, type CloudReply } from "../testing/fakeCloud";
import { stubNavigation, useFixtureCloud } from "../testing/fixtureHost";
import {
  FRANCHISE_ACCESS_REQUIRED,
  FranchiseService,
  type FranchiseBranchAddRequest,
} from "./franchiseService";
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

describe("FranchiseService against the fixture cloud", () => {
  const fixture = useFixtureCloud();
  const rule = (r: CloudRule) => fixture.cloud.addRule(r);
  const sent = () => fixture.cloud.requests();
  const START = "2026-12-13T18:30:00.000Z";
  const END = "2026-12-20T18:29:59.999Z";

  describe("getMyFranchise", () => {
    it.each<[string, CloudRule | null, boolean]>([
      [
        "a 200 that only holds the owner-access detail",
        { path: "", status: 200, body: { detail: FRANCHISE_ACCESS_REQUIRED } },
        false,
      ],
      ["a 404", { path: "", status: 404, body: { detail: "Franchise not found" } }, false],
      [
        "a 403 with the owner-access detail",
        { path: "", status: 403, body: { detail: FRANCHISE_ACCESS_REQUIRED } },
        false,
      ],
      [
        "a 500 with the owner-access text in another case",
        { path: "", status: 500, body: { detail: "franchise owner access required" } },
        true,
      ],
      ["a 500", { path: "", status: 500, body: { message: "boom" } }, true],
    ])("gives none for %s; logs only what is no everyday answer", async (_, answer, logs) => {
      rule({ ...answer, path: "/api/v1/franchise/my" });
      await expect(FranchiseService.getMyFranchise()).resolves.toBeNull();
      expect(logged.mock.calls).toEqual(
        logs
          ? [
              [
                `[FranchiseService] FranchiseService.getMyFranchise failed: Request failed with status ${answer?.status}`,
              ],
            ]
          : [],
      );
    });

    it("gives the seeded owner's franchise as received", async () => {
      await expect(FranchiseService.getMyFranchise()).resolves.toMatchObject({
        id: 1,
        name: "Quillmar Test Group",
        branches: [],
      });
    });
  });

  describe("getFranchiseAnalytics", () => {
    it("sends start and end form-encoded, then include_owner=true, and answers the body", async () => {
      const answer = await FranchiseService.getFranchiseAnalytics(START, END);
      expect(answer).toMatchObject({
        franchise_id: 1,
        owner_included: true,
        branches: [{ branch_user_id: 1, is_owner: true, kpis: { start: START, end: END } }],
      });
      expect(sent()[0]).toMatchObject({
        method: "GET",
        path: "/api/v1/franchise/analytics",
        query:
          "start=2026-12-13T18%3A30%3A00.000Z&end=2026-12-20T18%3A29%3A59.999Z&include_owner=true",
      });
      expect(sent()[0].headers.authorization).toBe("Bearer owner-token");
    });

    it.each<[string, number, unknown, string]>([
      [
        "a detail list",
        422,
        { detail: [{ msg: "a" }, { message: "b" }, { loc: ["x"] }] },
        'a; b; {"loc":["x"]}',
      ],
      ["a detail text", 403, { detail: FRANCHISE_ACCESS_REQUIRED }, FRANCHISE_ACCESS_REQUIRED],
      ["a message alone", 500, { message: "boom" }, "Request failed with status 500"],
    ])("fails with %s", async (_, status, body, text) => {
      rule({ path: "/api/v1/franchise/analytics", status, body });
      await expect(FranchiseService.getFranchiseAnalytics(START, END)).rejects.toMatchObject({
        message: text,
        status,
      });
    });

    it("ends the session on a 401 and still fails", async () => {
      localStorage.setItem("userDetails", "{}");
      const assign = stubNavigation();
      rule({
        path: "/api/v1/franchise/analytics",
        status: 401,
        body: { detail: "Not authenticated" },
      });
      await expect(FranchiseService.getFranchiseAnalytics(START, END)).rejects.toThrow(
        "Not authenticated",
      );
      expect(localStorage.getItem("authToken")).toBeNull();
      expect(localStorage.getItem("userDetails")).toBeNull();
      expect(assign).toHaveBeenCalledWith("/login");
    });
  });

  describe("the three requests", () => {
    it("sends each body with its keys in order, and nothing more", async () => {
      await FranchiseService.requestFranchiseOwnership({
        branch_contact: "9000000001",
        branch_location: "MG Road",
        branch_name: "Central",
        proposed_franchise_name: "Spice Route",
      });
      await FranchiseService.requestBranchAdd({
        branch_contact: "9000000002",
        branch_name: "North",
        branch_location: "Hebbal",
        note: "left out",
      } as FranchiseBranchAddRequest);
      rule({ path: "/api/v1/franchise/branch/request-dissolve", status: 200, body: {} });
      await FranchiseService.requestBranchDissolve({ branch_user_id: 21 });
      expect(sent().map((r) => `${r.method} ${r.path} ${r.body}`)).toEqual([
        'POST /api/v1/franchise/request-ownership {"proposed_franchise_name":"Spice Route","branch_name":"Central","branch_location":"MG Road","branch_contact":"9000000001"}',
        'POST /api/v1/franchise/branch/request-add {"branch_name":"North","branch_location":"Hebbal","branch_contact":"9000000002"}',
        'POST /api/v1/franchise/branch/request-dissolve {"branch_user_id":21}',
      ]);
    });

    it("counts any 2xx answer as accepted, whatever its body holds", async () => {
      rule({
        path: "/api/v1/franchise/request-ownership",
        status: 202,
        body: { detail: "rejected" },
      });
      await expect(
        FranchiseService.requestFranchiseOwnership({
          proposed_franchise_name: "a",
          branch_name: "b",
          branch_location: "c",
          branch_contact: "d",
        }),
      ).resolves.toBeUndefined();
    });

    it.each<[string, () => Promise<void>, string]>([
      [
        "an add refused with a detail list",
        () =>
          FranchiseService.requestBranchAdd({ branch_name: "North" } as FranchiseBranchAddRequest),
        "Request failed with status 422",
      ],
      [
        "a dissolve refused with a detail text",
        () => FranchiseService.requestBranchDissolve({ branch_user_id: 99 }),
        "Branch not found",
      ],
    ])("fails for %s", async (_, call, text) => {
      await expect(call()).rejects.toMatchObject({ message: text });
    });
  });
});
