import {
  act,
  fireEvent,
  render,
  renderHook,
  screen,
  waitFor,
  within,
} from "@testing-library/react";
import type { ReactNode } from "react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { CategoryFilterProvider } from "../context/CategoryFilterContext";
import { LanguageProvider } from "../context/LanguageContext";
import { ToastProvider, useToastContext } from "../context/ToastContext";
import { OnlinePlatformsProvider, useOnlinePlatforms } from "../context/OnlinePlatformsContext";
import { defaultSetOnly } from "../domain/menu/screenRules";
import { useMenuScreen } from "../hooks/menu/useMenuScreen";
import type { CustomerDetails } from "../services/customerService";
import { ImageCacheService } from "../services/imageCacheService";
import { OfflineMenuService, cloudItemToLocal } from "../services/offlineMenuService";
import { offlineCustomerService } from "../services/offlineCustomerService";
import { onlineMenuService } from "../services/onlineMenuService";
import { onlinePlatformStatusService } from "../services/onlinePlatformStatusService";
import { deferred } from "../testing/deferred";
import { installFakeCloud, type CloudReply } from "../testing/fakeCloud";
import type { Handler } from "../testing/fakeHost";
import { fakeMenuStore } from "../testing/fakeStores";
import { stubNetwork, type NetworkStub } from "../testing/network";
import { restaurantProfile } from "../testing/profile";
import { fakeScrollBoxes } from "../testing/scrollBox";
import type { MenuItemResponse } from "../types/menu";
import type { ProxyRequestArgs } from "../types/proxy";
import MenuManagementScreen from "./MenuManagementScreen";
import MenuManagementScreenTokenized from "./MenuManagementScreenTokenized";

function dish(id: string, dish_name: string, category = "Starters", dish_image?: string) {
  return {
    id,
    menu_id: 1,
    s_no: 0,
    dish_name,
    category,
    price: 120,
    availability_status: "available",
    is_combo: false,
    is_mrp: false,
    food_type: "veg",
    created_at: "2026-12-01T10:00:00Z",
    updated_at: "2026-12-01T10:00:00Z",
    ...(dish_image ? { dish_image } : {}),
  } as MenuItemResponse;
}

interface Cloud {
  categories: string[] | "fails";
  menus: Record<string, MenuItemResponse[]>;
  /** Scripted answers by "METHOD /path?query" below /api/v1, before the defaults. */
  replies: Record<string, CloudReply | Promise<CloudReply>>;
  /** Answers of successive item creations, in order; 200 once they run out. */
  creations: number[];
  highSpeed: boolean;
}

let cloud: Cloud;
let profile: CustomerDetails;
let network: NetworkStub;
let storedRows: unknown[];

function answer(request: ProxyRequestArgs): CloudReply | Promise<CloudReply> {
  const url = new URL(request.url);
  const path = url.pathname.replace("/api/v1", "");
  const scripted = cloud.replies[`${request.method} ${path}${url.search}`];
  if (scripted) return scripted;
  if (path === "/customer/") return { body: profile };
  if (path === "/settings/high-speed") return { body: { is_high_speed: cloud.highSpeed } };
  if (path === "/menu/categories") {
    return cloud.categories === "fails" ? { status: 500, body: {} } : { body: cloud.categories };
  }
  const category = url.searchParams.get("menu_category") ?? "Default";
  if (path === "/menu/latest") return { body: { id: "1", items: cloud.menus[category] ?? [] } };
  if (request.method === "POST" && path === "/menu/item") {
    const status = cloud.creations.shift() ?? 200;
    return status === 200 ? { body: { id: "1", items: [] } } : { status, body: {} };
  }
  return { status: 404, body: { detail: "Not Found" } };
}

/** `commands` answers further host commands, or answers these differently. */
function installCloud(commands: Record<string, Handler> = {}) {
  return installFakeCloud(answer, {
    save_customer_cache: () => "ok",
    get_menu_sync_status: () => ({ pending_changes: 0, last_sync: null }),
    get_local_menu_items: () => storedRows,
    ...commands,
  });
}

function platformSwitches(swiggy: boolean, zomato: boolean) {
  vi.spyOn(offlineCustomerService, "getCustomerDetails").mockResolvedValue({
    ...restaurantProfile(),
    preferences: {
      ...restaurantProfile().preferences,
      swiggy_enabled: swiggy,
      zomato_enabled: zomato,
    },
  });
}

/** As in the dashboard, the platform switches are read before the screen opens. */
function OnceSwitchesRead({ children }: { children: ReactNode }) {
  return useOnlinePlatforms().isLoading ? null : children;
}

function Providers({ children }: { children: ReactNode }) {
  return (
    <LanguageProvider>
      <OnlinePlatformsProvider>
        <CategoryFilterProvider>
          <ToastProvider>
            <OnceSwitchesRead>{children}</OnceSwitchesRead>
          </ToastProvider>
        </CategoryFilterProvider>
      </OnlinePlatformsProvider>
    </LanguageProvider>
  );
}

function openScreen() {
  return render(<MenuManagementScreen />, { wrapper: Providers });
}
function openTokenScreen() {
  return render(<MenuManagementScreenTokenized />, { wrapper: Providers });
}

