// The diner area of the order screens.
import type { RowTree } from "./rows";

export const customerSection = {
  noCustomerSelected: ["No customer selected", "कोई ग्राहक चयनित नहीं", "ఏ కస్టమర్ ఎంచుకోబడలేదు"],
  addCustomerButton: ["Add Customer", "ग्राहक जोड़ें", "కస్టమర్‌ను జోడించండి"],
  editCustomerTitle: ["Edit Customer", "ग्राहक संपादित करें", "కస్టమర్‌ను సవరించండి"],
  removeCustomerTitle: ["Remove Customer", "ग्राहक हटाएं", "కస్టమర్‌ను తొలగించండి"],
  ltvLabel: ["LTV:", "LTV:", "LTV:"],
} as const satisfies RowTree;
