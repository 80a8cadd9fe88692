// Recipes and their assignment to menu items. The cloud back end owns both;
// the page keeps two copies in browser storage: the recipe copy, which the
// reads fall back to when the back end cannot be read, and the assignment
// copy, kept in step with this service's own assignment writes.
//
// The session token goes along when one is stored; a 401 is an ordinary
// failure here (the caller decides), and no session ends. Failures are
// logged by message and status only.
import { isAxiosError, type AxiosError } from "axios";
import type {
  IngredientChange,
  MenuComponentUpdate,
  MenuItemComponent,
  MenuItemRecipeMapping,
  Recipe,
  RecipeCreateRequest,
  RecipeIngredient,
  RecipeIngredientInput,
  RecipeMappingInput,
  RecipeUpdateRequest,
  UpdatedRecipe,
} from "../types/recipe";
import { createLogger } from "../utils/logger";
import { apiV1Client, logFailure } from "./cloudApiV1";
import { CloudApiError } from "../api-client/cloudError";
import { errorText } from "../utils/errorText";

const log = createLogger("RecipeService");

/** The error of a recipe operation that fails with its own text: a `CloudApiError` of "recipe". */
const recipeError = (message: string, status?: number, details?: unknown) =>
  new CloudApiError(message, status, details, "recipe");

const ordinaryFailure = (error: AxiosError): Error => error;
const REQUEST_LIMIT = { timeout: 15_000 };

/** The recipe paths. */
const recipeAPI = apiV1Client(ordinaryFailure, REQUEST_LIMIT);
/** The menu item component paths. */
const menuComponentAPI = apiV1Client(ordinaryFailure, REQUEST_LIMIT);

export const RECIPES_KEY = "quillmar_recipes";
export const RECIPE_MAPPINGS_KEY = "quillmar_recipe_mappings";

// Ids go into a path as one segment, whatever they hold.
const recipePath = (id: number | string) => `/recipes/${encodeURIComponent(String(id))}`;
const componentPath = (id: number | string) =>
  `/menu-item-components/${encodeURIComponent(String(id))}`;

// ---- records ----

type Fields = Record<string, unknown>;

const isRecord = (value: unknown): value is Fields =>
  typeof value === "object" && value !== null && !Array.isArray(value);

const isEmpty = (value: unknown) => value === undefined || value === null || value === "";

/** The first value that is not absent, null or the empty text (0 and false count), else `fallback`. */
function getFirstNonEmpty<T>(values: readonly unknown[], fallback: T): unknown {
  const found = values.find((value) => !isEmpty(value));
  return found === undefined ? fallback : found;
}

const text = (value: unknown) => String(value);
const id = (value: unknown): number | string => (typeof value === "number" ? value : String(value));

/** The first of `values` that is a real value: not empty, 0 or false. */
function firstTruthy(values: readonly unknown[]): unknown {
  return values.find((value) => !isEmpty(value) && value !== 0 && value !== false);
}

function normalizeIngredient(entry: unknown, position: number): RecipeIngredient {
  const own = isRecord(entry) ? entry : {};
  const nested = isRecord(own.inventory_item) ? own.inventory_item : {};
  const inventoryItemId = getFirstNonEmpty(
    [own.inventoryItemId, own.inventory_item_id, nested.inventory_item_id, nested.id],
    undefined,
  );
  return {
    id: id(getFirstNonEmpty([own.id, own.ingredient_id], `ing_${position}`)),
    ...(inventoryItemId === undefined ? {} : { inventoryItemId: Number(inventoryItemId) }),
    skuCode: text(
      getFirstNonEmpty(
        [own.skuCode, own.sku_code, own.sku, own.inventory_item_code, nested.sku_code, nested.sku],
        "",
      ),
    ),
    name: text(
      getFirstNonEmpty(
        [
          own.name,
          own.item_name,
          own.ingredient_name,
          own.inventory_item_name,
          nested.item_name,
          nested.name,
        ],
        "",
      ),
    ),
    quantity: Number(getFirstNonEmpty([own.quantity, own.required_quantity], 0)),
    unit: text(getFirstNonEmpty([own.unit, own.measurement_unit, nested.unit], "kg")),
    estimatedPrice: Number(
      getFirstNonEmpty([own.estimatedPrice, own.estimated_price, own.price], 0),
    ),
    category: text(getFirstNonEmpty([own.category, own.item_category, nested.category], "")),
  };
}

