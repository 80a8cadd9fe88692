// The tables are written as rows: each text in English, Hindi and Telugu side
// by side, so a reader of the languages checks one line per key and a key can
// never be missing from one language. `column` takes one language's table out.

/**
 * A language's table: named sections whose leaves are texts (or, rarely,
 * lists no lookup returns).
 */
export interface TranslationTree {
  readonly [name: string]: string | readonly string[] | TranslationTree;
}

/** One text in the three languages, in the order English, Hindi, Telugu. */
export type Row = readonly [en: string, hi: string, te: string];

/** A section of rows: named rows and named sub-sections. */
export interface RowTree {
  readonly [name: string]: Row | RowTree;
}

/** Position of a language in a row. */
export const COLUMN = { en: 0, hi: 1, te: 2 } as const;

type Index = (typeof COLUMN)[keyof typeof COLUMN];

/** The tree of one language's texts, with the same names as the rows. */
export type Column<T, I extends Index> = {
  readonly [K in keyof T]: T[K] extends Row ? T[K][I] : Column<T[K], I>;
};

function isRow(entry: Row | RowTree): entry is Row {
  return Array.isArray(entry);
}

/** One language's table of `tree`, keeping the names and their order. */
export function column<T extends RowTree, I extends Index>(tree: T, index: I): Column<T, I> {
  return Object.fromEntries(
    Object.entries(tree).map(([name, entry]) => [
      name,
      isRow(entry) ? entry[index] : column(entry, index),
    ]),
  ) as Column<T, I>;
}
