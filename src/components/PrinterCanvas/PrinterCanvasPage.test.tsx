import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from "vitest";
import { PRINTER_CANVAS_STORAGE_KEY } from "../../config/printerFormats";
import { LanguageProvider } from "../../context/LanguageContext";
import type { CustomerDetails } from "../../services/customerService";
import { markLocalHighSpeedChange, setLocalHighSpeed } from "../../services/highSpeedService";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import { installFakeCloud, type FakeCloud } from "../../testing/fakeCloud";
import { restaurantProfile } from "../../testing/profile";
import { PrinterCanvasPage } from "./PrinterCanvasPage";

const CANVAS_PATH = "/api/v1/printer-canvas";

/** The cloud's printer canvas endpoint: what GET answers and how PUT is answered. */
let server: { settings: unknown; getStatus: number; putStatus: number };
let cloud: FakeCloud;
let profile: MockInstance<typeof offlineCustomerService.getCustomerDetails>;
let updatePreferences: MockInstance<typeof offlineCustomerService.updateCustomerPreferences>;

beforeEach(() => {
  vi.useFakeTimers({ now: new Date(2026, 11, 17, 10, 30) });
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
  server = { settings: {}, getStatus: 200, putStatus: 200 };
  cloud = installFakeCloud((request) => {
    if (!request.url.endsWith(CANVAS_PATH)) return { status: 404 };
    if (request.method === "GET") return { status: server.getStatus, body: server.settings };
    return { status: server.putStatus, body: server.putStatus === 200 ? {} : { detail: "down" } };
  });
  profile = vi.spyOn(offlineCustomerService, "getCustomerDetails").mockResolvedValue(null);
  updatePreferences = vi
    .spyOn(offlineCustomerService, "updateCustomerPreferences")
    .mockResolvedValue({});
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const settle = () => act(() => vi.advanceTimersByTimeAsync(0));

async function open() {
  render(
    <LanguageProvider>
      <PrinterCanvasPage />
    </LanguageProvider>,
  );
  await settle();
  await settle();
}

const card = (name: string) => within(screen.getByRole("region", { name }));
const kotCard = () => card("KOT Print Settings");
const billCard = () => card("Bill Print Settings");
const billPreview = () =>
  screen.getByRole("region", { name: "Bill Format Preview" }).textContent ?? "";

/** The selected choice of a Yes / No group, or "" when neither is. */
const chosen = (scope: ReturnType<typeof card>, name: string) =>
  within(scope.getByRole("radiogroup", { name }))
    .queryAllByRole("radio", { checked: true })
    .map((radio) => radio.textContent)
    .join("");
const pick = (scope: ReturnType<typeof card>, group: string, choice: string) =>
  fireEvent.click(
    within(scope.getByRole("radiogroup", { name: group })).getByRole("radio", { name: choice }),
  );
const select = (scope: ReturnType<typeof card>, name: string) =>
  scope.getByRole("combobox", { name }) as HTMLSelectElement;
const copiesField = () => kotCard().getByRole("spinbutton", { name: "Default KOT Copies" });

function shown() {
  return {
    kot: [
      select(kotCard(), "Print Format").value,
      chosen(kotCard(), "Print Restaurant Logo on KOT"),
      chosen(kotCard(), "Print Address on KOT"),
    ],
    bill: [
      select(billCard(), "Print Format").value,
      chosen(billCard(), "Print Logo on Bill"),
      chosen(billCard(), "Print Address on Bill"),
    ],
    action: select(kotCard(), "Quick Bill Action").value,
    copies: (copiesField() as HTMLInputElement).value,
  };
}

const stored = () => JSON.parse(localStorage.getItem(PRINTER_CANVAS_STORAGE_KEY) ?? "null");
const requests = (method: string) =>
  cloud.requests().filter((r) => r.method === method && r.url.endsWith(CANVAS_PATH));

const STORED = {
  kot: { format: "bill_format_1", show_logo: true, show_address: true },
  bill: {
    format: "bill_format_2",
    show_logo: false,
    show_address: false,
    show_mobile: true,
    item_name_single_line: true,
  },
};

/** The screen when nothing is stored anywhere. */
const DEFAULTS_SHOWN = {
  kot: ["default", "No", "No"],
  bill: ["default", "Yes", "Yes"],
  action: "Only Quick Bill",
  copies: "1",
};
const DEFAULT_BILL_STORED = {
  format: "default",
  show_logo: true,
  show_address: true,
  show_mobile: false,
  item_name_single_line: false,
};

function withPreferences(fields: Partial<CustomerDetails["preferences"]>): CustomerDetails {
  const details = restaurantProfile();
  details.preferences = { ...details.preferences, ...fields };
  return details;
}

describe("loading", () => {
  it.each<{
    name: string;
    storage?: Record<string, string>;
    settings?: unknown;
    details?: CustomerDetails;
    expected: ReturnType<typeof shown>;
    storedAfter: unknown;
  }>([
    {
      name: "nothing anywhere: the defaults, stored nowhere",
      expected: DEFAULTS_SHOWN,
      storedAfter: null,
    },
    {
      name: "legacy KOT logo off: the KOT logo off and its address on, stored at once",
      storage: { kotSettings: JSON.stringify({ printRestaurantLogo: false, kotPrintCopies: 4 }) },
      expected: { ...DEFAULTS_SHOWN, kot: ["default", "No", "Yes"] },
      storedAfter: {
        kot: { format: "default", show_logo: false, show_address: true },
        bill: DEFAULT_BILL_STORED,
      },
    },
    {
      name: "a server bill member only: the stored KOT slice stays, the bill follows the server",
      storage: { [PRINTER_CANVAS_STORAGE_KEY]: JSON.stringify(STORED) },
      settings: { bill: { printformat: "BILL_FORMAT_7", showlogo: true } },
      expected: {
        ...DEFAULTS_SHOWN,
        kot: ["bill_format_1", "Yes", "Yes"],
        bill: ["bill_format_7", "Yes", "No"],
      },
      storedAfter: {
        ...STORED,
        bill: { ...STORED.bill, format: "bill_format_7", show_logo: true },
      },
    },
    {
      name: "the preferences beat the server's action and copies, which are taken unclamped",
      settings: { kot: { quickbillaction: "ask_every_time", defaultprintcopies: 2 } },
      details: withPreferences({
        quick_bill_default_action: "Quick Bill + KOT",
        default_kot_copies: 7,
      }),
      expected: { ...DEFAULTS_SHOWN, action: "Quick Bill + KOT", copies: "7" },
      storedAfter: null,
    },
    {
      name: "no preferences: the server's action and copies",
      settings: { kot: { quickbillaction: "Bill + KOT", defaultprintcopies: 9, showlogo: true } },
      expected: {
        ...DEFAULTS_SHOWN,
        kot: ["default", "Yes", "No"],
        action: "Quick Bill + KOT",
        copies: "5",
      },
      storedAfter: {
        kot: { format: "default", show_logo: true, show_address: false },
        bill: DEFAULT_BILL_STORED,
      },
    },
    {
      name: "an unparsable stored value: the defaults, and nothing more is read",
      storage: { [PRINTER_CANVAS_STORAGE_KEY]: "{not json" },
      settings: { kot: { showlogo: true } },
      expected: DEFAULTS_SHOWN,
      storedAfter: "unchanged",
    },
  ])("$name", async ({ storage = {}, settings = {}, details = null, expected, storedAfter }) => {
    for (const [key, value] of Object.entries(storage)) localStorage.setItem(key, value);
    server.settings = settings;
    profile.mockResolvedValue(details);
    await open();
    expect(shown()).toEqual(expected);
    if (storedAfter === "unchanged") {
      expect(localStorage.getItem(PRINTER_CANVAS_STORAGE_KEY)).toBe(
        storage[PRINTER_CANVAS_STORAGE_KEY],
      );
    } else {
      expect(stored()).toEqual(storedAfter);
    }
    // The legacy key goes only with a KOT save.
    expect(localStorage.getItem("kotSettings")).toBe(storage.kotSettings ?? null);
  });

  it("keeps the local settings when the server refuses, with a console line of message and status", async () => {
    localStorage.setItem(PRINTER_CANVAS_STORAGE_KEY, JSON.stringify(STORED));
    server.getStatus = 500;
    await open();
    expect(shown().kot).toEqual(["bill_format_1", "Yes", "Yes"]);
    expect(console.warn).toHaveBeenCalledWith(
      "[PrinterCanvasPage] Failed to load printer canvas settings from backend: Request failed with status 500 (status 500)",
    );
  });

  it("shows only a progress card until the load ends", async () => {
    let answer: (details: CustomerDetails | null) => void = () => {};
    profile.mockReturnValue(new Promise((resolve) => (answer = resolve)));
    await open();
    expect(screen.getByRole("progressbar")).toBeInTheDocument();
    expect(screen.queryByRole("region")).not.toBeInTheDocument();
    answer(null);
    await settle();
    await settle();
    expect(screen.queryByRole("progressbar")).not.toBeInTheDocument();
  });
});

describe("controls", () => {
  it.each([
    ["9", "5"],
    ["", "1"],
    ["0", "1"],
    ["-2", "1"],
    ["3", "3"],
  ])("typing %j in the copies field shows %s", async (typed, copies) => {
    await open();
    fireEvent.change(copiesField(), { target: { value: typed } });
    expect(copiesField()).toHaveValue(Number(copies));
  });

  it("shows the quick-bill actions by their texts and names formats in words", async () => {
    await open();
    const options = (name: string, scope: ReturnType<typeof card>) =>
      Array.from(select(scope, name).options).map((o) => [o.value, o.text]);
    expect(options("Quick Bill Action", kotCard())).toEqual([
      ["Ask every Time", "Ask EveryTime"],
      ["Only Quick Bill", "Bill Only"],
      ["Quick Bill + KOT", "Bill + KOT"],
    ]);
    expect(options("Print Format", kotCard())).toEqual([
      ["default", "Default"],
      ["bill_format_1", "Bill Format 1"],
    ]);
    expect(options("Print Format", billCard())).toHaveLength(10);
  });

  it("in high-speed mode offers no Yes for a logo stored on and selects neither until No", async () => {
    setLocalHighSpeed(true);
    markLocalHighSpeedChange();
    localStorage.setItem(
      PRINTER_CANVAS_STORAGE_KEY,
      JSON.stringify({ ...STORED, bill: { ...STORED.bill, show_logo: true } }),
    );
    await open();
    for (const [scope, group] of [
      [kotCard(), "Print Restaurant Logo on KOT"],
      [billCard(), "Print Logo on Bill"],
    ] as const) {
      expect(
        within(scope.getByRole("radiogroup", { name: group }))
          .getAllByRole("radio")
          .map((r) => r.textContent),
      ).toEqual(["No"]);
      expect(chosen(scope, group)).toBe("");
      pick(scope, group, "No");
      expect(chosen(scope, group)).toBe("No");
    }
    // The address switches keep both choices.
    expect(chosen(kotCard(), "Print Address on KOT")).toBe("Yes");
  });

  it("redraws the bill preview when the format or a switch changes, before any save", async () => {
    profile.mockResolvedValue(restaurantProfile());
    await open();
    expect(billPreview()).toContain("SPICE ROUTE");
    expect(billPreview()).not.toContain("Description");
    fireEvent.change(select(billCard(), "Print Format"), { target: { value: "bill_format_4" } });
    expect(billPreview()).toContain("Description");
    pick(billCard(), "Print Address on Bill", "No");
    expect(billPreview()).not.toContain("MG Road");
    expect(localStorage.getItem(PRINTER_CANVAS_STORAGE_KEY)).toBeNull();
    expect(requests("PUT")).toHaveLength(0);
  });
});

describe("saving", () => {
  const PREFERENCES = withPreferences({
    quick_bill_default_action: "Ask every Time",
    default_kot_copies: 2,
  });

  async function openAndEdit() {
    localStorage.setItem("kotSettings", JSON.stringify({ printRestaurantLogo: true }));
    profile.mockResolvedValue(PREFERENCES);
    await open();
    fireEvent.change(copiesField(), { target: { value: "4" } });
    fireEvent.change(select(kotCard(), "Quick Bill Action"), {
      target: { value: "Quick Bill + KOT" },
    });
    pick(kotCard(), "Print Address on KOT", "No");
    pick(billCard(), "Print Logo on Bill", "No");
  }

  async function save(cardName: string) {
    fireEvent.click(card(cardName).getByRole("button", { name: "Save Changes" }));
    await settle();
    await settle();
  }

  const sentBody = () => JSON.parse(requests("PUT").at(-1)?.body ?? "null");
  const alert = () => screen.getByRole("alertdialog");

  const EXPECTED_BODY = {
    kot: {
      quickbillaction: "quick_bill_kot",
      showlogo: true,
      defaultprintcopies: 4,
      showadress: false,
      printformat: "default",
    },
    bill: {
      showlogo: false,
      showadress: true,
      singleline: false,
      showmobilenumber: false,
      printformat: "default",
    },
  };
  const EXPECTED_STORED = {
    kot: { format: "default", show_logo: true, show_address: false },
    bill: {
      format: "default",
      show_logo: false,
      show_address: true,
      show_mobile: false,
      item_name_single_line: false,
    },
  };

  it("KOT: stores both slices, drops the legacy key, sends the whole payload, then the whole preferences", async () => {
    await openAndEdit();
    await save("KOT Print Settings");
    expect(stored()).toEqual(EXPECTED_STORED);
    expect(localStorage.getItem("kotSettings")).toBeNull();
    expect(sentBody()).toEqual(EXPECTED_BODY);
    expect(updatePreferences).toHaveBeenCalledExactlyOnceWith({
      ...PREFERENCES.preferences,
      default_kot_copies: 4,
      quick_bill_default_action: "Quick Bill + KOT",
    });
    expect(alert()).toHaveAccessibleName("KOT settings saved successfully!");
    expect(alert()).toHaveAccessibleDescription("Printer settings saved successfully!");
    expect(within(alert()).queryByRole("button")).not.toBeInTheDocument();
    expect(within(alert()).getByRole("img", { name: "Quillmar" })).toBeInTheDocument();
    await act(() => vi.advanceTimersByTimeAsync(3000));
    expect(screen.queryByRole("alertdialog")).not.toBeInTheDocument();
  });

  it("KOT: a second save sends the preferences the first one wrote", async () => {
    await openAndEdit();
    await save("KOT Print Settings");
    fireEvent.change(copiesField(), { target: { value: "5" } });
    await save("KOT Print Settings");
    expect(updatePreferences).toHaveBeenLastCalledWith({
      ...PREFERENCES.preferences,
      default_kot_copies: 5,
      quick_bill_default_action: "Quick Bill + KOT",
    });
  });

  it("bill: stores and sends the KOT change too, keeps the legacy key and leaves the preferences alone", async () => {
    await openAndEdit();
    await save("Bill Print Settings");
    expect(stored()).toEqual(EXPECTED_STORED);
    expect(sentBody()).toEqual(EXPECTED_BODY);
    expect(localStorage.getItem("kotSettings")).not.toBeNull();
    expect(updatePreferences).not.toHaveBeenCalled();
    expect(alert()).toHaveAccessibleName("Bill Print Settings");
    expect(alert()).toHaveAccessibleDescription("Printer settings saved successfully!");
  });

  it.each([
    [
      "KOT Print Settings",
      "canvas",
      "Error saving KOT settings. Please try again.",
      "Error saving KOT settings:",
      0,
    ],
    [
      "KOT Print Settings",
      "preferences",
      "Error saving KOT settings. Please try again.",
      "Error saving KOT settings:",
      1,
    ],
    ["Bill Print Settings", "canvas", "Failed to Save", "Error saving bill settings:", 0],
  ])(
    "%s refused by the %s: %s, stored all the same",
    async (cardName, refusing, title, line, preferenceCalls) => {
      if (refusing === "canvas") server.putStatus = 500;
      else updatePreferences.mockRejectedValue(new Error("Failed to update preferences: down"));
      await openAndEdit();
      await save(cardName);
      expect(alert()).toHaveAccessibleName(title);
      expect(alert()).toHaveAccessibleDescription(
        "Failed to save printer settings. Please try again.",
      );
      expect(stored()).toEqual(EXPECTED_STORED);
      expect(updatePreferences).toHaveBeenCalledTimes(preferenceCalls);
      const logged = vi.mocked(console.error).mock.calls.map((call) => call.join(" "));
      expect(logged.filter((text) => text.startsWith(`[PrinterCanvasPage] ${line}`))).toHaveLength(
        1,
      );
      // Nothing of the request or the preferences reaches the console.
      expect(logged.join("\n")).not.toMatch(/Bearer|quickbillaction|attendance_method/);
    },
  );

  it("shows Saving... on the pressed card only while its save runs", async () => {
    let answer: (value: unknown) => void = () => {};
    updatePreferences.mockReturnValue(new Promise((resolve) => (answer = resolve)));
    await openAndEdit();
    await save("KOT Print Settings");
    expect(kotCard().getByRole("button", { name: "Saving..." })).toBeDisabled();
    expect(billCard().getByRole("button", { name: "Save Changes" })).toBeEnabled();
    answer({});
    await settle();
    expect(kotCard().getByRole("button", { name: "Save Changes" })).toBeEnabled();
  });
});
