import { describe, expect, it } from "vitest";
import { EMPTY_SPLIT, splitState } from "./splitPayment";

describe("a typed split amount to two decimals", () => {
  it.each<[string, number]>([
    ["1.005", 1],
    ["1.255", 1.25],
    ["99.995", 100],
    ["0.125", 0.13],
    ["33.333", 33.33],
    ["250", 250],
  ])("%s counts as %s", (typed, amount) => {
    const state = splitState(amount, { ...EMPTY_SPLIT, cash: typed });
    expect(state.amounts.cash).toBe(amount);
    expect(state.paidSum).toBe(amount);
    expect(state.balanced).toBe(true);
  });
});
