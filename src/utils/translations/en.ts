// English: the reference table. Its shape fixes the key paths every screen
// may look up (`TranslationKey`) and the shape the other tables must follow.
import { allRows } from "./allRows";
import { COLUMN, column } from "./rows";
import type { TranslationTree } from "./types";

const rows = column(allRows, COLUMN.en);

export const en = {
  ...rows,
  settings: {
    ...rows.settings,
    // Only here: the Hindi and Telugu screens show this English text.
    confirmClearData: "Clear Data & Sign Out",
  },
} as const satisfies TranslationTree;