const setsRow = () => screen.findByRole("region", { name: "Menu Categories" });
async function chipTexts(): Promise<string[]> {
  const row = await setsRow();
  // The set and platform chips, without "+ Custom" and the scroll arrows.
  return Array.from(row.querySelectorAll(".mm-chip:not(.mm-chip--add)")).map(
    (chip) => chip.textContent ?? "",
  );
}
async function shownItems(): Promise<string[]> {
  const area = await screen.findByRole("region", { name: "Menu items" });
  return Array.from(area.querySelectorAll(".mm-card")).map(
    (card) =>
      `${card.querySelector(".mm-card__name")?.textContent ?? ""} · ${card.querySelector(".mm-card__badge")?.textContent ?? ""}`,
  );
}
const alertBox = () => screen.findByRole("alertdialog");
const storedSets = () => JSON.parse(localStorage.getItem("customMenuSets") ?? "null");

async function chooseSet(name: string) {
  await userEvent.click(within(await setsRow()).getByRole("button", { name }));
}

async function createCustomSet(name: string, from?: string) {
  await userEvent.click(await screen.findByRole("button", { name: "+ Custom" }));
  await userEvent.type(await screen.findByPlaceholderText("Enter menu set name"), name);
  await userEvent.click(screen.getByRole("button", { name: "Continue" }));
  if (from === undefined) {
    await userEvent.click(await screen.findByText("Start Fresh"));
    return;
  }
  await userEvent.selectOptions(await screen.findByLabelText("Import from Menu"), from);
  await userEvent.click(screen.getByRole("button", { name: "Import & Create" }));
}

beforeEach(() => {
  cloud = {
    categories: ["Default", "Evening"],
    menus: {
      Default: [dish("2", "Paneer Tikka", "Starters", "menu_items/2/p.png"), dish("3", "Dal")],
      Evening: [dish("4", "Masala Chai", "Beverages")],
    },
    replies: {},
    creations: [],
    highSpeed: false,
  };
  profile = restaurantProfile();
  storedRows = [];
  network = stubNetwork(true);
  network.set(true);
  platformSwitches(false, false);
  vi.spyOn(onlinePlatformStatusService, "startMonitoring").mockImplementation(() => {});
  vi.spyOn(ImageCacheService, "preloadMenuImages").mockResolvedValue();
});

afterEach(() => {
  vi.restoreAllMocks();
});

describe("loading the menu sets", () => {
  it.each([
    {
      name: "the cloud's sets and the stored custom ones",
      categories: ["Default", "Evening"],
      stored: '[{"id":"lunch","name":"Lunch","isActive":true}]',
      chips: ["Default", "Evening", "Lunch"],
      storedAfter: [{ id: "lunch", name: "Lunch", isActive: true }],
    },
    {
      name: "no category: an inactive Default",
      categories: [],
      chips: ["Default"],
    },
    {
      name: "Swiggy off hides a set named with Swiggy",
      categories: ["Default", "Swiggy Specials"],
      chips: ["Default"],
    },
    {
      name: "Swiggy on lists it as an ordinary set",
      categories: ["Default", "Swiggy Specials"],
      swiggy: true,
      chips: ["Default", "Swiggy 🔒", "Swiggy Specials"],
    },
    {
      name: "a stored set named like a cloud menu in another case is dropped",
      categories: ["Default", "Evening"],
      stored:
        '[{"id":"evening","name":"EVENING","isActive":true},{"id":"x","name":"X","isActive":true}]',
      chips: ["Default", "Evening", "X"],
      storedAfter: [{ id: "x", name: "X", isActive: true }],
    },
    {
      name: "an unreadable stored list is left as it is",
      categories: ["Default"],
      stored: "{not json",
      chips: ["Default"],
      storedText: "{not json",
    },
    {
      name: "a failed read gives one Default",
      categories: "fails" as const,
      chips: ["Default"],
    },
    {
      name: "offline gives one Default",
      categories: ["Default", "Evening"],
      stored: '[{"id":"lunch","name":"Lunch","isActive":true}]',
      offline: true,
      chips: ["Default"],
    },
  ])("$name", async ({ categories, stored, swiggy, offline, chips, storedAfter, storedText }) => {
    cloud.categories = categories;
    if (stored) localStorage.setItem("customMenuSets", stored);
    if (swiggy) platformSwitches(true, false);
    if (offline) network.set(false);
    installCloud();
    openScreen();
    await waitFor(async () => expect(await chipTexts()).toEqual(chips));
    if (storedAfter) expect(storedSets()).toEqual(storedAfter);
    if (storedText) expect(localStorage.getItem("customMenuSets")).toBe(storedText);
  });

  it("keeps the stored items of a dropped set and reads those of a kept one", async () => {
    localStorage.setItem(
      "customMenuSets",
      '[{"id":"evening","name":"EVENING","isActive":true},{"id":"lunch","name":"Lunch","isActive":true}]',
    );
    localStorage.setItem("customMenuItems_evening", JSON.stringify([dish("9", "Old Chai")]));
    localStorage.setItem("customMenuItems_lunch", JSON.stringify([dish("8", "Thali", "Meals")]));
    installCloud();
    openScreen();
    await chooseSet("Lunch");
    expect(await shownItems()).toEqual(["Thali · Meals"]);
    await chooseSet("Evening");
    expect(await shownItems()).toEqual(["Masala Chai · Beverages"]);
    expect(localStorage.getItem("customMenuItems_evening")).toContain("Old Chai");
  });

  it("without a cloud Default asks for Default and highlights no chip", async () => {
    cloud.categories = ["Evening"];
    const fake = installCloud();
    openScreen();
    expect(await shownItems()).toEqual(["Paneer Tikka · Starters", "Dal · Starters"]);
    const pressed = within(await setsRow())
      .getAllByRole("button")
      .filter((b) => b.getAttribute("aria-pressed") === "true");
    expect(pressed).toEqual([]);
    expect(fake.requests().map((r) => r.url)).toContainEqual(
      expect.stringContaining("/menu/latest?menu_category=Default"),
    );
  });
});

