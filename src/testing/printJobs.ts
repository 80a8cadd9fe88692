// A print job as the order screens hand it to the print dispatch, for page
// tests and journeys: a dine-in order at table T4 with a beverage and a main
// course, printed as a KOT unless the fields say otherwise.
import type { ReceiptData, ReceiptItem } from "../services/printDispatch";

/** Lines without a category; a test adds the one it needs. */
export const COLD_COFFEE: ReceiptItem = { name: "Cold Coffee", quantity: 2, rate: 90, price: 180 };
export const PANEER_TIKKA: ReceiptItem = {
  name: "Paneer Tikka",
  quantity: 1,
  rate: 240,
  price: 240,
};

/** 420 with 2.5 % CGST and SGST: 441. A fresh object on every call. */
export function sampleReceipt(fields: Partial<ReceiptData> = {}): ReceiptData {
  return {
    orderId: 41,
    orderType: "dine_in",
    paymentMethod: "KOT",
    items: [
      { ...COLD_COFFEE, category: "Beverages" },
      { ...PANEER_TIKKA, category: "Main Course" },
    ],
    subtotal: 420,
    discount: 0,
    cgst: 10.5,
    sgst: 10.5,
    serviceCharge: 0,
    totalAmount: 441,
    tableName: "T4",
    ...fields,
  };
}
