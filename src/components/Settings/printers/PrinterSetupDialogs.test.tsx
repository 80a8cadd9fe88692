import { act, fireEvent, screen } from "@testing-library/react";
import { useState, type ReactElement } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { PRINTER_STATUS_UPDATE_EVENT } from "../../../services/printerService";
import type { PrinterDevice, SavedPrinter } from "../../../types/printer";
import type { ProxyRequestArgs } from "../../../types/proxy";
import { installFakeCloud, type FakeCloud } from "../../../testing/fakeCloud";
import type { Handler } from "../../../testing/fakeHost";
import { deferred } from "../../../testing/deferred";
import { configuredByAddress } from "../../../testing/printerRecords";
import { renderInShell } from "../../../testing/settingsShell";
import { BluetoothPrinterSetup } from "./BluetoothPrinterSetup";
import { NetworkPrinterSetup } from "./NetworkPrinterSetup";
import { USBPrinterSetup } from "./USBPrinterSetup";

function answer(request: ProxyRequestArgs) {
  const url = new URL(request.url);
  if (url.pathname.endsWith("/menu/categories")) return { body: ["Lunch"] };
  if (url.pathname.endsWith("/menu/latest")) {
    return { body: { items: [{ category: "Starters" }, { category: "Beverages" }] } };
  }
  return { status: 404, body: { detail: "Not Found" } };
}

const device = (id: string, type: PrinterDevice["type"]): PrinterDevice => ({
  id,
  name: `Printer ${id}`,
  address: `addr-${id}`,
  type,
  isConnected: false,
  status: "Available",
  isDefault: null,
});
const saved = (id: string, type: PrinterDevice["type"]): SavedPrinter => {
  const { isDefault: _none, ...rest } = device(id, type);
  void _none;
  return { ...rest, isConnected: true, status: "Connected" };
};

let cloud: FakeCloud;
let events: string[];
const onEvent = () => events.push("printerStatusUpdate");

const advance = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
const stored = (): SavedPrinter[] => JSON.parse(localStorage.getItem("connectedPrinters") ?? "[]");
const calls = (name: string) => cloud.host.calls.filter((c) => c.command === name);
const press = async (name: string | RegExp) => {
  fireEvent.click(screen.getByRole("button", { name }));
  await advance(0);
};
const alertBox = () => screen.queryByRole("alertdialog");

function mount(
  dialog: (props: { isOpen: boolean }) => ReactElement,
  commands: Record<string, Handler>,
  list: SavedPrinter[] = [],
) {
  localStorage.setItem("connectedPrinters", JSON.stringify(list));
  cloud = installFakeCloud(answer, commands);
  let setOpen: (isOpen: boolean) => void = () => {};
  function Opener() {
    const [isOpen, set] = useState(true);
    setOpen = set;
    return dialog({ isOpen });
  }
  renderInShell(<Opener />);
  return { reopen: (isOpen: boolean) => act(() => setOpen(isOpen)) };
}

/** Paper size, categories (choosing `categories`) and method, all confirmed. */
async function confirmSteps(categories: string[] = []) {
  await press("Confirm");
  for (const name of categories) await press(name);
  await press(categories.length ? "Confirm Selection" : "Skip (Print All)");
  await press("Confirm");
}

