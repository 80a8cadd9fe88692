// A stock transfer record as the back end lists it: 5 kg of Sugar from
// member 10 to member 20, pending, created 05-Mar-2025 02:30 pm in Kolkata.
import type { InventoryTransfer } from "../services/inventoryTransferService";

export const transfer = (id: number, over: Partial<InventoryTransfer> = {}): InventoryTransfer => ({
  id,
  franchise_id: 1,
  from_user_id: 10,
  from_label: "Main",
  to_user_id: 20,
  to_label: "North",
  source_inventory_item_id: 5,
  sku_code: "SUG01",
  item_name: "Sugar",
  category: "Dry",
  unit: "kg",
  quantity: 5,
  accepted_quantity: null,
  status: "pending",
  rejection_reason: null,
  expires_at: null,
  responded_at: null,
  resolved_at: null,
  created_at: "2025-03-05T09:00:00Z",
  updated_at: "2025-03-05T09:00:00Z",
  ...over,
});