describe("loading the active set's items", () => {
  it.each([
    { online: true, set: "Default", force: true },
    { online: false, set: "Default", force: false },
    { online: true, set: "Evening", force: true },
  ])("reads $set online=$online with forceFresh $force", async ({ online, set, force }) => {
    storedRows = [];
    if (!online) network.set(false);
    const read = vi.spyOn(OfflineMenuService, "getAllMenuItems");
    installCloud();
    openScreen();
    if (set !== "Default") await chooseSet(set);
    await waitFor(() => expect(read).toHaveBeenLastCalledWith(force, set));
  });

  it("orders the list by integer id", async () => {
    cloud.menus.Default = [dish("10", "Ten"), dish("9", "Nine"), dish("2", "Two")];
    installCloud();
    openScreen();
    await waitFor(async () =>
      expect(await shownItems()).toEqual(["Two · Starters", "Nine · Starters", "Ten · Starters"]),
    );
  });

  it("reads a custom set with an unreadable stored list from the cloud by its name", async () => {
    localStorage.setItem("customMenuSets", '[{"id":"brunch","name":"Brunch","isActive":true}]');
    localStorage.setItem("customMenuItems_brunch", "oops");
    cloud.menus.Brunch = [dish("6", "Waffles", "Sweets")];
    installCloud();
    openScreen();
    await chooseSet("Brunch");
    expect(await shownItems()).toEqual(["Waffles · Sweets"]);
    expect(localStorage.getItem("customMenuItems_brunch")).toBe("oops");
  });

  it("keeps a late answer under the set it was asked for, off the set shown now", async () => {
    const late = deferred<CloudReply>();
    cloud.replies["GET /menu/latest?menu_category=Evening"] = late.promise;
    cloud.categories = ["Default", "Evening", "Brunch"];
    cloud.menus.Brunch = [dish("6", "Waffles", "Sweets")];
    installCloud();
    const { result } = renderHook(() => useMenuScreen(), { wrapper: Providers });
    await waitFor(() => expect(result.current?.loading).toBe(false));
    act(() => result.current.selectMenuSet("evening", "Evening"));
    await waitFor(() => expect(result.current.loading).toBe(true));
    act(() => result.current.selectMenuSet("brunch", "Brunch"));
    await waitFor(() => expect(result.current.loading).toBe(false));
    expect(result.current.menuItems.map((i) => i.dish_name)).toEqual(["Waffles"]);

    late.resolve({ body: { id: "2", items: [dish("4", "Masala Chai", "Beverages")] } });
    await waitFor(() =>
      expect(result.current.itemsPerMenuSet.evening?.map((i) => i.dish_name)).toEqual([
        "Masala Chai",
      ]),
    );
    expect(result.current.menuItems.map((i) => i.dish_name)).toEqual(["Waffles"]);
    expect(result.current.activeMenuSetId).toBe("brunch");
    expect(result.current.loading).toBe(false);
  });

  it.each([
    { name: "online", preload: true },
    { name: "offline", offline: true, preload: false },
    { name: "in high-speed mode", highSpeed: true, preload: false },
  ])("preloads pictures only when online and not in high speed: $name", async (c) => {
    if (c.offline) {
      network.set(false);
      storedRows = [];
    }
    if (c.highSpeed) {
      cloud.highSpeed = true;
      localStorage.setItem("high-speed-enabled", "true");
    }
    installCloud();
    openScreen();
    await screen.findByRole("region", { name: "Menu items" });
    if (c.preload) {
      expect(ImageCacheService.preloadMenuImages).toHaveBeenCalledWith([
        expect.stringMatching(/\/static\/uploads\/prod\/menu_items\/2\/p\.png$/),
      ]);
    } else {
      expect(ImageCacheService.preloadMenuImages).not.toHaveBeenCalled();
    }
  });

  it("converts the Zomato menu and shows its items", async () => {
    profile.preferences.zomato_id = "z-55";
    platformSwitches(false, true);
    vi.spyOn(onlineMenuService, "getZomatoMenuItems").mockResolvedValue({
      items: [
        {
          id: "c1",
          name: "Naan",
          price: 40,
          category: "",
          description: "",
          is_veg: true,
          is_available: false,
          image_url: "",
          platform: "zomato",
        },
      ],
      categoryIdMapping: {},
    });
    installCloud();
    openScreen();
    await chooseSet("Zomato");
    expect(await shownItems()).toEqual(["Naan · Zomato"]);
  });

  it("says Load Failed when the platform cannot be read", async () => {
    profile.preferences.zomato_id = "z-55";
    platformSwitches(false, true);
    vi.spyOn(onlineMenuService, "getZomatoMenuItems").mockRejectedValue(new Error("down"));
    installCloud();
    openScreen();
    await chooseSet("Zomato");
    const box = await alertBox();
    expect(box).toHaveTextContent("Load Failed");
    expect(box).toHaveTextContent("Failed to load menu items. Please try again.");
    expect(await shownItems()).toEqual([]);
  });
});