const handlers = { onClose: vi.fn(), onSuccess: vi.fn() };

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
  handlers.onClose = vi.fn(() => events.push("onClose"));
  handlers.onSuccess = vi.fn(() => events.push("onSuccess"));
  events = [];
  window.addEventListener(PRINTER_STATUS_UPDATE_EVENT, onEvent);
});
afterEach(() => {
  window.removeEventListener(PRINTER_STATUS_UPDATE_EVENT, onEvent);
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("automatic discovery", () => {
  it("USB: once per opening, 800 ms after showing, its failure shown for 3000 ms", async () => {
    const { reopen } = mount((p) => <USBPrinterSetup {...p} {...handlers} autoDiscover />, {
      discover_usb_printers: () => {
        throw new Error("driver not loaded");
      },
    });
    expect(screen.getByText(/Ready to search for connected USB thermal printers/)).toBeVisible();
    await advance(799);
    expect(calls("discover_usb_printers")).toHaveLength(0);
    await advance(1);
    expect(calls("discover_usb_printers")).toHaveLength(1);
    expect(alertBox()).toHaveTextContent("USB Discovery Failed");
    expect(alertBox()).toHaveTextContent(
      "USB interface is not available or drivers are missing. Please check your USB connection and install necessary drivers.",
    );
    await advance(2999);
    expect(alertBox()).not.toBeNull();
    await advance(1);
    expect(alertBox()).toBeNull();

    reopen(true);
    await advance(5000);
    expect(calls("discover_usb_printers")).toHaveLength(1);
    await press("Discover");
    expect(screen.getByText("Searching for USB printers... Please wait.")).toBeVisible();
    expect(screen.getByRole("button", { name: "Discovering..." })).toBeDisabled();
    await advance(300);
    expect(calls("discover_usb_printers")).toHaveLength(2);

    reopen(false);
    reopen(true);
    await advance(800);
    expect(calls("discover_usb_printers")).toHaveLength(3);
  });

  it("Bluetooth: the automatic discovery is silent, a manual one warns", async () => {
    mount((p) => <BluetoothPrinterSetup {...p} {...handlers} autoDiscover />, {
      discover_bluetooth_printers: () => [],
    });
    await advance(800);
    expect(calls("discover_bluetooth_printers")).toHaveLength(1);
    expect(alertBox()).toBeNull();
    await press("Discover");
    await advance(300);
    expect(alertBox()).toHaveTextContent("No Bluetooth Printers Found");
    await advance(3000);
    expect(alertBox()).toBeNull();
  });

  it.each([
    ["USB", "discover_usb_printers", USBPrinterSetup, "usb"],
    ["Bluetooth", "discover_bluetooth_printers", BluetoothPrinterSetup, "bluetooth"],
  ] as const)(
    "%s: reopened while the last opening's discovery runs, it discovers when that one ends",
    async (_kind, command, Setup, type) => {
      const answers = [deferred<PrinterDevice[]>(), deferred<PrinterDevice[]>()];
      const { reopen } = mount((p) => <Setup {...p} {...handlers} autoDiscover />, {
        [command]: () => answers[calls(command).length - 1].promise,
      });
      await advance(800);
      expect(calls(command)).toHaveLength(1);
      reopen(false);
      reopen(true);
      await advance(800);
      expect(calls(command)).toHaveLength(1);

      // The first opening's answer is not this opening's: it shows nothing.
      answers[0].resolve([device("OLD", type)]);
      await advance(0);
      expect(screen.queryByText("Printer OLD")).toBeNull();
      expect(screen.getByRole("button", { name: "Discovering..." })).toBeDisabled();
      await advance(300);
      expect(calls(command)).toHaveLength(2);
      answers[1].resolve([device("NEW", type)]);
      await advance(0);
      expect(screen.getByText("Printer NEW")).toBeVisible();
      expect(screen.queryByText("Printer OLD")).toBeNull();
    },
  );

  it("a discovery asked for by an opening already closed again never starts", async () => {
    const first = deferred<PrinterDevice[]>();
    const { reopen } = mount((p) => <USBPrinterSetup {...p} {...handlers} autoDiscover />, {
      discover_usb_printers: () => first.promise,
    });
    await advance(800);
    reopen(false);
    reopen(true);
    await advance(800);
    reopen(false);
    first.resolve([]);
    await advance(5000);
    expect(calls("discover_usb_printers")).toHaveLength(1);
  });

  it("without autoDiscover nothing is searched until asked", async () => {
    mount((p) => <USBPrinterSetup {...p} {...handlers} />, { discover_usb_printers: () => [] });
    await advance(5000);
    expect(calls("discover_usb_printers")).toHaveLength(0);
  });
});

describe("saving", () => {
  it("Bluetooth keeps one Bluetooth printer and saves no category as an empty list", async () => {
    const old = saved("bluetooth-OLD", "bluetooth");
    const net = saved("net-1", "network");
    mount(
      (p) => <BluetoothPrinterSetup {...p} {...handlers} />,
      { discover_bluetooth_printers: () => [device("bluetooth-NEW", "bluetooth")] },
      [old, net],
    );
    await press("Discover");
    await advance(300);
    expect(screen.getByText("Bluetooth Device")).toBeVisible();
    await press("Connect");
    expect(screen.getByText("Select the paper width for Printer bluetooth-NEW")).toBeVisible();
    await confirmSteps();

    const record = {
      ...saved("bluetooth-NEW", "bluetooth"),
      paperSize: "80mm",
      categories: [],
      printMethod: "all",
    };
    expect(stored()).toEqual([net, record]);
    expect(handlers.onSuccess).toHaveBeenCalledWith(record);
    expect(events).toEqual(["printerStatusUpdate", "onSuccess", "onClose"]);
    // Saved as connected, untested: no command went to the printer.
    expect(calls("connect_printer")).toEqual([]);
    expect(alertBox()).toBeNull();
  });

  it("USB replaces only the same id and leaves out unchosen categories", async () => {
    const first = saved("serial-A", "usb");
    mount(
      (p) => <USBPrinterSetup {...p} {...handlers} />,
      { discover_usb_printers: () => [device("serial-B", "usb")] },
      [first],
    );
    await press("Discover");
    await advance(300);
    await press("Connect");
    expect(screen.getByText("What is the paper width of your thermal printer?")).toBeVisible();
    await press("Confirm");
    await press("Starters");
    expect(screen.getByRole("status")).toHaveTextContent("1 category selected");
    await press("Beverages");
    expect(screen.getByRole("status")).toHaveTextContent("2 categories selected");
    await press("Confirm Selection");
    await press("Confirm");
    expect(stored()).toEqual([
      first,
      {
        ...saved("serial-B", "usb"),
        paperSize: "80mm",
        categories: ["Starters", "Beverages"],
        printMethod: "all",
      },
    ]);
  });

  it("a storage failure shows Configuration Failed and keeps the dialog", async () => {
    mount((p) => <NetworkPrinterSetup {...p} {...handlers} />, {});
    fireEvent.change(screen.getByLabelText("IP Address and Port"), {
      target: { value: "10.0.0.5" },
    });
    await press("Add Printer");
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new Error("");
    });
    await confirmSteps();
    expect(alertBox()).toHaveTextContent("Configuration Failed");
    expect(alertBox()).toHaveTextContent("Failed to save printer configuration");
    expect(handlers.onSuccess).not.toHaveBeenCalled();
  });
});

