// Pure rules of the assignment tab: the units a component may take, the rows
// of the assignment table, the save's checks and entries, and how an edit
// splits into removals, changes and creations.
import type { MenuItem } from "../../types/menu";
import type { MenuItemRecipeMapping, Recipe, RecipeMappingInput } from "../../types/recipe";
import { groupMappingsByMenuItem } from "../../utils/recipeUtils";

/** Units are restricted by group, never converted. */
const UNIT_GROUPS = {
  VOLUME: ["liters", "ml"],
  WEIGHT: ["kg", "gm"],
  COUNT_PCS: ["pcs"],
  COUNT_EXACT: ["count"],
  COUNT_PACKETS: ["packets"],
} as const;

const ALL_COMPONENT_UNITS = ["kg", "gm", "liters", "ml", "count", "pcs", "packets"];

/** The units a component of a recipe in `unit` may take. */
export function getAllowedUnits(unit: string | undefined): string[] {
  if (!unit) return [...ALL_COMPONENT_UNITS];
  const wanted = unit.toLowerCase().trim();
  const group = Object.values(UNIT_GROUPS).find((g) => (g as readonly string[]).includes(wanted));
  return group ? [...group] : [wanted];
}

/** A row of the assignment dialog. */
export interface RecipeComponent {
  /** The assignment's id, or "component_…" for a row added in the dialog. */
  id: string;
  recipeId: string;
  quantity: number;
  unit: string;
  type: "required" | "optional";
}

const NEW_COMPONENT_PREFIX = "component_";

let lastStamp = 0;
/** A new row; its id is unique within the form even when two come in one millisecond. */
export function newComponent(): RecipeComponent {
  lastStamp = Math.max(Date.now(), lastStamp + 1);
  return {
    id: `${NEW_COMPONENT_PREFIX}${lastStamp}`,
    recipeId: "",
    quantity: 1,
    unit: "pcs",
    type: "required",
  };
}

export interface AssignmentRow {
  menuItem: MenuItem;
  mappings: MenuItemRecipeMapping[];
  /** The assignment the row shows and acts on. */
  selected: MenuItemRecipeMapping;
}

export type AssignmentListing =
  { kind: "none" } | { kind: "noMatch" } | { kind: "rows"; rows: AssignmentRow[] };

/**
 * The table of the assignment tab: the assignments that match the search,
 * one row per menu item in group order; menu items missing from `menuItems`
 * are left out. `chosen` maps a menu item id to the recipe its row shows.
 */
export function assignmentListing(
  mappings: readonly MenuItemRecipeMapping[],
  menuItems: readonly MenuItem[],
  search: string,
  chosen: Readonly<Record<string, string>>,
): AssignmentListing {
  if (mappings.length === 0) return { kind: "none" };
  const query = search.trim().toLowerCase();
  const itemOf = (m: MenuItemRecipeMapping) => menuItems.find((i) => i.id === String(m.menuItemId));
  const counted = query
    ? mappings.filter((m) => {
        const item = itemOf(m);
        return [item?.name, item?.category, m.recipeName].some((t) =>
          (t ?? "").toLowerCase().includes(query),
        );
      })
    : [...mappings];
  if (counted.length === 0) return { kind: "noMatch" };
  const rows: AssignmentRow[] = [];
  for (const [itemId, group] of groupMappingsByMenuItem(counted)) {
    const menuItem = menuItems.find((i) => i.id === itemId);
    if (!menuItem) continue;
    const selected = group.find((m) => m.recipeId === chosen[itemId]) ?? group[0];
    rows.push({ menuItem, mappings: group, selected });
  }
  return { kind: "rows", rows };
}

/** A save refused before anything is sent: the alert's type, title and text keys. */
export interface SaveRefusal {
  title: "alerts.validationError" | "alerts.error" | "alerts.duplicateRecipe";
  message:
    | "alerts.selectMenuItemFirst"
    | "alerts.selectMenuItemFromList"
    | "alerts.addAtLeastOneComponent"
    | "warnings.noRecipesAvailable"
    | "alerts.selectRecipeForAll"
    | "alerts.quantitiesGreaterThanZero"
    | "alerts.duplicateRecipeMessage";
}

