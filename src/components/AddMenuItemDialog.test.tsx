import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from "vitest";
import { ModifierService } from "../services/modifierService";
import { OfflineMenuService } from "../services/offlineMenuService";
import type { MenuItemResponse, MenuResponse } from "../types/menu";
import type { ModifierGroup } from "../types/modifier";
import { AddMenuItemDialog, type AddMenuItemDialogProps } from "./AddMenuItemDialog";
import { deferred } from "../testing/deferred";
import { MAX_IMAGE_BYTES } from "./menuItemFormParts";

const item = (id: string, dish_name: string, category: string, extra = {}): MenuItemResponse =>
  ({ id, dish_name, category, price: 100, ...extra }) as MenuItemResponse;

const menu = (...items: MenuItemResponse[]) => ({ items }) as MenuResponse;

const group = (id: number, name: string): ModifierGroup =>
  ({ id, name, selection_type: "single", options: [] }) as unknown as ModifierGroup;

let create: MockInstance<typeof OfflineMenuService.createMenuItem>;
let upload: MockInstance<typeof OfflineMenuService.uploadMenuItemImage>;
let alertBox: MockInstance<typeof window.alert>;

beforeEach(() => {
  create = vi
    .spyOn(OfflineMenuService, "createMenuItem")
    .mockImplementation(async (_set, record) => menu(item("7", record.dish_name, record.category)));
  upload = vi.spyOn(OfflineMenuService, "uploadMenuItemImage").mockResolvedValue({});
  vi.spyOn(ModifierService, "getGlobalModifierGroups").mockResolvedValue([
    group(1, "A"),
    group(2, "B"),
  ]);
  alertBox = vi.spyOn(window, "alert").mockImplementation(() => undefined);
});
afterEach(() => vi.restoreAllMocks());

function open(props: Partial<AddMenuItemDialogProps> = {}) {
  const onMenuItemAdded = vi.fn();
  render(
    <AddMenuItemDialog
      isOpen
      onClose={vi.fn()}
      onMenuItemAdded={onMenuItemAdded}
      allMenuItems={[]}
      existingCategories={["Mains", "Drinks"]}
      {...props}
    />,
  );
  return { onMenuItemAdded, user: userEvent.setup() };
}

const nameField = () => screen.getByRole("textbox", { name: "Item Name" });
const priceField = () => screen.getByRole("spinbutton", { name: "Price" });

async function fill(
  user: ReturnType<typeof userEvent.setup>,
  { name = "Pizza", price = "250", category = "Mains", custom = "" } = {},
) {
  await user.type(nameField(), name);
  await user.type(priceField(), price);
  const list = screen.queryByRole("combobox", { name: "Category" });
  if (list && !(list as HTMLSelectElement).disabled) await user.selectOptions(list, category);
  if (category === "Custom Category" && custom !== "") {
    await user.type(screen.getByPlaceholderText("Enter category name"), custom);
  }
}

const submit = (user: ReturnType<typeof userEvent.setup>) =>
  user.click(screen.getByRole("button", { name: "Add Item" }));

const errorLine = () => screen.queryByRole("alert")?.textContent;

describe("AddMenuItemDialog checks before creating", () => {
  it.each([
    ["a blank name", { name: "   " }, [], "Item name and valid price are required"],
    [
      'the typed name "Custom Category"',
      { category: "Custom Category", custom: "Custom Category" },
      [],
      "Please select or enter a valid category",
    ],
    [
      "a trimmed, lower-cased twin in the same category",
      {},
      [item("1", " pizza ", "mains")],
      "This item already exists in the selected category.",
    ],
  ])("refuses %s", async (_case, fields, items, message) => {
    const { user, onMenuItemAdded } = open({ allMenuItems: items });
    await fill(user, fields);
    await submit(user);
    expect(errorLine()).toBe(message);
    expect(create).not.toHaveBeenCalled();
    expect(onMenuItemAdded).not.toHaveBeenCalled();
  });

  it.each([
    ["deleted", [item("1", "Pizza", "Mains", { deleted: true })]],
    ["in another category", [item("1", "Pizza", "Drinks")]],
  ])("accepts a twin that is %s", async (_case, items) => {
    const { user, onMenuItemAdded } = open({ allMenuItems: items });
    await fill(user);
    await submit(user);
    await waitFor(() => expect(onMenuItemAdded).toHaveBeenCalledTimes(1));
  });
});