/** A back-end or stored recipe record in the page's form. */
export function normalizeRecipe(record: unknown): Recipe {
  const r = isRecord(record) ? record : {};
  const now = new Date().toISOString();
  const userId = firstTruthy([r.userId, r.user_id]);
  const tempClientId = firstTruthy([r.tempClientId, r.temp_client_id]);
  return {
    id: id(getFirstNonEmpty([r.id, r.recipe_id], `recipe_${Date.now()}`)),
    name: text(getFirstNonEmpty([r.name, r.recipe_name], "Unnamed Recipe")),
    description: text(getFirstNonEmpty([r.description, r.recipe_description], "")),
    ingredients: Array.isArray(r.ingredients) ? r.ingredients.map(normalizeIngredient) : [],
    totalEstimatedCost: Number(getFirstNonEmpty([r.totalEstimatedCost, r.total_estimated_cost], 0)),
    quantity: Number(getFirstNonEmpty([r.quantity, r.output_quantity, r.resultant_quantity], 1)),
    unit: text(getFirstNonEmpty([r.unit, r.output_unit, r.resultant_unit], "liters")),
    createdAt: text(getFirstNonEmpty([r.createdAt, r.created_at], now)),
    updatedAt: text(getFirstNonEmpty([r.updatedAt, r.updated_at], now)),
    ...(userId === undefined ? {} : { userId: userId as number | string }),
    ...(tempClientId === undefined ? {} : { tempClientId: text(tempClientId) }),
  };
}

// ---- the two copies ----

/** A stored list; missing, unreadable or not a list reads as empty. */
function readCopy(key: string): unknown[] {
  try {
    const value: unknown = JSON.parse(localStorage.getItem(key) ?? "[]");
    return Array.isArray(value) ? value : [];
  } catch {
    return [];
  }
}

function writeCopy(key: string, list: readonly unknown[]): void {
  localStorage.setItem(key, JSON.stringify(list));
}

const readRecipes = () => readCopy(RECIPES_KEY).map(normalizeRecipe);
const readMappings = () => readCopy(RECIPE_MAPPINGS_KEY) as MenuItemRecipeMapping[];
const sameId = (a: unknown, b: unknown) => String(a) === String(b);

/** Replaces the stored recipe with `recipe`'s id; an id not stored is not added. */
function replaceStoredRecipe(recipe: Recipe): void {
  const stored = readCopy(RECIPES_KEY);
  const at = stored.findIndex((r) => isRecord(r) && sameId(normalizeRecipe(r).id, recipe.id));
  if (at < 0) return;
  stored[at] = recipe;
  writeCopy(RECIPES_KEY, stored);
}

function removeStoredRecipe(recipeId: number | string): void {
  writeCopy(
    RECIPES_KEY,
    readRecipes().filter((r) => !sameId(r.id, recipeId)),
  );
}

function removeStoredMappings(keep: (m: MenuItemRecipeMapping) => boolean): void {
  writeCopy(RECIPE_MAPPINGS_KEY, readMappings().filter(keep));
}

// ---- failure texts ----

/** The error's own non-empty text, else `fallback`. */
const ownMessage = (error: unknown, fallback: string) =>
  errorText(error, fallback, { nonEmpty: true });

const answerStatus = (error: unknown) => (isAxiosError(error) ? error.response?.status : undefined);

/** Logs `error` and raises the service's error with `message`. */
function fail(operation: string, error: unknown, message: string): never {
  const status = answerStatus(error);
  logFailure(log, `${operation} failed: ${message}`, status);
  throw recipeError(message, status, isAxiosError(error) ? error.response?.data : undefined);
}

/** A request that got no answer at all: no network, a time limit, the bridge itself. */
const noAnswer = (error: unknown) => !(isAxiosError(error) && error.response);

// ---- request bodies ----

function checkRecipe(request: RecipeCreateRequest | RecipeUpdateRequest): void {
  if (!request.name?.trim()) throw recipeError("Recipe name is required");
  if (!(Number(request.quantity) > 0)) {
    throw recipeError("Resultant quantity must be a positive number");
  }
  if (!request.unit?.trim()) throw recipeError("Resultant unit is required");
}

const ingredientBody = (ingredients: readonly RecipeIngredientInput[]) =>
  ingredients.map((i) => ({
    inventory_item_id: i.inventoryItemId,
    required_quantity: Number(i.quantity),
    unit: i.unit,
  }));

function recipeBody(request: RecipeCreateRequest | RecipeUpdateRequest) {
  return {
    recipe_name: request.name.trim(),
    recipe_description: request.description?.trim() ?? "",
    resultant_quantity: Number(request.quantity),
    resultant_unit: request.unit.trim(),
  };
}

