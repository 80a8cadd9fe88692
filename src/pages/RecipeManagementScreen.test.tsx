import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { InventoryService, type InventoryItem } from "../services/inventoryService";
import { ToastContainer } from "../components/ToastContainer";
import { LanguageProvider } from "../context/LanguageContext";
import { ToastProvider } from "../context/ToastContext";
import { LOCAL_ONLY_ALERT } from "../hooks/recipes/useRecipeEditor";
import { MenuService } from "../services/menuService";
import { OfflineMenuService } from "../services/offlineMenuService";
import { RecipeService } from "../services/recipeService";
import type { MenuItemResponse } from "../types/menu";
import { deferred } from "../testing/deferred";
import { click, settle } from "../testing/dialogActions";
import { useFixtureCloud } from "../testing/fixtureHost";
import RecipeManagementScreen from "./RecipeManagementScreen";

const stockItem = (id: number, name: string, sku: string) =>
  ({ id, name, sku, category: "Dry", unit: "kg", currentStock: 5 }) as InventoryItem;

// The fixture's seeded recipe uses item 1; eleven items match "Spice".
const STOCK = [
  stockItem(1, "Basmati Rice", "SKU-RICE"),
  stockItem(2, "Sugar", "SKU-SUGAR"),
  ...Array.from({ length: 11 }, (_, at) =>
    stockItem(at + 3, `Spice ${at + 1}`, `SKU-SP-${at + 1}`),
  ),
];

const dish = (id: string, dish_name: string) =>
  ({
    id,
    dish_name,
    category: "Starters",
    price: 250,
    availability_status: "available",
  }) as MenuItemResponse;
const MENU = [dish("1", "Paneer Tikka"), dish("3", "Dal Makhani"), dish("4", "Masala Chai")];

