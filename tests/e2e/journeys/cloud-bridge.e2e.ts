// The HTTP bridge in the real window against the fixture cloud back end:
// what the page hands `proxy_request` reaches the fixture as sent, and the
// reply comes back as the envelope the page's transport decodes.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startCloud, type Cloud } from "../../fixtures/cloud.mjs";
import { startApp, type App } from "../harness";

interface Envelope {
  status: number;
  data: string;
  headers: Record<string, string>;
  isBase64: boolean;
}

describe("the HTTP bridge against the cloud fixture", () => {
  let app: App;
  let cloud: Cloud;

  beforeAll(async () => {
    cloud = await startCloud();
    app = await startApp();
  });
  afterAll(async () => {
    await app?.stop();
    await cloud?.close();
  });
  beforeEach(() => cloud.reset());

  async function proxy(args: Record<string, unknown>): Promise<Envelope> {
    const outcome = await app.invoke("proxy_request", args);
    if (!outcome.ok) throw new Error(outcome.error);
    return JSON.parse(outcome.value as string) as Envelope;
  }

  it("delivers a request with its bearer token and JSON body", async () => {
    const reply = await proxy({
      url: `${cloud.url}/api/v1/inventory/items/`,
      method: "post",
      headers: { "Content-Type": "application/json", Authorization: "Bearer owner-token" },
      body: '{"quantity":3,"sku_code":"SKU-MILK"}',
    });
    expect(reply.status).toBe(200);
    expect(JSON.parse(reply.data)).toMatchObject({ item_name: "Milk", quantity: 3 });
    const [request] = cloud.requests();
    expect(request).toMatchObject({
      method: "POST",
      path: "/api/v1/inventory/items/",
      body: '{"quantity":3,"sku_code":"SKU-MILK"}',
    });
    expect(request.headers.authorization).toBe("Bearer owner-token");
    expect(request.headers["content-type"]).toBe("application/json");
  });

  it("answers a 302 as it came, leaving the page to follow it", async () => {
    cloud.addRule({ path: "/api/v1/old", location: "/api/v1/inventory/items/" });
    const reply = await proxy({ url: `${cloud.url}/api/v1/old?page=2`, method: "GET" });
    expect(reply.status).toBe(302);
    expect(reply.headers.location).toBe("/api/v1/inventory/items/");
    expect(cloud.requests().map((r) => [r.path, r.query])).toEqual([["/api/v1/old", "page=2"]]);
  });

  it("carries byte bodies and binary replies exactly", async () => {
    const bytes = [0x2d, 0x2d, 0x00, 0xff, 0x0d, 0x0a, 0x89];
    cloud.addRule({
      path: "/api/v1/upload",
      status: 201,
      bodyBase64: Buffer.from([0x89, 0x50, 0x4e, 0x47, 0xff]).toString("base64"),
      headers: { "Content-Type": "image/png" },
    });
    const reply = await proxy({
      url: `${cloud.url}/api/v1/upload`,
      method: "POST",
      headers: { "Content-Type": "multipart/form-data; boundary=x" },
      body: "ignored when bytes are given",
      bodyBytes: bytes,
    });
    expect(reply).toMatchObject({ status: 201, isBase64: true, data: "iVBOR/8=" });
    expect(reply.headers["content-type"]).toBe("image/png");
    const [request] = cloud.requests();
    expect(request.bodyIsBase64).toBe(true);
    expect([...Buffer.from(request.body, "base64")]).toEqual(bytes);
  });

  it("hands the fixture's scripted errors back as replies", async () => {
    cloud.addRule({ path: "/api/v1/users/login", status: 500, body: { message: "Database down" } });
    const reply = await proxy({
      url: `${cloud.url}/api/v1/users/login`,
      method: "POST",
      body: "{}",
    });
    expect(reply.status).toBe(500);
    expect(JSON.parse(reply.data)).toEqual({ message: "Database down" });
  });

  it("fails with an error text when nothing listens", async () => {
    const outcome = await app.invoke("proxy_request", {
      url: "http://127.0.0.1:1/api/v1/users/exists",
      method: "GET",
    });
    expect(outcome.ok).toBe(false);
  });
});
