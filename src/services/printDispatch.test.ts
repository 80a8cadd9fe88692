import { afterEach, describe, expect, it, vi } from "vitest";
import {
  DEFAULT_PRINTER_CONFIG,
  PRINTER_CANVAS_STORAGE_KEY,
  PRINTER_FORMATS,
} from "../config/printerFormats";
import { installFakeCloud } from "../testing/fakeCloud";
import { fakeCustomerStore } from "../testing/fakeStores";
import { offlineCustomerService } from "./offlineCustomerService";
import { COLD_COFFEE, PANEER_TIKKA, sampleReceipt } from "../testing/printJobs";
import type { Handler } from "../testing/fakeHost";
import { restaurantProfile } from "../testing/profile";
import { rejectionOf } from "../testing/rejection";
import type { PaperSize, PrintMethod, PrinterType, SavedPrinter } from "../types/printer";
import {
  formatOrderType,
  formatRoomInPrintText,
  printOrderReceipt,
  printTokenSlips,
  type ReceiptData,
  type ReceiptItem,
} from "./printDispatch";
import { SAVED_PRINTERS_KEY } from "./printerService";

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const LOGO = "data:image/png;base64,iVBORw0KGgo=";
const PRINT_COMMANDS = new Set([
  "print_image",
  "print_kot",
  "print_receipt_with_logo",
  "print_receipt_text",
  "print_token_slip",
]);

function printer(name: string, fields: Partial<SavedPrinter> = {}): SavedPrinter {
  return {
    id: `usb-${name}`,
    name,
    address: "/dev/ttyUSB0",
    type: "usb",
    isConnected: true,
    status: "Connected",
    ...fields,
  };
}

const savePrinters = (...printers: SavedPrinter[]) =>
  localStorage.setItem(SAVED_PRINTERS_KEY, JSON.stringify(printers));

interface HostOptions {
  logo?: boolean;
  /** The profile's quick-bill action. */
  quickBillAction?: string;
  /** Print command handlers replacing the ones that answer true. */
  print?: Record<string, Handler>;
  /** The customer store's commands, where the held profile is read. */
  store?: Record<string, Handler>;
}

/** The desktop host: the profile behind the cloud, its caches, and printers that answer true. */
function desktop({ logo = true, quickBillAction = "", print = {}, store = {} }: HostOptions = {}) {
  const profile = restaurantProfile(logo ? "logos/r1.png" : undefined);
  profile.preferences.quick_bill_default_action = quickBillAction;
  const cloud = installFakeCloud(() => ({ body: profile }), {
    get_customer_cache: () => null,
    save_customer_cache: () => "ok",
    fetch_image_as_base64: () => LOGO,
    print_image: () => true,
    print_kot: () => true,
    print_receipt_with_logo: () => true,
    print_receipt_text: () => true,
    print_token_slip: () => true,
    ...print,
    ...store,
  });
  const prints = () =>
    cloud.host.calls
      .filter((c) => PRINT_COMMANDS.has(c.command))
      .map((c) => ({ ...c, printer: (c.args.printer as SavedPrinter).name }));
  return {
    prints,
    calls: () => cloud.host.calls,
    /** Printer name and command, in the order sent. */
    sequence: () => prints().map((p) => `${p.printer} ${p.command}`),
    printersUsed: () => [...new Set(prints().map((p) => p.printer))],
    args: (command: string) => prints().filter((p) => p.command === command)[0]?.args,
  };
}

const METHODS: PrintMethod[] = [
  "all",
  "kot",
  "quick bill",
  "finalise bill",
  "quick bill+kot",
  "finalise bill+kot",
  "quick bill+finalise bill",
];
const ALL_BUT_KOT = METHODS.filter((m) => m !== "kot");

