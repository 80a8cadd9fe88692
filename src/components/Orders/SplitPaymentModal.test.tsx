import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { SplitPaymentModal } from "./SplitPaymentModal";
import { splitEqually } from "../../domain/orders/splitPayment";

function open(billTotal: number) {
  const onConfirm = vi.fn();
  const onClose = vi.fn();
  render(
    <SplitPaymentModal isOpen billTotal={billTotal} onConfirm={onConfirm} onClose={onClose} />,
  );
  return { onConfirm, onClose };
}

const enter = (label: string, value: string) =>
  fireEvent.change(screen.getByLabelText(label), { target: { value } });
const confirmButton = () => screen.getByRole("button", { name: /Confirm Payment|Remaining/ });
const chips = () =>
  Object.fromEntries(
    ["Cash", "Card", "UPI"].map((label) => [
      label,
      screen.queryByRole("button", { name: `Fill ${label}` })?.textContent ?? null,
    ]),
  );

describe("split equally", () => {
  it.each([
    [100, { cash: "33.34", card: "33.33", upi: "33.33" }],
    [200, { cash: "66.66", card: "66.67", upi: "66.67" }],
    [0, { cash: "", card: "", upi: "" }],
  ])("%d splits into %o", (total, parts) => {
    expect(splitEqually(total)).toEqual(parts);
  });

  it("fills the fields and balances", () => {
    const { onConfirm } = open(100);
    fireEvent.click(screen.getByRole("button", { name: "Split Equally" }));
    fireEvent.click(confirmButton());
    expect(onConfirm).toHaveBeenCalledWith({
      payments: [
        { payment_mode: "cash", amount: 33.34 },
        { payment_mode: "card", amount: 33.33 },
        { payment_mode: "upi", amount: 33.33 },
      ],
      paidSum: 100,
      changeGiven: 0,
    });
  });
});

describe("balancing", () => {
  it("cash 50 of 100 offers the missing amounts; the Card chip balances", () => {
    const { onConfirm } = open(100);
    enter("Cash", "50");
    expect(chips()).toEqual({ Cash: "+₹100.00", Card: "+₹50.00", UPI: "+₹50.00" });
    expect(confirmButton()).toBeDisabled();
    fireEvent.click(screen.getByRole("button", { name: "Fill Card" }));
    expect(screen.getByLabelText("Card")).toHaveValue(50);
    fireEvent.click(confirmButton());
    expect(onConfirm.mock.calls[0][0].payments).toEqual([
      { payment_mode: "cash", amount: 50 },
      { payment_mode: "card", amount: 50 },
    ]);
  });

  it.each<[string, number, Record<string, string>, { balanced: boolean; bar: string }]>([
    ["overpaid", 100, { Cash: "60", Card: "50" }, { balanced: false, bar: "₹10.00" }],
    ["a typed 99.995", 100, { Cash: "99.995" }, { balanced: true, bar: "₹0.00" }],
    ["a negative entry counts as 0", 100, { Cash: "-20" }, { balanced: false, bar: "₹100.00" }],
    ["a total of 0 with nothing entered", 0, {}, { balanced: true, bar: "₹0.00" }],
  ])("%s", (_, total, entries, { balanced, bar }) => {
    open(total);
    for (const [label, value] of Object.entries(entries)) enter(label, value);
    const remaining = screen.getByTestId("split-remaining");
    expect(remaining).toHaveTextContent(`Remaining${bar}`);
    expect(remaining).toHaveClass(`split-modal__remaining--${balanced ? "balanced" : "open"}`);
    if (balanced) expect(confirmButton()).toHaveTextContent("✓ Confirm Payment");
    else expect(confirmButton()).toBeDisabled();
  });

  it("an overpaid split reads its signed remaining on the confirm button", () => {
    open(100);
    enter("Cash", "60");
    enter("Card", "50");
    expect(confirmButton()).toHaveTextContent("Remaining ₹-10.00");
  });

  it.each<[string, number, Record<string, string>, unknown]>([
    [
      "cash 0, card 250 and UPI 250: card then UPI",
      500,
      { Cash: "0", Card: "250", UPI: "250" },
      {
        payments: [
          { payment_mode: "card", amount: 250 },
          { payment_mode: "upi", amount: 250 },
        ],
        paidSum: 500,
        changeGiven: 0,
      },
    ],
    ["a total of 0: no parts", 0, {}, { payments: [], paidSum: 0, changeGiven: 0 }],
  ])("confirms %s", (_, total, entries, result) => {
    const { onConfirm } = open(total);
    for (const [label, value] of Object.entries(entries)) enter(label, value);
    fireEvent.click(confirmButton());
    expect(onConfirm).toHaveBeenCalledWith(result);
  });
});

describe("closing", () => {
  it.each(["Close", "Cancel"])("%s answers nothing", (name) => {
    const { onClose, onConfirm } = open(100);
    fireEvent.click(screen.getByRole("button", { name }));
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(onConfirm).not.toHaveBeenCalled();
  });

  it("a click on the backdrop closes; one inside does not", () => {
    const { onClose } = open(100);
    fireEvent.click(screen.getByRole("dialog"));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole("dialog").parentElement!);
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("draws nothing while not open", () => {
    render(
      <SplitPaymentModal isOpen={false} billTotal={5} onConfirm={vi.fn()} onClose={vi.fn()} />,
    );
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});