/** A list answer: the array itself, else the first of `fields` that holds one. */
function listOf(answer: unknown, fields: readonly string[]): unknown[] {
  if (Array.isArray(answer)) return answer;
  for (const field of fields) {
    const value = isRecord(answer) ? answer[field] : undefined;
    if (Array.isArray(value)) return value;
  }
  return [];
}

const hasBody = (answer: unknown) => answer !== null && answer !== undefined && answer !== "";

const STILL_ASSIGNED =
  "Cannot delete recipe: It is still assigned to menu items. Please remove all menu assignments first.";
const ASSIGNMENT_WORDS = ["constraint", "foreign key", "still in use", "menu"];

function randomBase36(length: number): string {
  let out = "";
  while (out.length < length) out += Math.random().toString(36).slice(2);
  return out.slice(0, length);
}

function componentUpdateFields(updates: MenuComponentUpdate): MenuComponentUpdate {
  const keys = [
    "menu_item_id",
    "recipe_id",
    "quantity",
    "units",
    "is_optional",
    "display_order",
  ] as const;
  return Object.fromEntries(
    keys.filter((k) => updates[k] !== undefined).map((k) => [k, updates[k]]),
  ) as MenuComponentUpdate;
}

/** A zero or empty change counts as not given. */
const given = (value: unknown) => !isEmpty(value) && value !== 0;

export class RecipeService {
  /** The back end's recipes; the stored copy when it lists none or cannot be read. */
  static async getAllRecipes(): Promise<Recipe[]> {
    const copy = readRecipes();
    try {
      const answer = await recipeAPI.send<unknown>("GET", "/recipes");
      const list = listOf(answer, ["recipes", "data"]);
      if (list.length === 0) return copy;
      const recipes = list.map(normalizeRecipe);
      writeCopy(RECIPES_KEY, recipes);
      return recipes;
    } catch (error) {
      logFailure(
        log,
        `Reading recipes failed: ${ownMessage(error, String(error))}`,
        answerStatus(error),
      );
      return copy;
    }
  }

  /** One recipe; the stored one when the back end cannot be read; null when none. */
  static async getRecipeById(recipeId: number | string): Promise<Recipe | null> {
    try {
      const answer = await recipeAPI.send<unknown>("GET", recipePath(recipeId));
      return hasBody(answer) ? normalizeRecipe(answer) : null;
    } catch (error) {
      logFailure(
        log,
        `Reading recipe failed: ${ownMessage(error, String(error))}`,
        answerStatus(error),
      );
      return readRecipes().find((r) => sameId(r.id, recipeId)) ?? null;
    }
  }

  /** Creates the recipe at the back end only: nothing is kept when it cannot be reached. */
  static async createRecipe(request: RecipeCreateRequest): Promise<Recipe> {
    checkRecipe(request);
    if (!request.ingredients?.length) {
      throw recipeError("At least one ingredient is required");
    }
    let answer: unknown;
    try {
      answer = await recipeAPI.send<unknown>("POST", "/recipes/", {
        ...recipeBody(request),
        ingredients: ingredientBody(request.ingredients),
      });
    } catch (error) {
      fail(
        "Creating a recipe",
        error,
        errorText(error, "Failed to create recipe on backend", {
          answer: ["detail", "message"],
          nonEmpty: true,
        }),
      );
    }
    if (!hasBody(answer)) {
      throw recipeError("Invalid response from backend - no data received");
    }
    // A redirected POST lands on the list.
    if (Array.isArray(answer)) {
      throw recipeError(
        "Recipe creation failed - received list instead of created recipe. Check API endpoint and redirects.",
      );
    }
    const detail = isRecord(answer) ? answer.detail : undefined;
    if (typeof detail === "string" && detail.toLowerCase().includes("already exists")) {
      throw recipeError(detail);
    }
    const recipe = normalizeRecipe(answer);
    writeCopy(RECIPES_KEY, [...readCopy(RECIPES_KEY), recipe]);
    return recipe;
  }

  /**
   * Changes a recipe at the back end. An error answer fails with its text and
   * leaves the copy alone. Only when no answer came is the change made in the
   * copy alone (`localOnly`); the next list read replaces it.
   */
  static async updateRecipe(request: RecipeUpdateRequest): Promise<UpdatedRecipe> {
    checkRecipe(request);
    let answer: unknown;
    try {
      answer = await recipeAPI.send<unknown>("PUT", recipePath(request.id), {
        ...recipeBody(request),
        ...(request.ingredients?.length
          ? { ingredients: ingredientBody(request.ingredients) }
          : {}),
      });
    } catch (error) {
      if (!noAnswer(error)) {
        fail("Updating a recipe", error, errorText(error, "", { answer: ["detail", "message"] }));
      }
      logFailure(log, `Updating a recipe got no answer: ${ownMessage(error, String(error))}`);
      return { ...RecipeService.updateRecipeLocally(request), localOnly: true };
    }
    if (!hasBody(answer)) {
      // Accepted without a body: the change as sent is the recipe now.
      const stored = readRecipes().some((r) => sameId(r.id, request.id));
      return stored
        ? RecipeService.updateRecipeLocally(request)
        : normalizeRecipe({ ...request, updatedAt: new Date().toISOString() });
    }
    const recipe = normalizeRecipe(answer);
    replaceStoredRecipe(recipe);
    return recipe;
  }

