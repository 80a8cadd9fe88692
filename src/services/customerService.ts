// The restaurant profile: the cloud record of the signed-in restaurant
// (identity, logo, preferences) and its logo picture. Inside the desktop
// shell it also keeps the native cache warm, so that the offline layer and
// printing find the last profile and logo when the network is gone.
//
// Cache writes, the local save and background logo fetches never fail an
// operation; their failures are only logged (without paths or tokens).
import { isAxiosError } from "axios";
import { getApiBaseUrl } from "../config/apiConfig";
import { isDesktopHost } from "../lib/native/bridge";
import { invoke } from "../lib/native/commands";
import { createLogger } from "../utils/logger";
import { errorText } from "../utils/errorText";
import { apiV1Client } from "./cloudApiV1";

const log = createLogger("CustomerService");

export interface CustomerDetails {
  id: number;
  user_id: number;
  details: {
    restaurant_name: string;
    mobile_number: string;
    gstin: string;
    fssai_license: string;
    address: string;
    /** Path under the upload folder; absent when no logo is set. */
    logo_image?: string;
  };
  preferences: CustomerPreferences;
}

export interface CustomerPreferences {
  theme: string;
  language: string;
  attendance_method: string;
  cgst: number;
  sgst: number;
  service_charge: number;
  discount_type: string;
  discount_value: number;
  default_kot_copies: number;
  quick_bill_default_action: string;
  default_menu_category?: string;
  zomato_id?: string | null;
  swiggy_id?: string | null;
  /** Switched on or off by the service's administrator. */
  swiggy_enabled?: boolean;
  zomato_enabled?: boolean;
  tokenization_enabled?: boolean;
  /** Saved printer format choices, as JSON text. */
  printer_format_preferences?: string | null;
}

export interface FetchLogoOptions {
  /** Skip the cached picture and replace it with a fresh one. */
  forceRefresh?: boolean;
}

const PROFILE_CACHE_KEY = "customer_details";
const logoCacheKey = (logoPath: string) => `logo_${logoPath}`;

const CUSTOMER = "/customer";
const logoUrl = (logoPath: string) => `${getApiBaseUrl()}/static/uploads/prod/${logoPath}`;

/**
 * The profile's client: every request gives up after 15 s, and a 401 is the
 * caller's to read. Other restaurant settings (the printer canvas, high-speed
 * mode) send on it too.
 */
export const profileAPI = apiV1Client((error) => error, { timeout: 15_000 });

/**
 * `prefix` followed by the answer's `message`, else the error's own text.
 * The profile endpoints name their failures in `message`; a `detail` is not shown.
 */
function failure(prefix: string, error: unknown): Error {
  return new Error(`${prefix}${errorText(error, String(error), { answer: ["message"] })}`, {
    cause: error,
  });
}

function inBackground(what: string, work: Promise<unknown>): void {
  work.catch((error: unknown) => log.warn(`${what} failed: ${errorText(error, String(error))}`));
}

interface CacheOptions {
  /** Also write the customer store's own copy. */
  saveLocal: boolean;
  /** Fetch the profile's logo: from the cache when there ("cached"), or afresh ("refresh"). */
  logo: "skip" | "cached" | "refresh";
}

/** Desktop only, not awaited: the profile into the native cache, and its logo with it. */
function cacheProfile(profile: CustomerDetails, { saveLocal, logo }: CacheOptions): void {
  const json = JSON.stringify(profile);
  inBackground(
    "Caching the profile",
    invoke("save_customer_cache", { key: PROFILE_CACHE_KEY, data: json }),
  );
  if (saveLocal) {
    inBackground(
      "Saving the profile locally",
      invoke("save_customer_details_local", { details: json }),
    );
  }
  const logoPath = profile?.details?.logo_image;
  if (logo !== "skip" && logoPath) {
    // fetchLogoImage logs its own failure.
    fetchLogoImage(logoPath, { forceRefresh: logo === "refresh" }).catch(() => undefined);
  }
}

async function cachedProfile(): Promise<CustomerDetails | null> {
  try {
    const text = await invoke("get_customer_cache", { key: PROFILE_CACHE_KEY });
    return text ? (JSON.parse(text) as CustomerDetails) : null;
  } catch (error) {
    log.warn(`Reading the cached profile failed: ${errorText(error, String(error))}`);
    return null;
  }
}

