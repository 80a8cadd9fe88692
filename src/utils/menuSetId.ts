/**
 * The id of a server or custom menu set: its name lower-cased, with every
 * run of white space replaced by one "-" ("Ac  Menu" gives "ac-menu"). The
 * platform sets keep their fixed ids "zomato" and "swiggy".
 */
export function menuSetId(name: string): string {
  return name.toLowerCase().replace(/\s+/g, "-");
}
