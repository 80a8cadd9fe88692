// Whether Swiggy and Zomato are reachable: each platform's login on the
// companion service is probed every 30 s while some screen monitors, and
// subscribers hear of a platform going online or offline.
//
// The probe is the platform's login call itself (so every probe also logs
// the platform in), sent with the web view's own fetch rather than the HTTP
// bridge and given up after 5 s. Probe failures never reach callers: they
// make the platform offline. Everything runs on the page's one thread; of two
// probes of a platform in flight, the last to end wins.
import { ONLINE_ORDERS_API_BASE } from "../config/companionConfig";
import type { PlatformStatus, PlatformType } from "../types/onlineOrders";
import { createLogger } from "../utils/logger";
import { logFailure } from "./cloudApiV1";
import { errorText } from "../utils/errorText";

const log = createLogger("OnlinePlatformStatusService");

export const CHECK_INTERVAL_MS = 30_000;
export const API_TIMEOUT_MS = 5_000;

export type PlatformStatusListener = (status: PlatformStatus) => void;

interface ProbeResult {
  isOnline: boolean;
  errorMessage?: string;
}

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** Whether a login answer's body says the platform's session is live. */
export function reportsOnline(body: unknown): boolean {
  if (!isRecord(body)) return false;
  const status = isRecord(body.status) ? body.status : {};
  const details = isRecord(body.details) ? body.details : {};
  return (
    status.loggedIn === true ||
    status.status === "success" ||
    details.status === "success" ||
    (body.statusCode === 0 && body.statusMessage === "Success") ||
    (Array.isArray(body.restaurantData) && body.restaurantData.length > 0)
  );
}

/** One probe of `platform`'s login: online, offline, or offline with the failure's text. */
async function probe(platform: PlatformType): Promise<ProbeResult> {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), API_TIMEOUT_MS);
  try {
    // The web view's own fetch, not `http`: inside the desktop `http` sends
    // over the HTTP bridge, which honours neither an abort signal nor a
    // page-side time limit (the host's own limit holds), so the 5 s give-up
    // could not stop a probe; and a stopped probe reports the web view's own
    // abort text. The companion is on loopback and takes no session token.
    const answer = await fetch(`${ONLINE_ORDERS_API_BASE}/${platform}/login`, {
      method: "POST",
      headers: { accept: "application/json" },
      signal: controller.signal,
    });
    if (!answer.ok) {
      logFailure(log, `${platform} status probe failed`, answer.status);
      return { isOnline: false };
    }
    let body: unknown;
    try {
      body = await answer.json();
    } catch {
      return { isOnline: false };
    }
    return { isOnline: reportsOnline(body) };
  } catch (error) {
    const errorMessage = errorText(error, "Unknown error", { objects: true, nonEmpty: true });
    logFailure(log, `${platform} status probe failed: ${errorMessage}`);
    return { isOnline: false, errorMessage };
  } finally {
    clearTimeout(timer);
  }
}

const PLATFORMS: readonly PlatformType[] = ["swiggy", "zomato"];

export class OnlinePlatformStatusService {
  private readonly online: Record<PlatformType, boolean> = { swiggy: false, zomato: false };
  private listeners: { listener: PlatformStatusListener }[] = [];
  private timer: ReturnType<typeof setInterval> | null = null;
  private monitors = 0;

  /** One more monitoring caller: a check now, and the 30 s timer unless it runs. */
  startMonitoring(): void {
    this.monitors++;
    void this.checkAllPlatforms();
    this.timer ??= setInterval(() => void this.checkAllPlatforms(), CHECK_INTERVAL_MS);
  }

  /** One caller less; the last one stops the timer. A stop without a start does nothing. */
  stopMonitoring(): void {
    if (this.monitors === 0) return;
    this.monitors--;
    if (this.monitors === 0 && this.timer !== null) {
      clearInterval(this.timer);
      this.timer = null;
    }
  }

  /** Adds `listener` and tells it both flags at once, Swiggy first; answers its removal. */
  subscribe(listener: PlatformStatusListener): () => void {
    const entry = { listener };
    this.listeners.push(entry);
    for (const platform of PLATFORMS) {
      this.tell(entry, { platform, isOnline: this.online[platform], lastChecked: new Date() });
    }
    return () => {
      this.listeners = this.listeners.filter((e) => e !== entry);
    };
  }

  getSwiggyStatus(): boolean {
    return this.online.swiggy;
  }

  getZomatoStatus(): boolean {
    return this.online.zomato;
  }

  /** Probes both platforms together; ends when both probes have. */
  async checkAllPlatforms(): Promise<void> {
    await Promise.all(PLATFORMS.map((platform) => this.check(platform)));
  }

  private async check(platform: PlatformType): Promise<void> {
    const { isOnline, errorMessage } = await probe(platform);
    const changed = this.online[platform] !== isOnline;
    this.online[platform] = isOnline;
    if (!changed) return;
    const status: PlatformStatus = { platform, isOnline, lastChecked: new Date() };
    if (errorMessage !== undefined) status.errorMessage = errorMessage;
    for (const entry of [...this.listeners]) this.tell(entry, status);
  }

  /** A failing listener is logged and skipped; the others still hear. */
  private tell(entry: { listener: PlatformStatusListener }, status: PlatformStatus): void {
    try {
      entry.listener(status);
    } catch (error) {
      log.error(
        `A platform status subscriber failed: ${errorText(error, "Unknown error", { objects: true, nonEmpty: true })}`,
      );
    }
  }
}

export const onlinePlatformStatusService = new OnlinePlatformStatusService();
