// The rules of the transfers screen that need no drawing: who the user is in
// the franchise, which transfers a search and a branch choice keep, which
// actions a row offers, and how quantities, dates and errors read.
import { isAxiosError } from "axios";
import type { CurrentUser } from "../../services/authService";
import type {
  InventoryTransfer,
  TransferDestination,
  TransferStatus,
} from "../../services/inventoryTransferService";

export type TransferRole =
  | { kind: "branch"; actorId: number | null; franchiseId: unknown }
  | { kind: "owner"; ids: ReadonlySet<number> }
  | { kind: "none" };

const asNumber = (value: unknown): number | null => {
  if (typeof value === "number" && Number.isFinite(value)) return value;
  if (typeof value === "string" && value.trim() !== "" && Number.isFinite(Number(value)))
    return Number(value);
  return null;
};

/**
 * The back end may have recorded an owner under any of its ids, so every
 * numeric one counts as the owner's.
 */
function ownerIdCandidates(user: CurrentUser | null, userId: number | null): Set<number> {
  const ids = new Set<number>();
  for (const value of [user?.id, user?.owner_id, user?.actor?.id, userId]) {
    const id = asNumber(value);
    if (id !== null) ids.add(id);
  }
  return ids;
}

export function transferRole(user: CurrentUser | null, userId: number | null): TransferRole {
  const actor = user?.actor;
  const role = actor?.franchise_role;
  if (role === "branch")
    return { kind: "branch", actorId: asNumber(actor?.id), franchiseId: actor?.franchise_id };
  if (
    role === "owner" ||
    ((role === undefined || role === null || role === "") && user?.account_type === "owner")
  )
    return { kind: "owner", ids: ownerIdCandidates(user, userId) };
  return { kind: "none" };
}

/** The statuses in the order the filter lists them, with their badge colours. */
export const statusConfig: Record<TransferStatus, { color: string }> = {
  pending: { color: "#F59E0B" },
  accepted: { color: "#10B981" },
  partially_accepted: { color: "#3B82F6" },
  rejected: { color: "#EF4444" },
  returned: { color: "#8B5CF6" },
  disposed: { color: "#6B7280" },
  cancelled: { color: "#6B7280" },
  expired: { color: "#EC4899" },
};
export const TRANSFER_STATUSES = Object.keys(statusConfig) as TransferStatus[];
export const isKnownStatus = (status: string): status is TransferStatus =>
  Object.prototype.hasOwnProperty.call(statusConfig, status);

export function branchLabel(destination: TransferDestination): string {
  const { address, label, user_id } = destination;
  if (address) return label ? `${address} — ${label}` : address;
  return label || `Branch ${user_id}`;
}

/** Whether a destination's label holds the search text; blank searches keep all. */
export const labelMatches = (label: string, search: string) =>
  search.trim() === "" || label.toLowerCase().includes(search.toLowerCase());

const lower = (value: string | null | undefined) => (value ?? "").toLowerCase();

function matchesSearch(transfer: InventoryTransfer, q: string): boolean {
  if (q === "trf" || q === "trf-") return true;
  const idPart = q.startsWith("trf-") ? q.slice(4) : q.startsWith("trf") ? q.slice(3) : q;
  if (idPart !== "") {
    const id = String(transfer.id);
    if (id.includes(idPart) || id.padStart(4, "0").includes(idPart)) return true;
  }
  return [transfer.item_name, transfer.sku_code, transfer.from_label, transfer.to_label].some(
    (text) => lower(text).includes(q),
  );
}

/**
 * The rows to show: the search text is taken whole (blanks included, never
 * trimmed) unless it is blank; a chosen member keeps what it sent and what
 * it received; newest first, equal times in the order of the answer.
 */
