import { act, fireEvent, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { CLOUD_BASE_URL } from "../../../config/apiConfig";
import { bluetoothPrinterService } from "../../../services/bluetoothPrinterService";
import { OfflineMenuService } from "../../../services/offlineMenuService";
import { printerMonitor } from "../../../services/printerMonitor";
import { PRINTER_STATUS_UPDATE_EVENT } from "../../../services/printerService";
import type { SavedPrinter } from "../../../types/printer";
import type { ProxyRequestArgs } from "../../../types/proxy";
import { installFakeCloud, type FakeCloud } from "../../../testing/fakeCloud";
import type { Handler } from "../../../testing/fakeHost";
import { restaurantProfile } from "../../../testing/profile";
import { configuredByAddress } from "../../../testing/printerRecords";
import { renderInShell } from "../../../testing/settingsShell";
import { SettingsPrinterConfiguration } from "./SettingsPrinterConfiguration";

const MENUS: Record<string, { category: string }[]> = {
  Lunch: [
    { category: "Starters" },
    { category: "Main Course" },
    { category: "" },
    { category: "Beverages" },
    { category: "Starters" },
  ],
  Evening: [{ category: "Desserts" }],
};

const printer = (id: string, type: SavedPrinter["type"], fields: Partial<SavedPrinter> = {}) =>
  ({
    id,
    name: `Printer ${id}`,
    address: type === "network" ? "10.0.0.9:9100" : `AA:BB:${id}`,
    type,
    isConnected: true,
    status: "Connected",
    ...fields,
  }) as SavedPrinter;

let cloud: FakeCloud;
let menuFails = false;
let logo: string | undefined;
let updates = 0;
const countUpdate = () => updates++;

function answer(request: ProxyRequestArgs) {
  const url = new URL(request.url);
  if (url.pathname.endsWith("/menu/categories")) return { body: Object.keys(MENUS) };
  if (url.pathname.endsWith("/menu/latest")) {
    if (menuFails) return { status: 500, body: { detail: "down" } };
    return { body: { items: MENUS[url.searchParams.get("menu_category") ?? "Lunch"] ?? [] } };
  }
  if (url.pathname.endsWith("/customer/")) return { body: restaurantProfile(logo) };
  return { status: 404, body: { detail: "Not Found" } };
}

// The profile read also warms the native cache: its logo is found there.
const CACHE: Record<string, Handler> = {
  save_customer_cache: () => "",
  get_customer_cache: ({ key }) => (String(key).startsWith("logo_") ? "data:cached" : null),
};

const settle = () => act(() => vi.advanceTimersByTimeAsync(0));

async function open(saved: SavedPrinter[], commands: Record<string, Handler> = {}) {
  localStorage.setItem("connectedPrinters", JSON.stringify(saved));
  cloud = installFakeCloud(answer, { ...CACHE, ...commands });
  renderInShell(<SettingsPrinterConfiguration />);
  await settle();
  await settle();
}

const stored = (): SavedPrinter[] => JSON.parse(localStorage.getItem("connectedPrinters") ?? "[]");
const commands = (name: string) =>
  cloud.host.calls.filter((c) => c.command === name).map((c) => c.args);
const card = (name: string) => screen.getByRole("listitem", { name });
const dialog = (name: string) => screen.getByRole("dialog", { name });
const press = async (name: string | RegExp, scope: HTMLElement = document.body) => {
  fireEvent.click(within(scope).getByRole("button", { name }));
  await settle();
};
const choose = async (name: string | RegExp) => {
  fireEvent.click(screen.getByRole("radio", { name }));
  await settle();
};
const expectAllOperationsChosen = () =>
  expect(screen.getByRole("radio", { name: /All Operations/ })).toHaveAttribute(
    "aria-checked",
    "true",
  );
const alertBox = () => screen.getByRole("alertdialog");
const dismiss = async () => {
  fireEvent.click(within(alertBox()).getByRole("button", { name: "OK" }));
  await settle();
};

async function addByAddress(text: string) {
  await press("Add");
  const address = dialog("Add Network Printer");
  fireEvent.change(within(address).getByLabelText("IP Address and Port"), {
    target: { value: text },
  });
  await press("Add Printer", address);
}

beforeEach(async () => {
  vi.useFakeTimers();
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "log").mockImplementation(() => {});
  menuFails = false;
  logo = undefined;
  updates = 0;
  window.addEventListener(PRINTER_STATUS_UPDATE_EVENT, countUpdate);
  // No current Bluetooth printer from an earlier test.
  installFakeCloud(answer, { disconnect_bluetooth_printer: () => true });
  await bluetoothPrinterService.disconnect();
});
afterEach(() => {
  window.removeEventListener(PRINTER_STATUS_UPDATE_EVENT, countUpdate);
  printerMonitor.stopAllMonitoring();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("adding a network printer by address", () => {
  it("runs the three steps and saves the printer with every choice", async () => {
    await open([]);
    expect(screen.getByText("No printers selected")).toBeInTheDocument();
    await addByAddress("  192.168.1.50 ");
    expect(screen.queryByRole("dialog", { name: "Add Network Printer" })).toBeNull();

    expect(screen.getByRole("radio", { name: /80mm/ })).toHaveAttribute("aria-checked", "true");
    await choose(/58mm \(2.3 inches\)/);
    await press("Confirm");

    const categories = dialog("Select Kitchen Categories");
    expect(
      within(categories)
        .getAllByRole("button", { pressed: false })
        .map((b) => b.textContent),
    ).toEqual(["Beverages", "Main Course", "Starters"]);
    expect(within(categories).getByRole("button", { name: "Confirm Selection" })).toBeDisabled();
    for (const name of ["Starters", "Main Course", "Beverages"]) await press(name, categories);
    expect(within(categories).getByRole("status")).toHaveTextContent(
      "✓ Selected 3 categories: Starters, Main Course, Beverages",
    );
    await press("Confirm Selection", categories);

    expectAllOperationsChosen();
    await choose(/Quick Bill \+ KOT/);
    await press("Confirm");

    const [saved] = stored();
    expect(saved).toEqual(
      configuredByAddress("192.168.1.50", {
        paperSize: "58mm",
        categories: ["Starters", "Main Course", "Beverages"],
        printMethod: "quick bill+kot",
      }),
    );
    expect(updates).toBe(1);
    expect(within(alertBox()).getByText("Printer Configured")).toBeInTheDocument();
    expect(alertBox()).toHaveTextContent(
      "Printer: Network Printer (192.168.1.50) Paper Size: 58mm (2.3 inches) Categories: Starters, Main Course, Beverages Print Method: QUICK BILL + KOT Printer configuration saved successfully!",
    );
    expect(
      within(card(saved.name)).getByText("192.168.1.50:9100 • 58mm • QUICK BILL + KOT"),
    ).toBeInTheDocument();
    // No command reached a printer: a hand-entered printer is saved untested.
    expect(cloud.host.calls.map((c) => c.command)).not.toContain("connect_printer");

    await dismiss();
    await addByAddress("192.168.1.50:9100");
    expect(alertBox()).toHaveTextContent("Printer Already Added");
    expect(alertBox()).toHaveTextContent("Printer at 192.168.1.50:9100 is already added!");
    expect(screen.queryByRole("dialog", { name: "Add Network Printer" })).toBeNull();
    await press("Add");
    expect(screen.getByLabelText("IP Address and Port")).toHaveValue("");
  });

  it.each(["printer.local", "192.168.1.50.7"])(
    "%j shows Invalid IP Format and keeps the dialog open",
    async (text) => {
      await open([]);
      await addByAddress(text);
      expect(alertBox()).toHaveTextContent("Invalid IP Format");
      expect(screen.getByLabelText("IP Address and Port")).toHaveValue(text);
    },
  );

  it("offers the stored menu's categories when the cloud menu cannot be read", async () => {
    menuFails = true;
    const offline = vi
      .spyOn(OfflineMenuService, "getAllMenuItems")
      .mockResolvedValue([{ category: "Tandoor" }, { category: "Bar" }] as never);
    await open([]);
    await addByAddress("10.1.1.1");
    await press("Confirm");
    const categories = dialog("Select Kitchen Categories");
    expect(within(categories).getByRole("combobox")).toHaveValue("Lunch");
    expect(within(categories).getByRole("button", { name: "Bar" })).toBeInTheDocument();
    expect(within(categories).getByRole("button", { name: "Tandoor" })).toBeInTheDocument();
    offline.mockRejectedValue(new Error("store closed"));
    fireEvent.change(within(categories).getByRole("combobox"), { target: { value: "Evening" } });
    await settle();
    expect(within(categories).getByRole("button", { name: "Bar" })).toBeInTheDocument();
  });
});

describe("editing and discovered printers", () => {
  it("Preferences edits the categories and shows All Operations, saving in place", async () => {
    const kitchen = printer("net-1", "network", { categories: ["Starters"], printMethod: "kot" });
    const bar = printer("net-2", "network", { name: "Bar" });
    await open([kitchen, bar]);
    await press("Preferences", card(kitchen.name));
    const categories = dialog("Select Kitchen Categories");
    await press("Starters", categories);
    await press("Beverages", categories);
    expect(within(categories).getByRole("status")).toHaveTextContent(
      "✓ Selected 1 category: Beverages",
    );
    await press("Confirm Selection", categories);
    expectAllOperationsChosen();
    await press("Confirm");
    expect(stored()).toEqual([{ ...kitchen, categories: ["Beverages"], printMethod: "all" }, bar]);
    expect(card(kitchen.name)).toHaveTextContent("🍽️ Categories: Beverages");
  });

  it("a discovered USB printer cancelled at paper size stays saved bare", async () => {
    const usb = {
      id: "serial-/dev/ttyUSB0",
      name: "USB Printer",
      address: "/dev/ttyUSB0",
      type: "usb",
      isConnected: false,
      status: "Available",
      isDefault: null,
    };
    await open([], { discover_usb_printers: () => [usb], connect_printer: () => true });
    await press("USB: Discover");
    const found = dialog("Discovered Printers");
    expect(within(found).getByText("Usb Device")).toBeInTheDocument();
    await press("Connect", found);
    await press("Cancel", dialog("Select Paper Size"));
    const { isDefault: _none, ...bare } = usb;
    void _none;
    expect(stored()).toEqual([{ ...bare, isConnected: true }]);
    expect(card("USB Printer")).toHaveTextContent("/dev/ttyUSB0 • 80mm • All");
    expect(card("USB Printer")).toHaveTextContent("Categories: All Categories");
  });

  it.each([
    ["paper size", []],
    ["categories", ["Confirm"]],
    ["method", ["Confirm", "Skip (Print All)"]],
  ])(
    "Connect on a configured USB printer, closed at %s, keeps its configuration",
    async (_step, confirmed) => {
      const configured = printer("serial-/dev/ttyUSB0", "usb", {
        name: "USB Printer",
        isConnected: false,
        status: "Disconnected",
        paperSize: "58mm",
        categories: ["Beverages"],
        printMethod: "kot",
      });
      const device = {
        id: configured.id,
        name: "USB Printer",
        address: configured.address,
        type: "usb",
        isConnected: false,
        status: "Available",
        isDefault: null,
      };
      await open([configured], {
        discover_usb_printers: () => [device],
        connect_printer: () => true,
      });
      await press("USB: Discover");
      await press("Connect", dialog("Discovered Printers"));
      for (const name of confirmed) await press(name);
      await press("Close", screen.getByRole("dialog"));
      expect(screen.queryByRole("dialog")).toBeNull();
      // Saved again by the connection, as discovered, with its configuration.
      expect(stored()).toEqual([{ ...configured, isConnected: true, status: "Available" }]);
      expect(card("USB Printer")).toHaveTextContent("58mm • KOT");
      expect(card("USB Printer")).toHaveTextContent("Categories: Beverages");
    },
  );

  it("each discovery keeps its own running flag", async () => {
    await open([], {
      discover_usb_printers: () => new Promise(() => {}),
      discover_bluetooth_printers: () => [],
    });
    await press("USB: Discover");
    expect(screen.getByRole("button", { name: "USB: Discovering..." })).toBeDisabled();
    await press("Bluetooth: Discover");
    expect(alertBox()).toHaveTextContent("No Bluetooth Printers Found");
    expect(screen.getByRole("button", { name: "USB: Discovering..." })).toBeDisabled();
  });

  it.each([
    [
      "Bluetooth: Discover",
      { discover_bluetooth_printers: () => [] },
      "No Bluetooth Printers Found",
      "No Bluetooth printer was found nearby.",
    ],
    [
      "USB: Discover",
      { discover_usb_printers: () => [] },
      "No USB Printers Found",
      "Make sure: 1. Your USB thermal printer is connected 2. The printer is turned on 3. USB drivers are installed",
    ],
    [
      "Network: Discover",
      {
        discover_network_printers: () => {
          throw new Error("no interface");
        },
      },
      "Network Discovery Failed",
      "Failed to discover network printers Try manually adding the printer instead.",
    ],
  ])("%s with nothing to show", async (button, handlers, title, text) => {
    await open([], handlers as Record<string, Handler>);
    await press(button);
    expect(alertBox()).toHaveTextContent(title);
    expect(alertBox()).toHaveTextContent(text);
  });
});

describe("a storage failure while saving", () => {
  it.each([
    [
      "a full store",
      new DOMException("The quota has been exceeded.", "QuotaExceededError"),
      "The quota has been exceeded.",
    ],
    ["an error without text", new Error(""), "Failed to save printer configuration"],
  ])(
    "%s ends in Configuration Failed and keeps the list and the step",
    async (_case, failure, text) => {
      const net = printer("net-1", "network", { printMethod: "kot" });
      await open([net]);
      await press("Method", card(net.name));
      await choose(/Quick Bill \+ KOT/);
      const write = vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
        throw failure;
      });
      await press("Confirm");
      expect(within(alertBox()).getByText("Configuration Failed")).toBeInTheDocument();
      expect(alertBox()).toHaveTextContent(text);
      expect(stored()).toEqual([net]);
      expect(updates).toBe(0);
      expect(card(net.name)).toHaveTextContent("10.0.0.9:9100 • 80mm • KOT");

      // The choice is still there: once storage works again, Confirm saves it.
      write.mockRestore();
      await dismiss();
      expect(screen.getByRole("radio", { name: /Quick Bill \+ KOT/ })).toHaveAttribute(
        "aria-checked",
        "true",
      );
      await press("Confirm");
      expect(stored()).toEqual([{ ...net, printMethod: "quick bill+kot" }]);
      expect(within(alertBox()).getByText("Printer Configured")).toBeInTheDocument();
    },
  );
});