describe("switching sets", () => {
  it("refuses Zomato from the selector without a Zomato account", async () => {
    cloud.categories = ["Default", "Zomato"];
    platformSwitches(false, true);
    installCloud();
    openScreen();
    await userEvent.click(await screen.findByTitle("Select menu set"));
    await userEvent.click(screen.getByRole("option", { name: /Zomato/ }));
    const box = await alertBox();
    expect(box).toHaveTextContent("Zomato Login Required");
    expect(box).toHaveTextContent(
      "Please login to Zomato in Settings to access Zomato menu integration.",
    );
    expect(screen.getByTitle("Select menu set")).toHaveTextContent("Default Menu");
  });
});

/** Browser storage refuses (as when full) every write of a key `refused` picks. */
function refuseStorageOf(refused: (key: string) => boolean) {
  const setItem = Storage.prototype.setItem;
  vi.spyOn(Storage.prototype, "setItem").mockImplementation(function (
    this: Storage,
    key: string,
    value: string,
  ) {
    if (refused(key)) throw new DOMException("full", "QuotaExceededError");
    setItem.call(this, key, value);
  });
}

describe("creating custom sets", () => {
  it("imports three items online and warns when one creation fails", async () => {
    cloud.menus.Evening = [dish("4", "Chai"), dish("5", "Samosa"), dish("7", "Bun")];
    cloud.creations = [200, 500, 200];
    const fake = installCloud();
    openScreen();
    await createCustomSet("Lunch Specials", "Evening");
    const box = await screen.findByRole("alertdialog", { name: "Import Incomplete" });
    expect(box).toHaveTextContent(
      "2 of 3 items synced to backend; 1 failed. Samosa: Failed to create menu item",
    );
    const posts = fake.requests().filter((r) => r.method === "POST");
    expect(posts.map((r) => new URL(r.url).search)).toEqual(
      Array(3).fill("?menu_category=Lunch%20Specials"),
    );
    const stored = JSON.parse(localStorage.getItem("customMenuItems_lunch-specials") ?? "[]");
    expect(
      stored.map((i: { id: string; _customMenuId: string }) => [i.id, i._customMenuId]),
    ).toEqual([
      ["4", "lunch-specials"],
      ["5", "lunch-specials"],
      ["7", "lunch-specials"],
    ]);
    await waitFor(() =>
      expect(fake.requests().map((r) => r.url)).toContainEqual(
        expect.stringContaining("/menu/latest?menu_category=Lunch%20Specials"),
      ),
    );
  });

  it("imports offline from a set never opened as an empty set", async () => {
    installCloud();
    openScreen();
    await screen.findByRole("region", { name: "Menu items" });
    network.set(false);
    await createCustomSet("Tea Time", "Evening");
    const box = await screen.findByRole("alertdialog", { name: "Offline Import" });
    expect(box).toHaveTextContent(
      '"Tea Time" created with 0 items. They are kept on this till only and are not sent to the cloud.',
    );
    expect(localStorage.getItem("customMenuItems_tea-time")).toBe("[]");
  });

  it.each([
    { name: "the list of sets, for an empty set", refused: "customMenuSets" },
    { name: "the list of sets, for an import", refused: "customMenuSets", from: "Evening" },
    { name: "the empty item list of an empty set", refused: "customMenuItems_late-night" },
    { name: "an import's copies", refused: "customMenuItems_late-night", from: "Evening" },
  ])("says so and changes nothing when storage refuses $name", async ({ refused, from }) => {
    const lunch = [{ id: "lunch", name: "Lunch", isActive: true }];
    localStorage.setItem("customMenuSets", JSON.stringify(lunch));
    installCloud();
    openScreen();
    await screen.findByRole("region", { name: "Menu items" });
    refuseStorageOf((key) => key === refused);
    await createCustomSet("Late Night", from);
    const box = await screen.findByRole("alertdialog", { name: "Custom Menu Not Created" });
    expect(box).toHaveTextContent(
      '"Late Night" could not be saved: this till\'s browser storage refused it. Your menus are unchanged.',
    );
    expect(storedSets()).toEqual(lunch);
    expect(screen.getByTitle("Select menu set")).toHaveTextContent("Default Menu");
    expect(await chipTexts()).toEqual(["Default", "Evening", "Lunch"]);
  });

  it("refuses a name giving the id of a stored set the platform filter hides", async () => {
    const hidden = [{ id: "swiggy-lunch", name: "Swiggy Lunch", isActive: true }];
    localStorage.setItem("customMenuSets", JSON.stringify(hidden));
    installCloud();
    openScreen();
    await createCustomSet("Swiggy  Lunch");
    const box = await screen.findByRole("alertdialog", { name: "Menu Already Exists" });
    expect(box).toHaveTextContent(
      'A menu with the name "Swiggy  Lunch" already exists. Please choose a different name.',
      { normalizeWhitespace: false },
    );
    expect(storedSets()).toEqual(hidden);
    expect(await chipTexts()).toEqual(["Default", "Evening"]);
  });
});