describe("AddMenuItemDialog creating", () => {
  it("sends the record in field order and puts a blank custom category in Main Course", async () => {
    const { user } = open();
    await fill(user, { name: "  Veg Roll ", category: "Custom Category", custom: "   " });
    await submit(user);
    await waitFor(() => expect(create).toHaveBeenCalledTimes(1));
    const [set, record] = create.mock.calls[0];
    expect(set).toBe("Default");
    expect(Object.keys(record)).toEqual([
      "dish_name",
      "category",
      "price",
      "description",
      "is_combo",
      "is_mrp",
      "temp_client_id",
      "food_type",
    ]);
    expect(record).toMatchObject({
      dish_name: "Veg Roll",
      category: "Main Course",
      price: 250,
      description: "",
      is_combo: false,
      is_mrp: false,
      food_type: "veg",
    });
    expect(record.temp_client_id).toMatch(/^temp-\d+-0\.\d+/);
  });

  it("hands over the exact name's match with the greatest numeric id", async () => {
    create.mockResolvedValue(
      menu(item("99", "Pizza", "Drinks"), item("100", "Pizza", "Mains"), item("101", "pizza", "x")),
    );
    const { user, onMenuItemAdded } = open();
    await fill(user);
    await submit(user);
    await waitFor(() => expect(onMenuItemAdded).toHaveBeenCalledTimes(1));
    expect(onMenuItemAdded.mock.calls[0][0].id).toBe("100");
  });

  it("creates in the locked Token category as an MRP item for the token screen", async () => {
    const { user } = open({
      defaultCategory: "Token",
      defaultIsMrp: true,
      showGstField: false,
      showFoodTypeField: false,
    });
    expect(screen.getByRole("combobox", { name: "Category" })).toBeDisabled();
    expect(screen.queryByRole("switch", { name: "GST" })).toBeNull();
    expect(screen.queryByText("Food Type:")).toBeNull();
    await fill(user);
    await submit(user);
    await waitFor(() => expect(create).toHaveBeenCalledTimes(1));
    expect(create.mock.calls[0][1]).toMatchObject({ category: "Token", is_mrp: true });
  });

  it("a second press while the screen takes in the new item creates nothing more", async () => {
    const takenIn = deferred<void>();
    const onMenuItemAdded = vi.fn(() => takenIn.promise);
    const { user } = open({ onMenuItemAdded });
    await fill(user);
    await user.dblClick(screen.getByRole("button", { name: "Add Item" }));
    await waitFor(() => expect(onMenuItemAdded).toHaveBeenCalled());
    await submit(user);
    const idleMeanwhile = screen.getByRole("button", { name: "Add Item" }).hasAttribute("disabled");
    takenIn.resolve();
    await waitFor(() => expect(screen.getByRole("button", { name: "Add Item" })).toBeEnabled());
    expect(create).toHaveBeenCalledTimes(1);
    expect(onMenuItemAdded).toHaveBeenCalledTimes(1);
    expect(idleMeanwhile).toBe(true);
  });

  it("shows the failure in the error line and the message box, and keeps the input", async () => {
    create.mockRejectedValue(new Error("Cannot create menu items while offline."));
    const { user, onMenuItemAdded } = open();
    await fill(user);
    await submit(user);
    await waitFor(() => expect(errorLine()).toBe("Cannot create menu items while offline."));
    expect(alertBox).toHaveBeenCalledWith(
      "Failed to add item: Cannot create menu items while offline.",
    );
    expect(nameField()).toHaveValue("Pizza");
    expect(onMenuItemAdded).not.toHaveBeenCalled();
  });

  it("submits on Enter in a field of the option form too", async () => {
    const { user } = open();
    await fill(user);
    await user.click(screen.getByRole("switch", { name: "🧩 Variant Menu Item" }));
    await user.click(screen.getByRole("radio", { name: /^Create Item-Bound Modifier/ }));
    await user.click(screen.getByRole("button", { name: "+ Add Option" }));
    await user.type(screen.getByPlaceholderText("Option name"), "Cheese{Enter}");
    await waitFor(() => expect(create).toHaveBeenCalledTimes(1));
  });

  it("cannot save offline", async () => {
    open();
    window.dispatchEvent(new Event("offline"));
    await waitFor(() => expect(screen.getByRole("button", { name: "Add Item" })).toBeDisabled());
    expect(screen.getByRole("button", { name: "🔒 Upload Disabled (Offline)" })).toBeDisabled();
    window.dispatchEvent(new Event("online"));
  });
});

describe("AddMenuItemDialog picture", () => {
  const picture = (size: number) =>
    new File([new Uint8Array(size)], `p${size}.png`, { type: "image/png" });

  it("takes a picture of exactly 5 MB and refuses one byte more, keeping the earlier one", async () => {
    const { user } = open();
    const input = screen.getByLabelText("Picture file");
    await user.upload(input, picture(MAX_IMAGE_BYTES));
    expect(screen.getByText(`Selected: p${MAX_IMAGE_BYTES}.png`)).toBeInTheDocument();
    await user.upload(input, picture(MAX_IMAGE_BYTES + 1));
    expect(errorLine()).toBe("Image size should be less than 5MB");
    expect(screen.getByText(`Selected: p${MAX_IMAGE_BYTES}.png`)).toBeInTheDocument();
  });
});

