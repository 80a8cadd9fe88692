// The order screens' choice of what to print.
import type { RowTree } from "./rows";

export const printing = {
  kotChoice: ["Print Option", "प्रिंट विकल्प", "ప్రింట్ ఎంపిక"],
  selectPrintType: [
    "What would you like to print?",
    "आप क्या प्रिंट करना चाहेंगे?",
    "మీరు ఏమి ప్రింట్ చేయాలనుకుంటున్నారు?",
  ],
  billOnly: ["Print Bill", "बिल प्रिंट करें", "బిల్లు ప్రింట్ చేయండి"],
  billAndKot: ["Print KOT + Bill", "KOT + बिल प्रिंट करें", "KOT + బిల్లు ప్రింట్ చేయండి"],
} as const satisfies RowTree;