describe("which printers an operation uses", () => {
  it.each<[string, Partial<ReceiptData>, "bill-only" | "bill-kot" | undefined, PrintMethod[]]>([
    ["a KOT print", {}, undefined, ["all", "kot", "quick bill+kot", "finalise bill+kot"]],
    [
      "a cash quick bill",
      { paymentMethod: "CASH" },
      "bill-only",
      ["all", "quick bill", "quick bill+kot", "quick bill+finalise bill"],
    ],
    [
      "a cash quick bill with KOT",
      { paymentMethod: "cash" },
      "bill-kot",
      ["all", "quick bill+kot", "finalise bill+kot"],
    ],
    [
      "a finalised bill",
      { paymentMethod: "CARD", isFinaliseBill: true },
      "bill-only",
      ["all", "finalise bill", "finalise bill+kot", "quick bill+finalise bill"],
    ],
    [
      "a bill reprint",
      { paymentMethod: "UPI", isReprint: true, isBillReprint: true },
      undefined,
      ALL_BUT_KOT,
    ],
    [
      "a check-in bill",
      { paymentMethod: "Check-In / Payment Pending", isCheckIn: true },
      "bill-only",
      ALL_BUT_KOT,
    ],
    ["a split payment", { paymentMethod: "SPLIT" }, "bill-only", ["all"]],
  ])("%s", async (_, fields, choice, used) => {
    const host = desktop({ logo: false });
    savePrinters(...METHODS.map((m) => printer(m, { printMethod: m })));

    await printOrderReceipt(sampleReceipt(fields), choice);

    expect(host.printersUsed().sort()).toEqual([...used].sort());
  });

  it("with KOT and bill, each printer prints the KOT and then the bill", async () => {
    const host = desktop({ logo: false });
    savePrinters(printer("Counter", { printMethod: "quick bill+kot" }));
    await printOrderReceipt(sampleReceipt({ paymentMethod: "CASH" }), "bill-kot");
    expect(host.sequence()).toEqual(["Counter print_kot", "Counter print_receipt_with_logo"]);
  });

  it.each([
    ["the built-in action", undefined, "", ["print_receipt_with_logo"]],
    ["the legacy action", "Bill + KOT", "", ["print_kot", "print_receipt_with_logo"]],
    ["the profile's action", "Bill + KOT", "Only Quick Bill", ["print_receipt_with_logo"]],
    // The order screen asks before calling; an action that asks prints nothing here.
    ["an action that asks", undefined, "Ask every Time", []],
  ])("without a choice %s decides", async (_, legacy, profileAction, sent) => {
    const host = desktop({ logo: false, quickBillAction: profileAction });
    if (legacy) {
      localStorage.setItem(
        "kotSettings",
        JSON.stringify({ quickBillDefaultAction: legacy, kotPrintCopies: 1 }),
      );
    }
    savePrinters(printer("Counter"));
    await printOrderReceipt(sampleReceipt({ paymentMethod: "CASH" }));
    expect(host.prints().map((p) => p.command)).toEqual(sent);
  });
});

describe("the profile a print reads", () => {
  it("reads the held one for each print, or once for every print of the action that hands over its own", async () => {
    const store = fakeCustomerStore();
    store.details = JSON.stringify(restaurantProfile());
    const host = desktop({ logo: false, store: store.commands });
    const storeReads = () =>
      host.calls().filter((call) => call.command === "get_local_customer_details").length;
    savePrinters(printer("Counter"));
    await printOrderReceipt(sampleReceipt());
    await printOrderReceipt(sampleReceipt());
    expect(storeReads()).toBe(2);

    const action = offlineCustomerService.heldProfileReader();
    await printOrderReceipt(sampleReceipt(), undefined, action);
    await printOrderReceipt(sampleReceipt({ paymentMethod: "CASH" }), "bill-only", action);
    expect(storeReads()).toBe(3);
    expect(host.sequence()).toHaveLength(4);
  });
});

