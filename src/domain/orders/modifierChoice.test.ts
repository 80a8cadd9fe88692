import { describe, expect, it } from "vitest";
import { modifierGroup, modifierOption } from "../../testing/modifiers";
import type { ModifierOption } from "../../types/modifier";
import {
  chosenModifiers,
  effectivePrice,
  missingRequired,
  pickSingle,
  preselect,
  setOptionQuantity,
} from "./modifierChoice";

const SIZE = modifierGroup(1, {
  name: "Size",
  is_required: true,
  options: [
    modifierOption(10, 1, { name: "Small", deleted: true, price_type: "override", price: 80 }),
    modifierOption(11, 1, { name: "Regular", price_type: "override", price: 150 }),
    modifierOption(12, 1, { name: "Large", price_type: "override", price: 20 }),
  ],
});
const EXTRAS = modifierGroup(2, {
  name: "Extras",
  selection_type: "multiple",
  options: [
    modifierOption(20, 2, { name: "Cheese", price: 30, max_quantity: 3 }),
    modifierOption(21, 2, { name: "Sold out", max_quantity: 0 }),
  ],
});
const [CHEESE, SOLD_OUT] = EXTRAS.options;

describe("choosing modifiers", () => {
  it("pre-selects the first option not deleted of a required single-choice group only", () => {
    expect(preselect([SIZE, EXTRAS])).toEqual({ 11: 1 });
  });

  it("keeps one option per single-choice group, unpicks on a second pick, and keeps other groups", () => {
    let chosen = pickSingle({ 11: 1, 20: 2 }, SIZE, SIZE.options[2]);
    expect(chosen).toEqual({ 12: 1, 20: 2 });
    chosen = pickSingle(chosen, SIZE, SIZE.options[2]);
    expect(chosen).toEqual({ 20: 2 });
  });

  it.each([
    [1, 1],
    [4, 3],
    [-1, 0],
  ])("a multiple-choice quantity of %i becomes %i (cap 3)", (asked, kept) => {
    const chosen = setOptionQuantity({ 20: 3 }, CHEESE, asked);
    expect(chosen[20] ?? 0).toBe(kept);
  });

  describe("an option with no cap", () => {
    // The key left out of the record altogether.
    const withoutKey: Partial<ModifierOption> = modifierOption(30, 2, { name: "Onion" });
    delete withoutKey.max_quantity;
    const uncapped: [string, ModifierOption][] = [
      ["a null max_quantity", modifierOption(30, 2, { name: "Onion", max_quantity: null })],
      ["no max_quantity key", withoutKey as ModifierOption],
    ];
    it.each(uncapped)("%s: any quantity is kept and chosen", (_, option) => {
      const chosen = setOptionQuantity({}, option, 7);
      expect(chosen).toEqual({ 30: 7 });
      const group = modifierGroup(3, {
        name: "Toppings",
        selection_type: "multiple",
        options: [option],
      });
      expect(chosenModifiers([group], chosen)).toEqual([
        expect.objectContaining({ optionId: 30, quantity: 7 }),
      ]);
    });
  });

  it("offers no choice of an option capped at 0", () => {
    expect(setOptionQuantity({}, SOLD_OUT, 1)).toEqual({});
    expect(pickSingle({}, EXTRAS, SOLD_OUT)).toEqual({});
  });
});

describe("the price per unit", () => {
  it.each([
    ["overrides replace the base", 100, { 11: 1, 12: 2 }, 190],
    ["add-ons are added to the base", 120, { 20: 2 }, 180],
    ["add-ons are added to overrides", 100, { 11: 1, 20: 1 }, 180],
    ["nothing chosen keeps the base", 120, {}, 120],
  ])("%s", (_, base, chosen, price) => {
    expect(effectivePrice(base, chosenModifiers([SIZE, EXTRAS], chosen))).toBe(price);
  });

  it("hands back the chosen options in group order with their group's name", () => {
    expect(chosenModifiers([SIZE, EXTRAS], { 20: 2, 11: 1 })).toEqual([
      {
        optionId: 11,
        name: "Regular",
        priceType: "override",
        price: 150,
        quantity: 1,
        groupName: "Size",
      },
      {
        optionId: 20,
        name: "Cheese",
        priceType: "addon",
        price: 30,
        quantity: 2,
        groupName: "Extras",
      },
    ]);
  });
});

describe("confirming", () => {
  it.each([
    [{}, `"Size" is required. Please select at least one option.`],
    [{ 12: 1 }, null],
  ])("with %j the error is %j", (chosen, error) => {
    expect(missingRequired([SIZE, EXTRAS], chosen)).toBe(error);
  });
});
