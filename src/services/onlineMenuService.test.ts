import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useFixtureCompanion } from "../testing/companionHost";
import { installFakeCloud } from "../testing/fakeCloud";
import { rejectionOf } from "../testing/rejection";
import type { SwiggyMenuResponse, ZomatoMenuResponse } from "../types/onlineMenu";
import { normaliseSwiggyMenu, normaliseZomatoMenu, onlineMenuService } from "./onlineMenuService";

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

type CatalogueWrapper = NonNullable<
  NonNullable<ZomatoMenuResponse["items"]>["catalogueWrappers"]
>[number];

function catalogue(
  catalogueId: string,
  fields: Partial<CatalogueWrapper["catalogue"]> = {},
  wrapper: Partial<CatalogueWrapper> = {},
): CatalogueWrapper {
  return {
    catalogue: {
      catalogueId,
      name: `Dish ${catalogueId}`,
      description: "",
      isVisible: true,
      inStock: true,
      imageUrl: `${catalogueId}.jpg`,
      ...fields,
    },
    variantWrappers: [
      { variantPrices: [{ price: 100 }, { price: 150 }] },
      { variantPrices: [{ price: 90 }] },
    ],
    ...wrapper,
  };
}

const zomatoMenu = (...catalogueWrappers: CatalogueWrapper[]): ZomatoMenuResponse => ({
  items: {
    categoryWrappers: [
      {
        category: { name: "Mains", categoryId: "c1" },
        subCategoryWrappers: [
          {
            subCategoryEntities: [
              { entityType: "catalogue", entityId: "a" },
              { entityType: "variant", entityId: "b" },
              { entityType: "catalogue", entityId: "c" },
            ],
          },
        ],
      },
      {
        category: { name: "Specials", categoryId: "c2" },
        subCategoryWrappers: [
          { subCategoryEntities: [{ entityType: "catalogue", entityId: "c" }] },
        ],
      },
      { category: { name: "Mains", categoryId: "c3" } },
    ],
    catalogueWrappers,
  },
});

describe("the Zomato menu", () => {
  it("maps categories (a later wrapper wins) and lists the first variant's first price", () => {
    const menu = normaliseZomatoMenu(
      zomatoMenu(
        catalogue("a", { tagsWithStatus: [{ slug: "veg" }] }),
        catalogue("b"),
        catalogue("c"),
      ),
    );
    expect(menu.categoryIdMapping).toEqual({ Mains: "c3", Specials: "c2" });
    expect(menu.items[0]).toEqual({
      id: "a",
      name: "Dish a",
      price: 100,
      category: "Mains",
      description: "",
      is_veg: true,
      is_available: true,
      image_url: "a.jpg",
      platform: "zomato",
    });
    expect(menu.items.map((i) => [i.id, i.category])).toEqual([
      ["a", "Mains"],
      ["b", "Uncategorized"],
      ["c", "Specials"],
    ]);
  });

  it.each([
    [
      "a hidden first occurrence hides a visible repeat",
      [catalogue("a", { isVisible: false }), catalogue("a")],
      [],
    ],
    [
      "the first of a repeated id wins",
      [catalogue("a", { name: "First" }), catalogue("a", { name: "Second" })],
      [["a", "First", true]],
    ],
    ["an out-of-stock catalogue is left out", [catalogue("a", { inStock: false })], []],
    [
      "a catalogue without inStock is listed unavailable",
      [catalogue("a", { inStock: undefined })],
      [["a", "Dish a", false]],
    ],
  ])("%s", (_, wrappers, listed) => {
    const items = normaliseZomatoMenu(zomatoMenu(...wrappers)).items;
    expect(items.map((i) => [i.id, i.name, i.is_available])).toEqual(listed);
  });

  it.each([
    ["a catalogue tag", { catalogueTags: ["spicy", "veg"] }, {}, true],
    ["a tag with status", {}, { tagsWithStatus: [{ slug: "veg" }] }, true],
    ["neither", { catalogueTags: ["non-veg"] }, { tagsWithStatus: [{ slug: "egg" }] }, false],
  ])("is veg by %s: %s", (_, wrapper, fields, veg) => {
    const [item] = normaliseZomatoMenu(zomatoMenu(catalogue("a", fields, wrapper))).items;
    expect(item.is_veg).toBe(veg);
  });

  it("prices a catalogue without variants at 0; an empty answer lists nothing", () => {
    const [item] = normaliseZomatoMenu(
      zomatoMenu(catalogue("a", {}, { variantWrappers: [] })),
    ).items;
    expect(item.price).toBe(0);
    expect(normaliseZomatoMenu({})).toEqual({ items: [], categoryIdMapping: {} });
  });
});

