// English: the reference table. Its shape fixes the key paths every screen
// may look up (`TranslationKey`) and the shape the other tables must follow.
import { allRows } from "./allRows";
import { COLUMN, column, type TranslationTree } from "./sections/rows";

const rows = column(allRows, COLUMN.en);

export const en = {
  ...rows,
  settings: {
    ...rows.settings,
    // Only here: the Hindi and Telugu screens show this English text.
    confirmClearData: "Clear Data & Sign Out",
  },
} as const satisfies TranslationTree;
