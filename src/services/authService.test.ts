import { afterEach, describe, expect, it, vi } from "vitest";
import { http } from "../api-client/http";
import { CLOUD_BASE_URL } from "../config/apiConfig";
import { APP_VERSION } from "../config/version";
import { installFakeHost } from "../testing/fakeHost";
import type { ProxyRequestArgs } from "../types/proxy";
import { CloudApiError } from "../api-client/cloudError";
import { AuthService, normalizePermissions } from "./authService";

afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

/** What the cloud answers: a status and body, no answer at all, or an unreadable envelope. */
type Reply = { status?: number; body?: unknown } | "no answer" | "not an envelope";

/** A host whose `proxy_request` answers by `reply`; any other command fails. */
function cloudHost(reply: (request: ProxyRequestArgs) => Reply = () => ({})) {
  const host = installFakeHost({
    proxy_request: (args) => {
      const r = reply(args as unknown as ProxyRequestArgs);
      if (r === "no answer") throw new Error("connection refused");
      if (r === "not an envelope") return "<html>";
      const data = r.body === undefined ? "" : JSON.stringify(r.body);
      return JSON.stringify({ status: r.status ?? 200, data, headers: {}, isBase64: false });
    },
  });
  const requests = () =>
    host.calls
      .filter((c) => c.command === "proxy_request")
      .map((c) => c.args as unknown as ProxyRequestArgs);
  return { host, requests };
}

const hasAuthorization = (request: ProxyRequestArgs) =>
  Object.keys(request.headers ?? {}).some((name) => name.toLowerCase() === "authorization");

const LOGIN_URL = `${CLOUD_BASE_URL}/api/v1/users/login`;

/** Records every local-storage write from now on, in order; the writes still happen. */
function storageWrites() {
  const setItem = vi.spyOn(Storage.prototype, "setItem");
  return () => setItem.mock.calls;
}

describe("user endpoints", () => {
  it("checks an identifier with a GET that carries no Authorization, even with a session", async () => {
    localStorage.setItem("authToken", "tok-1");
    const answer = { exists: true, identifier: "a b@x.test", account_type: "employee" };
    const { requests } = cloudHost(() => ({ body: answer }));

    await expect(AuthService.checkUserExists("a b@x.test")).resolves.toEqual(answer);

    const [request] = requests();
    expect(request.method).toBe("GET");
    expect(request.url).toBe(`${CLOUD_BASE_URL}/api/v1/users/exists?identifier=a+b%40x.test`);
    expect(hasAuthorization(request)).toBe(false);
  });

  it.each([
    [
      "with an account type",
      "employee" as const,
      200,
      '{"identifier":"98765","account_type":"employee"}',
      true,
    ],
    ["without one", undefined, 200, '{"identifier":"98765"}', true],
    ["answered 202", undefined, 202, '{"identifier":"98765"}', false],
  ])("sends an OTP %s", async (_, accountType, status, body, result) => {
    const { requests } = cloudHost(() => ({ status }));

    await expect(AuthService.sendOtp("98765", accountType)).resolves.toBe(result);

    const [request] = requests();
    expect(request).toMatchObject({
      method: "POST",
      url: `${CLOUD_BASE_URL}/api/v1/users/send-otp`,
      body,
    });
    expect(hasAuthorization(request)).toBe(false);
  });
});