export interface AssignmentForm {
  menuItemId: string | null;
  recipeComponents: RecipeComponent[];
  isEditMode: boolean;
}

/** The save's checks, in order; null when the form may be saved. */
export function checkAssignment(
  form: AssignmentForm,
  menuText: string,
  menuItems: readonly MenuItem[],
  recipes: readonly Recipe[],
): SaveRefusal | null {
  const text = menuText.trim();
  const refuse = (
    message: SaveRefusal["message"],
    title: SaveRefusal["title"] = "alerts.validationError",
  ) => ({
    title,
    message,
  });
  if (form.menuItemId === null || text === "") return refuse("alerts.selectMenuItemFirst");
  const item = menuItems.find((i) => i.id === form.menuItemId);
  if (!item || item.name.toLowerCase() !== text.toLowerCase()) {
    return refuse("alerts.selectMenuItemFromList");
  }
  const rows = form.recipeComponents;
  if (rows.length === 0) return refuse("alerts.addAtLeastOneComponent");
  if (recipes.length === 0) return refuse("warnings.noRecipesAvailable", "alerts.error");
  for (const row of rows) {
    if (!row.recipeId) return refuse("alerts.selectRecipeForAll");
    if (!(row.quantity > 0)) return refuse("alerts.quantitiesGreaterThanZero");
  }
  const ids = rows.map((r) => r.recipeId);
  if (new Set(ids).size !== ids.length) {
    return refuse("alerts.duplicateRecipeMessage", "alerts.duplicateRecipe");
  }
  return null;
}

/** A failure while building the entries: its translation key and values. */
export class AssignmentEntryError extends Error {
  constructor(
    readonly key: "alerts.recipeNotFoundForComponent" | "alerts.noValidUnit",
    readonly values: Record<string, string | number>,
  ) {
    super(key);
  }
}

/** One bulk entry per row, in order; throws `AssignmentEntryError` for a lost recipe or a blank unit. */
export function assignmentEntries(
  rows: readonly RecipeComponent[],
  item: MenuItem,
  recipes: readonly Recipe[],
): RecipeMappingInput[] {
  return rows.map((row, at) => {
    const recipe = recipes.find((r) => String(r.id) === row.recipeId);
    if (!recipe) {
      throw new AssignmentEntryError("alerts.recipeNotFoundForComponent", { index: at + 1 });
    }
    const units = row.unit || recipe.unit || "pcs";
    if (units.trim() === "") {
      throw new AssignmentEntryError("alerts.noValidUnit", { recipeName: recipe.name });
    }
    return {
      menuItemId: item.id,
      menuItemName: item.name,
      recipeId: row.recipeId,
      recipeName: recipe.name,
      quantity: row.quantity,
      units,
      isOptional: row.type === "optional",
      displayOrder: at + 1,
    };
  });
}

export interface EditPlan {
  /** Assignment ids no row carries any more. */
  removals: string[];
  /** Per row, in order: change the existing assignment, or create a new one. */
  steps: { kind: "update" | "create"; row: RecipeComponent; entry: RecipeMappingInput }[];
}

/** How an edit of a menu item's assignments reaches the back end. */
export function planEdit(
  rows: readonly RecipeComponent[],
  entries: readonly RecipeMappingInput[],
  existing: readonly MenuItemRecipeMapping[],
): EditPlan {
  const rowIds = new Set(rows.map((r) => r.id));
  const existingIds = new Set(existing.map((m) => m.id));
  return {
    removals: existing.filter((m) => !rowIds.has(m.id)).map((m) => m.id),
    steps: rows.map((row, at) => ({
      kind:
        !row.id.startsWith(NEW_COMPONENT_PREFIX) && existingIds.has(row.id) ? "update" : "create",
      row,
      entry: entries[at],
    })),
  };
}
