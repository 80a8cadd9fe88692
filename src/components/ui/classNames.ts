/** The class names given, skipping the empty and false ones, as one `class` text. */
export function classNames(...names: (string | false | null | undefined)[]): string {
  return names.filter(Boolean).join(" ");
}