describe("the KOT category filter", () => {
  const kotLines = (host: ReturnType<typeof desktop>) =>
    host
      .prints()
      .map((p) => [
        p.printer,
        (p.args.data as { items: { name: string }[] }).items.map((i) => i.name),
      ]);

  const BOTH = ["Cold Coffee", "Paneer Tikka"];
  it.each<[string, string[], Partial<ReceiptItem>, string[]]>([
    ["a plain category", ["Beverages"], { category: "beverages" }, ["Cold Coffee"]],
    ["the compact form", ["Ice-Cream & Shakes"], { category: "IceCream&Shakes" }, ["Cold Coffee"]],
    [
      "underscores and case",
      ["ICE_CREAM and shakes"],
      { originalCategory: "Ice Cream & Shakes" },
      ["Cold Coffee"],
    ],
    [
      "the menu item's category",
      ["Beverages"],
      { menuItem: { category: "Beverages" } },
      ["Cold Coffee"],
    ],
    [
      "the menu_item object",
      ["Beverages"],
      { menu_item: { category: "Beverages" } },
      ["Cold Coffee"],
    ],
    ["menuCategory", ["Beverages"], { menuCategory: "Beverages" }, ["Cold Coffee"]],
    ["a print-all word", ["Desserts", "all categories"], { category: "Soups" }, BOTH],
    ["print-all run together", ["PrintAll"], { category: "Soups" }, BOTH],
    ["print-all with signs", ["Print_All!"], { category: "Soups" }, BOTH],
    ["another category", ["Beverages"], { category: "Bevs" }, []],
  ])("%s", async (_, categories, fields, barLines) => {
    const host = desktop({ logo: false });
    savePrinters(printer("Bar", { categories }), printer("Kitchen"));
    await printOrderReceipt(
      sampleReceipt({
        items: [
          { ...COLD_COFFEE, ...fields },
          { ...PANEER_TIKKA, category: "Main Course" },
        ],
      }),
    );
    expect(kotLines(host)).toEqual([
      ...(barLines.length > 0 ? [["Bar", barLines]] : []),
      ["Kitchen", BOTH],
    ]);
  });

  it("a printer left with no line prints no bill either", async () => {
    const host = desktop({ logo: false });
    savePrinters(printer("Bar", { categories: ["Beverages"] }), printer("Counter"));
    await printOrderReceipt(
      sampleReceipt({ paymentMethod: "CASH", items: [PANEER_TIKKA] }),
      "bill-kot",
    );
    expect(host.sequence()).toEqual(["Counter print_kot", "Counter print_receipt_with_logo"]);
  });

  it("when no line matches any printer the call says why", async () => {
    const host = desktop({ logo: false });
    savePrinters(
      printer("Bar", { categories: ["Beverages"] }),
      printer("Grill", { categories: ["Tandoor"] }),
    );
    const error = await rejectionOf(
      printOrderReceipt(sampleReceipt({ items: [PANEER_TIKKA] })),
      Error,
    );
    expect(error.message).toBe(
      [
        "No items to print for any configured printer.",
        "",
        "This can happen when:",
        "- All printers have category filters assigned",
        "- None of the order items match any printer's categories",
        "",
        "Note: Category filtering only applies to KOT prints.",
        'Tip: Configure at least one printer with "Print All" to handle all categories.',
      ].join("\n"),
    );
    expect(host.prints()).toEqual([]);
  });
});

