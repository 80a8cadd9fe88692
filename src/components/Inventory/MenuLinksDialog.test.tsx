import { fireEvent, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { MenuService } from "../../services/menuService";
import { OfflineMenuService } from "../../services/offlineMenuService";
import { installFakeCloud, type CloudReply, type FakeCloud } from "../../testing/fakeCloud";
import { inventoryItem, settle, showInventoryScreen } from "../../testing/inventoryScreen";
import type { ProxyRequestArgs } from "../../types/proxy";
import type { MenuItemResponse } from "../../types/menu";
import { InventoryService, type MenuItemLink } from "../../services/inventoryService";

const dish = (
  id: string,
  dish_name: string,
  category: string,
  price: number,
  description?: string,
) =>
  ({
    id,
    dish_name,
    category,
    price,
    description,
    availability_status: "AVAILABLE",
  }) as MenuItemResponse;
const MENU = [
  dish("11", "Paneer Tikka", "Starters", 240),
  dish("12", "Dal Fry", "Mains", 180, "Yellow lentils"),
];

const LINKS = "/api/v1/inventory/menu-item-link/";
let cloud: FakeCloud;
/** The links the fake back end holds, by inventory item id. */
let held: Record<number, MenuItemLink[]>;
/** When set, the answer to every link change. */
let refusal: CloudReply | undefined;

function linkCloud(request: ProxyRequestArgs): CloudReply {
  const path = new URL(request.url).pathname;
  if (request.method === "GET") {
    const id = Number(path.split("/by-inventory/")[1]);
    return { body: held[id] ?? [] };
  }
  if (refusal) return refusal;
  const body = JSON.parse(request.body ?? "{}") as Record<string, number>;
  const all = Object.values(held).flat();
  if (request.method === "POST") {
    const link = { id: 100 + all.length, ...body } as MenuItemLink;
    held[link.inventory_item_id] = [...(held[link.inventory_item_id] ?? []), link];
  } else {
    const id = Number(path.slice(LINKS.length));
    for (const [item, list] of Object.entries(held))
      held[Number(item)] =
        request.method === "DELETE"
          ? list.filter((link) => link.id !== id)
          : list.map((link) => (link.id === id ? { ...link, ...body } : link));
  }
  return { body: {} };
}

const linkRequests = (method?: string) =>
  cloud
    .requests()
    .filter((r) => r.url.includes(LINKS) && (method === undefined || r.method === method));
const bodyOf = (request: ProxyRequestArgs) => JSON.parse(request.body ?? "{}") as unknown;

async function openLinks(name: string) {
  const row = screen.getByText(name).closest("tr") as HTMLElement;
  fireEvent.click(within(row).getByRole("button", { name: "Assign Menu Item" }));
  await settle();
  return screen.getByRole("dialog", { name: `Assign Menu Item : ${name}` });
}

const dialog = () => screen.getByRole("dialog", { name: /Assign Menu Item/ });
const browser = () => screen.getByRole("dialog", { name: "Select Menu Item" });
const typeIn = (scope: HTMLElement, text: string) =>
  fireEvent.change(within(scope).getByPlaceholderText("Search menu items..."), {
    target: { value: text },
  });
const searchText = () =>
  within(dialog()).getByPlaceholderText<HTMLInputElement>("Search menu items...").value;
async function save(scope: HTMLElement) {
  fireEvent.click(within(scope).getByRole("button", { name: "Save" }));
  await settle();
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, "error").mockImplementation(() => {});
  localStorage.setItem("authToken", "token-1");
  vi.spyOn(InventoryService, "getInventoryItems").mockResolvedValue([
    inventoryItem(7, { name: "Sugar" }),
    inventoryItem(8, { name: "Rice" }),
  ]);
  vi.spyOn(MenuService, "getMenuCategories").mockResolvedValue(["Main Menu"]);
  vi.spyOn(OfflineMenuService, "getAllMenuItems").mockResolvedValue(MENU);
  held = {};
  refusal = undefined;
  cloud = installFakeCloud(linkCloud);
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  localStorage.clear();
});