describe("log-in", () => {
  const answer = {
    status: "success",
    token: "tok-new",
    account_type: "employee",
    owner_id: 12,
    actor: { id: 40, permissions: ["Orders", "Customer Data", "Recipes", "Orders"] },
  };

  it.each([
    [
      "password",
      () => AuthService.login("Chef@x.test", "pw-1", "employee"),
      { identifier: "Chef@x.test", password: "pw-1", mode: "password", account_type: "employee" },
    ],
    [
      "password, default account type",
      () => AuthService.login("Chef@x.test", "pw-1"),
      { identifier: "Chef@x.test", password: "pw-1", mode: "password", account_type: "owner" },
    ],
    [
      "one-time password",
      () => AuthService.verifyOtp("Chef@x.test", "123456", "employee"),
      { identifier: "Chef@x.test", otp: "123456", account_type: "employee", mode: "otp" },
    ],
  ])(
    "with a %s posts JSON without Authorization and stores the five keys in order",
    async (_, run, body) => {
      localStorage.setItem("authToken", "stale");
      const { requests } = cloudHost(() => ({ body: answer }));
      const writes = storageWrites();

      await expect(run()).resolves.toEqual(answer);

      const [request] = requests();
      expect(request).toMatchObject({ method: "POST", url: LOGIN_URL });
      expect(request.body).toBe(JSON.stringify(body));
      expect(request.headers?.["Content-Type"]).toBe("application/json");
      expect(hasAuthorization(request)).toBe(false);
      expect(writes()).toEqual([
        ["authToken", "tok-new"],
        ["userDetails", JSON.stringify(answer)],
        ["accountType", "employee"],
        ["userEmail", "Chef@x.test"],
        ["userPermissions", '["orders","support","recipes","orders"]'],
      ]);
    },
  );

  it("stores the owner account type and no permissions when the answer names neither", async () => {
    cloudHost(() => ({ body: { status: "success", token: "tok-2", actor: {} } }));

    await AuthService.login("owner@x.test", "pw");

    expect(localStorage.getItem("accountType")).toBe("owner");
    expect(localStorage.getItem("userPermissions")).toBe("[]");
    expect(AuthService.getPermissions()).toEqual([]);
  });

  it("returns a password answer without a token and stores nothing", async () => {
    const noToken = { status: "pending", account_type: "owner", actor: {} };
    cloudHost(() => ({ body: noToken }));
    const writes = storageWrites();

    await expect(AuthService.login("a@x.test", "pw")).resolves.toEqual(noToken);
    expect(writes()).toEqual([]);
  });

  it("fails an OTP answer without a token and stores nothing", async () => {
    cloudHost(() => ({ body: { status: "pending", account_type: "owner", actor: {}, token: "" } }));
    const writes = storageWrites();

    const error = await AuthService.verifyOtp("a@x.test", "111111", "owner").catch(
      (e: unknown) => e,
    );

    expect(error).toBeInstanceOf(CloudApiError);
    expect(error).toMatchObject({
      service: "auth",
      message: "No authentication token received. Please try again.",
      status: 400,
    });
    expect(writes()).toEqual([]);
  });
});

describe("token-bearing requests", () => {
  it("checks the version with the bearer token and the page's version", async () => {
    localStorage.setItem("authToken", "tok-3");
    const version = {
      is_update_required: true,
      latest_version: "1.74",
      download_url: null,
      is_mandatory: false,
      release_notes: null,
    };
    const { requests } = cloudHost(() => ({ body: version }));

    await expect(AuthService.checkAppVersion()).resolves.toEqual(version);

    expect(requests()).toEqual([
      expect.objectContaining({
        method: "POST",
        url: `${CLOUD_BASE_URL}/api/v1/app/version-check`,
        body: JSON.stringify({ client_version: APP_VERSION }),
        headers: expect.objectContaining({
          "Content-Type": "application/json",
          Authorization: "Bearer tok-3",
        }),
      }),
    ]);
  });

  it("changes the password with a PUT and the bearer token", async () => {
    localStorage.setItem("authToken", "tok-4");
    const { requests } = cloudHost(() => ({ body: { status: "ok" } }));

    await expect(AuthService.changePassword("old-pw", "new-pw")).resolves.toBeUndefined();

    expect(requests()).toEqual([
      expect.objectContaining({
        method: "PUT",
        url: `${CLOUD_BASE_URL}/api/v1/users/change-password`,
        body: '{"old_password":"old-pw","new_password":"new-pw"}',
        headers: expect.objectContaining({
          "Content-Type": "application/json",
          Authorization: "Bearer tok-4",
        }),
      }),
    ]);
  });

  it.each([
    ["checkAppVersion", () => AuthService.checkAppVersion()],
    ["changePassword", () => AuthService.changePassword("a", "b")],
  ])("%s without a session fails at once with 401", async (_, run) => {
    localStorage.setItem("authToken", "");
    const { requests } = cloudHost();

    await expect(run()).rejects.toMatchObject({
      service: "auth",
      message: "No authentication token found. Please login again.",
      status: 401,
    });
    expect(requests()).toEqual([]);
  });
});

