// Number forms of the dashboard panels, in the display language's Indian
// locale (en-IN, hi-IN, te-IN), and safe readers for answers whose groups or
// fields may be missing: a panel never throws on a short answer.
import type { Language } from "../../utils/translations/types";
import type { Period } from "../../utils/periodRange";

/** The four values every panel receives from the home screen. */
export interface PanelProps {
  period: Period;
  selectedDate: string;
  customStartDate?: string;
  customEndDate?: string;
}

export const indianLocale = (language: Language): string => `${language}-IN`;

/** A finite number, else 0. */
export const num = (value: unknown): number =>
  typeof value === "number" && Number.isFinite(value) ? value : 0;

/** A field of a group that may be missing, null or not an object. */
export function field(group: unknown, key: string): unknown {
  return typeof group === "object" && group !== null
    ? (group as Record<string, unknown>)[key]
    : undefined;
}

/** Rupees with the rupee sign, Indian grouping and exactly `decimals` places. */
export function formatRupees(value: unknown, language: Language, decimals = 2): string {
  return new Intl.NumberFormat(indianLocale(language), {
    style: "currency",
    currency: "INR",
    minimumFractionDigits: decimals,
    maximumFractionDigits: decimals,
  }).format(num(value));
}

/** A count with Indian grouping, rounded to a whole number. */
export function formatCount(value: unknown, language: Language): string {
  return new Intl.NumberFormat(indianLocale(language), { maximumFractionDigits: 0 }).format(
    num(value),
  );
}

/** Indian grouping with up to three decimals, none when whole. */
export function formatPoints(value: unknown, language: Language): string {
  return new Intl.NumberFormat(indianLocale(language), { maximumFractionDigits: 3 }).format(
    num(value),
  );
}

/** A text or number as text; anything else as "". */
export const text = (value: unknown): string =>
  typeof value === "string" ? value : typeof value === "number" ? String(value) : "";

/** The entries of a list that are records; a missing list is empty. */
export function records<T>(value: unknown): T[] {
  return Array.isArray(value)
    ? (value.filter((v) => typeof v === "object" && v !== null) as T[])
    : [];
}
