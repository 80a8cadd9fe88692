// The stock items for the recipe screen: loaded when the caller asks, and
// searched by SKU or name. The list lives as long as the screen using it.
import { useCallback, useState } from "react";
import { InventoryService, type InventoryItem } from "../../services/inventoryService";
import type { InventorySearchResult } from "../../types/recipe";

function searchResult(item: InventoryItem): InventorySearchResult {
  return {
    id: item.id,
    name: item.name,
    sku: item.sku,
    skuCode: item.sku,
    category: item.category,
    unit: item.unit,
    quantity: item.quantity ? Number(item.quantity) : item.currentStock,
    currentStock: item.currentStock,
  };
}

/**
 * The items whose SKU, name or SKU code contains `query`, case-insensitively,
 * in their order; a blank query keeps them all. The query is compared untrimmed.
 */
export function searchInventory(
  query: string,
  items: InventorySearchResult[],
): InventorySearchResult[] {
  if (query.trim() === "") return items;
  const wanted = query.toLowerCase();
  return items.filter((item) =>
    [item.sku, item.name, item.skuCode].some((text) => text?.toLowerCase().includes(wanted)),
  );
}

export function useInventory() {
  const [allInventoryItems, setItems] = useState<InventorySearchResult[]>([]);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const loadInventoryItems = useCallback(async () => {
    setLoading(true);
    setError(null);
    try {
      setItems((await InventoryService.getInventoryItems()).map(searchResult));
    } catch {
      setError("Failed to load inventory items");
      setItems([]);
    } finally {
      setLoading(false);
    }
  }, []);

  return { allInventoryItems, loading, error, loadInventoryItems, searchInventory };
}