export function filterTransfers(
  transfers: readonly InventoryTransfer[],
  search: string,
  branch: number | "All",
): InventoryTransfer[] {
  const q = search.toLowerCase();
  return transfers
    .filter((t) => search.trim() === "" || matchesSearch(t, q))
    .filter((t) => branch === "All" || t.from_user_id === branch || t.to_user_id === branch)
    .map((t, index) => ({ t, index, time: Date.parse(t.created_at) || 0 }))
    .sort((a, b) => b.time - a.time || a.index - b.index)
    .map(({ t }) => t);
}

export type RowAction = "view" | "accept" | "reject" | "cancel" | "return" | "dispose";

const inSide = (role: TransferRole, id: unknown): boolean => {
  const value = asNumber(id);
  if (value === null) return false;
  if (role.kind === "owner") return role.ids.has(value);
  if (role.kind === "branch") return role.actorId === value;
  return false;
};

/** A transfer both from and to the user counts as addressed to it: no Cancel. */
export function rowActions(transfer: InventoryTransfer, role: TransferRole): RowAction[] {
  const toUs = inSide(role, transfer.to_user_id);
  const fromUs = inSide(role, transfer.from_user_id);
  if (transfer.status === "pending") {
    if (toUs) return ["view", "accept", "reject"];
    if (fromUs) return ["view", "cancel"];
  }
  if (transfer.status === "rejected" && toUs && role.kind === "branch")
    return ["view", "return", "dispose"];
  return ["view"];
}

export function quantityText(transfer: InventoryTransfer): string {
  const amount =
    transfer.status === "partially_accepted" &&
    transfer.accepted_quantity !== null &&
    transfer.accepted_quantity !== undefined
      ? `${transfer.accepted_quantity}/${transfer.quantity}`
      : String(transfer.quantity);
  return `${amount} ${transfer.unit}`;
}

const dateOf = (value: string | null | undefined): Date | null => {
  if (!value) return null;
  const date = new Date(value);
  return Number.isNaN(date.getTime()) ? null : date;
};

/** 05-Mar-2025 in the device's time zone; "-" for none. */
export function formatDate(value: string | null | undefined): string {
  const date = dateOf(value);
  if (!date) return "-";
  const parts = new Intl.DateTimeFormat("en-IN", {
    day: "2-digit",
    month: "short",
    year: "numeric",
  }).formatToParts(date);
  const part = (type: string) => parts.find((p) => p.type === type)?.value ?? "";
  return `${part("day")}-${part("month")}-${part("year")}`;
}

/** 02:30 pm in the device's time zone; midnight and noon read 12; "-" for none. */
export function formatTime(value: string | null | undefined): string {
  const date = dateOf(value);
  if (!date) return "-";
  const parts = new Intl.DateTimeFormat("en-IN", {
    hour: "2-digit",
    minute: "2-digit",
    hourCycle: "h12",
  }).formatToParts(date);
  const part = (type: string) => parts.find((p) => p.type === type)?.value ?? "";
  return `${part("hour").padStart(2, "0")}:${part("minute")} ${part("dayPeriod").toLowerCase()}`;
}

/** Text of a quantity field: digits with at most one point, or nothing. */
export const isQuantityText = (text: string) => /^\d*\.?\d*$/.test(text);

/**
 * The answer's `detail` (a list of validation entries joined by "; "), else
 * the error's own message, else the operation's fallback.
 */
export function transferErrorText(error: unknown, fallback: string): string {
  const body: unknown = isAxiosError(error) ? error.response?.data : undefined;
  const detail =
    typeof body === "object" && body !== null ? (body as { detail?: unknown }).detail : undefined;
  if (typeof detail === "string" && detail !== "") return detail;
  if (Array.isArray(detail)) {
    const texts = detail
      .map((entry: unknown) =>
        typeof entry === "object" && entry !== null ? (entry as { msg?: unknown }).msg : undefined,
      )
      .filter((msg): msg is string => typeof msg === "string" && msg !== "");
    if (texts.length > 0) return texts.join("; ");
  }
  if (error instanceof Error && error.message) return error.message;
  return fallback;
}
