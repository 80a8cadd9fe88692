import { describe, expect, it } from "vitest";
import { dish } from "../../testing/orderScreen";
import type { MenuItemResponse } from "../../types/menu";
import type { OnlineOrder, OrderDetails, OrderItem } from "../../types/onlineOrders";
import { detailsFromCart, platformLines } from "./platformOrder";

const details = (...items: Partial<OrderItem>[]): OrderDetails => ({
  platform: "zomato",
  items: items as OrderItem[],
});

// A menu as the local store may hand it over: one dish has lost its name.
const menu: MenuItemResponse[] = [
  { ...dish(9, ""), dish_name: undefined as unknown as string },
  dish(3, "Masala Dosa", { category: "South Indian" }),
];

describe("delivery-platform lines whose names are missing", () => {
  it.each<[string, Partial<OrderItem>, string]>([
    ["no name key", { id: "77", quantity: 1, price: 90 }, "Item 77"],
    [
      "a null name",
      { id: "78", name: null as unknown as string, quantity: 1, price: 90 },
      "Item 78",
    ],
    ["an empty name", { id: "79", name: "", quantity: 1, price: 90 }, "Item 79"],
    ["no name and no id", { quantity: 1, price: 90 }, "Item online-0"],
  ])("%s loads as the screen's stand-in name", (_, item, name) => {
    const [line] = platformLines(details(item), menu);
    expect(line).toMatchObject({ name, quantity: 1, unitPrice: 90, category: "Online Order" });
  });

  it("a named item still finds its dish past a nameless one in the menu", () => {
    const [line] = platformLines(
      details({ id: "5", name: "masala dosa", quantity: 2, price: 80 }),
      menu,
    );
    expect(line).toMatchObject({ name: "Masala Dosa", category: "South Indian", totalPrice: 160 });
  });

  it("a handed-over cart item without a name loads the same way", () => {
    const order = {
      id: "Z-1",
      platform: "zomato",
      status: "action_required",
      time: "12:00",
      amount: 90,
      cartItems: [{ item_id: "41", quantity: 1, total: 90, sub_total: 90, category: "" }],
    } as unknown as OnlineOrder;
    const built = detailsFromCart(order);
    expect(built).not.toBeNull();
    expect(platformLines(built as OrderDetails, menu)[0].name).toBe("Item 41");
  });
});
