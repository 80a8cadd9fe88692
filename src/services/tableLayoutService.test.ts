import { AxiosError } from "axios";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { CLOUD_BASE_URL } from "../config/apiConfig";
import { installFakeCloud, type CloudReply } from "../testing/fakeCloud";
import { stubNavigation, useFixtureCloud } from "../testing/fixtureHost";
import { rejectionOf } from "../testing/rejection";
import type { TableLayoutResponse } from "../types/tableLayout";
import { getTableLayout, updateTableLayout } from "./tableLayoutService";

const URL = `${CLOUD_BASE_URL}/api/v1/table-layout/`;

const LAYOUT: TableLayoutResponse = {
  tables: [{ id: "1734400000000", label: "1", x: 40, y: 60.5, status: "available" }],
  labels: [{ id: "l1", text: "Patio", x: 10, y: 10 }],
};

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  return () => {
    vi.restoreAllMocks();
    vi.unstubAllGlobals();
  };
});

describe("the floor plan in the cloud", () => {
  it("reads and replaces the layout with the session's token", async () => {
    localStorage.setItem("authToken", "tok-1");
    const { requests } = installFakeCloud(() => ({ body: LAYOUT }));

    await expect(getTableLayout()).resolves.toEqual(LAYOUT);
    await expect(updateTableLayout(LAYOUT.tables, LAYOUT.labels)).resolves.toEqual(LAYOUT);

    expect(requests()).toMatchObject([
      { method: "GET", url: URL, headers: { Authorization: "Bearer tok-1" } },
      {
        method: "POST",
        url: URL,
        headers: { "Content-Type": "application/json", Authorization: "Bearer tok-1" },
      },
    ]);
    expect(JSON.parse(requests()[1].body!)).toEqual(LAYOUT);
  });

  it("without a token sends no Authorization, and no lists as empty ones", async () => {
    const { requests } = installFakeCloud(() => ({ body: { tables: [], labels: [] } }));
    await getTableLayout();
    await updateTableLayout();
    for (const request of requests()) expect(request.headers).not.toHaveProperty("Authorization");
    expect(requests()[1].body).toBe('{"tables":[],"labels":[]}');
  });

  it.each([
    ["a refusal", { status: 500, body: { detail: "boom" } }, 500],
    ["a 401, which ends no session here", { status: 401, body: { detail: "expired" } }, 401],
  ] satisfies [string, CloudReply, number][])(
    "passes on %s unchanged",
    async (_, reply, status) => {
      localStorage.setItem("authToken", "tok-1");
      const navigation = stubNavigation();
      installFakeCloud(() => reply);

      const error = await rejectionOf(getTableLayout(), AxiosError);

      expect(error.response?.status).toBe(status);
      expect(localStorage.getItem("authToken")).toBe("tok-1");
      expect(navigation).not.toHaveBeenCalled();
      expect(console.error).toHaveBeenCalledWith(expect.stringContaining(`(status ${status})`));
    },
  );
});

describe("against the fixture cloud", () => {
  useFixtureCloud();

  it("a replaced layout reads back", async () => {
    await expect(getTableLayout()).resolves.toEqual({ tables: [], labels: [] });
    await updateTableLayout(LAYOUT.tables, LAYOUT.labels);
    await expect(getTableLayout()).resolves.toEqual(LAYOUT);
  });
});