/** The cloud profile; when the cloud cannot be read, the cached copy (desktop). */
export async function getCustomerDetails(): Promise<CustomerDetails> {
  let profile: CustomerDetails;
  try {
    profile = await profileAPI.send<CustomerDetails>("GET", `${CUSTOMER}/`);
  } catch (error) {
    if (isDesktopHost()) {
      const cached = await cachedProfile();
      if (cached) return cached;
    }
    if (isAxiosError(error)) throw failure("Failed to fetch customer details: ", error);
    throw error;
  }
  if (isDesktopHost()) cacheProfile(profile, { saveLocal: false, logo: "cached" });
  return profile;
}

/** Sends the object whole: callers include every field they want to keep. */
export async function updateCustomerPreferences(
  preferences: Partial<CustomerPreferences>,
): Promise<unknown> {
  try {
    return await profileAPI.send<unknown>("PUT", `${CUSTOMER}/preferences`, preferences);
  } catch (error) {
    throw failure("Failed to update preferences: ", error);
  }
}

/** A file keeps its own name; a bare blob is sent as "logo.png". */
export async function uploadCustomerLogo(file: Blob): Promise<CustomerDetails> {
  const form = new FormData();
  form.append("file", file, file instanceof File && file.name ? file.name : "logo.png");
  let profile: CustomerDetails;
  try {
    // Form data brings its own multipart content type.
    const path = `${CUSTOMER}/details/logo`;
    profile = (
      await profileAPI.request<CustomerDetails>({ method: "POST", path, data: form, json: false })
    ).data;
  } catch (error) {
    throw failure("Failed to upload logo: ", error);
  }
  if (isDesktopHost()) cacheProfile(profile, { saveLocal: true, logo: "refresh" });
  return profile;
}

// Answers on which the logo route is tried once more with a trailing slash.
const RETRY_WITH_SLASH = new Set([301, 302, 303, 307, 308, 404, 405]);

async function deleteLogo(): Promise<CustomerDetails> {
  try {
    return await profileAPI.send<CustomerDetails>("DELETE", `${CUSTOMER}/details/logo`);
  } catch (error) {
    const status = isAxiosError(error) ? error.response?.status : undefined;
    if (status === undefined || !RETRY_WITH_SLASH.has(status)) throw error;
    return await profileAPI.send<CustomerDetails>("DELETE", `${CUSTOMER}/details/logo/`);
  }
}

/** Removes the logo from the profile; the cached picture stays. */
export async function deleteCustomerLogo(): Promise<CustomerDetails> {
  let profile: CustomerDetails;
  try {
    profile = await deleteLogo();
  } catch (error) {
    throw failure("Failed to remove logo: ", error);
  }
  if (isDesktopHost()) cacheProfile(profile, { saveLocal: true, logo: "skip" });
  return profile;
}

/**
 * The logo as a data URL (desktop, cached unless `forceRefresh`) or as an
 * object URL (plain browser). Failures are logged and passed on.
 */
export async function fetchLogoImage(
  logoPath: string,
  options: FetchLogoOptions = {},
): Promise<string> {
  const key = logoCacheKey(logoPath);
  try {
    if (isDesktopHost()) {
      if (!options.forceRefresh) {
        const cached = await invoke("get_customer_cache", { key }).catch((error: unknown) => {
          log.warn(`Reading the cached logo failed: ${errorText(error, String(error))}`);
          return null;
        });
        if (cached) return cached;
      }
      const dataUrl = await invoke("fetch_image_as_base64", { imageUrl: logoUrl(logoPath) });
      inBackground("Caching the logo", invoke("save_customer_cache", { key, data: dataUrl }));
      return dataUrl;
    }
    // The web view's own fetch, not `http`: this branch runs only in a plain
    // browser, where the picture is a public static file shown through an
    // object URL. `http` would put the session token on a request to the file
    // store and reject a failed status with axios's text; this request carries
    // only Accept: image/*, and its failure reads "Failed to fetch logo: <status>".
    const answer = await fetch(logoUrl(logoPath), { headers: { Accept: "image/*" } });
    if (!answer.ok) throw new Error(`Failed to fetch logo: ${answer.status}`);
    return URL.createObjectURL(await answer.blob());
  } catch (error) {
    log.error(`Fetching the logo failed: ${errorText(error, String(error))}`);
    throw error;
  }
}

/**
 * Desktop only: starts a profile read after a log-in, so the offline cache
 * holds the new session's profile and logo. Nobody waits for it; a failure
 * is only logged.
 */
export function cacheProfileAfterLogin(): void {
  if (!isDesktopHost()) return;
  getCustomerDetails().catch(() => log.warn("The restaurant profile was not cached after log-in"));
}

const customerService = {
  getCustomerDetails,
  cacheProfileAfterLogin,
  updateCustomerPreferences,
  uploadCustomerLogo,
  deleteCustomerLogo,
  fetchLogoImage,
};

export default customerService;