describe("linking a menu item", () => {
  it("links a searched dish with its quantity and lists it once fetched again", async () => {
    await showInventoryScreen();
    const links = await openLinks("Sugar");
    expect(within(links).getByText("No menu items linked yet")).toBeTruthy();

    typeIn(links, "pan");
    expect(within(links).getByText("₹240")).toBeTruthy();
    fireEvent.click(within(links).getByRole("button", { name: /Paneer Tikka/ }));
    expect(within(links).getByText(/Selected: Paneer Tikka/)).toBeTruthy();
    fireEvent.change(within(links).getByLabelText("Quantity Per Order"), {
      target: { value: "0.25" },
    });
    await save(links);

    expect(linkRequests("POST").map(bodyOf)).toEqual([
      { menu_item_id: 11, inventory_item_id: 7, quantity_per_order: 0.25 },
    ]);
    expect(screen.getByText("Menu item linked successfully")).toBeTruthy();
    expect(screen.queryByRole("dialog", { name: /Assign Menu Item/ })).toBeNull();
    await openLinks("Sugar");
    expect(within(dialog()).getByText("0.25 /order")).toBeTruthy();
    expect(searchText()).toBe("");
  });

  it.each([
    ["a text without a clicked result", "pan"],
    ["nothing at all", ""],
  ])("refuses to save %s", async (_, text) => {
    await showInventoryScreen();
    const links = await openLinks("Sugar");
    typeIn(links, text);
    await save(links);
    expect(screen.getByText("Validation")).toBeTruthy();
    expect(screen.getByText("Please select a menu item")).toBeTruthy();
    expect(linkRequests("POST")).toHaveLength(0);
  });

  it("shows no match, and empties a choice when the dialog's field is typed in", async () => {
    await showInventoryScreen();
    const links = await openLinks("Sugar");
    typeIn(links, "zzz");
    expect(within(links).getByText('No menu items found for "zzz"')).toBeTruthy();
    typeIn(links, "dal");
    fireEvent.click(within(links).getByRole("button", { name: /Dal Fry/ }));
    typeIn(links, "dal f");
    expect(within(links).queryByText(/Selected:/)).toBeNull();
  });

  it("keeps the choice while typing in the browser and shows its cards", async () => {
    await showInventoryScreen();
    const links = await openLinks("Sugar");
    fireEvent.click(within(links).getByRole("button", { name: "Browse" }));
    const card = within(browser()).getByRole("button", { name: /Dal Fry/ });
    expect(card.textContent).toBe("Dal FryMains₹180Main MenuYellow lentils");
    fireEvent.click(card);
    expect(screen.queryByRole("dialog", { name: "Select Menu Item" })).toBeNull();
    expect(searchText()).toBe("Dal Fry");

    fireEvent.click(within(links).getByRole("button", { name: "Browse" }));
    typeIn(browser(), "pan");
    expect(within(browser()).getByText("Paneer Tikka")).toBeTruthy();
    fireEvent.click(within(browser()).getByText("Close"));
    expect(within(links).getByText(/Selected: Dal Fry/)).toBeTruthy();
    expect(searchText()).toBe("pan");
  });

  it.each([
    ["its ✕ empties the text", "✕", ""],
    ["its Close button empties the text", "Close", ""],
    ["a click beside it keeps the text", "backdrop", "pan"],
  ])("closing the browser with nothing chosen: %s", async (_, how, left) => {
    await showInventoryScreen();
    const links = await openLinks("Sugar");
    typeIn(links, "pan");
    fireEvent.click(within(links).getByRole("button", { name: "Browse" }));
    if (how === "backdrop") fireEvent.click(browser().parentElement!);
    else fireEvent.click(within(browser()).getByText(how));
    expect(screen.queryByRole("dialog", { name: "Select Menu Item" })).toBeNull();
    expect(searchText()).toBe(left);
  });

  it("shows a refused link's detail list joined", async () => {
    refusal = {
      status: 422,
      body: { detail: [{ msg: "bad menu item" }, { msg: "bad quantity" }] },
    };
    await showInventoryScreen();
    const links = await openLinks("Sugar");
    typeIn(links, "pan");
    fireEvent.click(within(links).getByRole("button", { name: /Paneer Tikka/ }));
    await save(links);
    expect(screen.getByText("Error")).toBeTruthy();
    expect(screen.getByText("bad menu item, bad quantity")).toBeTruthy();
    expect(dialog()).toBeTruthy();
  });
});