describe("KOT settings, logo and copies", () => {
  const storeCanvas = (config: unknown) =>
    localStorage.setItem(PRINTER_CANVAS_STORAGE_KEY, JSON.stringify(config));

  it.each<[string, () => void, string[], boolean]>([
    ["no canvas settings: logo and address", () => {}, ["print_image", "print_kot"], true],
    ["stored defaults: neither", () => storeCanvas(DEFAULT_PRINTER_CONFIG), ["print_kot"], false],
    [
      "canvas settings unreadable: the built-ins stay",
      () => localStorage.setItem(PRINTER_CANVAS_STORAGE_KEY, "{oops"),
      ["print_image", "print_kot"],
      true,
    ],
    [
      "legacy settings without the switches: no logo, the address",
      () => localStorage.setItem("kotSettings", JSON.stringify({ kotPrintCopies: 1 })),
      ["print_kot"],
      true,
    ],
    [
      "the canvas overrides the legacy switches",
      () => {
        localStorage.setItem(
          "kotSettings",
          JSON.stringify({ kotPrintCopies: 1, printRestaurantLogo: false }),
        );
        storeCanvas({ kot: { show_logo: true, show_address: true } });
      },
      ["print_image", "print_kot"],
      true,
    ],
  ])("%s", async (_, arrange, commands, address) => {
    arrange();
    const host = desktop();
    savePrinters(printer("Kitchen"));
    await printOrderReceipt(sampleReceipt());
    expect(host.prints().map((p) => p.command)).toEqual(commands);
    const kot = host.args("print_kot")!.data as Record<string, unknown>;
    expect(kot.restaurant_address).toBe(address ? "MG Road" : undefined);
    if (commands.includes("print_image")) {
      expect(host.args("print_image")).toMatchObject({ base64Image: LOGO, paperSize: "80mm" });
    }
  });

  it("three legacy copies print logo and KOT three times on each printer", async () => {
    localStorage.setItem(
      "kotSettings",
      JSON.stringify({ kotPrintCopies: 3, printRestaurantLogo: true }),
    );
    const host = desktop();
    savePrinters(printer("Kitchen"), printer("Bar"));
    await printOrderReceipt(sampleReceipt());
    for (const name of ["Kitchen", "Bar"]) {
      expect(host.sequence().filter((s) => s.startsWith(name))).toEqual(
        Array(3)
          .fill([`${name} print_image`, `${name} print_kot`])
          .flat(),
      );
    }
  });

  it("a logo that cannot be fetched or printed never stops the ticket", async () => {
    const host = desktop({
      print: {
        fetch_image_as_base64: () => {
          throw new Error("Failed to fetch image: 404");
        },
      },
    });
    savePrinters(printer("Kitchen"));
    await printOrderReceipt(sampleReceipt());
    expect(host.sequence()).toEqual(["Kitchen print_kot"]);

    const refused = desktop({
      print: {
        print_image: () => {
          throw new Error("Printer not connected");
        },
      },
    });
    await printOrderReceipt(sampleReceipt());
    expect(refused.sequence()).toEqual(["Kitchen print_image", "Kitchen print_kot"]);
  });

  it("the KOT format bill_format_1 sends the page's KOT text", async () => {
    storeCanvas({ kot: { format: "bill_format_1", show_address: true } });
    const host = desktop();
    savePrinters(printer("Kitchen", { paperSize: "58mm" }));
    await printOrderReceipt(sampleReceipt({ tableName: "Table: room 12" }));
    expect(host.prints().map((p) => p.command)).toEqual(["print_receipt_text"]);
    const { text, paperSize } = host.args("print_receipt_text") as {
      text: string;
      paperSize: string;
    };
    expect(paperSize).toBe("58mm");
    expect(text).toContain("MG Road");
    expect(text).toContain("Cold Coffee");
  });
});

describe("network printers pause between documents", () => {
  it.each<[string, PrinterType, unknown, string[]]>([
    [
      "KOT then bill on a network printer",
      "network",
      {},
      ["print_kot", "pause", "print_receipt_with_logo"],
    ],
    ["KOT then bill on a USB printer", "usb", {}, ["print_kot", "print_receipt_with_logo"]],
    [
      "logo then page bill on a network printer",
      "network",
      { bill: { format: "bill_format_2", show_logo: true } },
      ["print_kot", "pause", "print_image", "pause", "print_receipt_text"],
    ],
  ])("%s", async (_, type, canvas, expected) => {
    vi.useFakeTimers();
    if (canvas) localStorage.setItem(PRINTER_CANVAS_STORAGE_KEY, JSON.stringify(canvas));
    const host = desktop();
    savePrinters(printer("Counter", { type }));
    const done = printOrderReceipt(sampleReceipt({ paymentMethod: "CASH" }), "bill-kot");
    const seen: string[] = [];
    const settle = async () => {
      await vi.advanceTimersByTimeAsync(0);
      seen.push(
        ...host
          .prints()
          .slice(seen.filter((s) => s !== "pause").length)
          .map((p) => p.command),
      );
    };
    await settle();
    while (vi.getTimerCount() > 0) {
      await vi.advanceTimersByTimeAsync(499);
      const before = host.prints().length;
      await settle();
      expect(host.prints().length).toBe(before);
      await vi.advanceTimersByTimeAsync(1);
      seen.push("pause");
      await settle();
    }
    await done;
    expect(seen).toEqual(expected);
  });
});

