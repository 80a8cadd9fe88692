// Shapes of the translation tables.
import type { en } from "./en";

export type Language = "en" | "te" | "hi";

/** Every dotted path of a text in `T`: `"sidebar.orders"`, `"common.ok"`, … */
export type LeafPath<T> = {
  [K in keyof T & string]: T[K] extends string
    ? K
    : T[K] extends readonly unknown[]
      ? never
      : `${K}.${LeafPath<T[K]>}`;
}[keyof T & string];

/** A key path of the English table; a mistyped key fails the type check. */
export type TranslationKey = LeafPath<typeof en>;

/** Values for `{{name}}` placeholders. */
export type Replacements = Readonly<Record<string, string | number>>;

type Translated<T> = {
  readonly [K in keyof T]: T[K] extends string ? string : Translated<T[K]>;
};

type English = Translated<typeof en>;

/**
 * The Hindi and Telugu tables: every English key, except the one text that
 * stands in English only (those screens show it through the fallback).
 */
export type OtherLanguageTable = Omit<English, "settings"> & {
  readonly settings: Omit<English["settings"], "confirmClearData">;
};
