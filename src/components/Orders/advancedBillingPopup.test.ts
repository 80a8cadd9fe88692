import { act, fireEvent, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { deferred } from "../../testing/deferred";
import { translate } from "../../utils/translations/translate";
import { translations } from "../../utils/translations/translations";
import type { TranslationKey } from "../../utils/translations/types";
import type { BillingData, PaymentHandler } from "../../domain/orders/billingChoice";
import { showAdvancedBillingPopup } from "./advancedBillingPopup";
import type { BilledLine } from "../../domain/orders/billingDialogMath";

const t = (key: TranslationKey) => translate(translations, "en", key);

const line = (name: string, totalPrice: number, isMrpInclusive = false): BilledLine => ({
  name,
  quantity: 1,
  totalPrice,
  isMrpInclusive,
});
/** 400 and 250 taxed, 100 MRP-inclusive: subtotal 750. */
const CART = [line("paneer tikka", 400), line("dal makhani", 250), line("water bottle", 100, true)];

interface Opening {
  subtotal?: number;
  discount?: number;
  items?: BilledLine[];
  online?: boolean;
  handler?: PaymentHandler;
}

function open({
  subtotal = 750,
  discount = 75,
  items = CART,
  online = true,
  handler = vi.fn<PaymentHandler>().mockResolvedValue(true),
}: Opening = {}) {
  let closed = false;
  const done = showAdvancedBillingPopup("42", subtotal, 2.5, 2.5, 5, discount, 0, items, handler, {
    t,
    online,
  }).then(() => {
    closed = true;
  });
  return { done, handler, closed: () => closed };
}

// Hidden too: a split hides the dialog without removing it.
const dialog = () => screen.getByRole("dialog", { hidden: true });
const amount = (row: string) =>
  dialog().querySelector(`[data-row="${row}"] .abd-amount`)?.textContent ?? null;
const field = (label: string) => within(dialog()).getByLabelText<HTMLInputElement>(label);
const press = (name: string) =>
  fireEvent.click(within(dialog()).getByRole("button", { name, hidden: true }));
const type = (label: string, value: string) => fireEvent.input(field(label), { target: { value } });
const settled = () => act(() => Promise.resolve());

afterEach(() => {
  document.body.innerHTML = "";
  document.head.innerHTML = "";
});

describe("the breakdown", () => {
  it.each<[string, () => void, Record<string, string | null>]>([
    [
      "10 % discount and 5 % service charge",
      () => press("Discount %"),
      {
        cgst: "₹16.25",
        sgst: "₹16.25",
        discount: "-₹75.00",
        service: "₹33.75",
        rounding: "₹-0.25",
        total: "₹741.00",
      },
    ],
    [
      "service charge switched to ₹",
      () => press("Service Charge ₹"),
      { service: "₹37.50", rounding: "+₹0.00", total: "₹745.00" },
    ],
    [
      "rounding off",
      () => fireEvent.click(within(dialog()).getByRole("checkbox")),
      { rounding: null, total: "₹741.25" },
    ],
    [
      "a cleared CGST field counts as 0",
      () => type("CGST (%)", ""),
      { cgst: "₹0.00", total: "₹725.00" },
    ],
  ])("%s", (_, change, expected) => {
    open();
    change();
    for (const [row, text] of Object.entries(expected)) expect(amount(row)).toBe(text);
  });

  it("labels the rates and shows the switched values with two decimals", () => {
    open();
    press("Discount %");
    expect(field("Discount").value).toBe("10.00");
    expect(dialog()).toHaveTextContent("Discount (10.00%)");
    expect(dialog()).toHaveTextContent("CGST (2.50%)");
    press("Service Charge ₹");
    expect(field("Service Charge").value).toBe("37.50");
  });

  it.each([
    [750, "10.00"],
    [0, "0.00"],
  ])("a discount of 75.00 from ₹ to %% on a subtotal of %d shows %s", (subtotal, shown) => {
    open({ subtotal });
    press("Discount %");
    expect(field("Discount").value).toBe(shown);
  });

  it("typing leaves the fields as typed and rounding off says OFF", () => {
    open();
    type("Tip (₹)", "10.5");
    expect(field("Tip (₹)").value).toBe("10.5");
    expect(amount("tip")).toBe("₹10.50");
    fireEvent.click(within(dialog()).getByRole("checkbox"));
    expect(dialog()).toHaveTextContent("OFF");
  });

  it("shows a name as text, never as markup", () => {
    open({ items: [line("<b>x</b>", 100)] });
    expect(dialog().querySelector("b")).toBeNull();
    expect(dialog()).toHaveTextContent("<b>x</b>");
  });
});

describe("settling", () => {
  it("hands the handler the unrounded figures; with rounding off the adjustment is 0", async () => {
    const { handler, done } = open();
    fireEvent.click(within(dialog()).getByRole("checkbox"));
    press("Cash");
    await done;
    expect(handler).toHaveBeenCalledWith("cash", {
      paymentMethod: "cash",
      isCheckIn: false,
      subtotal: 750,
      discount: 75,
      cgst: 16.25,
      sgst: 16.25,
      cgstPercent: 2.5,
      sgstPercent: 2.5,
      serviceCharge: 33.75,
      tip: 0,
      roundingAdj: 0,
      finalTotal: 741.25,
    } satisfies BillingData);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(document.head.querySelector("style")).toBeNull();
  });

  it("disables everything while the handler runs; false re-enables Cash as it was", async () => {
    const answer = deferred<boolean>();
    const { closed } = open({ handler: () => answer.promise });
    press("Cash");
    const busy = within(dialog()).getByRole("button", { name: "Processing..." });
    expect(busy).toBeDisabled();
    expect(field("Tip (₹)")).toBeDisabled();
    expect(within(dialog()).getByRole("button", { name: "Back to Order" })).toBeDisabled();
    answer.resolve(false);
    await settled();
    expect(within(dialog()).getByRole("button", { name: "Cash" })).toBeEnabled();
    expect(field("Tip (₹)")).toBeEnabled();
    expect(closed()).toBe(false);
  });

  it("a throwing handler counts as false", async () => {
    open({ handler: () => Promise.reject(new Error("boom")) });
    press("Card");
    await settled();
    expect(within(dialog()).getByRole("button", { name: "Card" })).toBeEnabled();
  });

  it("Split hides the dialog, which takes no presses or keys until the handler answers", async () => {
    const answer = deferred<boolean>();
    const handler = vi.fn<PaymentHandler>(() => answer.promise);
    open({ handler });
    press("Split Payment");
    expect(document.querySelector<HTMLElement>(".abd-backdrop")?.style.display).toBe("none");
    press("Cash");
    fireEvent.keyDown(document.body, { key: "c" });
    expect(handler).toHaveBeenCalledTimes(1);
    answer.resolve(false);
    await settled();
    expect(document.querySelector<HTMLElement>(".abd-backdrop")?.style.display).toBe("");
  });

  it("Check-In is marked as such", async () => {
    const { handler, done } = open();
    press("Check-In");
    await done;
    expect(handler).toHaveBeenCalledWith(
      "check_in",
      expect.objectContaining({ isCheckIn: true, paymentMethod: "check_in" }),
    );
  });

  it("closes by × and Back to Order without settling; a backdrop click does nothing", async () => {
    for (const name of ["Close", "Back to Order"]) {
      const { handler, done } = open();
      fireEvent.click(document.querySelector(".abd-backdrop")!);
      expect(screen.getByRole("dialog")).toBeInTheDocument();
      press(name);
      await done;
      expect(handler).not.toHaveBeenCalled();
    }
  });

  it("offers Split Payment only when opened online", () => {
    open({ online: false });
    expect(within(dialog()).queryByRole("button", { name: "Split Payment" })).toBeNull();
  });
});

describe("keys while open", () => {
  it.each([
    ["c", "cash"],
    ["u", "upi"],
    ["i", "card"],
  ])("%s presses %s and goes no further", (key, method) => {
    const { handler } = open();
    const behind = vi.fn();
    document.addEventListener("keydown", behind);
    fireEvent.keyDown(document.body, { key });
    document.removeEventListener("keydown", behind);
    expect(handler).toHaveBeenCalledWith(method, expect.anything());
    expect(behind).not.toHaveBeenCalled();
  });

  it("f and the frame's keys stay away from the screen; a letter typed in a field is typing", () => {
    const { handler } = open();
    const behind = vi.fn();
    document.addEventListener("keydown", behind);
    for (const key of ["f", "s", "Escape"]) fireEvent.keyDown(document.body, { key });
    fireEvent.keyDown(field("Tip (₹)"), { key: "c" });
    document.removeEventListener("keydown", behind);
    expect(behind.mock.calls.map(([event]) => (event as KeyboardEvent).key)).toEqual(["c"]);
    expect(handler).not.toHaveBeenCalled();
  });
});
