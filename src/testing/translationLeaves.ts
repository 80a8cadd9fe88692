// Test helper: every text of a translation table with its dotted key path.
// Lists (Hindi's `versionInfo.bugFixesList`) are not texts and are left out.
import type { TranslationTree } from "../utils/translations/sections/rows";

export function leafTexts(tree: TranslationTree, prefix = ""): [path: string, text: string][] {
  return Object.entries(tree).flatMap(([name, entry]): [string, string][] =>
    typeof entry === "string"
      ? [[prefix + name, entry]]
      : Array.isArray(entry)
        ? []
        : leafTexts(entry as TranslationTree, `${prefix}${name}.`),
  );
}
