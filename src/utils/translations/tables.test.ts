import { describe, expect, it } from "vitest";
import { SUPPORT_PHONE } from "../../config/support";
import { leafTexts } from "../../testing/translationLeaves";
import { en } from "./en";
import { hi } from "./hi";
import { te } from "./te";
import { KEY_LIST } from "./testdata/keyList";
import { SCREEN_TEXTS } from "./testdata/screenTexts";
import { translate } from "./translate";
import { translations } from "./translations";
import type { Language } from "./types";
import type { TranslationTree } from "./sections/rows";

// Keys that screens read but the key list lacks; every table holds them.
const SCREEN_KEYS = [
  "dashboard.ordersHistory.filters.notFound",
  "orders.statusUpdated",
  "orders.orderStatusUpdatedToInProgress",
  "settings.next",
  "staff.details.cancel",
];

const ENGLISH_ONLY = "settings.confirmClearData";

const listedPaths = KEY_LIST.flatMap(([group, , names]) =>
  names ? names.split(", ").map((name) => `${group}.${name}`) : [],
);
const paths = (tree: TranslationTree) => leafTexts(tree).map(([path]) => path);
const textsOf = (tree: TranslationTree) => new Map(leafTexts(tree));

describe("key set", () => {
  it("English holds exactly the key list and the screens' keys", () => {
    expect(listedPaths).toHaveLength(1183);
    expect(paths(en).sort()).toEqual([...listedPaths, ...SCREEN_KEYS].sort());
  });

  it.each(KEY_LIST.map(([group, count]) => [group, count] as const))(
    "English group %s holds %i listed texts",
    (group, count) => {
      const inGroup = paths(en).filter((path) => path.startsWith(`${group}.`));
      const added = SCREEN_KEYS.filter((path) => path.startsWith(`${group}.`));
      expect(inGroup.length - added.length).toBe(count);
    },
  );

  it.each<[string, TranslationTree]>([
    ["hi", hi],
    ["te", te],
  ])("%s holds every English key except the English-only one", (_, table) => {
    expect(paths(table).sort()).toEqual(
      paths(en)
        .filter((path) => path !== ENGLISH_ONLY)
        .sort(),
    );
  });

  it("Hindi alone keeps the five bug-fix notes; Telugu has no version notes", () => {
    expect(hi.versionInfo.bugFixesList).toHaveLength(5);
    for (const note of hi.versionInfo.bugFixesList) expect(note.trim()).not.toBe("");
    expect(Object.keys(te)).not.toContain("versionInfo");
  });

  it.each<[string, TranslationTree]>([
    ["en", en],
    ["hi", hi],
    ["te", te],
  ])("%s has no empty text and no markup", (_, table) => {
    const bad = leafTexts(table).filter(
      ([, text]) => text.trim() === "" || /<\/?[a-z]/i.test(text),
    );
    expect(bad).toEqual([]);
  });
});

// Texts that stay in Latin letters in a translated table, each with its reason.
const REVIEWED: Readonly<Record<string, string>> = {
  "customerSection.ltvLabel": "LTV is the product's own abbreviation for lifetime value",
  "orders.upi": "UPI is the payment network's name",
  "orders.cgst": "CGST is the tax's legal name on Indian bills",
  "orders.sgst": "SGST is the tax's legal name on Indian bills",
  "dashboard.ordersHistory.popup.cgst": "CGST is the tax's legal name on Indian bills",
  "dashboard.ordersHistory.popup.sgst": "SGST is the tax's legal name on Indian bills",
  "menuManagement.tableGst": "GST is the tax's legal name, a narrow column heading",
  "recipeManagement.units.x": "the multiplication sign between quantity and unit",
};

describe.each<[Language, TranslationTree, RegExp]>([
  ["hi", hi, /[\u0900-\u097F]/u],
  ["te", te, /[\u0C00-\u0C7F]/u],
])("%s script", (_, table, letter) => {
  const english = textsOf(en);
  const texts = leafTexts(table);

  it("every text outside the reviewed list holds a letter of the language", () => {
    expect(texts.filter(([path, text]) => !(path in REVIEWED) && !letter.test(text))).toEqual([]);
  });

  it("no text outside the reviewed list is the English text", () => {
    expect(
      texts.filter(([path, text]) => !(path in REVIEWED) && text === english.get(path)),
    ).toEqual([]);
  });

  it("every reviewed entry is a real key", () => {
    for (const path of Object.keys(REVIEWED)) expect(english.has(path)).toBe(true);
  });
});

describe("texts the screens quote", () => {
  const english = textsOf(en);

  it.each(Object.entries(SCREEN_TEXTS))("%s is %j", (path, text) => {
    expect(english.get(path)).toBe(text);
  });

  // The sidebar in the three languages, as the frame shows it.
  it.each([
    ["orders", "Orders", "ऑर्डर", "ఆర్డర్లు"],
    ["menu", "Menu Management", "मेनू प्रबंधन", "మెనూ నిర్వహణ"],
    ["recipes", "Recipe Management", "रेसिपी प्रबंधन", "రెసిపీ నిర్వహణ"],
    ["dashboard", "Dashboard and Analytics", "डैशबोर्ड और एनालिटिक्स", "డాష్బోర్డ్ మరియు విశ్లేషణలు"],
    ["franchiseAnalytics", "Franchise Analytics", "फ्रैंचाइज़ एनालिटिक्स", "ఫ్రాంచైజ్ అనలిటిక్స్"],
    ["documents", "Taxes and Documents", "कर और दस्तावेज", "పన్నులు మరియు పత్రాలు"],
    ["inventory", "Inventory Control", "इन्वेंटरी नियंत्रण", "ఇన్వెంటరీ నియంత్రణ"],
    ["roomManagement", "Room Management", "कमरा प्रबंधन", "రూమ్ మేనేజ్మెంట్"],
    ["staff", "Staff & Shift", "स्टाफ और शिफ्ट", "సిబ్బంది & షిఫ్ట్"],
    ["support", "Support", "समर्थन", "మద్దతు"],
    ["printerCanvas", "Printer Canvas", "प्रिंटर कैन्वास", "ప్రింటర్ క్యాన్వాస్"],
    ["settings", "Application Settings", "आवेदन सेटिंग्स", "అప్లికేషన్ సెట్టింగులు"],
    ["logout", "Logout", "लॉग आउट", "లాగ్ అవుట్"],
    ["poweredBy", "Powered by Quillmar", "Quillmar द्वारा संचालित", "Quillmar ద్వారా ఆధారితం"],
  ])("sidebar.%s reads %j, %j, %j", (name, english, hindi, telugu) => {
    const path = `sidebar.${name}`;
    expect([
      translate(translations, "en", path),
      translate(translations, "hi", path),
      translate(translations, "te", path),
    ]).toEqual([english, hindi, telugu]);
  });

  it.each([
    "sidebar.orders",
    "settings.qrOrdering",
    "versionPopup.thankYou",
    "dashboard.ordersHistory.alerts.cancelledMsg",
  ])("%s resolves to an English text", (path) => {
    expect(english.get(path)).toEqual(expect.any(String));
    expect(translate(translations, "en", path)).not.toBe(path);
  });

  it.each<[Language, string]>([
    ["en", "Call"],
    ["hi", "कॉल करें"],
    ["te", "కాల్ చేయండి"],
  ])("%s: the call button names the support number", (language, word) => {
    expect(translate(translations, language, "support.contact.call")).toBe(
      `${word} ${SUPPORT_PHONE}`,
    );
  });
});
