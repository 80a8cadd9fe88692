// The inventory screen as its tests draw it: a stock item record and the
// screen inside its providers, with the toasts shown.
import { act, render } from "@testing-library/react";
import { MemoryRouter } from "react-router-dom";
import { vi } from "vitest";
import type { InventoryItem } from "../services/inventoryService";
import { ToastContainer } from "../components/ToastContainer";
import { LanguageProvider } from "../context/LanguageContext";
import { ToastProvider } from "../context/ToastContext";
import InventoryControl from "../pages/InventoryControl";

/** A listed item at 10 kg; `over` changes any field. */
export const inventoryItem = (id: number, over: Partial<InventoryItem> = {}): InventoryItem => ({
  id,
  name: `Item ${id}`,
  category: "Dry",
  stock: "10.00 kg",
  lastAdjusted: "01/01/2026 10:00",
  sku: `SKU-${id}`,
  status: "active",
  currentStock: 10,
  totalStock: 10,
  unit: "kg",
  threshold: 2,
  supplier: "Acme",
  ...over,
});

/** Lets answers and timers that are due settle (under fake timers). */
export const settle = () => act(() => vi.advanceTimersByTimeAsync(0));

/** The screen with its list loaded, under fake timers. */
export async function showInventoryScreen() {
  render(
    <LanguageProvider>
      <ToastProvider>
        <MemoryRouter>
          <InventoryControl mayOpenTransfers />
        </MemoryRouter>
        <ToastContainer />
      </ToastProvider>
    </LanguageProvider>,
  );
  await settle();
}
