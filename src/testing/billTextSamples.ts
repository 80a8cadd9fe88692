// Sample inputs and a readable form of generated texts, shared by the bill
// and KOT text tests: the canvas page's sample restaurant, bill and KOT.
import { afterAll, beforeAll, vi } from "vitest";
import {
  ESC_POS,
  type CompactBillCustomer,
  type CompactBillData,
} from "../services/billFormats/frame";
import type { StandardInvoiceBillData } from "../services/billFormats/billFormat4";
import type { CompactKotCustomer, CompactKotData } from "../services/billFormats/standardKotV1";

export const SAMPLE_RESTAURANT: CompactBillCustomer = {
  details: { restaurant_name: "My Restaurant", address: "123, Main Street, City - 500001" },
  preferences: { cgst: 2.5, sgst: 2.5, service_charge: 0 },
};

/** 818 with 2.5 % CGST and SGST: 858.90. */
export function sampleBill(fields: Partial<CompactBillData> = {}): CompactBillData {
  return {
    orderId: "432",
    orderType: "Dine In",
    paymentMethod: "Cash",
    tableName: "T-1",
    items: [
      { name: "Apollo Fish", quantity: 1, rate: 419, price: 419 },
      { name: "Kothimeera Kodi Pu", quantity: 1, rate: 399, price: 399 },
    ],
    subtotal: 818,
    discount: 0,
    cgst: 20.45,
    sgst: 20.45,
    cgstPercent: 2.5,
    sgstPercent: 2.5,
    serviceCharge: 0,
    totalAmount: 858.9,
    tokenNumbers: [12],
    show_logo: true,
    show_address: true,
    item_name_single_line: false,
    ...fields,
  };
}

/** A restaurant with every contact field, its mobile number among them. */
export const FULL_RESTAURANT: CompactBillCustomer = {
  details: {
    ...SAMPLE_RESTAURANT.details,
    mobile_number: "9876543210",
    gstin: "36ABCDE1234F1Z5",
    fssai_license: "13623011000123",
  },
  preferences: { cgst: 2.5, sgst: 2.5, service_charge: 10 },
};

/**
 * A reprint with every charge (rounding −0.4), an add-on and an override
 * modifier, a name too long for any item column, two tokens, the staff member
 * and the covers: 858.00.
 */
export function fullBill(fields: Partial<StandardInvoiceBillData> = {}): StandardInvoiceBillData {
  const bill = sampleBill({
    items: [
      {
        name: "Chicken Biryani Family Pack XL",
        quantity: 2,
        rate: 349.5,
        price: 699,
        modifiers: [
          { name: "Raita", priceType: "addon", price: 30, quantity: 2 },
          { name: "Less Spicy", priceType: "override", price: 0, quantity: 1 },
        ],
      },
      { name: "Tea", quantity: 1, rate: 20, price: 20 },
    ],
    subtotal: 779,
    discount: 50,
    serviceCharge: 72.9,
    cgst: 18.25,
    sgst: 18.25,
    tip: 20,
    roundingAdj: -0.4,
    totalAmount: 858,
    isReprint: true,
    tokenNumbers: [12, 13],
    show_mobile: true,
  });
  return { ...bill, staffName: "Ravi", covers: 4, serviceChargePercent: 10, ...fields };
}

export const SAMPLE_KOT_RESTAURANT: CompactKotCustomer = {
  details: { restaurant_name: "My Restaurant", address: "123, Main Street, City - 500001" },
};

export function sampleKot(fields: Partial<CompactKotData> = {}): CompactKotData {
  return {
    orderId: "432",
    orderType: "Dine In",
    tableName: "T-1",
    tokenNo: 12,
    items: [
      { name: "Apollo Fish", quantity: 1 },
      { name: "Kothimeera Kodi Pu", quantity: 1 },
    ],
    show_logo: false,
    show_address: true,
    ...fields,
  };
}

const NAMES: [string, string][] = [
  [ESC_POS.BOLD_ON, "<B>"],
  [ESC_POS.BOLD_OFF, "</B>"],
  [ESC_POS.FONT_A, "<FA>"],
  [ESC_POS.FONT_B, "<FB>"],
  [ESC_POS.DOUBLE_WIDTH, "<DW>"],
  [ESC_POS.NORMAL_SIZE, "<N>"],
  [ESC_POS.SPACING_0, "<SP0>"],
  [ESC_POS.CENTER, "<C>"],
  [ESC_POS.LEFT, "<L>"],
];

/** The text's lines with each embedded sequence named and any other control shown as <xNN>. */
export function readableLines(text: string): string[] {
  let named = text;
  for (const [sequence, name] of NAMES) named = named.split(sequence).join(name);
  // eslint-disable-next-line no-control-regex -- showing control characters is the point
  const controls = /[\x00-\x09\x0b-\x1f\x7f]/g;
  named = named.replace(controls, (c) => `<x${c.charCodeAt(0).toString(16).padStart(2, "0")}>`);
  return named.split("\n");
}

/** The lines as printed: every embedded sequence removed. */
export function visibleLines(text: string): string[] {
  let visible = text;
  for (const [sequence] of NAMES) visible = visible.split(sequence).join("");
  return visible.split("\n");
}

/** Every test of the file runs at 09:05 on 17 December 2026, in Kolkata's time zone. */
export function pinClock(): void {
  beforeAll(() => {
    vi.stubEnv("TZ", "Asia/Kolkata");
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date("2026-12-17T03:35:00Z"));
  });
  afterAll(() => {
    vi.useRealTimers();
    vi.unstubAllEnvs();
  });
}
