import { afterEach, describe, expect, it, vi } from "vitest";
import { leafTexts } from "../../testing/translationLeaves";
import { en } from "./en";
import { translate } from "./translate";
import { translations } from "./translations";
import type { Language, Replacements } from "./types";
import type { TranslationTree } from "./sections/rows";

afterEach(() => vi.restoreAllMocks());

describe("t with the page's tables", () => {
  it.each<[Language, string, Replacements | undefined, string]>([
    ["te", "sidebar.orders", undefined, "ఆర్డర్లు"],
    ["en", "sidebar.orders", undefined, "Orders"],
    ["hi", "sidebar.poweredBy", undefined, "Quillmar द्वारा संचालित"],
    ["hi", "settings.confirmClearData", undefined, "Clear Data & Sign Out"],
    ["te", "settings.confirmClearData", undefined, "Clear Data & Sign Out"],
    ["en", "settings.qrOrdering", undefined, "QR self-ordering"],
    ["en", "versionPopup.thankYou", undefined, en.versionPopup.thankYou],
    ["hi", "orders.noSuchKey", undefined, "orders.noSuchKey"],
    ["en", "Improved printer stability.", undefined, "Improved printer stability."],
    ["en", "staff.permissions.savedMessage", { name: "Asha" }, "Permissions saved for Asha"],
    ["te", "staff.permissions.savedMessage", { name: "Ravi" }, "Ravi కోసం అనుమతులు సేవ్ చేయబడ్డాయి"],
    ["en", "staff.permissions.savedMessage", undefined, "Permissions saved for {{name}}"],
    ["en", "staff.permissions.savedMessage", { other: "x" }, "Permissions saved for {{name}}"],
    [
      "en",
      "inventoryTransfers.createModal.availableStock",
      { max: 12, unit: "kg" },
      "Available: 12 kg",
    ],
    ["en", "recipeManagement.toasts.ingredientAdded", { name: "$& salt" }, "Added $& salt"],
    ["en", "recentOrders.alerts.cancelledMsg", { id: 42 }, "Order #{id} has been cancelled"],
    [
      "hi",
      "dashboard.ordersHistory.alerts.cancelledMsg",
      undefined,
      "ऑर्डर #{id} रद्द कर दिया गया है",
    ],
  ])("%s: %s %j → %j", (language, path, replacements, expected) => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    expect(translate(translations, language, path, replacements)).toBe(expected);
    expect(warn).not.toHaveBeenCalled();
  });

  it.each<[Language, string]>([
    ["en", "sidebar"],
    ["te", "dashboard.ordersHistory"],
    ["hi", "versionInfo.bugFixesList"],
  ])("%s: the path %s of a section warns and comes back unchanged", (language, path) => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    expect(translate(translations, language, path)).toBe(path);
    expect(warn).toHaveBeenCalledWith(
      `Translation path "${path}" points to an object, not a string`,
    );
  });
});

it("treats an empty text as missing and falls back to English", () => {
  const tables: Record<Language, TranslationTree> = {
    en: { a: { b: "English", c: "" } },
    hi: { a: { b: "" } },
    te: {},
  };
  expect(translate(tables, "hi", "a.b")).toBe("English");
  expect(translate(tables, "te", "a.b")).toBe("English");
  expect(translate(tables, "hi", "a.c")).toBe("a.c");
});

// A translator who drops or renames a placeholder breaks the screen's text.
describe("Hindi and Telugu keep the English placeholders", () => {
  const placeholders = (text: string) => (text.match(/\{\{?\w+\}\}?/g) ?? []).sort();
  const withPlaceholders = leafTexts(en).filter(([, text]) => placeholders(text).length > 0);

  it.each(
    withPlaceholders.flatMap(([path, text]) => [
      ["hi", path, text],
      ["te", path, text],
    ]),
  )("%s: %s", (language, path, text) => {
    const translated = translate(translations, language as Language, path);
    expect(translated).not.toBe(text);
    expect(placeholders(translated)).toEqual(placeholders(text));
  });
});
