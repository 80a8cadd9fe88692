import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from "vitest";
import { OfflineMenuService } from "../services/offlineMenuService";
import type { MenuItemResponse } from "../types/menu";
import { EditMenuItemDialog, type EditMenuItemDialogProps } from "./EditMenuItemDialog";

const item = (id: string, dish_name: string, extra = {}): MenuItemResponse =>
  ({
    id,
    dish_name,
    category: "Mains",
    price: 120,
    food_type: "veg",
    is_mrp: false,
    ...extra,
  }) as MenuItemResponse;

const PIZZA = item("5", "Pizza", { dish_image: "menu_items/5/old.png" });
const SET = [PIZZA, item("6", "Pasta"), item("7", "Pasta")];

let update: MockInstance<typeof OfflineMenuService.updateMenuItem>;
let upload: MockInstance<typeof OfflineMenuService.uploadMenuItemImage>;
let alertBox: MockInstance<typeof window.alert>;

const fakeTimers = () =>
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "setInterval", "clearInterval"] });

beforeEach(() => {
  fakeTimers();
  update = vi
    .spyOn(OfflineMenuService, "updateMenuItem")
    .mockImplementation(async (_id, record) => ({ ...PIZZA, ...record }) as MenuItemResponse);
  upload = vi.spyOn(OfflineMenuService, "uploadMenuItemImage").mockResolvedValue({});
  alertBox = vi.spyOn(window, "alert").mockImplementation(() => undefined);
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

function open(menuItem = PIZZA, saveItem?: EditMenuItemDialogProps["saveItem"]) {
  const onClose = vi.fn();
  const onMenuItemUpdated = vi.fn();
  render(
    <EditMenuItemDialog
      isOpen
      onClose={onClose}
      onMenuItemUpdated={onMenuItemUpdated}
      menuItem={menuItem}
      allMenuItems={SET}
      saveItem={saveItem}
    />,
  );
  return { onClose, onMenuItemUpdated };
}

const nameField = () => screen.getByRole("textbox", { name: "Item Name" }) as HTMLInputElement;
const priceField = () => screen.getByRole("spinbutton", { name: "Price" });
const save = async () => {
  fireEvent.submit(screen.getByRole("dialog", { name: "Edit Menu Item" }));
  await act(() => vi.advanceTimersByTimeAsync(0));
};
/** The preview is read in the background: real timers until it shows. */
const choosePicture = async () => {
  vi.useRealTimers();
  fireEvent.change(screen.getByLabelText("Picture file"), {
    target: { files: [new File(["png"], "new.png", { type: "image/png" })] },
  });
  await screen.findByText("New Image Selected");
  fakeTimers();
};

describe("EditMenuItemDialog duplicate check", () => {
  it.each([
    ["a case-only rename", PIZZA, "  PIZZA "],
    ["a price-only change of an item whose name occurs twice", SET[1], "Pasta"],
  ])("saves %s without a check, the name as typed", async (_case, menuItem, name) => {
    open(menuItem);
    fireEvent.change(nameField(), { target: { value: name } });
    fireEvent.change(priceField(), { target: { value: "99" } });
    await save();
    expect(update).toHaveBeenCalledTimes(1);
    expect(update.mock.calls[0][1]).toMatchObject({ dish_name: name, price: 99 });
  });

  it("refuses a rename onto another item and keeps the dialog open", async () => {
    const { onClose, onMenuItemUpdated } = open();
    fireEvent.change(nameField(), { target: { value: " pasta" } });
    await save();
    expect(screen.getByRole("alert")).toHaveTextContent(
      "This item already exists in the selected category.",
    );
    await act(() => vi.advanceTimersByTimeAsync(500));
    expect(update).not.toHaveBeenCalled();
    expect(onClose).not.toHaveBeenCalled();
    expect(onMenuItemUpdated).not.toHaveBeenCalled();
  });
});

describe("EditMenuItemDialog saving", () => {
  it("saves through a given save function only, without the cloud or a picture upload", async () => {
    const saveItem = vi.fn(async (item: MenuItemResponse, changes: Partial<MenuItemResponse>) => ({
      ...item,
      ...changes,
    }));
    const { onMenuItemUpdated } = open(PIZZA, saveItem);
    await choosePicture();
    fireEvent.change(priceField(), { target: { value: "150" } });
    await save();
    await act(() => vi.advanceTimersByTimeAsync(150));
    expect(update).not.toHaveBeenCalled();
    expect(upload).not.toHaveBeenCalled();
    expect(saveItem).toHaveBeenCalledWith(PIZZA, expect.objectContaining({ price: 150 }));
    expect(onMenuItemUpdated).toHaveBeenCalledWith(
      expect.objectContaining({ id: "5", price: 150 }),
    );
    expect(alertBox.mock.calls).toEqual([
      [
        "The item details have been saved, but not the picture: this item is kept only in this custom menu, so no picture can be uploaded for it.",
      ],
    ]);
  });

  it("sends an emptied price as 0 and the record in field order", async () => {
    open();
    fireEvent.change(priceField(), { target: { value: "" } });
    await save();
    expect(update).toHaveBeenCalledWith(5, {
      id: "5",
      dish_name: "Pizza",
      price: 0,
      category: "Mains",
      food_type: "veg",
      is_mrp: false,
    });
    expect(Object.keys(update.mock.calls[0][1])).toEqual([
      "id",
      "dish_name",
      "price",
      "category",
      "food_type",
      "is_mrp",
    ]);
  });

  it("closes 50 ms after the save and tells the caller 100 ms later", async () => {
    const { onClose, onMenuItemUpdated } = open();
    fireEvent.change(priceField(), { target: { value: "150" } });
    await save();
    await act(() => vi.advanceTimersByTimeAsync(49));
    expect(onClose).not.toHaveBeenCalled();
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(onClose).toHaveBeenCalledTimes(1);
    await act(() => vi.advanceTimersByTimeAsync(99));
    expect(onMenuItemUpdated).not.toHaveBeenCalled();
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(onMenuItemUpdated).toHaveBeenCalledWith({ ...PIZZA, price: 150 });
  });

  it.each([
    ["the cloud", false],
    ["a custom set's own list", true],
  ])(
    "saving to %s, a second press answered before the dialog closes saves nothing more",
    async (_to, ownList) => {
      const saveItem = vi.fn(
        async (item: MenuItemResponse, changes: Partial<MenuItemResponse>) => ({
          ...item,
          ...changes,
        }),
      );
      const { onClose, onMenuItemUpdated } = open(PIZZA, ownList ? saveItem : undefined);
      fireEvent.change(priceField(), { target: { value: "150" } });
      await save();
      const idleUntilClosed = screen.getByRole("button", { name: "Save" }).hasAttribute("disabled");
      await save();
      await act(() => vi.advanceTimersByTimeAsync(150));
      expect(update.mock.calls.length + saveItem.mock.calls.length).toBe(1);
      expect(onClose).toHaveBeenCalledTimes(1);
      expect(onMenuItemUpdated).toHaveBeenCalledTimes(1);
      expect(idleUntilClosed).toBe(true);
    },
  );

  it.each([
    ["the error's own message", new Error("Item not found"), "Item not found"],
    ["the answer's detail", { details: { detail: "Bad price" } }, "Bad price"],
    ["the answer's message", { details: { message: "Nope" } }, "Nope"],
    ["a text error", "offline", "offline"],
    ["nothing usable", {}, "Failed to update menu item"],
  ])("after a failure shows %s, closes and never tells the caller", async (_c, error, text) => {
    update.mockRejectedValue(error);
    const { onClose, onMenuItemUpdated } = open();
    await save();
    expect(alertBox).toHaveBeenCalledWith(`Failed to update item: ${text}`);
    await act(() => vi.advanceTimersByTimeAsync(500));
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(onMenuItemUpdated).not.toHaveBeenCalled();
  });
});

describe("EditMenuItemDialog picture", () => {
  it("shows the current picture under its cloud address", () => {
    open();
    expect(screen.getByRole("img", { name: "Current picture" }).getAttribute("src")).toMatch(
      /menu_items\/5\/old\.png$/,
    );
  });

  it.each([
    ["an answer that could not be read", new Error("JSON parse error"), "preview", false],
    ["an invalid answer", new Error("Invalid response from server"), "preview", false],
    ["any other failure", new Error("disk full"), "old", true],
  ])("after %s", async (_case, failure, picture, boxShown) => {
    upload.mockRejectedValue(failure);
    const { onMenuItemUpdated } = open();
    await choosePicture();
    await save();
    await act(() => vi.advanceTimersByTimeAsync(150));
    const handed = onMenuItemUpdated.mock.calls[0][0] as MenuItemResponse;
    if (picture === "preview") expect(handed.dish_image).toMatch(/^data:image\/png;base64,/);
    else expect(handed.dish_image).toBe("menu_items/5/old.png");
    expect(alertBox).toHaveBeenCalledTimes(boxShown ? 1 : 0);
    if (boxShown) {
      expect(alertBox).toHaveBeenCalledWith(
        "Item updated successfully, but image upload may have failed: disk full. Please check if the image was updated.",
      );
    }
  });

  it("takes the uploaded picture path from the answer", async () => {
    upload.mockResolvedValue({ items: [{ ...PIZZA, dish_image: "menu_items/5/new.png" }] });
    const { onMenuItemUpdated } = open();
    await choosePicture();
    await save();
    await act(() => vi.advanceTimersByTimeAsync(150));
    expect(onMenuItemUpdated.mock.calls[0][0].dish_image).toBe("menu_items/5/new.png");
  });

  it("saves the details but uploads nothing when the network dropped before Save", async () => {
    const { onMenuItemUpdated } = open();
    await choosePicture();
    act(() => void window.dispatchEvent(new Event("offline")));
    await save();
    await act(() => vi.advanceTimersByTimeAsync(150));
    act(() => void window.dispatchEvent(new Event("online")));
    expect(update).toHaveBeenCalledTimes(1);
    expect(upload).not.toHaveBeenCalled();
    expect(alertBox).toHaveBeenCalledWith(
      "Cannot upload images while offline. The item details have been saved. Please upload the image when you are back online.",
    );
    expect(onMenuItemUpdated.mock.calls[0][0].dish_image).toBe("menu_items/5/old.png");
  });
});

describe("EditMenuItemDialog keys and focus", () => {
  it("focuses and selects the name after 100 ms and gives focus back on closing", async () => {
    const opener = document.createElement("button");
    document.body.append(opener);
    opener.focus();
    const { unmount } = render(
      <EditMenuItemDialog isOpen onClose={vi.fn()} onMenuItemUpdated={vi.fn()} menuItem={PIZZA} />,
    );
    await act(() => vi.advanceTimersByTimeAsync(100));
    expect(document.activeElement).toBe(nameField());
    expect([nameField().selectionStart, nameField().selectionEnd]).toEqual([0, 5]);
    unmount();
    expect(document.activeElement).toBe(opener);
    opener.remove();
  });

  it("keeps arrows from the page, closes on Escape even while saving, and traps Tab", async () => {
    update.mockReturnValue(new Promise(() => undefined));
    const pageKeys = vi.fn();
    window.addEventListener("keydown", pageKeys);
    const { onClose } = open();
    fireEvent.keyDown(nameField(), { key: "ArrowDown" });
    expect(pageKeys).not.toHaveBeenCalled();

    const save = screen.getByRole("button", { name: "Save" });
    save.focus();
    fireEvent.keyDown(save, { key: "Tab" });
    expect(document.activeElement).toBe(nameField());
    fireEvent.keyDown(nameField(), { key: "Tab", shiftKey: true });
    expect(document.activeElement).toBe(save);

    fireEvent.submit(screen.getByRole("dialog"));
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(screen.getByText("Updating item...")).toBeInTheDocument();
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(1);
    window.removeEventListener("keydown", pageKeys);
  });
});