describe("failure classification", () => {
  const CONNECTION = "Cannot connect to server. Please check your internet connection.";

  const operations = [
    {
      name: "checkUserExists",
      run: () => AuthService.checkUserExists("a@x.test"),
      fallback: "Failed to check user",
      noAnswer: "Cannot connect to Quillmar server. Please check your internet connection.",
      other: "An unexpected error occurred",
    },
    {
      name: "sendOtp",
      run: () => AuthService.sendOtp("a@x.test"),
      fallback: "Failed to send OTP",
      noAnswer: "Cannot connect to server. Please check your connection.",
      other: "Failed to send OTP",
    },
    {
      name: "login",
      run: () => AuthService.login("a@x.test", "pw"),
      fallback: "Login failed",
      noAnswer: CONNECTION,
      other: "An unexpected error occurred during login",
    },
    {
      name: "verifyOtp",
      run: () => AuthService.verifyOtp("a@x.test", "123456", "owner"),
      fallback: "OTP verification failed",
      noAnswer: CONNECTION,
      other: "An unexpected error occurred during OTP verification",
    },
    {
      name: "checkAppVersion",
      run: () => AuthService.checkAppVersion(),
      session: true,
      fallback: "Version check failed",
      noAnswer: CONNECTION,
      other: "Version check failed",
    },
    {
      name: "changePassword",
      run: () => AuthService.changePassword("a", "b"),
      session: true,
      fallback: "Failed to change password",
      noAnswer: CONNECTION,
      other: "Failed to change password",
    },
  ];

  type Outcome = { message: string; status?: number; details?: unknown };
  const outcomes: [string, Reply, (op: (typeof operations)[number]) => Outcome][] = [
    [
      "HTTP 500 with detail",
      { status: 500, body: { detail: "D", message: "M" } },
      () => ({
        message: "D",
        status: 500,
        details: { detail: "D", message: "M" },
      }),
    ],
    [
      "HTTP 503 with message",
      { status: 503, body: { message: "M" } },
      () => ({
        message: "M",
        status: 503,
        details: { message: "M" },
      }),
    ],
    [
      "HTTP 500 without a body",
      { status: 500 },
      (op) => ({ message: op.fallback, status: 500, details: null }),
    ],
    ["no answer", "no answer", (op) => ({ message: op.noAnswer, status: 0 })],
    [
      "an unreadable envelope",
      "not an envelope",
      () => ({
        message: expect.stringMatching(/^Failed to parse proxy response: /) as unknown as string,
      }),
    ],
  ];

  it.each(
    operations.flatMap((op) =>
      outcomes.map(([label, reply, outcome]) => [op.name, label, op, reply, outcome(op)] as const),
    ),
  )("%s, %s", async (_, __, op, reply, expected) => {
    if ("session" in op) localStorage.setItem("authToken", "tok-5");
    cloudHost(() => reply);
    const writes = storageWrites();

    const error = await op.run().catch((e: unknown) => e);

    expect(error).toBeInstanceOf(CloudApiError);
    expect(error).toMatchObject({ service: "auth", message: expected.message });
    expect((error as CloudApiError).status).toBe(expected.status);
    expect((error as CloudApiError).details).toEqual(expected.details);
    expect(writes()).toEqual([]);
  });

  it.each(operations.map((op) => [op.name, op] as const))(
    "%s, a failure without a message of its own",
    async (_, op) => {
      if ("session" in op) localStorage.setItem("authToken", "tok-5");
      cloudHost();
      const failing = http.interceptors.request.use(() => {
        throw new Error("");
      });
      try {
        await expect(op.run()).rejects.toMatchObject({ message: op.other, status: undefined });
      } finally {
        http.interceptors.request.eject(failing);
      }
    },
  );

  const invalidRequest = "Invalid request data. Please check your input.";
  const validation = {
    detail: [{ msg: "field required" }, { message: "too short" }, { loc: ["otp"] }],
  };
  const validationText = 'Validation error: field required, too short, {"loc":["otp"]}';

  const login = () => AuthService.login("a", "b");
  const verifyOtp = () => AuthService.verifyOtp("a", "1", "owner");
  const changePassword = () => {
    localStorage.setItem("authToken", "tok-5");
    return AuthService.changePassword("a", "b");
  };

  it.each<[string, number, unknown, () => Promise<unknown>, string, boolean]>([
    ["login", 422, validation, login, validationText, true],
    ["login", 422, { detail: [] }, login, invalidRequest, true],
    ["login", 422, { detail: "bad" }, login, invalidRequest, true],
    [
      "login",
      401,
      { detail: "x" },
      login,
      "Invalid credentials. Please check your email and password.",
      false,
    ],
    [
      "login",
      404,
      { detail: "x" },
      login,
      "User not found. Please check your email address.",
      false,
    ],
    ["verifyOtp", 400, { detail: "x" }, verifyOtp, "Invalid OTP. Please try again.", true],
    ["verifyOtp", 404, { message: "x" }, verifyOtp, "User not found or OTP expired.", true],
    ["verifyOtp", 422, validation, verifyOtp, validationText, true],
    ["changePassword", 401, { detail: "x" }, changePassword, "Current password is incorrect", true],
    ["changePassword", 400, { detail: "weak", message: "m" }, changePassword, "weak", true],
    ["changePassword", 400, { message: "too short" }, changePassword, "too short", true],
    ["changePassword", 400, {}, changePassword, "Invalid password", true],
  ])("%s answered %i with %j", async (_, status, body, run, message, withDetails) => {
    cloudHost(() => ({ status, body }));

    const error = (await run().catch((e: unknown) => e)) as CloudApiError;

    expect(error).toBeInstanceOf(CloudApiError);
    expect({ message: error.message, status: error.status, details: error.details }).toEqual({
      message,
      status,
      details: withDetails ? body : undefined,
    });
  });
});

