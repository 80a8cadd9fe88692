// The stock adjustment rule: received goods go through receiving, wastage
// through the wastage operation, every other reason as a removal through the
// item change. Only wastage is held against the stock on the page; for the
// other removals the back end decides.
import { InventoryService, type InventoryItem } from "../../services/inventoryService";

export const ADJUSTMENT_REASONS = [
  "Received",
  "Correction",
  "Theft",
  "Damage",
  "Expired",
  "Wastage",
] as const;
export const WASTAGE_REASONS = [
  "Spoilage",
  "Damage",
  "Expired",
  "Quality Issues",
  "Other",
] as const;

export interface AdjustmentForm {
  quantity: string;
  reason: string;
  wastageReason: string;
  supplier: string;
  notes: string;
}

export const EMPTY_ADJUSTMENT: AdjustmentForm = {
  quantity: "",
  reason: "Correction",
  wastageReason: "Spoilage",
  supplier: "",
  notes: "",
};

const SENT_REASONS = new Set(["theft", "damage", "expired", "wastage", "correction"]);

/** The reason as the back end takes it: a known one in lower case, anything else a correction. */
export function normalizeInventoryReason(reason: string): string {
  const normal = reason.trim().toLowerCase();
  return SENT_REASONS.has(normal) ? normal : "correction";
}

/** Why an adjustment is refused before anything is sent: translation keys of title and text. */
export type Refusal =
  | { title: "quantityRequired"; message: "enterQuantity" }
  | { title: "invalidQuantity"; message: "enterValidQuantity" }
  | { title: "invalidQuantity"; text: string };

const WASTAGE_ABOVE_STOCK = "Wastage quantity cannot exceed available stock";

/** The quantity to adjust by, or why the form is refused. */
export function checkAdjustment(
  form: AdjustmentForm,
  item: InventoryItem,
): { quantity: number } | { refusal: Refusal } {
  if (form.quantity === "")
    return { refusal: { title: "quantityRequired", message: "enterQuantity" } };
  const quantity = Number.parseFloat(form.quantity);
  if (Number.isNaN(quantity) || quantity <= 0)
    return { refusal: { title: "invalidQuantity", message: "enterValidQuantity" } };
  if (form.reason === "Wastage" && quantity > item.currentStock)
    return { refusal: { title: "invalidQuantity", text: WASTAGE_ABOVE_STOCK } };
  return { quantity };
}

/**
 * Sends the adjustment and answers the changed item with the reason the
 * success alert names. Supplier and notes go only with "Received", the
 * wastage reason only with "Wastage"; values typed under another reason stay
 * in the form and are not sent.
 */
export async function sendAdjustment(
  item: InventoryItem,
  form: AdjustmentForm,
  quantity: number,
): Promise<{ item: InventoryItem; reason: string }> {
  if (form.reason === "Wastage") {
    const changed = await InventoryService.recordWastage(item.id, quantity, form.wastageReason);
    return { item: changed, reason: `Wastage recorded (${form.wastageReason})` };
  }
  if (form.reason === "Received") {
    const changed = await InventoryService.receiveStock(
      item.id,
      quantity,
      form.supplier,
      form.notes,
    );
    return { item: changed, reason: "Stock received" };
  }
  // A removal: a correction here always lowers the stock.
  const changed = await InventoryService.updateInventoryItem(item.id, {
    quantity: -quantity,
    reason: normalizeInventoryReason(form.reason),
  });
  return { item: changed, reason: form.reason };
}
