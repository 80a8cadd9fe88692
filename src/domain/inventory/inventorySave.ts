// What "Save" in the item dialog does: create a new item (no target), add
// the typed quantity to the listed item carrying the SKU, or correct an
// edited item's stock to the typed total. Changes are sent as signed
// differences with the reason "correction", and left out when zero.
import { InventoryService, type InventoryItem } from "../../services/inventoryService";

export interface ItemFormValues {
  name: string;
  category: string;
  sku: string;
  quantity: string;
  unit: string;
  lowStockThreshold: number;
  threshold: number;
  supplier: string;
  /** A drawn code is never looked up as an existing item: such a save always creates. */
  newSku?: boolean;
}

export interface SaveOutcome {
  item: InventoryItem;
  /** The listed item the answer replaces; none when it is appended. */
  replaces?: number;
  title: string;
  message: string;
}

const decimal = (text: string) => (text.trim() === "" ? 0 : parseFloat(text));
const finiteOr0 = (value: number) => (Number.isFinite(value) ? value : 0);

function changeRequest(change: number, form: ItemFormValues) {
  return {
    ...(change !== 0 ? { quantity: change, reason: "correction" } : {}),
    lowStockThreshold: form.lowStockThreshold,
    supplier: form.supplier,
    itemName: form.name,
    category: form.category,
    unit: form.unit,
  };
}

export async function saveItem(
  form: ItemFormValues,
  editing: InventoryItem | null,
  items: InventoryItem[],
): Promise<SaveOutcome> {
  if (editing) {
    const quantity = decimal(form.quantity);
    const change = finiteOr0(quantity - editing.currentStock);
    const item = await InventoryService.updateInventoryItem(
      editing.id,
      changeRequest(change, form),
    );
    return {
      item,
      replaces: editing.id,
      title: "Item Updated",
      message: `Updated "${editing.name}" quantity to ${finiteOr0(quantity).toFixed(2)}`,
    };
  }
  const target =
    form.sku !== "" && !form.newSku ? items.find((item) => item.sku === form.sku) : undefined;
  if (target) {
    const change = finiteOr0(decimal(form.quantity));
    const total = target.currentStock + change;
    const item = await InventoryService.updateInventoryItem(target.id, changeRequest(change, form));
    return {
      item,
      replaces: target.id,
      title: "Quantity Added",
      message: `Added ${change.toFixed(2)} to "${target.name}". New total: ${total.toFixed(2)}`,
    };
  }
  const item = await InventoryService.createInventoryItem({
    itemName: form.name,
    category: form.category,
    unit: form.unit,
    quantity: decimal(form.quantity),
    lowStockThreshold: form.lowStockThreshold,
    supplier: form.supplier,
    skuCode: form.sku === "" ? undefined : form.sku,
  });
  return {
    item,
    title: "Item Created",
    message: `New item "${item.name}" created successfully`,
  };
}

/** The threshold text as a number; empty, 0 or not a number gives 2. */
export function thresholdOf(text: string): number {
  const value = parseFloat(text);
  return text.trim() === "" || !Number.isFinite(value) || value === 0 ? 2 : value;
}
