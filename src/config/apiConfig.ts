// Where the cloud back end lives: the build-time base URL, the API base the
// services and the HTTP bridge put in front of relative paths, and the media
// URLs of stored pictures.

/** Production back end, used when the build leaves CLOUD_BASE_URL empty. */
const DEFAULT_CLOUD_BASE_URL: string = __PRODUCTION_SERVER__;

/**
 * The cloud back end's base URL (scheme and host, no path), fixed at build
 * time. A trailing "/" is dropped here, so every path is appended as it is.
 */
export const CLOUD_BASE_URL: string = (__CLOUD_BASE_URL__ || DEFAULT_CLOUD_BASE_URL).replace(
  /\/+$/,
  "",
);

/** What decides the API base: the page's address and whether the host bridge is there. */
export interface PageLocation {
  protocol: string;
  hostname: string;
  hasHostBridge: boolean;
}

const LOOPBACK_HOSTS = new Set(["localhost", "127.0.0.1"]);

/**
 * The API base for a page at `page` (undefined: no browser window at all).
 * Only a development server on this machine, over plain http, gets the
 * relative "/api" it forwards; the desktop shell needs an absolute URL.
 */
export function apiBaseUrlFor(page: PageLocation | undefined): string {
  if (!page) return CLOUD_BASE_URL;
  if (page.protocol === "file:" || page.hasHostBridge) return CLOUD_BASE_URL;
  if (page.protocol === "http:" && LOOPBACK_HOSTS.has(page.hostname)) return "/api";
  return CLOUD_BASE_URL;
}

/** The page's one reader of the API base: "/api" or an absolute URL, never ending in "/". */
export function getApiBaseUrl(): string {
  if (typeof window === "undefined") return apiBaseUrlFor(undefined);
  return apiBaseUrlFor({
    protocol: window.location.protocol,
    hostname: window.location.hostname,
    // The host's bridge slot (see lib/native/bridge.ts), read here without
    // importing lib/: configuration sits below the host layer.
    hasHostBridge: window.__QUILLMAR__ !== undefined,
  });
}

export type ApiEnvironment = "PROD" | "DEV" | "DEMO";

interface EnvironmentUrls {
  readonly BASE_URL: string;
  readonly IMAGE_BASE_URL: string;
  readonly VIDEO_BASE_URL: string;
}

const DEV_SERVER = "http://localhost:5001";
const DEMO_SERVER = "https://demo.quillmar.example";

/** Media locations per environment; the page always runs against PROD. */
export const API_CONFIG: Readonly<Record<ApiEnvironment, EnvironmentUrls>> = {
  PROD: {
    get BASE_URL() {
      return getApiBaseUrl();
    },
    IMAGE_BASE_URL: `${CLOUD_BASE_URL}/static/uploads/prod/`,
    VIDEO_BASE_URL: `${CLOUD_BASE_URL}/static/uploads/prod/`,
  },
  DEV: {
    BASE_URL: DEV_SERVER,
    IMAGE_BASE_URL: `${DEV_SERVER}/static/uploads/dev/`,
    VIDEO_BASE_URL: `${DEV_SERVER}/static/uploads/dev/`,
  },
  DEMO: {
    BASE_URL: DEMO_SERVER,
    IMAGE_BASE_URL: `${DEMO_SERVER}/static/uploads/`,
    VIDEO_BASE_URL: `${DEMO_SERVER}/static/uploads/`,
  },
};

let currentEnvironment: ApiEnvironment = "PROD";

export function setApiEnvironment(environment: ApiEnvironment): void {
  currentEnvironment = environment;
}

function currentApiConfig(): EnvironmentUrls {
  return API_CONFIG[currentEnvironment];
}

/**
 * The URL under which a stored picture is shown. Cache-busting appends the
 * current time so a replaced picture under the same path is fetched again;
 * data URLs are never changed.
 */
export function getImageUrl(path?: string | null, cacheBust = true): string {
  if (!path) return "";
  if (path.startsWith("data:")) return path;
  const t = Date.now();
  if (path.startsWith("http")) {
    if (!cacheBust) return path;
    return `${path}${path.includes("?") ? "&" : "?"}t=${t}`;
  }
  const url = path.startsWith("/")
    ? `${CLOUD_BASE_URL}${path}`
    : `${currentApiConfig().IMAGE_BASE_URL}${path}`;
  return cacheBust ? `${url}?t=${t}` : url;
}

/** Pictures the back end picked by itself live under this folder. */
export function isAutopickImage(path?: string | null): boolean {
  return !!path && path.startsWith("auto_upload_images/");
}