describe("the network dialog", () => {
  it("adds by Enter, saves, and opens again at an empty address step", async () => {
    const { reopen } = mount((p) => <NetworkPrinterSetup {...p} {...handlers} />, {});
    const field = () => screen.getByLabelText("IP Address and Port");
    expect(screen.getByRole("button", { name: "Add Printer" })).toBeDisabled();
    fireEvent.change(field(), { target: { value: "192.168.1.50" } });
    fireEvent.keyDown(field(), { key: "Enter" });
    await advance(0);
    await confirmSteps();
    const [record] = stored();
    expect(record).toEqual(
      configuredByAddress("192.168.1.50", {
        paperSize: "80mm",
        printMethod: "all",
      }),
    );
    expect(handlers.onSuccess).toHaveBeenCalledWith(record);

    reopen(false);
    reopen(true);
    expect(field()).toHaveValue("");
    fireEvent.change(field(), { target: { value: "192.168.1.50:9100" } });
    await press("Add Printer");
    expect(alertBox()).toHaveTextContent("Printer Already Added");
    expect(alertBox()?.className).toContain("info");
    expect(field()).toHaveValue("");
    await advance(3000);
    expect(alertBox()).toBeNull();
    expect(screen.getByRole("dialog", { name: "Add Network Printer" })).toBeVisible();
  });

  it.each([
    ["printer.local", "Invalid IP Format", "error"],
    ["10.0.0.1.2", "Invalid IP Format", "error"],
  ])("%j gives %s and keeps the address", async (text, title, type) => {
    mount((p) => <NetworkPrinterSetup {...p} {...handlers} />, {});
    fireEvent.change(screen.getByLabelText("IP Address and Port"), { target: { value: text } });
    await press("Add Printer");
    expect(alertBox()).toHaveTextContent(title);
    expect(alertBox()?.className).toContain(type);
    expect(screen.getByLabelText("IP Address and Port")).toHaveValue(text);
  });

  it("Cancel closes and forgets the choices", async () => {
    const { reopen } = mount((p) => <NetworkPrinterSetup {...p} {...handlers} />, {});
    fireEvent.change(screen.getByLabelText("IP Address and Port"), {
      target: { value: "10.0.0.9" },
    });
    await press("Add Printer");
    await press("Cancel");
    expect(handlers.onClose).toHaveBeenCalledTimes(1);
    expect(stored()).toEqual([]);
    reopen(false);
    reopen(true);
    expect(screen.getByRole("dialog", { name: "Add Network Printer" })).toBeVisible();
  });
});