describe("stored session", () => {
  it.each([
    ["1.73", "1.8", 1],
    ["1.73", "1.73.0", 0],
    ["1.73", "1.74", -1],
    ["2", "1.99", 1],
    ["1.a", "1.0", 0],
    ["1.9", "1.10", -1],
  ])("compareVersions(%s, %s) is %i", (first, second, expected) => {
    expect(AuthService.compareVersions(first, second)).toBe(expected);
  });

  it.each([
    ["a branch's actor id", { owner_id: 12, actor: { franchise_role: "branch", id: 40 } }, 40],
    [
      "the owner id for an owner actor",
      { owner_id: 12, actor: { franchise_role: "owner", id: 40 } },
      12,
    ],
    [
      "the owner id for a branch actor without id",
      { owner_id: 12, actor: { franchise_role: "branch", id: 0 } },
      12,
    ],
    ["the user's own id", { owner_id: 0, id: 7, actor: {} }, 7],
    ["nothing without ids", { actor: {} }, null],
  ])("getUserId gives %s", (_, user, expected) => {
    localStorage.setItem("userDetails", JSON.stringify(user));
    expect(AuthService.getUserId()).toBe(expected);
  });

  it("answers nothing when nothing is stored", () => {
    expect(AuthService.getCurrentUser()).toBeNull();
    expect(AuthService.getUserId()).toBeNull();
    expect(AuthService.getToken()).toBeNull();
    expect(AuthService.getAccountType()).toBeNull();
    expect(AuthService.getUserEmail()).toBeNull();
    expect(AuthService.getPermissions()).toEqual([]);
  });

  it.each([
    ["not JSON", "[orders", []],
    ["not a list", '{"a":1}', []],
    ["a list", '["orders","menu"]', ["orders", "menu"]],
  ])("getPermissions reads %s", (_, text, expected) => {
    localStorage.setItem("userPermissions", text);
    expect(AuthService.getPermissions()).toEqual(expected);
  });

  it.each([
    [undefined, false],
    ["", false],
    ["tok", true],
  ])("isAuthenticated with authToken %j is %s", (token, expected) => {
    if (token !== undefined) localStorage.setItem("authToken", token);
    expect(AuthService.isAuthenticated()).toBe(expected);
  });

  it("clearAuth removes the five keys and nothing else", () => {
    for (const key of ["authToken", "userDetails", "accountType", "userEmail", "userPermissions"]) {
      localStorage.setItem(key, "x");
    }
    localStorage.setItem("rememberedIdentifier", "a@x.test");

    AuthService.clearAuth();

    expect(localStorage.length).toBe(1);
    expect(localStorage.getItem("rememberedIdentifier")).toBe("a@x.test");
  });

  it.each([
    ["a session", "tok"],
    ["nothing stored", undefined],
  ])("logout with %s loads /login", (_, token) => {
    if (token) localStorage.setItem("authToken", token);
    const assign = vi.fn();
    vi.stubGlobal("location", { ...window.location, assign });

    AuthService.logout();

    expect(AuthService.isAuthenticated()).toBe(false);
    expect(assign).toHaveBeenCalledWith("/login");
  });
});

describe("normalizePermissions", () => {
  it("maps the back end's names, lower-cases others, keeps order and repetitions", () => {
    expect(
      normalizePermissions([
        "Orders",
        "Menu",
        "Customer Data",
        "Reports",
        "Analytics",
        "Inventory",
        "Staff Management",
        "Settings",
        "Recipes",
        "orders",
        "Menu",
        "toString",
      ]),
    ).toEqual([
      "orders",
      "menu",
      "support",
      "documents",
      "analytics",
      "inventory",
      "staff",
      "settings",
      "recipes",
      "orders",
      "menu",
      "tostring",
    ]);
  });
});