describe("the records sent to the host", () => {
  // 5 March 2026, 15:07 local time.
  const NOW = new Date(2026, 2, 5, 15, 7);

  it("the KOT record, clock written by hand", async () => {
    vi.useFakeTimers({ now: NOW, toFake: ["Date"] });
    const host = desktop({ logo: false });
    savePrinters(printer("Kitchen", { paperSize: "58mm" }));
    const modifiers = [{ name: "Extra Ice", priceType: "addon" as const, price: 10, quantity: 1 }];
    await printOrderReceipt(
      sampleReceipt({
        items: [{ ...COLD_COFFEE, modifiers }, PANEER_TIKKA],
        tokenNo: 9,
        tokenNumbers: [17, 18],
      }),
    );
    expect(host.args("print_kot")).toEqual({
      printer: printer("Kitchen", { paperSize: "58mm" }),
      data: {
        order_number: "41",
        token_no: "17",
        table_name: "T4",
        order_type: "DINE IN",
        order_time: "03:07 pm",
        order_date: "5/3/2026",
        items: [
          {
            name: "Cold Coffee",
            quantity: 2,
            modifiers: [{ name: "Extra Ice", price_type: "addon", price: 10, quantity: 1 }],
          },
          { name: "Paneer Tikka", quantity: 1 },
        ],
        restaurant_name: "Spice Route",
        restaurant_address: "MG Road",
        paper_size: "58mm",
        is_reprint: false,
      },
    });
  });

  it.each<[string, Partial<ReceiptData>, Record<string, unknown>]>([
    [
      "a first print: no tip, rounding 0 kept, the profile's rates",
      { tip: 0, roundingAdj: 0, isReprint: false, tokenNo: 9 },
      {
        token_no: "9",
        rounding_adj: 0,
        order_date: "05/03/26 15:07",
        cgst_percent: 2.5,
        sgst_percent: 2.5,
        table_name: "T4",
      },
    ],
    [
      "a reprint with tip, tokens, its own date and rates, no table",
      {
        tip: 20,
        isReprint: true,
        tokenNumbers: [3, "4"],
        date: "01/03/26 12:00",
        cgstPercent: 9,
        sgstPercent: 9,
        tableName: undefined,
      },
      {
        tip: 20,
        is_reprint: true,
        token_numbers: ["3", "4"],
        order_date: "01/03/26 12:00",
        cgst_percent: 9,
        sgst_percent: 9,
      },
    ],
  ])("the receipt record: %s", async (_, fields, expected) => {
    vi.useFakeTimers({ now: NOW, toFake: ["Date"] });
    const host = desktop();
    savePrinters(printer("Counter"));
    await printOrderReceipt(
      sampleReceipt({ paymentMethod: "Check-in/Payment Pending", isCheckIn: true, ...fields }),
      "bill-only",
    );
    expect(host.args("print_receipt_with_logo")!.data).toEqual({
      order_number: "41",
      order_type: "DINE IN",
      items: [
        { name: "Cold Coffee", quantity: 2, price: 90, total: 180 },
        { name: "Paneer Tikka", quantity: 1, price: 240, total: 240 },
      ],
      subtotal: 420,
      tax: 21,
      discount: 0,
      total: 441,
      payment_method: "CHECK-IN",
      restaurant_name: "Spice Route",
      restaurant_address: "MG Road",
      logo_image: LOGO,
      item_name_single_line: false,
      service_charge: 0,
      paper_size: "80mm",
      cgst: 10.5,
      sgst: 10.5,
      gstin: "29ABCDE1234F1Z5",
      fssai_license: "1234",
      ...expected,
    });
  });

  /** A cash bill in the page-made `format`: the only command sent, and its text and paper. */
  async function pageBill(format: string, fields: Partial<ReceiptData>, paperSize?: PaperSize) {
    localStorage.setItem(
      PRINTER_CANVAS_STORAGE_KEY,
      JSON.stringify({ bill: { format, show_logo: false } }),
    );
    const host = desktop();
    savePrinters(printer("Counter", paperSize ? { paperSize } : {}));
    await printOrderReceipt(sampleReceipt({ paymentMethod: "CASH", ...fields }), "bill-only");
    expect(host.prints().map((p) => p.command)).toEqual(["print_receipt_text"]);
    return host.args("print_receipt_text") as { text: string; paperSize: string };
  }

  it.each(PRINTER_FORMATS.bill.filter((format) => format !== "default"))(
    "the bill format %s is made on the page and sent as text",
    async (format) => {
      const sent = await pageBill(format, {}, "58mm");
      expect(sent.paperSize).toBe("58mm");
      expect(sent.text).toContain("441.00");
    },
  );

  it("bill format 4 also gets the staff member and the covers", async () => {
    const { text } = await pageBill("bill_format_4", { staffName: "Asha", covers: 3 });
    expect(text).toContain("Staff: Asha");
    expect(text).toContain("Covers: 3");
  });

  it("a page-made bill is sent as its generator made it, rooms rewritten", async () => {
    const { text } = await pageBill("bill_format_1", { tableName: "Table: room 12" });
    expect(text).toContain("ROOM NO: 12");
    expect(text).not.toMatch(/room 12/);
  });
});

