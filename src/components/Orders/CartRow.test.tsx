import { act, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { PERSISTED_CART_KEY } from "../../hooks/orders/persistedCart";
import { cartLine, dish, renderOrders, stubOrderScreen } from "../../testing/orderScreen";

const WARNING = "Cannot decrease quantity below the original printed amount.";

beforeEach(() => {
  stubOrderScreen([dish(1, "Paneer Tikka", { price: 100 })], ["Default"]);
});
afterEach(() => vi.restoreAllMocks());

/** The screen with one line of Paneer Tikka, 2 of them already sent to the kitchen. */
async function openWithPrintedTwo() {
  const printed = cartLine("1", "Paneer Tikka", {
    quantity: 2,
    isPrinted: true,
    originalQuantity: 2,
  });
  localStorage.setItem(
    PERSISTED_CART_KEY,
    JSON.stringify({ activeOrder: [printed], timestamp: Date.now() }),
  );
  await renderOrders();
  return screen.getByRole("spinbutton", { name: "Quantity of Paneer Tikka" }) as HTMLInputElement;
}

const commitBy = {
  leaving: () => userEvent.tab(),
  Enter: () => userEvent.keyboard("{Enter}"),
};

describe("a quantity typed over a printed line of 2", () => {
  it.each<[string, keyof typeof commitBy, number, boolean]>([
    ["10", "leaving", 10, false],
    ["10", "Enter", 10, false],
    ["3", "leaving", 3, false],
    ["1", "leaving", 2, true],
    ["1", "Enter", 2, true],
  ])("%s, committed by %s, gives %i (warned: %s)", async (typed, commit, quantity, warned) => {
    const field = await openWithPrintedTwo();
    // A click selects the shown 2, so the keys replace it one by one.
    await userEvent.click(field);
    await userEvent.keyboard(typed);
    expect(screen.queryByText(WARNING)).not.toBeInTheDocument();
    await commitBy[commit]();
    await act(() => Promise.resolve());
    expect(field).toHaveValue(quantity);
    expect(screen.getByTestId("cart-total")).toHaveTextContent(`₹${quantity * 100}`);
    if (warned) {
      expect(screen.getByText(WARNING)).toBeInTheDocument();
    } else {
      expect(screen.queryByText(WARNING)).not.toBeInTheDocument();
    }
  });

  it("a value below 1 on a line never sent is left, and the box shows the line again", async () => {
    localStorage.setItem(
      PERSISTED_CART_KEY,
      JSON.stringify({
        activeOrder: [cartLine("1", "Paneer Tikka", { quantity: 4 })],
        timestamp: Date.now(),
      }),
    );
    await renderOrders();
    const bill = screen.getByRole("complementary", { name: "Bill" });
    const field = within(bill).getByRole("spinbutton", { name: "Quantity of Paneer Tikka" });
    await userEvent.click(field);
    await userEvent.keyboard("0");
    await userEvent.tab();
    expect(field).toHaveValue(4);
    expect(screen.getByTestId("cart-total")).toHaveTextContent("₹400");
  });
});
