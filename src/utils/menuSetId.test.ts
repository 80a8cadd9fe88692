import { describe, expect, it } from "vitest";
import { menuSetId } from "./menuSetId";

describe("menuSetId", () => {
  it.each([
    ["Default", "default"],
    ["Ac  Menu", "ac-menu"],
    ["Late \t Night\nSpecials", "late-night-specials"],
    ["Ac-Menu", "ac-menu"],
    [" Lunch ", "-lunch-"],
  ])("%j gives %j", (name, id) => {
    expect(menuSetId(name)).toBe(id);
  });
});