describe("a custom set read again keeps its stored items", () => {
  const storedNames = (setId: string) =>
    (JSON.parse(localStorage.getItem(`customMenuItems_${setId}`) ?? "[]") as MenuItemResponse[])
      .map((i) => i.dish_name)
      .sort();
  const card = async (name: string) =>
    within(await screen.findByRole("region", { name: "Menu items" })).findByRole("article", {
      name,
    });

  it("a set imported offline keeps every item after Sync and one added item", async () => {
    installCloud(fakeMenuStore().commands);
    cloud.replies["POST /menu/item?menu_category=Tea%20Time"] = {
      body: { id: "9", items: [dish("30", "Ginger Tea")] },
    };
    openScreen();
    await screen.findByRole("region", { name: "Menu items" });
    network.set(false);
    await createCustomSet("Tea Time", "Default");
    await screen.findByRole("alertdialog", { name: "Offline Import" });
    await userEvent.keyboard("{Escape}");
    network.set(true);

    await userEvent.click(await screen.findByRole("button", { name: /Sync$/ }));
    await screen.findByRole("alertdialog", { name: "Sync Complete" });
    await waitFor(async () =>
      expect(await shownItems()).toEqual(["Paneer Tikka · Starters", "Dal · Starters"]),
    );
    await userEvent.keyboard("{Escape}");
    await userEvent.click(screen.getByRole("button", { name: "Add New Menu Item" }));
    const form = await screen.findByRole("dialog", { name: "Add New Item" });
    await userEvent.type(within(form).getByLabelText("Item Name"), "Ginger Tea");
    await userEvent.type(within(form).getByLabelText("Price"), "40");
    await userEvent.selectOptions(
      within(form).getByRole("combobox", { name: "Category" }),
      "Starters",
    );
    await userEvent.click(within(form).getByRole("button", { name: "Add Item" }));

    await waitFor(() =>
      expect(storedNames("tea-time")).toEqual(["Dal", "Ginger Tea", "Paneer Tikka"]),
    );
    expect((await shownItems()).sort()).toEqual([
      "Dal · Starters",
      "Ginger Tea · Starters",
      "Paneer Tikka · Starters",
    ]);
  });

  it("an online import's copies become the items the cloud created from them", async () => {
    cloud.menus.Evening = [dish("4", "Chai"), dish("5", "Samosa")];
    const read = deferred<CloudReply>();
    cloud.replies["GET /menu/latest?menu_category=Lunch%20Specials"] = read.promise;
    const fake = installCloud();
    openScreen();
    await createCustomSet("Lunch Specials", "Evening");
    // The set is read again once every creation has settled.
    await waitFor(() =>
      expect(fake.requests().some((r) => r.url.endsWith("menu_category=Lunch%20Specials"))).toBe(
        true,
      ),
    );
    const sent = fake
      .requests()
      .filter((r) => r.method === "POST")
      .map((r) => JSON.parse(r.body ?? "{}") as MenuItemResponse);
    const made = sent.map((body, i) => ({
      ...dish(String(40 + i), body.dish_name),
      temp_client_id: body.temp_client_id,
    }));
    read.resolve({ body: { id: "5", items: made } });
    await waitFor(async () =>
      expect(await shownItems()).toEqual(["Chai · Starters", "Samosa · Starters"]),
    );
    await userEvent.click(within(await card("Chai")).getByRole("switch", { name: "GST" }));
    await waitFor(() =>
      expect(
        JSON.parse(localStorage.getItem("customMenuItems_lunch-specials") ?? "[]").map(
          (i: MenuItemResponse & { _tempId?: string }) => [i.id, i.dish_name, i._tempId],
        ),
      ).toEqual([
        ["40", "Chai", undefined],
        ["41", "Samosa", undefined],
      ]),
    );
  });

  it("a failed switch reads the set again without losing what the next change stores", async () => {
    localStorage.setItem("customMenuSets", '[{"id":"tea-time","name":"Tea Time","isActive":true}]');
    const chai = { ...dish("4", "Chai"), _customMenuId: "tea-time", _tempId: "tea-time_1_0" };
    const ginger = dish("30", "Ginger Tea");
    localStorage.setItem("customMenuItems_tea-time", JSON.stringify([chai, ginger]));
    cloud.menus["Tea Time"] = [ginger];
    cloud.replies["PUT /menu/item/30"] = { status: 500, body: { detail: "try later" } };
    installCloud();
    openScreen();
    await chooseSet("Tea Time");
    await userEvent.click(within(await card("Ginger Tea")).getByRole("switch", { name: "Avail" }));
    const box = await screen.findByRole("alertdialog", { name: "Update Failed" });
    expect(box).toHaveTextContent("Failed to update item availability. try later");
    await userEvent.keyboard("{Escape}");
    await userEvent.click(within(await card("Ginger Tea")).getByRole("switch", { name: "GST" }));
    await waitFor(() =>
      expect(
        JSON.parse(localStorage.getItem("customMenuItems_tea-time") ?? "[]").map(
          (i: MenuItemResponse) => [i.dish_name, i.is_mrp],
        ),
      ).toEqual([
        ["Chai", false],
        ["Ginger Tea", true],
      ]),
    );
    expect(await shownItems()).toEqual(["Chai · Starters", "Ginger Tea · Starters"]);
  });
});

