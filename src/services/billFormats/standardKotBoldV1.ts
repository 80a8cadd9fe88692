// KOT format `bill_format_1`: the compact KOT with bold around the name, the
// KOT number, the token, the reprint mark, the quantities and the total.
import { ESC_POS } from "./frame";
import { buildKotText, type CompactKotCustomer, type CompactKotData } from "./standardKotV1";

const bold = (text: string) => ESC_POS.BOLD_ON + text + ESC_POS.BOLD_OFF;

export function generateCompactKotBoldV1(
  customer: CompactKotCustomer,
  kot: CompactKotData,
  paperSize = "80mm",
): string {
  return buildKotText(customer, kot, paperSize, bold);
}