describe("text rules", () => {
  it.each([
    ["dine_in", "DINE IN"],
    ["Dine-In", "DINE IN"],
    ["TAKE_AWAY", "TAKE AWAY"],
    ["takeaway", "TAKE AWAY"],
    ["delivery", "DELIVERY"],
    ["room_service", "ROOM SERVICE"],
    ["", ""],
  ])("order type %j prints as %j", (type, printed) => {
    expect(formatOrderType(type)).toBe(printed);
  });

  it.each([
    ["DINE IN | Table: room 12", "DINE IN  | ROOM NO: 12"],
    ["Table : Room B-3", "ROOM NO: B-3"],
    ["TABLE:ROOM 7 and Table: room 8", "ROOM NO: 7 and ROOM NO: 8"],
    ["Table: T-12", "Table: T-12"],
  ])("%j is sent as %j", (text, sent) => {
    expect(formatRoomInPrintText(text)).toBe(sent);
  });
});

describe("failures", () => {
  const refuse = (names: string[], text = "Connection refused") => ({
    print_kot: ({ printer: p }: Record<string, unknown>) => {
      if (names.includes((p as SavedPrinter).name)) throw text;
      return true;
    },
  });

  it.each<[string, SavedPrinter[], HostOptions["print"], Partial<ReceiptData>, string]>([
    [
      "every printer refuses",
      [printer("Kitchen"), printer("Bar")],
      refuse(["Kitchen", "Bar"]),
      {},
      [
        "Failed to print to any configured printer:",
        "",
        "Kitchen: Connection refused",
        "Bar: Connection refused",
        "",
        "Please check:",
        "- Printer connections (Bluetooth/USB/Network)",
        "- Printer is powered on",
        "- Printer has paper",
      ].join("\n"),
    ],
    [
      "a printer of an unsupported type, one answering false",
      [printer("Office", { type: "system" }), printer("Bar")],
      { print_kot: () => false },
      {},
      "Office: Unsupported printer type: system\nBar: Failed to print KOT copy 1",
    ],
    [
      "a bill without lines",
      [printer("Counter")],
      {},
      { paymentMethod: "CASH", items: [] },
      "Counter: Cannot print bill - no items in receipt data",
    ],
    [
      "no printer takes the bill",
      [printer("Kitchen", { printMethod: "kot" })],
      {},
      { paymentMethod: "SPLIT" },
      "Failed to print to any configured printer.\n\nPlease check your printer connections and try again.",
    ],
    [
      "no printer saved",
      [],
      {},
      {},
      "No printers configured. Please set up a printer in Settings > Printer Configuration",
    ],
  ])("%s", async (_, printers, print, fields, message) => {
    desktop({ logo: false, print });
    savePrinters(...printers);
    const error = await rejectionOf(printOrderReceipt(sampleReceipt(fields), "bill-only"), Error);
    expect(error.message).toContain(message);
  });

  it("print_kot false on one of two printers still succeeds", async () => {
    const host = desktop({
      logo: false,
      print: { print_kot: ({ printer: p }) => (p as SavedPrinter).name !== "Bar" },
    });
    savePrinters(printer("Kitchen"), printer("Bar"));
    await expect(printOrderReceipt(sampleReceipt())).resolves.toBeUndefined();
    expect(host.printersUsed()).toEqual(["Kitchen", "Bar"]);
  });

  it("a profile that cannot be read ends the call before any printing", async () => {
    const host = installFakeCloud(() => ({ status: 500, body: { message: "down" } }), {
      get_customer_cache: () => null,
    });
    savePrinters(printer("Kitchen"));
    const error = await rejectionOf(printOrderReceipt(sampleReceipt()), Error);
    expect(error.message).toBe("Failed to fetch customer details: down");
    expect(host.host.calls.map((c) => c.command)).not.toContain("print_kot");
  });
});

