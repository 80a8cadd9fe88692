import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { CloudApiError } from "../../api-client/cloudError";
import { ModifierService } from "../../services/modifierService";
import { modifierGroup, modifierOption } from "../../testing/modifiers";
import { stubOrderScreen } from "../../testing/orderScreen";
import type { ModifierGroup } from "../../types/modifier";
import { OrderModifierDialog } from "./OrderModifierDialog";

let network: { online: boolean };
beforeEach(() => {
  network = stubOrderScreen([], ["Default"]);
});
afterEach(() => vi.restoreAllMocks());

function answer(groups: ModifierGroup[]) {
  vi.mocked(ModifierService.getItemModifiers).mockResolvedValue({
    menu_item_id: 7,
    dish_name: "Pizza",
    base_price: 100,
    modifier_groups: groups,
  });
}

function open(basePrice = 100) {
  const onConfirm = vi.fn();
  const onClose = vi.fn();
  render(
    <OrderModifierDialog
      isOpen
      menuItemId={7}
      menuItemName="Pizza"
      basePrice={basePrice}
      onClose={onClose}
      onConfirm={onConfirm}
    />,
  );
  return { onConfirm, onClose };
}

const addButton = () => screen.getByRole("button", { name: "Add to Order" });
const box = (name: RegExp) => screen.getByRole("checkbox", { name });

const SIZE = modifierGroup(1, {
  name: "Size",
  is_required: true,
  options: [
    modifierOption(10, 1, { name: "Small", price_type: "override", price: 80, deleted: true }),
    modifierOption(11, 1, { name: "Regular", price_type: "override", price: 150 }),
  ],
});
const TOPPINGS = modifierGroup(2, {
  name: "Toppings",
  selection_type: "multiple",
  options: [
    modifierOption(20, 2, { name: "Cheese", price: 30, max_quantity: 3 }),
    modifierOption(21, 2, { name: "Slice", price_type: "override", price: 20 }),
  ],
});

describe("opening the modifier dialog", () => {
  it("asks nothing offline and says so", async () => {
    network.online = false;
    open();
    expect(await screen.findByText("You must be online to view modifiers")).toBeInTheDocument();
    expect(ModifierService.getItemModifiers).not.toHaveBeenCalled();
  });

  it.each([
    [new CloudApiError("Not Found", 404), "No modifiers available for this item."],
    [new CloudApiError("Server down", 500), "Server down"],
    [new CloudApiError("", 500), "Failed to load modifiers"],
  ])("after %s shows %j and offers nothing to add", async (failure, text) => {
    vi.mocked(ModifierService.getItemModifiers).mockRejectedValue(failure);
    open();
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(addButton()).toBeDisabled();
  });

  it("pre-selects the first option not deleted and confirms override and add-ons", async () => {
    answer([SIZE, TOPPINGS]);
    const { onConfirm } = open();
    await waitFor(() => expect(screen.getByRole("radio", { name: /Regular/ })).toBeChecked());
    fireEvent.click(box(/Slice/));
    fireEvent.click(screen.getByRole("button", { name: "More Slice" }));
    expect(screen.getByTestId("effective-price")).toHaveTextContent("₹190.00");
    fireEvent.click(addButton());
    expect(onConfirm).toHaveBeenCalledWith(
      [
        expect.objectContaining({ optionId: 11, quantity: 1, groupName: "Size" }),
        expect.objectContaining({ optionId: 21, quantity: 2, groupName: "Toppings" }),
      ],
      190,
    );
  });
});

describe("choosing in the modifier dialog", () => {
  it("adds add-ons to the base, keeps the cap and unchooses at 1 with −", async () => {
    answer([TOPPINGS]);
    open(120);
    fireEvent.click(await screen.findByRole("checkbox", { name: /Cheese/ }));
    fireEvent.click(screen.getByRole("button", { name: "More Cheese" }));
    expect(screen.getByText("→ ₹180.00", { exact: false })).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "More Cheese" }));
    fireEvent.click(screen.getByRole("button", { name: "More Cheese" }));
    expect(screen.getByTestId("modifier-quantity-20")).toHaveTextContent("3");
    const less = screen.getByRole("button", { name: "Less Cheese" });
    fireEvent.click(less);
    fireEvent.click(screen.getByRole("button", { name: "Less Cheese" }));
    expect(screen.getByTestId("modifier-quantity-20")).toHaveTextContent("1");
    fireEvent.click(screen.getByRole("button", { name: "Less Cheese" }));
    expect(box(/Cheese/)).not.toBeChecked();
    expect(screen.getByTestId("effective-price")).toHaveTextContent("₹120.00");
  });

  it("stops at a required group left empty, and Cancel closes without adding", async () => {
    answer([SIZE]);
    const { onConfirm, onClose } = open();
    fireEvent.click(await screen.findByRole("radio", { name: /Regular/ }));
    expect(screen.getByRole("radio", { name: /Regular/ })).not.toBeChecked();
    fireEvent.click(addButton());
    expect(screen.getByRole("alert")).toHaveTextContent(
      `"Size" is required. Please select at least one option.`,
    );
    expect(onConfirm).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(onClose).toHaveBeenCalled();
  });
});

describe("the frame's keys", () => {
  it("do not reach the frame while the dialog is open", async () => {
    answer([SIZE]);
    const frame = vi.fn();
    document.addEventListener("keydown", frame);
    open();
    await screen.findByRole("radio", { name: /Regular/ });
    fireEvent.keyDown(document.body, { key: "s" });
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(frame).not.toHaveBeenCalled();
    fireEvent.keyDown(document.body, { key: "q" });
    expect(frame).toHaveBeenCalledTimes(1);
    document.removeEventListener("keydown", frame);
  });
});
