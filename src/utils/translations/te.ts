// Telugu. Same shape as the English table (without `settings.confirmClearData`).
import { allRows } from "./allRows";
import { COLUMN, column } from "./sections/rows";
import type { OtherLanguageTable } from "./types";

export const te = column(allRows, COLUMN.te) satisfies OtherLanguageTable;
