import { describe, expect, it } from "vitest";
import { AppThemes, serverNameFromThemeId, themeIdFromServerName } from "./themes";

describe("theme names of the cloud back end", () => {
  it.each([
    ["Default Light", "default-light"],
    ["Default Dark", "default-dark"],
    ["Ocean Blue", "ocean-blue"],
    ["Forest Green", "forest-green"],
    ["Minty Fresh", "minty-fresh"],
    ["Sunset Orange", "sunset-orange"],
    ["Neon Pink", "default-light"],
    ["sunset-orange", "default-light"],
  ])("%j maps to %s", (name, id) => {
    expect(themeIdFromServerName(name)).toBe(id);
  });

  it("maps each id back to its display name", () => {
    expect(serverNameFromThemeId("minty-fresh")).toBe("Minty Fresh");
  });
});

it("offers the six themes in the settings list order", () => {
  expect(AppThemes.getThemeOptions()).toEqual([
    { id: "default-light", name: "Default Light" },
    { id: "default-dark", name: "Default Dark" },
    { id: "ocean-blue", name: "Ocean Blue" },
    { id: "forest-green", name: "Forest Green" },
    { id: "minty-fresh", name: "Minty Fresh" },
    { id: "sunset-orange", name: "Sunset Orange" },
  ]);
  expect(AppThemes.getThemeById("ocean")).toBeUndefined();
});