describe("token slips", () => {
  const ITEMS = [
    { name: "Masala Dosa", quantity: 2, modifiers: [{ name: "Extra Chutney" }] },
    { name: "Filter Coffee", quantity: 1 },
  ];

  it("go to every printer not kept for KOTs, with the slip record", async () => {
    const host = desktop();
    savePrinters(
      printer("Kitchen", { printMethod: "kot" }),
      printer("Counter", { paperSize: "58mm", printMethod: "quick bill" }),
      printer("Office", { type: "system" }),
    );
    await printTokenSlips(ITEMS, 41, true);
    expect(host.sequence()).toEqual(["Counter print_token_slip", "Office print_token_slip"]);
    expect(host.args("print_token_slip")!.data).toEqual({
      items: [
        { name: "Masala Dosa", quantity: 2, modifiers: [{ name: "Extra Chutney" }] },
        { name: "Filter Coffee", quantity: 1, modifiers: null },
      ],
      order_id: "41",
      restaurant_name: "Spice Route",
      paper_size: "58mm",
      is_reprint: true,
    });
  });

  it.each<[string, SavedPrinter[], HostOptions["print"], string[]]>([
    ["only KOT printers", [printer("Kitchen", { printMethod: "kot" })], {}, []],
    [
      "every printer fails",
      [printer("Counter"), printer("Bar")],
      {
        print_token_slip: ({ printer: p }) => {
          if ((p as SavedPrinter).name === "Bar") throw "Printer not connected";
          return false;
        },
      },
      ["Counter: print_token_slip returned false", "Bar: Printer not connected"],
    ],
  ])("fail with %s", async (_, printers, print, errors) => {
    desktop({ print });
    savePrinters(...printers);
    const error = await rejectionOf(printTokenSlips(ITEMS, "T-7"), Error);
    expect(error.message).toBe(
      [
        "Failed to print token slips to any printer:",
        "",
        ...errors,
        "",
        "Please check printer connections and try again.",
      ].join("\n"),
    );
  });
});