describe("an item kept only in a custom set", () => {
  it("a bulk-uploaded row is edited in the set; a picture chosen for it is refused", async () => {
    const alertBox = vi.spyOn(window, "alert").mockImplementation(() => undefined);
    localStorage.setItem("customMenuSets", '[{"id":"brunch","name":"Brunch","isActive":true}]');
    const lassi = { ...dish("bulk-1700000000000-0", "Lassi", "Drinks"), price: 60 };
    localStorage.setItem("customMenuItems_brunch", JSON.stringify([lassi]));
    const fake = installCloud();
    openScreen();
    await chooseSet("Brunch");
    const area = await screen.findByRole("region", { name: "Menu items" });
    const row = await within(area).findByRole("article", { name: "Lassi" });
    await userEvent.click(within(row).getByRole("button", { name: "Edit item" }));
    const form = await screen.findByRole("dialog", { name: "Edit Menu Item" });
    fireEvent.change(within(form).getByRole("spinbutton", { name: "Price" }), {
      target: { value: "70" },
    });
    fireEvent.change(within(form).getByLabelText("Picture file"), {
      target: { files: [new File(["png"], "lassi.png", { type: "image/png" })] },
    });
    await within(form).findByText("New Image Selected");
    await userEvent.click(within(form).getByRole("button", { name: "Save" }));

    await screen.findByRole("alertdialog", { name: "Item Updated" });
    expect(alertBox.mock.calls).toEqual([
      [
        "The item details have been saved, but not the picture: this item is kept only in this custom menu, so no picture can be uploaded for it.",
      ],
    ]);
    const stored = JSON.parse(localStorage.getItem("customMenuItems_brunch") ?? "[]");
    expect(stored.map((i: MenuItemResponse) => [i.dish_name, i.price])).toEqual([["Lassi", 70]]);
    expect(fake.requests().filter((r) => r.url.includes("/menu/item"))).toEqual([]);
  });
});

