// Words shared by many screens (the recent-orders view reads them).
import type { RowTree } from "./rows";

export const common = {
  loading: ["Loading", "लोड हो रहा है", "లోడ్ అవుతోంది"],
  cancel: ["Cancel", "रद्द करें", "రద్దు చేయండి"],
  save: ["Save", "सहेजें", "సేవ్ చేయండి"],
  delete: ["Delete", "हटाएं", "తొలగించండి"],
  edit: ["Edit", "संपादित करें", "సవరించండి"],
  add: ["Add", "जोड़ें", "జోడించండి"],
  close: ["Close", "बंद करें", "మూసివేయండి"],
  confirm: ["Confirm", "पुष्टि करें", "నిర్ధారించండి"],
  yes: ["Yes", "हाँ", "అవును"],
  no: ["No", "नहीं", "కాదు"],
  ok: ["OK", "ठीक है", "సరే"],
  error: ["Error", "त्रुटि", "లోపం"],
  success: ["Success", "सफल", "విజయం"],
  warning: ["Warning", "चेतावनी", "హెచ్చరిక"],
  info: ["Info", "जानकारी", "సమాచారం"],
} as const satisfies RowTree;
