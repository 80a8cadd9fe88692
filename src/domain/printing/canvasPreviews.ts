// The canvas previews: one sample order printed by the very generators the
// printers use, on 80 mm paper, with the restaurant's own profile when there
// is one. The sample bill carries the logo, address and single-line switches
// but no mobile-number switch, so only bill format 9 (which prints the number
// unless the switch is off) shows the mobile number in its preview.
import type { BillPrinterConfig, KotPrinterConfig } from "../../config/printerFormats";
import { generateCompactBillV1 } from "../../services/billFormats/compactBillV1";
import type { CompactBillCustomer, CompactBillData } from "../../services/billFormats/frame";
import { generateCompactKotBoldV1 } from "../../services/billFormats/standardKotBoldV1";
import {
  generateCompactKotV1,
  type CompactKotCustomer,
  type CompactKotData,
} from "../../services/billFormats/standardKotV1";
import type { CustomerDetails } from "../../services/customerService";
import { BILL_GENERATORS } from "../../services/printDispatch";
import { roundTo2 } from "../../utils/billArithmetic";
import { createLogger } from "../../utils/logger";
import { stripControlSequences } from "./previewText";
import { errorText } from "../../utils/errorText";

const log = createLogger("PrinterCanvasPage");

const PAPER = "80mm";
const SAMPLE_RESTAURANT_NAME = "MY RESTAURANT";
export const SAMPLE_ADDRESS = "123, Main Street, City - 500001";
const DEFAULT_TAX_PERCENT = 2.5;
const SAMPLE_ITEMS = [
  { name: "Apollo Fish", quantity: 1, rate: 419, price: 419 },
  { name: "Kothimeera Kodi Pu", quantity: 1, rate: 399, price: 399 },
];
const SUBTOTAL = 818;
const SAMPLE_ORDER = { orderId: "432", orderType: "Dine In", tableName: "T-1" } as const;

/** The restaurant as the previews print it: the profile's, else the sample one. */
function sampleRestaurant(profile: CustomerDetails | null): CompactBillCustomer {
  const preferences = {
    cgst: profile?.preferences?.cgst ?? DEFAULT_TAX_PERCENT,
    sgst: profile?.preferences?.sgst ?? DEFAULT_TAX_PERCENT,
    service_charge: profile?.preferences?.service_charge ?? 0,
  };
  const details = profile?.details;
  if (!details) {
    return {
      details: { restaurant_name: SAMPLE_RESTAURANT_NAME, address: SAMPLE_ADDRESS },
      preferences,
    };
  }
  return {
    details: {
      restaurant_name: details.restaurant_name,
      address: details.address,
      mobile_number: details.mobile_number,
      gstin: details.gstin,
      fssai_license: details.fssai_license,
    },
    preferences,
  };
}

export type BillSwitches = Pick<
  BillPrinterConfig,
  "show_logo" | "show_address" | "item_name_single_line"
>;

/** Two items of 818 in all, the taxes at the restaurant's percentages. */
export function sampleBill(
  restaurant: CompactBillCustomer,
  switches: BillSwitches,
): CompactBillData {
  const cgstPercent = restaurant.preferences?.cgst ?? DEFAULT_TAX_PERCENT;
  const sgstPercent = restaurant.preferences?.sgst ?? DEFAULT_TAX_PERCENT;
  const cgst = (SUBTOTAL * cgstPercent) / 100;
  const sgst = (SUBTOTAL * sgstPercent) / 100;
  return {
    ...SAMPLE_ORDER,
    paymentMethod: "Cash",
    tokenNumbers: [12],
    items: SAMPLE_ITEMS.map((item) => ({ ...item })),
    subtotal: SUBTOTAL,
    discount: 0,
    serviceCharge: 0,
    cgst: roundTo2(cgst),
    sgst: roundTo2(sgst),
    cgstPercent,
    sgstPercent,
    totalAmount: roundTo2(SUBTOTAL + cgst + sgst),
    show_logo: switches.show_logo,
    show_address: switches.show_address,
    item_name_single_line: switches.item_name_single_line,
  };
}

export type KotSwitches = Pick<KotPrinterConfig, "show_logo" | "show_address">;

/** The KOT names the restaurant by its name and address only. */
const kotRestaurant = ({ details }: CompactBillCustomer): CompactKotCustomer => ({
  details: { restaurant_name: details.restaurant_name, address: details.address },
});

export function sampleKot(switches: KotSwitches): CompactKotData {
  return {
    ...SAMPLE_ORDER,
    tokenNo: 12,
    items: SAMPLE_ITEMS.map(({ name, quantity }) => ({ name, quantity })),
    show_logo: switches.show_logo,
    show_address: switches.show_address,
  };
}

/** The text, or null when its generator failed (logged by message). */
function drawn(what: string, make: () => string): string | null {
  try {
    return make();
  } catch (error) {
    log.error(`${what} preview failed: ${errorText(error, String(error))}`);
    return null;
  }
}

/**
 * The bill text of `format` for the sample order, or null when it failed;
 * a format without a page generator (`default`) previews as the compact bill.
 */
export function billPreview(
  format: string,
  switches: BillSwitches,
  profile: CustomerDetails | null,
): string | null {
  const restaurant = sampleRestaurant(profile);
  const generate = BILL_GENERATORS[format] ?? generateCompactBillV1;
  return drawn("Bill", () => generate(restaurant, sampleBill(restaurant, switches), PAPER));
}

/** The KOT text of `format` for the sample order without any control sequence, or null when it failed. */
export function kotPreview(
  format: string,
  switches: KotSwitches,
  profile: CustomerDetails | null,
): string | null {
  const restaurant = kotRestaurant(sampleRestaurant(profile));
  const generate = format === "bill_format_1" ? generateCompactKotBoldV1 : generateCompactKotV1;
  return drawn("KOT", () =>
    stripControlSequences(generate(restaurant, sampleKot(switches), PAPER)),
  );
}