type SwiggyEntry = NonNullable<
  NonNullable<NonNullable<SwiggyMenuResponse["data"]>["menu"]>["items_vo"]
>[number];

const swiggyMenu = (...items_vo: SwiggyEntry[]): SwiggyMenuResponse => ({
  statusCode: 0,
  data: {
    menu: {
      items_vo,
      categories_order: [
        { id: 1, name: "Dosa" },
        { name: "No id" },
        { id: 3 },
        { id: "4", name: "Drinks" },
      ],
    },
  },
});

const swiggyEntry = (
  id: string | undefined,
  fields: NonNullable<SwiggyEntry["item"]> = {},
): SwiggyEntry => ({
  main_category_name: "Dosa",
  item: { id, name: `Item ${id}`, price: 50, is_veg: "VEG", enabled: 1, in_stock: 1, ...fields },
});

describe("the Swiggy menu", () => {
  it("maps the categories that have a name and an id, and lists each item once", () => {
    const menu = normaliseSwiggyMenu(
      swiggyMenu(
        swiggyEntry("1", { name: "Plain Dosa", image_url: "dosa.jpg", s3_image_url: "s3.jpg" }),
        swiggyEntry("1", { name: "Repeat" }),
        swiggyEntry(undefined),
        { main_category_name: "Dosa" },
      ),
    );
    expect(menu.categoryIdMapping).toEqual({ Dosa: "1", Drinks: "4" });
    expect(menu.items).toEqual([
      {
        id: "1",
        name: "Plain Dosa",
        price: 50,
        category: "Dosa",
        description: "",
        is_veg: true,
        is_available: true,
        image_url: "dosa.jpg",
        platform: "swiggy",
      },
    ]);
  });

  it("fills what an item leaves out", () => {
    const [item] = normaliseSwiggyMenu(
      swiggyMenu({
        item: { id: 9, is_veg: "veg", s3_image_url: "s3.jpg", enabled: 1, in_stock: 1 },
      }),
    ).items;
    expect(item).toEqual({
      id: 9,
      name: "Unnamed Item",
      price: 0,
      category: "Uncategorized",
      description: "",
      is_veg: false,
      is_available: true,
      image_url: "s3.jpg",
      platform: "swiggy",
    });
    const [bare] = normaliseSwiggyMenu(swiggyMenu({ item: { id: 8 } })).items;
    expect(bare.image_url).toBe("");
  });

  it.each([
    ["enabled, in stock, no availability", { enabled: 1, in_stock: 1 }, true],
    ["available", { enabled: 1, in_stock: 1, availability: { available: true } }, true],
    ["not available", { enabled: 1, in_stock: 1, availability: { available: false } }, false],
    ["out of stock", { enabled: 1, in_stock: 0 }, false],
    ["disabled", { enabled: 0, in_stock: 1 }, false],
  ])("an item %s is available: %s", (_, fields, available) => {
    const [item] = normaliseSwiggyMenu(swiggyMenu(swiggyEntry("1", fields))).items;
    expect(item.is_available).toBe(available);
  });
});