describe("test page and logo test", () => {
  const A = printer("bluetooth-A", "bluetooth", { name: "Kitchen A" });
  const B = printer("bluetooth-B", "bluetooth", { name: "Counter B", paperSize: "58mm" });

  it("a network printer prints the host's test page", async () => {
    const net = printer("net-1", "network");
    await open([net], { test_printer: () => true });
    await press("Test", card(net.name));
    expect(commands("test_printer")).toEqual([{ printer: net }]);
    expect(alertBox()).toHaveTextContent(
      "Printer: Printer net-1 Connection: NETWORK Paper Size: 80mm (3.15 inches) The receipt was printed in 80mm format.",
    );
  });

  it("a Bluetooth test on a printer that is not the current one connects it first", async () => {
    const connected: string[] = [];
    await open([A, B], {
      check_bluetooth_printer_status: () => true,
      connect_printer: ({ printer }) => connected.push((printer as SavedPrinter).id) > 0,
      test_printer: () => true,
    });
    await bluetoothPrinterService.connect(A);
    await press("Test", card(B.name));
    expect(connected).toEqual(["bluetooth-A", "bluetooth-B"]);
    expect(commands("test_printer")).toEqual([{ printer: B }]);
    expect(alertBox()).toHaveTextContent(
      "Connection: Bluetooth (Native) Paper Size: 58mm (2.3 inches)",
    );

    // B is current now: a second test sends no connection.
    await dismiss();
    await press("Test", card(B.name));
    expect(connected).toHaveLength(2);
  });

  it("a refused connection marks the card disconnected and shows Not Connected", async () => {
    await open([A, B], {
      check_bluetooth_printer_status: () => true,
      connect_printer: () => false,
    });
    await press(/Logo/, card(B.name));
    expect(alertBox()).toHaveTextContent("Not Connected");
    expect(alertBox()).toHaveTextContent(
      "Printer not connected. Please reconnect using the Discover button.",
    );
    expect(card(B.name)).toHaveTextContent("Disconnected");
    expect(within(card(B.name)).getByRole("button", { name: "Test" })).toBeDisabled();
    expect(stored()[1]).toMatchObject({ isConnected: false, status: "Disconnected" });
    expect(commands("print_image")).toEqual([]);
  });

  it.each([
    ["logos/spice.png", `${CLOUD_BASE_URL}/static/uploads/prod/logos/spice.png`],
    ["https://cdn.example.test/spice.png", "https://cdn.example.test/spice.png"],
  ])("the logo %j is fetched from %j and printed on a network printer", async (path, url) => {
    logo = path;
    const net = printer("net-1", "network", { paperSize: "58mm" });
    await open([net], {
      fetch_image_as_base64: ({ imageUrl }) =>
        imageUrl === url ? "data:image/png;base64,AA==" : "",
      print_image: () => true,
    });
    await press(/Logo/, card(net.name));
    expect(commands("fetch_image_as_base64")).toEqual([{ imageUrl: url }]);
    expect(commands("print_image")).toEqual([
      { printer: net, base64Image: "data:image/png;base64,AA==", paperSize: "58mm" },
    ]);
    expect(alertBox()).toHaveTextContent(
      "Logo test image sent to NETWORK printer! Paper Size: 58mm (2.3 inches) Check your printer to see the logo output.",
    );
  });

  it("a Bluetooth logo test prints on the current printer with its paper size", async () => {
    logo = "logos/spice.png";
    await open([B], {
      check_bluetooth_printer_status: () => true,
      connect_printer: () => true,
      fetch_image_as_base64: () => "AA==",
      print_image: () => {
        throw new Error("write failed");
      },
    });
    await bluetoothPrinterService.connect(B);
    await press(/Logo/, card(B.name));
    expect(commands("connect_printer")).toHaveLength(1);
    expect(commands("print_image")).toEqual([
      { printer: B, base64Image: "AA==", paperSize: "58mm" },
    ]);
    expect(alertBox()).toHaveTextContent("Logo Print Failed");
    expect(alertBox()).toHaveTextContent("Image print failed: write failed");
  });
});