  /** Lays the request over the stored recipe and stores it; fails when none is stored. */
  static updateRecipeLocally(request: RecipeUpdateRequest): Recipe {
    const recipes = readRecipes();
    const at = recipes.findIndex((r) => sameId(r.id, request.id));
    if (at < 0) throw recipeError(`Recipe not found: ${request.id}`);
    const before = recipes[at];
    const ingredients = request.ingredients;
    const updated: Recipe = {
      ...before,
      name: request.name,
      description: request.description ?? before.description,
      quantity: request.quantity,
      unit: request.unit,
      ...(ingredients
        ? {
            ingredients: ingredients.map((entry, position) => normalizeIngredient(entry, position)),
            totalEstimatedCost: ingredients.reduce(
              (sum, i) => sum + (Number(i.estimatedPrice) || 0),
              0,
            ),
          }
        : {}),
      id: before.id,
      updatedAt: new Date().toISOString(),
    };
    recipes[at] = updated;
    writeCopy(RECIPES_KEY, recipes);
    return updated;
  }

  /**
   * Removes the recipe's menu assignments, then the recipe. A recipe the back
   * end no longer knows counts as deleted.
   */
  static async deleteRecipe(recipeId: number | string): Promise<boolean> {
    const components = await RecipeService.getMenuComponentsByRecipeId(Number(recipeId));
    const withIds = components
      .map(
        (c) => getFirstNonEmpty([c.id, c.component_id], undefined) as number | string | undefined,
      )
      .filter((cid): cid is number | string => cid !== undefined);
    if (withIds.length > 0) {
      const outcomes = await Promise.allSettled(
        withIds.map((cid) => menuComponentAPI.send<unknown>("DELETE", componentPath(cid))),
      );
      const failed = outcomes.findIndex((o) => o.status === "rejected");
      if (failed >= 0) {
        fail(
          "Deleting a recipe",
          (outcomes[failed] as PromiseRejectedResult).reason,
          `Failed to delete menu assignment (ID: ${withIds[failed]})`,
        );
      }
      removeStoredMappings((m) => !sameId(m.recipeId, recipeId));
    }
    try {
      await recipeAPI.send<unknown>("DELETE", recipePath(recipeId));
      removeStoredRecipe(recipeId);
      return true;
    } catch (error) {
      const status = answerStatus(error);
      const detail = errorText(error, "", { answer: ["detail"], nonEmpty: true });
      if (status === 404 || detail.toLowerCase().includes("not found")) {
        RecipeService.deleteRecipeLocally(recipeId);
        return true;
      }
      if (status === 500) {
        const lower = detail.toLowerCase();
        fail(
          "Deleting a recipe",
          error,
          ASSIGNMENT_WORDS.some((word) => lower.includes(word))
            ? STILL_ASSIGNED
            : `Backend error: ${detail}`,
        );
      }
      logFailure(log, `Deleting a recipe failed: ${ownMessage(error, String(error))}`, status);
      throw error;
    }
  }

  /** Forgets the recipe and its assignments in the copies. */
  static deleteRecipeLocally(recipeId: number | string): void {
    removeStoredRecipe(recipeId);
    removeStoredMappings((m) => !sameId(m.recipeId, recipeId));
  }

  /** Sends the ingredient changes, then stores the recipe as the back end now has it. */
  static async updateRecipeIngredients(
    recipeId: number | string,
    body: { ingredients: IngredientChange[] },
  ): Promise<void> {
    try {
      await recipeAPI.send<unknown>("PUT", `${recipePath(recipeId)}/ingredients`, {
        ingredients: body.ingredients,
      });
    } catch (error) {
      fail(
        "Updating recipe ingredients",
        error,
        errorText(error, "Failed to update recipe ingredients", {
          answer: ["message", "error"],
          own: false,
        }),
      );
    }
    const recipe = await RecipeService.getRecipeById(recipeId);
    if (recipe) replaceStoredRecipe(recipe);
  }

