import { describe, expect, it } from "vitest";
import type { ModifierOption } from "../types/modifier";
import {
  clampOptionQuantity,
  effectiveUnitPrice,
  initialChoice,
  itemBoundGroupLimits,
  meetsRequirement,
  toggleSingleChoice,
  type ChosenOption,
} from "./modifierRules";

let nextId = 1;
const chosen = (
  price_type: ModifierOption["price_type"],
  price: number,
  quantity = 1,
): ChosenOption => ({
  option: { id: nextId++, price_type, price },
  quantity,
});

describe("effective unit price", () => {
  it.each<[string, ChosenOption[], number]>([
    ["nothing chosen", [], 100],
    ["one override", [chosen("override", 120)], 120],
    ["two overrides summed by quantity", [chosen("override", 50, 2), chosen("override", 30)], 130],
    [
      "overrides plus an addon",
      [chosen("override", 50, 2), chosen("override", 30), chosen("addon", 20, 2)],
      170,
    ],
    ["addons only", [chosen("addon", 20, 2), chosen("addon", 5)], 145],
    ["an override of 0", [chosen("override", 0)], 0],
  ])("base 100, %s", (_, options, price) => {
    expect(effectiveUnitPrice(100, options)).toBe(price);
  });
});

describe("choosing options", () => {
  it.each<[string, [number, number][], number, [number, number][]]>([
    ["a first choice", [], 1, [[1, 1]]],
    ["another option replaces it", [[1, 1]], 2, [[2, 1]]],
    ["the chosen one again clears it", [[2, 1]], 2, []],
  ])("single group: %s", (_, before, pressed, after) => {
    expect([...toggleSingleChoice(new Map(before), pressed)]).toEqual(after);
  });

  it.each<[number, number | null, number]>([
    [-1, 3, 0],
    [2, 3, 2],
    [4, 3, 3],
    [999, null, 999],
    [-2, null, 0],
  ])("quantity %i with max %j is %i", (quantity, max_quantity, expected) => {
    expect(clampOptionQuantity(quantity, { max_quantity })).toBe(expected);
  });

  it("an option without a max_quantity key has no upper limit", () => {
    expect(clampOptionQuantity(7, {} as Pick<ModifierOption, "max_quantity">)).toBe(7);
  });

  const option = (id: number, deleted = false) => ({ id, deleted }) as ModifierOption;
  it.each<[string, boolean, "single" | "multiple", ModifierOption[], [number, number][]]>([
    [
      "a required single group starts on its first live option",
      true,
      "single",
      [option(1, true), option(2), option(3)],
      [[2, 1]],
    ],
    [
      "a required single group of deleted options starts empty",
      true,
      "single",
      [option(1, true)],
      [],
    ],
    ["an optional single group starts empty", false, "single", [option(1)], []],
    ["a required multiple group starts empty", true, "multiple", [option(1)], []],
  ])("%s", (_, is_required, selection_type, options, expected) => {
    expect([...initialChoice({ is_required, selection_type, options })]).toEqual(expected);
  });

  it.each<[boolean, [number, number][], boolean]>([
    [true, [], false],
    [true, [[1, 0]], false],
    [true, [[1, 2]], true],
    [false, [], true],
  ])("required %s with choice %j is met: %s", (is_required, choice, met) => {
    expect(meetsRequirement({ is_required }, new Map(choice))).toBe(met);
  });
});

describe("limits of a new item-bound group", () => {
  it.each([
    ["single", true, 1, 1],
    ["single", false, 0, 1],
    ["multiple", true, 1, null],
    ["multiple", false, 0, null],
  ] as const)(
    "%s, required %s: min %i, max %j",
    (type, required, min_selections, max_selections) => {
      expect(itemBoundGroupLimits(type, required)).toEqual({ min_selections, max_selections });
    },
  );
});