describe("status, reconnect and removal", () => {
  it("stores the first Bluetooth printer's state on opening; an update event only shows it", async () => {
    let live = false;
    const A = printer("bluetooth-A", "bluetooth", { name: "Kitchen A" });
    await open([A], { check_bluetooth_printer_status: () => live });
    expect(card(A.name)).toHaveTextContent("Disconnected");
    expect(stored()[0]).toMatchObject({ isConnected: false, status: "Disconnected" });

    live = true;
    await act(async () => {
      window.dispatchEvent(new Event(PRINTER_STATUS_UPDATE_EVENT));
    });
    await settle();
    expect(within(card(A.name)).getByText("Connected")).toBeInTheDocument();
    expect(stored()[0]).toMatchObject({ isConnected: false, status: "Disconnected" });
  });

  it("Reconnect stores the printer connected", async () => {
    const net = printer("net-1", "network", { isConnected: false, status: "Disconnected" });
    await open([net], { connect_printer: () => true });
    await press("Reconnect", card(net.name));
    expect(stored()).toEqual([{ ...net, isConnected: true, status: "Connected" }]);
    expect(alertBox()).toHaveTextContent("Successfully reconnected to Printer net-1");
    expect(updates).toBeGreaterThan(0);
  });

  it("removing a Bluetooth printer disconnects the current one, warning when that fails", async () => {
    const A = printer("bluetooth-A", "bluetooth", { name: "Kitchen A" });
    const B = printer("bluetooth-B", "bluetooth", { name: "Counter B" });
    await open([A, B], {
      check_bluetooth_printer_status: () => true,
      connect_printer: () => true,
      disconnect_bluetooth_printer: () => {
        throw new Error("device busy");
      },
    });
    await bluetoothPrinterService.connect(B);
    await press("Remove", card(A.name));
    expect(commands("disconnect_bluetooth_printer")).toEqual([{ printer: B }]);
    expect(alertBox()).toHaveTextContent("Disconnect Failed");
    expect(alertBox()).toHaveTextContent(
      "Failed to disconnect from printer, but will remove it from the list. Error: Failed to disconnect: device busy",
    );
    await dismiss();
    expect(alertBox()).toHaveTextContent(
      "Kitchen A has been disconnected and removed successfully.",
    );
    expect(stored()).toEqual([B]);
    expect(screen.queryByRole("listitem", { name: A.name })).toBeNull();
    expect(updates).toBe(1);
  });
});
