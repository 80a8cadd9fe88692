// The lookup behind `t`: the current language's text, else the English text,
// else the key path itself, so a screen never shows an empty label.
import type { Language, Replacements } from "./types";
import type { TranslationTree } from "./sections/rows";

type Found = { kind: "text"; text: string } | { kind: "section" } | { kind: "missing" };

function walk(table: TranslationTree, names: readonly string[]): Found {
  let entry: TranslationTree[string] | undefined = table;
  for (const name of names) {
    if (typeof entry !== "object" || Array.isArray(entry) || entry === null) {
      return { kind: "missing" };
    }
    entry = Object.hasOwn(entry, name) ? (entry as TranslationTree)[name] : undefined;
    // An empty text counts as missing.
    if (entry === undefined || entry === "") return { kind: "missing" };
  }
  return typeof entry === "string" ? { kind: "text", text: entry } : { kind: "section" };
}

/**
 * Looks `path` up in `tables[language]`, falling back to `tables.en` and then
 * to the path. Fills every `{{name}}` whose name is in `replacements`; other
 * braces (`{id}`, unfilled `{{x}}`) stay as they are.
 */
export function translate(
  tables: Readonly<Record<Language, TranslationTree>>,
  language: Language,
  path: string,
  replacements?: Replacements,
): string {
  const names = path.split(".");
  let found = walk(tables[language], names);
  if (found.kind === "section") {
    // Straight to the console, not through the logger: the warning is read
    // word for word, without the logger's "[App]" prefix, and release builds
    // keep it where the logger drops its warnings.
    console.warn(`Translation path "${path}" points to an object, not a string`);
  }
  if (found.kind !== "text") found = walk(tables.en, names);
  let text = found.kind === "text" ? found.text : path;
  for (const [name, value] of Object.entries(replacements ?? {})) {
    text = text.split(`{{${name}}}`).join(String(value));
  }
  return text;
}
