// The transport against the fixture cloud back end over real loopback HTTP:
// the fixture runs as the end-to-end harness starts it (its command line),
// and `proxy_request` is answered by a loopback stand-in that keeps the
// host's contract.
import { spawn, type ChildProcess } from "node:child_process";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import axios from "axios";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { proxyRequest, type LoopbackProxyArgs } from "../../../tests/fixtures/loopback-proxy.mjs";
import type { CloudRule, RecordedRequest } from "../../../tests/fixtures/cloud.mjs";
import { InventoryItemsApi, UsersApi } from "../../api-client/api";
import { Configuration } from "../../api-client/configuration";
import { installFakeHost } from "../../testing/fakeHost";
import type { ProxyResponse } from "../../types/proxy";
import { installNativeTransport } from "./nativeProxyAdapter";

const FIXTURE = join(dirname(fileURLToPath(import.meta.url)), "../../../tests/fixtures/cloud.mjs");

let fixture: ChildProcess;
let cloud: string;

/** Starts the fixture's command line and reads its first line, within 5 s. */
function startFixture(): Promise<string> {
  fixture = spawn(process.execPath, [FIXTURE, "--port", "0"], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("the fixture did not start")), 5000);
    let out = "";
    fixture.stdout?.on("data", (chunk: Buffer) => {
      out += chunk.toString();
      const line = /^listening (127\.0\.0\.1:\d+)\n/.exec(out);
      if (line) {
        clearTimeout(timer);
        resolve(`http://${line[1]}`);
      }
    });
    fixture.once("exit", (code) => reject(new Error(`the fixture exited with ${code}`)));
  });
}

async function admin(method: string, path: string, body?: unknown): Promise<unknown> {
  const args: LoopbackProxyArgs = { url: `${cloud}${path}`, method };
  if (body !== undefined) args.body = JSON.stringify(body);
  const reply = JSON.parse(await proxyRequest(args)) as ProxyResponse;
  return reply.data ? JSON.parse(reply.data) : null;
}
const recorded = async () => (await admin("GET", "/__admin/requests")) as RecordedRequest[];
const addRule = (rule: CloudRule) => admin("POST", "/__admin/rules", rule);

/** A client created after the transport was installed on axios's defaults. */
const page = () => axios.create({ baseURL: `${cloud}/api/v1` });

beforeAll(async () => {
  installNativeTransport(axios.defaults);
  cloud = await startFixture();
});

afterAll(async () => {
  if (fixture.exitCode !== null) return;
  const exited = new Promise((resolve) => fixture.once("exit", resolve));
  fixture.kill("SIGTERM");
  const stubborn = setTimeout(() => fixture.kill("SIGKILL"), 5000);
  await exited;
  clearTimeout(stubborn);
});

beforeEach(async () => {
  installFakeHost({ proxy_request: (args) => proxyRequest(args as unknown as LoopbackProxyArgs) });
  await admin("POST", "/__admin/reset");
});

describe("the page against the fixture cloud", () => {
  it("logs in and reads with the bearer token it got", async () => {
    const login = await page().post("/users/login", {
      identifier: "owner@quillmar.test",
      password: "owner-pass",
      mode: "password",
      account_type: "owner",
    });
    const token = (login.data as { token: string }).token;
    const items = await new InventoryItemsApi(
      new Configuration({ basePath: cloud }),
    ).listItemsApiV1InventoryItemsGet(`Bearer ${token}`);

    expect(items.data.map((i) => i.item_name)).toEqual(["Basmati Rice"]);
    const [first, second] = await recorded();
    expect(first).toMatchObject({ method: "POST", path: "/api/v1/users/login", query: "" });
    expect(first.headers["content-type"]).toBe("application/json");
    expect(first.headers.authorization).toBeUndefined();
    expect(JSON.parse(first.body)).toMatchObject({
      identifier: "owner@quillmar.test",
      mode: "password",
    });
    expect(second).toMatchObject({ method: "GET", path: "/api/v1/inventory/items/" });
    expect(second.headers.authorization).toBe("Bearer owner-token");
  });

  it("sends the typed client's query as written", async () => {
    const api = new UsersApi(new Configuration({ basePath: cloud }));
    const answer = await api.checkUserExistsApiV1UsersExistsGet("owner@quillmar.test");
    expect(answer.data).toEqual({
      exists: true,
      identifier: "owner@quillmar.test",
      account_type: "owner",
    });
    expect((await recorded())[0].query).toBe("identifier=owner%40quillmar.test");
  });

  it("follows a 302 with the token on the same origin", async () => {
    await addRule({
      method: "GET",
      path: "/api/v1/old-items",
      location: "/api/v1/inventory/items/",
      times: 1,
    });
    const answer = await page().get("/old-items", {
      headers: { Authorization: "Bearer owner-token" },
    });
    expect(answer.status).toBe(200);
    const requests = await recorded();
    expect(requests.map((r) => [r.method, r.path, r.headers.authorization])).toEqual([
      ["GET", "/api/v1/old-items", "Bearer owner-token"],
      ["GET", "/api/v1/inventory/items/", "Bearer owner-token"],
    ]);
  });

  it.each([
    [401, { detail: "Not authenticated" }],
    [403, { detail: "Forbidden for this branch" }],
    [404, { message: "No such order" }],
    [500, { message: "Database down" }],
  ])("hands a scripted %i back as an HTTP error with its body", async (status, body) => {
    await addRule({ path: "/api/v1/orders/recent", status, body });
    const failure = await page()
      .get("/orders/recent")
      .catch((e: unknown) => e);
    expect(axios.isAxiosError(failure) && failure.response?.status).toBe(status);
    expect(axios.isAxiosError(failure) && failure.response?.data).toEqual(body);
  });

  it("reports an unreachable server as a request without an answer", async () => {
    const failure = await page()
      .get("http://127.0.0.1:1/api/v1/anything")
      .catch((e: unknown) => e);
    expect(axios.isAxiosError(failure) && failure.request && !failure.response).toBe(true);
    expect((failure as Error).message).toMatch(/^Failed to invoke proxy_request: /);
  });

  it("carries multipart bytes and binary replies unchanged", async () => {
    const png = Uint8Array.of(0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0xff);
    await addRule({
      path: "/api/v1/menu/items/7/image",
      status: 200,
      bodyBase64: btoa(String.fromCharCode(...png)),
      headers: { "Content-Type": "image/png" },
    });
    const form = new FormData();
    form.append("dish_image", new File([png], "p.png", { type: "image/png" }));
    const answer = await page().post("/menu/items/7/image", form, { responseType: "blob" });

    expect([...new Uint8Array(await (answer.data as Blob).arrayBuffer())]).toEqual([...png]);
    expect((answer.data as Blob).type).toBe("image/png");
    const [upload] = await recorded();
    const boundary = /boundary=(\S+)$/.exec(String(upload.headers["content-type"]))?.[1];
    expect(upload.bodyIsBase64).toBe(true);
    const sent = Uint8Array.from(atob(upload.body), (c) => c.charCodeAt(0));
    const head = new TextEncoder().encode(
      `--${boundary}\r\nContent-Disposition: form-data; name="dish_image"; filename="p.png"\r\nContent-Type: image/png\r\n\r\n`,
    );
    const tail = new TextEncoder().encode(`\r\n--${boundary}--\r\n`);
    expect([...sent]).toEqual([...head, ...png, ...tail]);
  });
});
