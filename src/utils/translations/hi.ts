// Hindi. Same shape as the English table (without `settings.confirmClearData`),
// plus `versionInfo.bugFixesList`, a list that no lookup returns.
import { allRows } from "./allRows";
import { COLUMN, column } from "./sections/rows";
import type { OtherLanguageTable } from "./types";

export const hi = {
  ...column(allRows, COLUMN.hi),
  versionInfo: {
    bugFixesList: [
      "नेविगेशन का प्रदर्शन बेहतर किया गया",
      "छवि अपलोड का टाइमआउट ठीक किया गया",
      "मेनू उपलब्धता का अपडेट ठीक किया गया",
      "वर्णानुक्रम छँटाई ठीक की गई",
      "कार्ट सहेजे रहना ठीक किया गया",
    ],
  },
} as const satisfies OtherLanguageTable & {
  readonly versionInfo: { readonly bugFixesList: readonly string[] };
};