describe("the recipe screen", () => {
  const fixture = useFixtureCloud();

  beforeEach(() => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    vi.spyOn(InventoryService, "getInventoryItems").mockResolvedValue(STOCK);
    vi.spyOn(MenuService, "getMenuCategories").mockResolvedValue(["Default"]);
    vi.spyOn(OfflineMenuService, "getAllMenuItems").mockResolvedValue(MENU);
    return () => vi.restoreAllMocks();
  });

  async function openScreen() {
    render(
      <ToastProvider>
        <LanguageProvider>
          <RecipeManagementScreen />
        </LanguageProvider>
        <ToastContainer />
      </ToastProvider>,
    );
    await screen.findByText("Steamed Rice");
  }

  /** The topmost dialog of the screen. */
  const topDialog = () => screen.getAllByRole("dialog").at(-1)!;
  const alertBox = () => screen.findByRole("alertdialog");
  const closeAlert = async () =>
    fireEvent.click(within(await alertBox()).getByRole("button", { name: "Close" }));
  const type = (placeholder: string, value: string) =>
    fireEvent.change(within(topDialog()).getByPlaceholderText(placeholder), { target: { value } });
  const changes = () =>
    fixture.cloud
      .requests()
      .filter((r) => r.method !== "GET")
      .map((r) => ({
        method: r.method,
        path: r.path,
        body: r.body === "" ? null : JSON.parse(r.body),
      }));
  const rowOf = (name: string) => screen.getByText(name).closest("tr") as HTMLElement;

  async function quickAdd(text: string, name: string) {
    type("Type to search and add ingredients...", text);
    fireEvent.click(within(topDialog()).getByRole("option", { name: new RegExp(`^${name}\\b`) }));
    await settle();
  }

  async function openEdit(name: string) {
    fireEvent.click(within(rowOf(name)).getByRole("button", { name: "Edit Recipe" }));
    await screen.findByRole("heading", { name: "Edit Recipe" });
  }

  describe("the recipes tab", () => {
    it("quick search: one character shows nothing, eleven matches show eight and the rest counted", async () => {
      await openScreen();
      await click("Add Recipe");
      type("Type to search and add ingredients...", "S");
      expect(screen.queryByRole("listbox")).toBeNull();
      type("Type to search and add ingredients...", "Spice");
      const list = screen.getByRole("listbox");
      expect(within(list).getAllByRole("option")).toHaveLength(8);
      expect(within(list).getByText("+3 more items...")).toBeTruthy();
    });

    it("refuses an item already there: Duplicate from the search, No New Items from the picker", async () => {
      await openScreen();
      await click("Add Recipe");
      await quickAdd("Spice", "Spice 1");
      expect(await screen.findByText("Added Spice 1")).toBeTruthy();

      await quickAdd("SKU-SP-1", "Spice 1");
      expect(within(await alertBox()).getByText("Spice 1 is already added")).toBeTruthy();
      expect(within(await alertBox()).getByText("Duplicate")).toBeTruthy();
      await closeAlert();

      await click("Browse All Items");
      fireEvent.click(within(topDialog()).getByRole("checkbox", { name: "Spice 1" }));
      await click("Add Selected (1)");
      expect(
        within(await alertBox()).getByText("All selected items are already added"),
      ).toBeTruthy();
      await closeAlert();
      fireEvent.click(within(topDialog()).getByText("Sugar"));
      fireEvent.click(within(topDialog()).getByRole("checkbox", { name: "Basmati Rice" }));
      await click("Add Selected (3)");
      expect(await screen.findByText("Added 2 ingredients")).toBeTruthy();
      expect(within(topDialog()).getAllByRole("button", { name: "Remove" })).toHaveLength(3);
    });

    it("an emptied ingredient quantity reads 0 and fails the form's check", async () => {
      await openScreen();
      await click("Add Recipe");
      type("Enter recipe name", "Sweet Tea");
      await quickAdd("Sug", "Sugar");
      const quantity = within(topDialog()).getByLabelText("Quantity Sugar") as HTMLInputElement;
      fireEvent.change(quantity, { target: { value: "" } });
      expect(quantity.value).toBe("");
      fixture.cloud.clearRequests();
      await click("Create Recipe");
      expect(
        within(await alertBox()).getByText(
          'Ingredient "Sugar" must have a quantity greater than 0',
        ),
      ).toBeTruthy();
      expect(changes()).toEqual([]);
    });

    it("a recipe quantity of 0 is refused with the service's text: a toast on create, an alert on update", async () => {
      await openScreen();
      await click("Add Recipe");
      type("Enter recipe name", "Sweet Tea");
      await quickAdd("Sug", "Sugar");
      fireEvent.change(within(topDialog()).getByLabelText("Quantity *"), {
        target: { value: "0" },
      });
      await click("Create Recipe");
      const toast = await screen.findByText("Create Failed");
      expect(toast.closest('[role="status"]')?.textContent).toContain(
        "Resultant quantity must be a positive number",
      );
      expect(screen.getByRole("heading", { name: "Add New Recipe" })).toBeTruthy();
      await click("Cancel");

      await openEdit("Steamed Rice");
      fireEvent.change(within(topDialog()).getByLabelText("Quantity *"), { target: { value: "" } });
      await click("Update Recipe");
      const alert = await alertBox();
      expect(within(alert).getByText("Update Failed")).toBeTruthy();
      expect(within(alert).getByText("Resultant quantity must be a positive number")).toBeTruthy();
    });

    it("an edit of the name alone sends the basic update and no ingredient change", async () => {
      await openScreen();
      await openEdit("Steamed Rice");
      fixture.cloud.clearRequests();
      type("Enter recipe name", "Jeera Rice");
      await click("Update Recipe");
      expect(await screen.findByText("Recipe updated successfully")).toBeTruthy();
      expect(changes().map((c) => `${c.method} ${c.path}`)).toEqual(["PUT /api/v1/recipes/1"]);
      expect(await screen.findByText("Jeera Rice")).toBeTruthy();
    });

    it("one ingredient removed and one added: the update, then a delete and an add with id 0", async () => {
      await openScreen();
      await openEdit("Steamed Rice");
      expect(within(topDialog()).getByText(/Basmati Rice/)).toBeTruthy();
      fixture.cloud.clearRequests();
      fireEvent.click(within(topDialog()).getByRole("button", { name: "Remove" }));
      await quickAdd("Sug", "Sugar");
      await click("Update Recipe");
      await screen.findByText("Recipe updated successfully");
      const sent = changes();
      expect(sent.map((c) => `${c.method} ${c.path}`)).toEqual([
        "PUT /api/v1/recipes/1",
        "PUT /api/v1/recipes/1/ingredients",
      ]);
      expect(sent[1].body).toEqual({
        ingredients: [
          {
            action: "delete",
            id: 1,
            inventory_item_id: 1,
            required_quantity: 0.5,
            unit: "kg",
            notes: "",
          },
          {
            action: "add",
            id: 0,
            inventory_item_id: 2,
            required_quantity: 1,
            unit: "kg",
            notes: "",
          },
        ],
      });
    });

    it("a refused update shows the back end's text and the recipe keeps its name", async () => {
      fixture.cloud.addRule({
        method: "PUT",
        path: "/api/v1/recipes/1",
        status: 422,
        body: { detail: "Name taken" },
      });
      await openScreen();
      await openEdit("Steamed Rice");
      type("Enter recipe name", "Jeera Rice");
      await click("Update Recipe");
      const alert = await alertBox();
      expect(within(alert).getByText("Update Failed")).toBeTruthy();
      expect(within(alert).getByText("Name taken")).toBeTruthy();
      await closeAlert();
      await click("Cancel");
      expect(rowOf("Steamed Rice")).toBeTruthy();
      expect(screen.queryByText("Jeera Rice")).toBeNull();
    });

    it("an update the back end never answers is kept on this till, with a warning, not a success", async () => {
      fixture.cloud.addRule({ method: "PUT", path: "/api/v1/recipes/1", drop: true });
      await openScreen();
      await openEdit("Steamed Rice");
      type("Enter recipe name", "Jeera Rice");
      await click("Update Recipe");
      const alert = await alertBox();
      expect(within(alert).getByText(LOCAL_ONLY_ALERT.title)).toBeTruthy();
      expect(screen.queryByText("Recipe updated successfully")).toBeNull();
    });

    it("a recipe's late read never replaces the add dialog opened meanwhile", async () => {
      const read = RecipeService.getRecipeById.bind(RecipeService);
      const held = deferred<void>();
      let late: Promise<unknown> = Promise.resolve();
      vi.spyOn(RecipeService, "getRecipeById").mockImplementation((id) => {
        const answer = held.promise.then(() => read(id));
        late = answer;
        return answer;
      });
      await openScreen();
      fireEvent.click(within(rowOf("Steamed Rice")).getByRole("button", { name: "Edit Recipe" }));
      await click("Add Recipe");
      type("Enter recipe name", "Jeera Rice");
      held.resolve();
      await act(() => late);
      await settle();
      expect(within(topDialog()).queryByRole("heading", { name: "Edit Recipe" })).toBeNull();
      expect(within(topDialog()).getByPlaceholderText("Enter recipe name")).toHaveProperty(
        "value",
        "Jeera Rice",
      );
    });

    it("a recipe on two menu items is In Use, lists them numbered and deletes nothing", async () => {
      await RecipeService.saveRecipeMappingsBulk(
        ["1", "3"].map((menuItemId, at) => ({
          menuItemId,
          menuItemName: MENU[at].dish_name,
          recipeId: 1,
          recipeName: "Steamed Rice",
          quantity: 1,
        })),
      );
      await openScreen();
      await waitFor(() =>
        expect(
          fixture.cloud.requests().some((r) => r.path === "/api/v1/menu-item-components"),
        ).toBe(true),
      );
      await settle();
      fixture.cloud.clearRequests();
      fireEvent.click(within(rowOf("Steamed Rice")).getByRole("button", { name: "Delete Recipe" }));
      const alert = await alertBox();
      expect(within(alert).getByText("Recipe In Use")).toBeTruthy();
      expect(alert.textContent).toContain("1. Paneer Tikka\n2. Dal Makhani");
      expect(changes()).toEqual([]);
    });
  });

  describe("the frame", () => {
    it("offline: the badge and no refresh button; back online: the refresh runs and reports", async () => {
      const onLine = vi.spyOn(navigator, "onLine", "get").mockReturnValue(false);
      await openScreen();
      expect(screen.getByText("Offline Mode")).toBeTruthy();
      expect(screen.queryByRole("button", { name: "Refresh recipes" })).toBeNull();

      onLine.mockReturnValue(true);
      fireEvent(window, new Event("online"));
      await click("Refresh recipes");
      expect(await screen.findByText("Recipes list updated.")).toBeTruthy();
      expect(screen.queryByText("Offline Mode")).toBeNull();
    });

    it("a tab change clears the search", async () => {
      await openScreen();
      fireEvent.change(screen.getByPlaceholderText("Search recipes..."), {
        target: { value: "nothing like it" },
      });
      expect(screen.getByText('No recipes match "nothing like it"')).toBeTruthy();
      fireEvent.click(screen.getByRole("tab", { name: "Assign to Menu" }));
      expect((screen.getByPlaceholderText("Search menu items...") as HTMLInputElement).value).toBe(
        "",
      );
    });
  });

  describe("the keyboard guard", () => {
    // The dashboard frame listens on the document.
    const frameSaw = vi.fn();
    beforeEach(() => {
      frameSaw.mockClear();
      document.addEventListener("keydown", frameSaw);
      return () => document.removeEventListener("keydown", frameSaw);
    });

    it.each([
      ["no dialog, S on the page", false, "body", "s", {}, true],
      ["dialog open, S on the page", true, "body", "s", {}, false],
      [
        "dialog open, Ctrl+Shift+A on the page",
        true,
        "body",
        "A",
        { ctrlKey: true, shiftKey: true },
        false,
      ],
      ["dialog open, Ctrl+N on the page", true, "body", "n", { ctrlKey: true }, false],
      ["dialog open, F7 on the page", true, "body", "F7", {}, false],
      ["dialog open, S typed in a field", true, "field", "s", {}, true],
      ["dialog open, N alone on the page", true, "body", "n", {}, true],
    ])("%s reaches the frame: %s", async (_, dialogOpen, where, key, modifiers, reaches) => {
      await openScreen();
      if (dialogOpen) await click("Add Recipe");
      const target =
        where === "field"
          ? within(topDialog()).getByPlaceholderText("Enter recipe name")
          : document.body;
      const event = new KeyboardEvent("keydown", {
        key,
        bubbles: true,
        cancelable: true,
        ...modifiers,
      });
      target.dispatchEvent(event);
      expect(frameSaw).toHaveBeenCalledTimes(reaches ? 1 : 0);
      expect(event.defaultPrevented).toBe(!reaches);
    });
  });

  describe("the assignment tab", () => {
    beforeEach(async () => {
      for (const name of ["Mint Chutney", "Tikka Marinade", "Onion Salad"]) {
        await RecipeService.createRecipe({
          name,
          quantity: 1,
          unit: name === "Mint Chutney" ? "Liters" : "kg",
          ingredients: [{ inventoryItemId: 1, quantity: 1, unit: "kg" }],
        });
      }
    });

    async function openTab() {
      await openScreen();
      fireEvent.click(screen.getByRole("tab", { name: "Assign to Menu" }));
      await waitFor(() =>
        expect(screen.queryByText("Loading menu items and assignments...")).toBeNull(),
      );
    }

    const recipeSelect = (row: number) => within(topDialog()).getByLabelText(`RECIPE ${row}`);
    const chooseMenuItem = async (name: string) => {
      type("Choose from your menu...", name.slice(0, 4));
      fireEvent.click(within(topDialog()).getByRole("option", { name: new RegExp(name) }));
      await settle();
    };
    const save = () => click("Assign Recipes", topDialog());
    const validation = async (text: string) => {
      const alert = await alertBox();
      expect(within(alert).getByText(text)).toBeTruthy();
      await closeAlert();
    };

    it("numbers the rows shown 1, 2, 3 in menu item order, past a menu item the menu does not list", async () => {
      await RecipeService.saveRecipeMappingsBulk(
        [
          ["4", 2],
          ["2", 3],
          ["3", 1],
          ["1", 1],
        ].map(([menuItemId, recipeId]) => ({
          menuItemId,
          menuItemName: "",
          recipeId,
          recipeName: "",
          quantity: 1,
        })),
      );
      await openTab();
      await waitFor(() => rowOf("Masala Chai"));
      const rows = screen.getAllByRole("row").slice(1);
      expect(
        rows.map((r) => [
          (r as HTMLTableRowElement).cells[0].textContent,
          (r as HTMLTableRowElement).cells[1].textContent,
        ]),
      ).toEqual([
        ["1", "Paneer TikkaDefault"],
        ["2", "Dal MakhaniDefault"],
        ["3", "Masala ChaiDefault"],
      ]);
    });

    it("checks the menu item before anything is sent: typed but not chosen, chosen then edited", async () => {
      await openTab();
      await click("Assign Recipe");
      fixture.cloud.clearRequests();
      type("Choose from your menu...", "Paneer Tikka");
      await save();
      await validation("Please select a menu item first");

      await chooseMenuItem("Paneer Tikka");
      await click("Browse Items");
      fireEvent.change(within(topDialog()).getByPlaceholderText("Search menu items..."), {
        target: { value: "Paneer" },
      });
      fireEvent.click(within(topDialog()).getAllByRole("button", { name: "Close" }).at(-1)!);
      await save();
      await validation("Please select a menu item from the list");
      expect(changes()).toEqual([]);
    });

    it("assigning two recipes sends one bulk request of two and names the menu item", async () => {
      await openTab();
      await click("Assign Recipe");
      await chooseMenuItem("Paneer Tikka");
      fireEvent.change(recipeSelect(1), { target: { value: "2" } });
      expect((within(topDialog()).getByLabelText("UNIT 1") as HTMLSelectElement).value).toBe(
        "Liters",
      );
      await click("Add Recipe", topDialog());
      fireEvent.change(recipeSelect(2), { target: { value: "3" } });
      fireEvent.change(within(topDialog()).getByLabelText("QTY 2"), { target: { value: "0.25" } });
      fixture.cloud.clearRequests();
      await save();
      expect(await screen.findByText('2 recipe(s) assigned to "Paneer Tikka"')).toBeTruthy();
      const [bulk] = changes();
      expect(changes()).toHaveLength(1);
      expect(bulk.path).toBe("/api/v1/menu-item-components/bulk");
      expect(bulk.body.components).toMatchObject([
        { menu_item_id: 1, recipe_id: 2, quantity: 1, units: "Liters", display_order: 1 },
        { menu_item_id: 1, recipe_id: 3, quantity: 0.25, units: "kg", display_order: 2 },
      ]);
    });

    it("editing three rows, one removed and one added: one removal, two changes, a bulk of one", async () => {
      await RecipeService.saveRecipeMappingsBulk(
        [1, 2, 3].map((recipeId) => ({
          menuItemId: "1",
          menuItemName: "Paneer Tikka",
          recipeId,
          recipeName: "",
          quantity: 1,
        })),
      );
      await openTab();
      fireEvent.click(
        within(await waitFor(() => rowOf("Paneer Tikka"))).getByRole("button", {
          name: "Edit Assignment",
        }),
      );
      expect(
        within(topDialog()).getByRole("heading", { name: "Edit Recipe Assignments" }),
      ).toBeTruthy();
      fireEvent.click(within(topDialog()).getByRole("button", { name: "Remove 2" }));
      await click("Add Recipe", topDialog());
      fireEvent.change(recipeSelect(3), { target: { value: "4" } });
      fixture.cloud.clearRequests();
      await click("Update Assignments", topDialog());
      expect(await screen.findByText('3 recipe(s) updated for "Paneer Tikka"')).toBeTruthy();
      const sent = changes();
      expect(sent.map((c) => `${c.method} ${c.path}`)).toEqual([
        "DELETE /api/v1/menu-item-components/2",
        "PUT /api/v1/menu-item-components/1",
        "PUT /api/v1/menu-item-components/3",
        "POST /api/v1/menu-item-components/bulk",
      ]);
      expect(sent[3].body.components).toMatchObject([
        { menu_item_id: 1, recipe_id: 4, display_order: 3 },
      ]);
    });
  });
});
