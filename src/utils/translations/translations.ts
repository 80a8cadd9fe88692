// The three tables, by language code.
import { en } from "./en";
import { hi } from "./hi";
import { te } from "./te";
import type { Language } from "./types";
import type { TranslationTree } from "./sections/rows";

export const translations: Readonly<Record<Language, TranslationTree>> = { en, hi, te };

export const LANGUAGES: readonly Language[] = ["en", "te", "hi"];

export function isLanguage(value: unknown): value is Language {
  return (LANGUAGES as readonly unknown[]).includes(value);
}