describe("item views and keys", () => {
  const cards = () => Array.from(document.querySelectorAll<HTMLElement>("[data-menu-index]"));
  const focusedIndex = () => {
    const at = (document.activeElement as HTMLElement | null)?.dataset.menuIndex;
    return at === undefined ? null : Number(at) + 1;
  };

  /** Each card's box, four to a row, rows `pitch` px apart. */
  function placeCardsFourARow(pitch: number) {
    vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(function (
      this: HTMLElement,
    ) {
      const top = Math.floor(Number(this.dataset.menuIndex ?? 0) / 4) * pitch;
      const height = pitch - 10;
      return { top, bottom: top + height, left: 0, right: 0, width: 0, height } as DOMRect;
    });
  }

  /** Ten cards, four to a row. */
  async function openTenCards() {
    cloud.menus.Default = Array.from({ length: 10 }, (_, i) =>
      dish(String(i + 1), `Dish ${i + 1}`),
    );
    placeCardsFourARow(100);
    installCloud();
    openScreen();
    await waitFor(() => expect(cards()).toHaveLength(10));
  }

  it("walks the grid by rows and leaves it past the last card", async () => {
    await openTenCards();
    act(() => cards()[2].focus());
    const seen = [];
    for (let i = 0; i < 3; i += 1) {
      fireEvent.keyDown(document.activeElement ?? document.body, { key: "ArrowDown" });
      seen.push(focusedIndex());
    }
    expect(seen).toEqual([7, 10, null]);
  });

  it("focuses the last card on a first ArrowUp and moves once for a held arrow", async () => {
    await openTenCards();
    fireEvent.keyDown(document.body, { key: "ArrowUp" });
    expect(focusedIndex()).toBe(10);
    act(() => cards()[0].focus());
    fireEvent.keyDown(cards()[0], { key: "ArrowRight" });
    fireEvent.keyDown(cards()[1], { key: "ArrowRight", repeat: true });
    expect(focusedIndex()).toBe(2);
  });

  it("F2 moves into the search with its text selected and back to the card", async () => {
    await openTenCards();
    const search = screen.getByRole("textbox", { name: "Search menu items" }) as HTMLInputElement;
    fireEvent.change(search, { target: { value: "dish" } });
    act(() => cards()[4].focus());
    fireEvent.keyDown(cards()[4], { key: "F2" });
    expect(document.activeElement).toBe(search);
    expect([search.selectionStart, search.selectionEnd]).toEqual([0, 4]);
    fireEvent.keyDown(search, { key: "F2" });
    expect(focusedIndex()).toBe(5);
  });

  describe.each([
    // 700 px wide: four cards of 196 px a row, rows 208 px apart; a table row is 56 px.
    // `edge`: an item of the last drawn row; `past`: the undrawn item below it.
    { view: "grid", drawn: 16, drawnFromAtEnd: 84, edge: 13, past: 17 },
    { view: "list", drawn: 12, drawnFromAtEnd: 88, edge: 11, past: 12 },
  ])("a windowed $view of 100 items", ({ view, drawn, drawnFromAtEnd, edge, past }) => {
    const drawnIndexes = () => cards().map((card) => Number(card.dataset.menuIndex));
    const box = () => screen.getByRole("region", { name: "Menu items" });

    async function openHundred() {
      localStorage.setItem("menuViewMode", view);
      cloud.menus.Default = Array.from({ length: 100 }, (_, i) =>
        dish(String(i + 1), `Dish ${i + 1}`),
      );
      fakeScrollBoxes(416, 700);
      placeCardsFourARow(208);
      installCloud();
      openScreen();
      await waitFor(() => expect(cards().length).toBeGreaterThan(0));
    }

    it("draws the rows in view and one beyond, and counts them all", async () => {
      await openHundred();
      await waitFor(() => expect(drawnIndexes()).toEqual([...Array(drawn).keys()]));
      if (view === "grid") expect(cards()[0]).toHaveAttribute("aria-setsize", "100");
      else expect(screen.getByRole("table")).toHaveAttribute("aria-rowcount", "101");
    });

    it("reaches the last item, not drawn, on a first ArrowUp", async () => {
      await openHundred();
      await waitFor(() => expect(drawnIndexes()).toHaveLength(drawn));
      fireEvent.keyDown(document.body, { key: "ArrowUp" });
      await waitFor(() => expect(focusedIndex()).toBe(100));
      expect(box().scrollTop).toBeGreaterThan(0);
      expect(drawnIndexes()[0]).toBe(drawnFromAtEnd);
      expect(drawnIndexes().at(-1)).toBe(99);
    });

    it("gives no card the focus once the set is read again", async () => {
      await openHundred();
      await waitFor(() => expect(drawnIndexes()).toHaveLength(drawn));
      fireEvent.keyDown(document.body, { key: "ArrowUp" });
      await waitFor(() => expect(focusedIndex()).toBe(100));
      await chooseSet("Evening");
      await waitFor(() => expect(drawnIndexes()).toEqual([0]));
      await chooseSet("Default");
      await waitFor(() => expect(drawnIndexes()).toHaveLength(drawn));
      expect(drawnIndexes()[0]).toBe(0);
      expect(focusedIndex()).toBeNull();
    });

    it("moves past the last drawn row into the undrawn ones and back", async () => {
      await openHundred();
      await waitFor(() => expect(drawnIndexes()).toHaveLength(drawn));
      act(() => cards()[edge].focus());
      expect(drawnIndexes()).not.toContain(past);
      fireEvent.keyDown(document.activeElement!, { key: "ArrowDown" });
      await waitFor(() => expect(focusedIndex()).toBe(past + 1));
      fireEvent.keyDown(document.activeElement!, { key: "ArrowDown" });
      await waitFor(() => expect(focusedIndex()).toBe(past + 1 + (view === "grid" ? 4 : 1)));
      fireEvent.keyDown(document.activeElement!, { key: "ArrowUp" });
      await waitFor(() => expect(focusedIndex()).toBe(past + 1));
    });
  });

  it("keeps S from the frame while an alert is open, not while the add dialog is", async () => {
    await openTenCards();
    const frame = vi.fn();
    document.addEventListener("keydown", frame);
    await userEvent.click(within(cards()[0]).getByRole("button", { name: "Delete item" }));
    const alert = await alertBox();
    fireEvent.keyDown(within(alert).getByRole("button", { name: "OK" }), { key: "s" });
    expect(frame).not.toHaveBeenCalled();
    fireEvent.keyDown(document.activeElement ?? document.body, { key: "Escape" });
    await waitFor(() => expect(screen.queryByRole("alertdialog")).toBeNull());
    await userEvent.click(screen.getByRole("button", { name: "Add New Menu Item" }));
    fireEvent.keyDown(document.body, { key: "s" });
    expect(frame).toHaveBeenCalledTimes(1);
    document.removeEventListener("keydown", frame);
  });

  it.each([
    { name: "online", highSpeed: false, picture: true },
    { name: "high speed", highSpeed: true, picture: false },
  ])("shows a picture only outside high speed: $name", async ({ highSpeed, picture }) => {
    if (highSpeed) {
      cloud.highSpeed = true;
      localStorage.setItem("high-speed-enabled", "true");
    }
    installCloud();
    openScreen();
    const area = await screen.findByRole("region", { name: "Menu items" });
    await waitFor(() => expect(area.querySelectorAll(".mm-card")).toHaveLength(2));
    expect(area.querySelectorAll("img")).toHaveLength(picture ? 1 : 0);
    expect(within(area).getAllByText("No image")).toHaveLength(picture ? 1 : 2);
  });

  it.each([
    {
      name: "a search matching nothing",
      menu: [dish("2", "Dal")],
      search: "zzz",
      text: "No items match your criteria",
    },
    {
      name: "an empty set",
      menu: [],
      search: "",
      text: "No menu items found. Add your first item above!",
    },
  ])("says so for $name", async ({ menu, search, text }) => {
    cloud.menus.Default = menu;
    installCloud();
    openScreen();
    const box = await screen.findByRole("textbox", { name: "Search menu items" });
    if (search) fireEvent.change(box, { target: { value: search } });
    expect(await screen.findByText(text)).toBeInTheDocument();
  });
});