describe("the platform menus through the companion", () => {
  const fixture = useFixtureCompanion();

  it("reads both seeded menus", async () => {
    const zomato = await onlineMenuService.getZomatoMenuItems();
    expect(zomato.items.map((i) => [i.name, i.category, i.price, i.is_veg])).toEqual([
      ["Paneer Butter Masala", "Mains", 250, true],
      ["Chicken Biryani", "Mains", 320, false],
      ["Gulab Jamun", "Desserts", 90, true],
    ]);
    expect(zomato.categoryIdMapping).toEqual({ Mains: "zc-1", Desserts: "zc-2" });
    const swiggy = await onlineMenuService.getSwiggyMenuItems();
    expect(swiggy.items.map((i) => [i.id, i.is_veg, i.image_url])).toEqual([
      ["s-1", true, "http://127.0.0.1/swiggy/s-1.jpg"],
      ["s-2", true, "http://127.0.0.1/swiggy/s-2.jpg"],
      ["s-3", false, "http://127.0.0.1/swiggy/s-3.jpg"],
    ]);
    for (const request of fixture.companion.requests()) {
      expect(request.headers["content-type"]).toBe("application/json");
    }
  });

  it.each([
    [
      "Zomato item",
      "available",
      () => onlineMenuService.updateZomatoItemAvailability("zm-3", "available"),
      "/zomato/items/in_stock?item_id=zm-3",
    ],
    [
      "Zomato item",
      "UNAVAILABLE",
      () => onlineMenuService.updateZomatoItemAvailability("zm-1", "UNAVAILABLE"),
      "/zomato/items/out_of_stock?item_id=zm-1",
    ],
    [
      "Swiggy item",
      "AVAILABLE",
      () => onlineMenuService.updateSwiggyItemAvailability("s-1", "AVAILABLE"),
      "/swiggy/items/instock?item_id=s-1",
    ],
    [
      "Swiggy item",
      "an empty text",
      () => onlineMenuService.updateSwiggyItemAvailability("s-1", ""),
      "/swiggy/items/outofstock?item_id=s-1",
    ],
    [
      "Zomato category",
      "Available",
      () => onlineMenuService.updateZomatoCategoryAvailability("zc-1", "Available"),
      "/zomato/category/in_stock?category_id=zc-1",
    ],
    [
      "Zomato category",
      "sold out",
      () => onlineMenuService.updateZomatoCategoryAvailability("zc-2", "sold out"),
      "/zomato/category/out_of_stock?category_id=zc-2",
    ],
    [
      "Swiggy category",
      "available",
      () => onlineMenuService.updateSwiggyCategoryAvailability("sc-2", "available"),
      "/swiggy/category/instock?category_id=sc-2",
    ],
    [
      "Swiggy category",
      "UNAVAILABLE",
      () => onlineMenuService.updateSwiggyCategoryAvailability("sc-2", "UNAVAILABLE"),
      "/swiggy/category/outofstock?category_id=sc-2",
    ],
  ])(
    "a %s switched %s posts to its platform's path without a body",
    async (_, __, update, target) => {
      await update();
      const [request] = fixture.companion.requests();
      expect(`${request.path}?${request.query}`).toBe(`/api/v1${target}`);
      expect(request).toMatchObject({ method: "POST", body: "" });
    },
  );

  it("a switched-off item leaves the platform's menu", async () => {
    await onlineMenuService.updateZomatoItemAvailability("zm-1", "UNAVAILABLE");
    const { items } = await onlineMenuService.getZomatoMenuItems();
    expect(items.map((i) => i.id)).toEqual(["zm-2", "zm-4"]);
  });
});

describe("menu failures", () => {
  it.each([
    ["Failed to fetch Zomato menu: ", () => onlineMenuService.getZomatoMenuItems()],
    ["Failed to fetch Swiggy menu: ", () => onlineMenuService.getSwiggyMenuItems()],
    [
      "Failed to update Zomato item availability: ",
      () => onlineMenuService.updateZomatoItemAvailability(1, "AVAILABLE"),
    ],
    [
      "Failed to update Swiggy item availability: ",
      () => onlineMenuService.updateSwiggyItemAvailability(1, "AVAILABLE"),
    ],
    [
      "Failed to update Zomato category availability: ",
      () => onlineMenuService.updateZomatoCategoryAvailability("c", "x"),
    ],
    [
      "Failed to update Swiggy category availability: ",
      () => onlineMenuService.updateSwiggyCategoryAvailability("c", "x"),
    ],
  ])("%s then the companion's message, else the transport's text", async (prefix, call) => {
    installFakeCloud(() => ({ status: 503, body: { message: "Session expired" } }));
    expect((await rejectionOf(call(), Error)).message).toBe(`${prefix}Session expired`);
    installFakeCloud(() => ({ status: 500, body: { detail: "not read" } }));
    expect((await rejectionOf(call(), Error)).message).toBe(
      `${prefix}Request failed with status 500`,
    );
  });
});

describe("configured platforms", () => {
  it.each([
    [{ preferences: { zomato_id: "Z1", swiggy_id: "" } }, true, false],
    [{ preferences: { zomato_id: null, swiggy_id: "S1" } }, false, true],
    [{ preferences: {} }, false, false],
    [{}, false, false],
    [null, false, false],
  ])("%j: Zomato %s, Swiggy %s", (profile, zomato, swiggy) => {
    expect(onlineMenuService.hasZomatoConfigured(profile)).toBe(zomato);
    expect(onlineMenuService.hasSwiggyConfigured(profile)).toBe(swiggy);
  });
});