describe("the linked menu items", () => {
  it.each([
    [{ menu_item_name: "Chef Special", menu_item_id: 11 }, "Chef Special"],
    [{ menu_item_id: 12 }, "Dal Fry"],
    [{ menu_item_id: 99 }, "Unknown"],
  ])("a link %j is named %s", async (fields, name) => {
    held[7] = [{ id: 1, inventory_item_id: 7, quantity_per_order: 2, ...fields }];
    await showInventoryScreen();
    const links = await openLinks("Sugar");
    expect(within(links).getByText(name)).toBeTruthy();
    expect(within(links).getByText("2 /order")).toBeTruthy();
  });

  it("changes a quantity and fetches the links of every item opened during the visit", async () => {
    held[7] = [{ id: 1, inventory_item_id: 7, menu_item_id: 11, quantity_per_order: 0.25 }];
    await showInventoryScreen();
    await openLinks("Rice");
    fireEvent.click(within(dialog()).getByRole("button", { name: "Cancel" }));
    const links = await openLinks("Sugar");
    fireEvent.click(within(links).getByTitle("Edit quantity"));
    const edit = screen.getByRole("dialog", { name: "Edit Link Quantity" });
    expect(within(edit).getByLabelText<HTMLInputElement>("Quantity Per Order").value).toBe("0.25");
    fireEvent.change(within(edit).getByLabelText("Quantity Per Order"), {
      target: { value: "0.5" },
    });
    const before = linkRequests("GET").length;
    await save(edit);

    expect(linkRequests("PUT").map((r) => [r.url.slice(-2), bodyOf(r)])).toEqual([
      ["/1", { quantity_per_order: 0.5 }],
    ]);
    const refetched = linkRequests("GET")
      .slice(before)
      .map((r) => r.url.split("/").pop());
    expect(refetched.sort()).toEqual(["7", "8"]);
    expect(screen.getByText("Link Updated")).toBeTruthy();
    expect(within(dialog()).getByText("0.5 /order")).toBeTruthy();
    expect(screen.queryByRole("dialog", { name: "Edit Link Quantity" })).toBeNull();
  });

  it.each([
    ["a whole link is removed and fetched again", 7, 1],
    ["a link without its inventory item sends nothing", undefined, 0],
  ])("%s", async (_, inventoryItem, deletes) => {
    held[7] = [
      {
        id: 1,
        inventory_item_id: inventoryItem,
        menu_item_id: 11,
        menu_item_name: "Paneer Tikka",
        quantity_per_order: 1,
      } as MenuItemLink,
    ];
    await showInventoryScreen();
    const links = await openLinks("Sugar");
    fireEvent.click(within(links).getByTitle("Remove link"));
    expect(
      screen.getByText('Are you sure you want to remove the link to "Paneer Tikka"?'),
    ).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Remove" }));
    await settle();

    expect(linkRequests("DELETE")).toHaveLength(deletes);
    expect(screen.queryByText(/Are you sure you want to remove/)).toBeNull();
    if (deletes) {
      expect(screen.getByText('Link to "Paneer Tikka" removed successfully')).toBeTruthy();
      expect(within(dialog()).getByText("No menu items linked yet")).toBeTruthy();
    }
  });
});
