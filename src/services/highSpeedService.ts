// High-speed mode: the order and menu screens skip item pictures. The
// setting is the restaurant's, kept by the cloud (GET and POST
// /settings/high-speed); this terminal keeps a copy, and a local change made
// less than 30 s ago wins over the server so a fresh switch is not undone by
// a sync that crossed it. First run is off without asking the server.
//
// Failures are logged by message and status only: the request carries the token.
import { isAxiosError } from "axios";
import { createLogger } from "../utils/logger";
import { logFailure } from "./cloudApiV1";
import { profileAPI } from "./customerService";
import { errorText } from "../utils/errorText";

const log = createLogger("HighSpeedService");

export const HIGH_SPEED_STORAGE_KEY = "high-speed-enabled";
export const HIGH_SPEED_LOCAL_CHANGE_KEY = "high-speed-local-change-at";
const HIGH_SPEED_LOCAL_GRACE_MS = 30_000;

const HIGH_SPEED = "/settings/high-speed";

interface HighSpeedAnswer {
  is_high_speed?: unknown;
}

function logged(what: string, error: unknown): null {
  const message = errorText(error, String(error));
  const status = isAxiosError(error) ? error.response?.status : undefined;
  logFailure(log, `${what} failed: ${message}`, status);
  return null;
}

function answeredValue(body: unknown): boolean | null {
  const value = (body as HighSpeedAnswer | null | undefined)?.is_high_speed;
  return typeof value === "boolean" ? value : null;
}

export function getLocalHighSpeed(): boolean {
  return localStorage.getItem(HIGH_SPEED_STORAGE_KEY) === "true";
}

function hasLocalHighSpeedPreference(): boolean {
  return localStorage.getItem(HIGH_SPEED_STORAGE_KEY) !== null;
}

export function setLocalHighSpeed(enabled: boolean): void {
  localStorage.setItem(HIGH_SPEED_STORAGE_KEY, String(enabled));
}

export function markLocalHighSpeedChange(): void {
  localStorage.setItem(HIGH_SPEED_LOCAL_CHANGE_KEY, String(Date.now()));
}

export function clearLocalHighSpeedChange(): void {
  localStorage.removeItem(HIGH_SPEED_LOCAL_CHANGE_KEY);
}

function isLocalHighSpeedChangeRecent(): boolean {
  const text = localStorage.getItem(HIGH_SPEED_LOCAL_CHANGE_KEY);
  if (text === null || text.trim() === "") return false;
  const at = Number(text);
  if (!Number.isFinite(at)) return false;
  return Date.now() - at < HIGH_SPEED_LOCAL_GRACE_MS;
}

/** The server's value; null when it gave none or could not be asked. */
export async function fetchHighSpeedFromServer(): Promise<boolean | null> {
  try {
    return answeredValue(await profileAPI.send<unknown>("GET", HIGH_SPEED));
  } catch (error) {
    return logged("Reading high-speed mode", error);
  }
}

/** The value the server kept (the one sent when it does not say); null on failure. */
export async function pushHighSpeedToServer(enabled: boolean): Promise<boolean | null> {
  try {
    const answer = await profileAPI.send<unknown>("POST", HIGH_SPEED, { is_high_speed: enabled });
    return answeredValue(answer) ?? enabled;
  } catch (error) {
    return logged("Saving high-speed mode", error);
  }
}

/** The value to use now, adopting the server's unless a local change is recent. */
export async function syncHighSpeedFromServer(): Promise<boolean> {
  if (!hasLocalHighSpeedPreference()) {
    setLocalHighSpeed(false);
    return false;
  }
  if (isLocalHighSpeedChangeRecent()) return getLocalHighSpeed();
  const server = await fetchHighSpeedFromServer();
  if (server === null) return getLocalHighSpeed();
  setLocalHighSpeed(server);
  clearLocalHighSpeedChange();
  return server;
}

export const HIGH_SPEED_CHANGED_EVENT = "quillmar:high-speed-changed";

/**
 * Tells every user of the setting in this window to re-read it. The plain
 * `storage` event follows because the browser raises it only for changes
 * made by other windows.
 */
export function dispatchHighSpeedChanged(): void {
  window.dispatchEvent(new Event(HIGH_SPEED_CHANGED_EVENT));
  window.dispatchEvent(new Event("storage"));
}