describe("AddMenuItemDialog modifiers", () => {
  const variant = async (user: ReturnType<typeof userEvent.setup>, mode: string) => {
    await user.click(screen.getByRole("switch", { name: "🧩 Variant Menu Item" }));
    await user.click(screen.getByRole("radio", { name: new RegExp(`^${mode}`) }));
  };

  const addOption = async (
    user: ReturnType<typeof userEvent.setup>,
    name: string,
    price: string,
  ) => {
    await user.click(screen.getByRole("button", { name: "+ Add Option" }));
    await user.type(screen.getByPlaceholderText("Option name"), name);
    await user.type(screen.getByPlaceholderText("Price"), price);
    await user.click(screen.getByRole("button", { name: "Add Option" }));
  };

  it("creates a required multiple group with no maximum and adds its options in order", async () => {
    const createGroup = vi
      .spyOn(ModifierService, "createItemBoundModifierGroup")
      .mockResolvedValue(group(40, "Size"));
    const addOptionCall = vi
      .spyOn(ModifierService, "addModifierOption")
      .mockResolvedValue({} as never);
    const { user } = open();
    await fill(user);
    await variant(user, "Create Item-Bound Modifier");
    await user.type(screen.getByPlaceholderText("e.g. Pizza Size, Toppings"), " Size ");
    await user.selectOptions(screen.getByRole("combobox", { name: "Selection Type" }), "multiple");
    await user.click(screen.getByRole("switch", { name: "Required" }));
    await addOption(user, "Small", "0");
    await addOption(user, "Large", "50");
    await submit(user);
    await waitFor(() => expect(addOptionCall).toHaveBeenCalledTimes(2));
    expect(createGroup).toHaveBeenCalledWith(7, {
      name: "Size",
      selection_type: "multiple",
      is_required: true,
      min_selections: 1,
      max_selections: null,
    });
    expect(addOptionCall.mock.calls.map(([id, o]) => [id, o.name, o.price])).toEqual([
      [40, "Small", 0],
      [40, "Large", 50],
    ]);
  });

  it("attaches ticked global groups in the order they were ticked", async () => {
    const attach = vi
      .spyOn(ModifierService, "attachGlobalGroupToItem")
      .mockResolvedValue({} as never);
    const { user, onMenuItemAdded } = open();
    await fill(user);
    await variant(user, "Attach Global Modifier");
    await user.click(await screen.findByRole("checkbox", { name: /^B/ }));
    await user.click(screen.getByRole("checkbox", { name: /^A/ }));
    await submit(user);
    await waitFor(() => expect(onMenuItemAdded).toHaveBeenCalledTimes(1));
    expect(attach.mock.calls).toEqual([
      [7, 2],
      [7, 1],
    ]);
  });

  it("stops at the first failing option, says so, still sends the picture and hands over once", async () => {
    vi.spyOn(ModifierService, "createItemBoundModifierGroup").mockResolvedValue(group(40, "Size"));
    const addOptionCall = vi
      .spyOn(ModifierService, "addModifierOption")
      .mockResolvedValueOnce({} as never)
      .mockRejectedValueOnce(new Error("boom"));
    const { user, onMenuItemAdded } = open();
    await fill(user);
    await user.upload(
      screen.getByLabelText("Picture file"),
      new File(["png"], "p.png", { type: "image/png" }),
    );
    await variant(user, "Create Item-Bound Modifier");
    await user.type(screen.getByPlaceholderText("e.g. Pizza Size, Toppings"), "Size");
    for (const [name, price] of [
      ["S", "1"],
      ["M", "2"],
      ["L", "3"],
    ])
      await addOption(user, name, price);
    await submit(user);
    await waitFor(() => expect(onMenuItemAdded).toHaveBeenCalledTimes(1));
    expect(addOptionCall).toHaveBeenCalledTimes(2);
    expect(alertBox).toHaveBeenCalledWith(
      "Item created but modifier setup failed. You can configure modifiers later.",
    );
    expect(upload).toHaveBeenCalledWith(7, expect.any(File));
    expect(onMenuItemAdded.mock.calls[0][0].dish_image).toMatch(/^data:image\/png;base64,/);
  });

  it("refuses an option without a name or price and one below 0", async () => {
    const { user } = open();
    await variant(user, "Create Item-Bound Modifier");
    await user.click(screen.getByRole("button", { name: "+ Add Option" }));
    await user.click(screen.getByRole("button", { name: "Add Option" }));
    expect(errorLine()).toBe("Option name and price are required");
    await user.type(screen.getByPlaceholderText("Option name"), "Cheese");
    await user.type(screen.getByPlaceholderText("Price"), "-1");
    await user.click(screen.getByRole("button", { name: "Add Option" }));
    expect(errorLine()).toBe("Price must be >= 0");
  });
});
