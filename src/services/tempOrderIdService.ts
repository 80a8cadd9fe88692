// Order ids made on the device before the cloud knows the order. An id is the
// device name, a suffix drawn once per device, the local date and a daily
// sequence, so that several tills never make the same id. Every draw uses up a
// sequence number: numbers of abandoned carts and of retries are not reused.
import { errorText } from "../utils/errorText";

export const DEVICE_NAME_KEY = "device_name";
export const DEVICE_SUFFIX_KEY = "device_unique_suffix";
export const TEMP_ID_DATE_KEY = "temp_id_date";
export const TEMP_ID_SEQ_KEY = "temp_id_seq";

const SUFFIX_ALPHABET = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

function devicePrefix(): string {
  const cleaned = (localStorage.getItem(DEVICE_NAME_KEY) ?? "POS")
    .toUpperCase()
    .replace(/[^A-Z0-9]/g, "");
  return cleaned === "" ? "POS" : cleaned;
}

function deviceSuffix(): string {
  const stored = localStorage.getItem(DEVICE_SUFFIX_KEY);
  if (stored) return stored;
  let drawn = "";
  while (drawn.length < 4) drawn += SUFFIX_ALPHABET[Math.floor(Math.random() * 36)];
  localStorage.setItem(DEVICE_SUFFIX_KEY, drawn);
  return drawn;
}

const twoDigits = (n: number) => String(n).padStart(2, "0");

/** The device's local date as DDMMYY. */
function localDate(now: Date): string {
  return (
    twoDigits(now.getDate()) + twoDigits(now.getMonth() + 1) + twoDigits(now.getFullYear() % 100)
  );
}

/** Draws the next temp id and records the day and its last sequence number. */
export function generateTempId(now = new Date()): string {
  const prefix = devicePrefix();
  const suffix = deviceSuffix();
  const date = localDate(now);
  const sameDay = localStorage.getItem(TEMP_ID_DATE_KEY) === date;
  const last = sameDay ? parseInt(localStorage.getItem(TEMP_ID_SEQ_KEY) ?? "0", 10) : 0;
  const sequence = (Number.isNaN(last) ? 0 : last) + 1;
  localStorage.setItem(TEMP_ID_DATE_KEY, date);
  localStorage.setItem(TEMP_ID_SEQ_KEY, String(sequence));
  return prefix + suffix + date + String(sequence).padStart(3, "0");
}

const MODIFICATION_SUFFIX = /-M\d+$/i;

/** The id as the screen shows it: its last three characters before any "-M" suffix, then that suffix. */
export function shortOrderId(id: string | number): string {
  const text = String(id);
  const suffix = MODIFICATION_SUFFIX.exec(text)?.[0] ?? "";
  const base = text.slice(0, text.length - suffix.length);
  return base.slice(-3) + suffix;
}

/** What the screen's temp id becomes while an action retries a duplicate. */
export type TempIdAfterRetry = "unchanged" | "eachDrawn" | "succeeded";

export interface DuplicateRetryRow {
  attempts: number;
  /** `error` is the failure itself, for rows that read more than its text. */
  isDuplicate: (failureText: string, error?: unknown) => boolean;
  tempIdAfterRetry: TempIdAfterRetry;
}

const saysTempIdDuplicate = (text: string) =>
  text.includes("Duplicate entry") && text.includes("temp_client_id");
const answeredStatus = (error: unknown) =>
  typeof error === "object" && error !== null ? (error as { status?: unknown }).status : undefined;
const answerBodyText = (error: unknown): string => {
  const details =
    typeof error === "object" && error !== null
      ? (error as { details?: unknown }).details
      : undefined;
  if (details === undefined || details === null) return "";
  return typeof details === "string" ? details : JSON.stringify(details);
};

/**
 * The cloud's refusal of a temp id it already holds: named in the failure's
 * text or anywhere in the answer's body (a `detail` or `details` the message
 * does not carry), or answered 409 Conflict.
 */
export const namesTempIdDuplicate = (text: string, error?: unknown): boolean =>
  saysTempIdDuplicate(text) ||
  saysTempIdDuplicate(answerBodyText(error)) ||
  answeredStatus(error) === 409;
const duplicateOr400 = (text: string, error?: unknown) =>
  namesTempIdDuplicate(text, error) || text.includes("400");

/** How each creating action retries a temp id the cloud already holds. */
export const DUPLICATE_RETRY = {
  quickPayment: { attempts: 3, isDuplicate: duplicateOr400, tempIdAfterRetry: "unchanged" },
  save: { attempts: 3, isDuplicate: duplicateOr400, tempIdAfterRetry: "unchanged" },
  kot: { attempts: 4, isDuplicate: namesTempIdDuplicate, tempIdAfterRetry: "eachDrawn" },
  park: { attempts: 4, isDuplicate: namesTempIdDuplicate, tempIdAfterRetry: "eachDrawn" },
  finalBill: { attempts: 4, isDuplicate: namesTempIdDuplicate, tempIdAfterRetry: "succeeded" },
  tokenPayment: {
    attempts: 3,
    isDuplicate: (text, error) => duplicateOr400(text, error) || answeredStatus(error) === 400,
    tempIdAfterRetry: "unchanged",
  },
} as const satisfies Record<string, DuplicateRetryRow>;

export interface RetryOutcome<T> {
  result: T;
  /** The temp id the successful attempt carried. */
  tempId: string;
}

/**
 * Runs a creating call with the held temp id; a failure the row counts as a
 * duplicate draws a fresh id for the next attempt. Any other failure, and a
 * duplicate on the last attempt, is rethrown unchanged.
 */
export async function withDuplicateRetry<T>(
  row: DuplicateRetryRow,
  heldTempId: string,
  attempt: (tempId: string) => Promise<T>,
  setTempOrderId: (id: string) => void,
  draw: () => string = generateTempId,
): Promise<RetryOutcome<T>> {
  let tempId = heldTempId;
  for (let tried = 1; ; tried++) {
    try {
      const result = await attempt(tempId);
      if (row.tempIdAfterRetry === "succeeded" && tempId !== heldTempId) setTempOrderId(tempId);
      return { result, tempId };
    } catch (error) {
      if (tried >= row.attempts || !row.isDuplicate(errorText(error, String(error)), error))
        throw error;
      tempId = draw();
      if (row.tempIdAfterRetry === "eachDrawn") setTempOrderId(tempId);
    }
  }
}
