// The rules a new custom menu set's name must pass, first failure wins.
// Lengths count UTF-16 code units of the trimmed name. A name clashes with an
// existing set when both give the same set id: that covers equality ignoring
// case and also names that differ only in blanks or a hyphen ("Ac-Menu" or
// "Ac  Menu" beside "Ac Menu"), which would otherwise give two sets one id
// and mix their stored items. Platform names are not reserved here.
import { menuSetId } from "../../utils/menuSetId";

/** How a new custom set starts: empty, or with another set's items. */
export type CustomMenuMode = "fresh" | "import";

const MENU_SET_NAME_MIN = 2;
const MENU_SET_NAME_MAX = 30;

/** The message of the first rule `typed` breaks, or "" when it passes. */
export function customMenuNameError(typed: string, existingMenus: readonly string[]): string {
  const name = typed.trim();
  if (name === "") return "Menu set name is required";
  if (name.length < MENU_SET_NAME_MIN) return "Menu set name must be at least 2 characters";
  if (name.length > MENU_SET_NAME_MAX) return "Menu set name must not exceed 30 characters";
  const id = menuSetId(name);
  if (existingMenus.some((existing) => menuSetId(existing) === id)) {
    return "A menu set with this name already exists";
  }
  return "";
}

/** The sets offered as import source: none whose name holds "custom". */
export function importSources(existingMenus: readonly string[]): string[] {
  return existingMenus.filter((name) => !name.toLowerCase().includes("custom"));
}
