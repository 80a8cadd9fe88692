import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeHost } from "../testing/fakeHost";
import {
  API_CONFIG,
  CLOUD_BASE_URL,
  apiBaseUrlFor,
  getApiBaseUrl,
  getImageUrl,
  isAutopickImage,
} from "./apiConfig";

afterEach(() => {
  vi.restoreAllMocks();
});

describe("API base URL", () => {
  it.each([
    ["no browser window", undefined, CLOUD_BASE_URL],
    [
      "the desktop shell",
      { protocol: "quillmar:", hostname: "app.localhost", hasHostBridge: true },
      CLOUD_BASE_URL,
    ],
    [
      "a page loaded from a file",
      { protocol: "file:", hostname: "", hasHostBridge: false },
      CLOUD_BASE_URL,
    ],
    [
      "a development server on localhost",
      { protocol: "http:", hostname: "localhost", hasHostBridge: false },
      "/api",
    ],
    [
      "a development server on 127.0.0.1",
      { protocol: "http:", hostname: "127.0.0.1", hasHostBridge: false },
      "/api",
    ],
    [
      "the shell bridge on a loopback page",
      { protocol: "http:", hostname: "localhost", hasHostBridge: true },
      CLOUD_BASE_URL,
    ],
    [
      "https on localhost",
      { protocol: "https:", hostname: "localhost", hasHostBridge: false },
      CLOUD_BASE_URL,
    ],
    [
      "http on another machine",
      { protocol: "http:", hostname: "192.168.1.5", hasHostBridge: false },
      CLOUD_BASE_URL,
    ],
  ])("is right for %s", (_, page, expected) => {
    expect(apiBaseUrlFor(page)).toBe(expected);
  });

  it("reads the page's own address and the bridge", () => {
    // The test page is served from http://localhost:3000.
    expect(getApiBaseUrl()).toBe("/api");
    installFakeHost({});
    expect(getApiBaseUrl()).toBe(CLOUD_BASE_URL);
    expect(API_CONFIG.PROD.BASE_URL).toBe(CLOUD_BASE_URL);
  });
});

describe("picture URLs", () => {
  const NOW = 1_700_000_000_123;
  const UPLOADS = `${CLOUD_BASE_URL}/static/uploads/prod/`;

  it.each([
    [undefined, true, ""],
    ["", true, ""],
    ["data:image/png;base64,AAAA", true, "data:image/png;base64,AAAA"],
    ["https://cdn.test/a.jpg", true, `https://cdn.test/a.jpg?t=${NOW}`],
    ["https://cdn.test/a.jpg?w=200", true, `https://cdn.test/a.jpg?w=200&t=${NOW}`],
    ["https://cdn.test/a.jpg", false, "https://cdn.test/a.jpg"],
    ["/static/logo.png", true, `${CLOUD_BASE_URL}/static/logo.png?t=${NOW}`],
    ["/static/logo.png", false, `${CLOUD_BASE_URL}/static/logo.png`],
    ["x.jpg", false, `${UPLOADS}x.jpg`],
    ["auto_upload_images/p.jpg", true, `${UPLOADS}auto_upload_images/p.jpg?t=${NOW}`],
  ])("shows %j (cache-busting %s) as %j", (path, cacheBust, expected) => {
    vi.spyOn(Date, "now").mockReturnValue(NOW);
    expect(getImageUrl(path, cacheBust)).toBe(expected);
  });

  it("cache-busts by default", () => {
    vi.spyOn(Date, "now").mockReturnValue(NOW);
    expect(getImageUrl("x.jpg")).toBe(`${UPLOADS}x.jpg?t=${NOW}`);
  });

  it.each([
    ["auto_upload_images/p.jpg", true],
    ["uploads/auto_upload_images/p.jpg", false],
    ["auto_upload_images", false],
    ["", false],
    [undefined, false],
  ])("knows %j is picked by the back end: %s", (path, expected) => {
    expect(isAutopickImage(path)).toBe(expected);
  });
});