describe("token mode", () => {
  const set = (name: string) => ({ id: name.toLowerCase(), name, isActive: false });
  it.each([
    { names: ["Evening", "DEFAULT", "default"], kept: ["DEFAULT"] },
    { names: ["Evening", "Lunch"], kept: ["Evening"] },
    { names: [], kept: [] },
  ])("keeps of the listed sets $names only $kept", ({ names, kept }) => {
    expect(defaultSetOnly(names.map(set)).map((s) => s.name)).toEqual(kept);
  });

  const tokenDefault = () => [
    dish("2", "Masala Tea", "Token"),
    dish("3", "Lemon Tea", "token"),
    dish("4", "Dal", "Mains"),
  ];

  it.each([
    { name: "only the exact Token items", menu: tokenDefault(), shown: ["Masala Tea"] },
    {
      name: "nothing while the Token flag of the Default set is off",
      menu: tokenDefault(),
      flags: { default: { Token: false } },
      empty: true,
    },
    { name: "nothing without Token items", menu: [dish("4", "Dal", "Mains")], empty: true },
  ])("shows $name", async ({ menu, flags, shown, empty }) => {
    cloud.menus.Default = menu;
    if (flags) localStorage.setItem("menuSetCategoryStatus", JSON.stringify(flags));
    installCloud();
    openTokenScreen();
    expect(await screen.findByText("Category:")).toBeInTheDocument();
    if (empty) {
      expect(await screen.findByText("No items match your criteria")).toBeInTheDocument();
      expect(screen.queryByRole("region", { name: "Menu items" })).toHaveClass("mm-items--empty");
    } else {
      const area = await screen.findByRole("region", { name: "Menu items" });
      expect(Array.from(area.querySelectorAll(".mm-card")).map((c) => c.ariaLabel)).toEqual(shown);
    }
    expect(screen.queryByRole("region", { name: "Menu Categories" })).toBeNull();
    expect(screen.queryByRole("button", { name: /Manage Modifiers/ })).toBeNull();
    expect(screen.queryByRole("button", { name: /Bulk Upload Items/ })).toBeNull();
  });

  /** The toasts' titles, as the shell would show them. */
  function ToastTitles() {
    const titles = useToastContext().toasts.map((t) => t.title);
    return <output aria-label="Toasts">{titles.join(", ")}</output>;
  }

  describe("when reading the menu again fails", () => {
    const tokenRows = () => [cloudItemToLocal(dish("2", "Masala Tea", "Token"))];

    it("after an edit, the edit is kept and the screen says the refresh failed", async () => {
      network.set(false);
      const store = fakeMenuStore(tokenRows());
      installCloud({
        ...store.commands,
        save_menu_item: (args) => {
          // The store answers the edit, then its reads fail.
          const saved = store.commands.save_menu_item(args);
          store.failing.add("get_local_menu_items");
          return saved;
        },
      });
      openTokenScreen();
      const tea = await screen.findByRole("article", { name: "Masala Tea" });
      await userEvent.click(within(tea).getByRole("button", { name: "Edit item" }));
      const form = await screen.findByRole("dialog", { name: "Edit Menu Item" });
      fireEvent.change(within(form).getByRole("spinbutton", { name: "Price" }), {
        target: { value: "25" },
      });
      await userEvent.click(within(form).getByRole("button", { name: "Save" }));
      const box = await screen.findByRole("alertdialog", { name: "Item Updated" });
      expect(box).toHaveTextContent("Item updated but refresh failed. Please reload manually.");
      expect([...store.rows.values()].find((r) => r.server_id === 2)?.price).toBe(25);
    });

    it("after an add, no toast says it was added and the dialog closes", async () => {
      const store = fakeMenuStore(tokenRows());
      const fake = installCloud(store.commands);
      const created = deferred<CloudReply>();
      cloud.replies["POST /menu/item?menu_category=Default"] = created.promise;
      render(
        <>
          <MenuManagementScreenTokenized />
          <ToastTitles />
        </>,
        { wrapper: Providers },
      );
      await userEvent.click(await screen.findByRole("button", { name: "Add New Menu Item" }));
      const form = await screen.findByRole("dialog", { name: "Add New Item" });
      await userEvent.type(within(form).getByLabelText("Item Name"), "Ginger Tea");
      await userEvent.type(within(form).getByLabelText("Price"), "20");
      await userEvent.click(within(form).getByRole("button", { name: "Add Item" }));
      await waitFor(() => expect(fake.requests().some((r) => r.method === "POST")).toBe(true));
      // The network drops while the creation's answer is on its way; the
      // reading that follows can only go to the store, which fails.
      network.set(false);
      store.failing.add("get_local_menu_items");
      created.resolve({ body: { id: "1", items: [dish("40", "Ginger Tea", "Token")] } });
      await waitFor(() =>
        expect(screen.queryByRole("dialog", { name: "Add New Item" })).toBeNull(),
      );
      expect(await screen.findByRole("alertdialog", { name: "Load Failed" })).toBeInTheDocument();
      expect(screen.getByRole("status", { name: "Toasts" }).textContent).toBe("");
    });
  });

  it("creates an added item as an MRP veg Token item of Default, then reads the menu again", async () => {
    cloud.menus.Default = tokenDefault();
    const fake = installCloud();
    openTokenScreen();
    await userEvent.click(await screen.findByRole("button", { name: "Add New Menu Item" }));
    const form = await screen.findByRole("dialog", { name: "Add New Item" });
    expect(within(form).queryByText("GST")).toBeNull();
    await userEvent.type(within(form).getByLabelText("Item Name"), "Ginger Tea");
    await userEvent.type(within(form).getByLabelText("Price"), "20");
    const reads = () => fake.requests().filter((r) => r.url.includes("/menu/latest")).length;
    const readsBefore = reads();
    await userEvent.click(within(form).getByRole("button", { name: "Add Item" }));
    await waitFor(() => expect(screen.queryByRole("dialog", { name: "Add New Item" })).toBeNull());
    const post = fake.requests().find((r) => r.method === "POST");
    expect(new URL(post!.url).search).toBe("?menu_category=Default");
    expect(JSON.parse(post!.body ?? "{}")).toMatchObject({
      dish_name: "Ginger Tea",
      category: "Token",
      is_mrp: true,
      food_type: "veg",
    });
    await waitFor(() => expect(reads()).toBeGreaterThanOrEqual(readsBefore + 2));
  });
});