  /** The back end's components; empty when they cannot be read. */
  static async getAllMenuComponents(): Promise<MenuItemComponent[]> {
    try {
      const answer = await menuComponentAPI.send<unknown>("GET", "/menu-item-components");
      return listOf(answer, ["data", "components"]) as MenuItemComponent[];
    } catch (error) {
      logFailure(
        log,
        `Reading menu components failed: ${ownMessage(error, String(error))}`,
        answerStatus(error),
      );
      return [];
    }
  }

  static async updateMenuComponent(
    componentId: number | string,
    updates: MenuComponentUpdate,
  ): Promise<void> {
    const fields = componentUpdateFields(updates);
    try {
      await menuComponentAPI.send<unknown>("PUT", componentPath(componentId), fields);
    } catch (error) {
      fail(
        "Updating a menu component",
        error,
        errorText(error, "Failed to update menu component", { answer: ["message"], own: false }),
      );
    }
    const mappings = readMappings().map((m) => {
      if (!sameId(m.id, componentId)) return m;
      return {
        ...m,
        ...(given(fields.menu_item_id) ? { menuItemId: fields.menu_item_id! } : {}),
        ...(given(fields.recipe_id) ? { recipeId: String(fields.recipe_id) } : {}),
        ...(given(fields.quantity) ? { quantityPerUnit: fields.quantity! } : {}),
        ...(given(fields.units) ? { units: fields.units! } : {}),
        ...(fields.is_optional === undefined
          ? {}
          : { type: fields.is_optional ? ("optional" as const) : ("required" as const) }),
        updatedAt: new Date().toISOString(),
      };
    });
    writeCopy(RECIPE_MAPPINGS_KEY, mappings);
  }

  static async deleteMenuComponent(componentId: number | string): Promise<void> {
    try {
      await menuComponentAPI.send<unknown>("DELETE", componentPath(componentId));
    } catch (error) {
      fail(
        "Deleting a menu component",
        error,
        errorText(error, "Failed to delete menu component", { answer: ["message"], own: false }),
      );
    }
    removeStoredMappings((m) => !sameId(m.id, componentId));
  }

  /**
   * Stores the assignments in the copy first (one per menu item and recipe),
   * then sends them; the answer is not read back. A failed send keeps the copy.
   */
  static async saveRecipeMappingsBulk(
    entries: readonly RecipeMappingInput[],
  ): Promise<MenuItemRecipeMapping[]> {
    const now = new Date().toISOString();
    const stored = readMappings();
    const saved = entries.map((entry, position) => {
      const at = stored.findIndex(
        (m) => sameId(m.menuItemId, entry.menuItemId) && sameId(m.recipeId, entry.recipeId),
      );
      const found = at >= 0 ? stored[at] : undefined;
      const mapping: MenuItemRecipeMapping = {
        id: found?.id ?? `mapping_${Date.now()}_${position}_${randomBase36(9)}`,
        menuItemId: entry.menuItemId,
        menuItemName: entry.menuItemName,
        recipeId: String(entry.recipeId),
        recipeName: entry.recipeName,
        quantityPerUnit: entry.quantity,
        units: entry.units || "pcs",
        isProcessed: false,
        type: entry.isOptional === true ? "optional" : "required",
        createdAt: found?.createdAt ?? now,
        updatedAt: now,
      };
      if (at >= 0) stored[at] = mapping;
      else stored.push(mapping);
      return mapping;
    });
    writeCopy(RECIPE_MAPPINGS_KEY, stored);

    try {
      await menuComponentAPI.send<unknown>("POST", "/menu-item-components/bulk", {
        components: entries.map((entry, position) => ({
          menu_item_id: Number(entry.menuItemId),
          recipe_id: Number(entry.recipeId),
          quantity: Number(entry.quantity),
          units: entry.units || "pcs",
          is_optional: entry.isOptional ?? false,
          display_order: entry.displayOrder ?? position + 1,
        })),
      });
    } catch (error) {
      const detail = errorText(error, "Unknown error", { answer: ["detail"], nonEmpty: true });
      fail(
        "Saving recipe assignments",
        error,
        `Failed to sync recipe assignments to backend: ${detail}. Assignments saved in localStorage only.`,
      );
    }
    return saved;
  }

  /** The assignment copy. */
  static getAllRecipeMappings(): MenuItemRecipeMapping[] {
    return readMappings();
  }

  /** The components of one recipe: `recipe_id` must be that same number (a text does not match). */
  static async getMenuComponentsByRecipeId(recipeId: number): Promise<MenuItemComponent[]> {
    const components = await RecipeService.getAllMenuComponents();
    return components.filter((c) => c.recipe_id === recipeId);
  }
}

export default RecipeService;
