import { describe, expect, it } from "vitest";
import type { SavedPrinter } from "../types/printer";
import {
  addByAddress,
  bluetoothDiscoveryFailure,
  categorySummary,
  configuredMessage,
  offeredCategories,
  usbDialogFailure,
} from "./printerSetupRules";

const NOW = 1_765_000_000_000;

const saved = (address: string): SavedPrinter => ({
  id: "net-1",
  name: "Counter",
  address,
  type: "network",
  isConnected: true,
  status: "Ready",
});

describe("adding a network printer by address", () => {
  it.each([
    ["192.168.1.50", "192.168.1.50", "192.168.1.50:9100"],
    ["  10.0.0.7:6001 ", "10.0.0.7", "10.0.0.7:6001"],
    ["1.2.3.4:9100", "1.2.3.4", "1.2.3.4:9100"],
  ])("%j gives a printer at its address with port 9100 by default", (field, ip, address) => {
    expect(addByAddress(field, [], NOW, "warning")).toEqual({
      printer: {
        id: `net-${NOW}`,
        name: `Network Printer (${ip})`,
        address,
        type: "network",
        isConnected: true,
        status: "Ready",
      },
    });
  });

  it.each([
    "printer.local",
    "printer.local:9100",
    "192.168.1.50.7",
    "192.168.1",
    "1234.1.1.1",
    "192.168.1.50:",
    "192.168.1.50:port",
    "192.168.1.50 :9100",
  ])("%j is refused as Invalid IP Format, keeping the field", (field) => {
    expect(addByAddress(field, [], NOW, "warning")).toEqual({
      alert: {
        type: "error",
        title: "Invalid IP Format",
        message: "Use format: 192.168.1.100 or 192.168.1.100:9100",
      },
      clear: false,
    });
  });

  it("a blank field asks for the address, as the caller's kind of notice", () => {
    expect(addByAddress("   ", [], NOW, "info")).toEqual({
      alert: {
        type: "info",
        title: "IP Address Required",
        message: "Please enter printer IP address (e.g., 192.168.1.100:9100)",
      },
      clear: false,
    });
  });

  it.each(["192.168.1.50", "192.168.1.50:9100"])(
    "%j when 192.168.1.50:9100 is saved is already added, and the field is cleared",
    (field) => {
      expect(addByAddress(field, [saved("192.168.1.50:9100")], NOW, "warning")).toEqual({
        alert: {
          type: "warning",
          title: "Printer Already Added",
          message: "Printer at 192.168.1.50:9100 is already added!",
        },
        clear: true,
      });
    },
  );

  it("the same address on another port is a new printer", () => {
    const outcome = addByAddress("192.168.1.50:9101", [saved("192.168.1.50:9100")], NOW, "info");
    expect(outcome).toMatchObject({ printer: { address: "192.168.1.50:9101" } });
  });
});

describe("what a failed discovery shows", () => {
  const ADAPTER =
    "Unable to connect via Bluetooth. Please make sure Bluetooth is enabled on your Device and try again.";
  const NEARBY =
    "No Bluetooth printers found nearby. Please make sure your printer is turned on and is in pairing/discoverable mode, then try again.";

  it.each([
    ["Failed to discover Bluetooth printers: HRESULT 0x8007048F", ADAPTER],
    ["Failed to discover Bluetooth printers: adapter not ready", ADAPTER],
    ["Failed to discover Bluetooth printers: No BLE adapter found", ADAPTER],
    ["Failed to discover Bluetooth printers: Bluetooth is disabled", ADAPTER],
    ["Failed to discover Bluetooth printers: could not start scan", ADAPTER],
    ["Failed to discover Bluetooth printers: Not Ready", NEARBY],
    ["Failed to discover Bluetooth printers: scan timed out", NEARBY],
  ])("Bluetooth: %j", (text, message) => {
    expect(bluetoothDiscoveryFailure(new Error(text), "Device")).toEqual({
      type: "error",
      title: "Bluetooth Discovery Failed",
      message,
    });
  });

  it("the setup dialog asks for Bluetooth on the printer", () => {
    expect(bluetoothDiscoveryFailure(new Error("adapter not ready"), "printer").message).toBe(
      "Unable to connect via Bluetooth. Please make sure Bluetooth is enabled on your printer and try again.",
    );
  });

  it.each([
    [
      new Error("Failed to discover USB printers"),
      "USB interface is not available or drivers are missing. Please check your USB connection and install necessary drivers.",
    ],
    [
      new Error("printer driver missing"),
      "USB interface is not available or drivers are missing. Please check your USB connection and install necessary drivers.",
    ],
    [
      new Error("scan timeout"),
      "Discovery timed out. Please check your USB connection and try again.",
    ],
    [new Error("Permission denied"), "Permission denied"],
    [new Error(""), "Unknown error occurred"],
    [undefined, "Unknown error occurred"],
  ])("USB setup dialog: %s", (error, message) => {
    expect(usbDialogFailure(error)).toEqual({
      type: "error",
      title: "USB Discovery Failed",
      message,
    });
  });
});

describe("categories and summaries", () => {
  it("offers each non-empty category once, in code unit order", () => {
    const items = [
      { category: "Starters" },
      { category: "beverages" },
      { category: "" },
      { category: null },
      {},
      { category: "Main Course" },
      { category: "Starters" },
      { category: "Écrans" },
    ];
    expect(offeredCategories(items)).toEqual(["Main Course", "Starters", "beverages", "Écrans"]);
  });

  it.each([
    [
      ["Starters", "Main Course", "Beverages"],
      "✓ Selected 3 categories: Starters, Main Course, Beverages",
    ],
    [["Beverages"], "✓ Selected 1 category: Beverages"],
  ])("summary of %j", (chosen, summary) => {
    expect(categorySummary(chosen)).toBe(summary);
  });

  it.each([
    [
      { paperSize: "58mm", categories: ["Starters", "Beverages"], printMethod: "quick bill+kot" },
      [
        "Paper Size: 58mm (2.3 inches)",
        "Categories: Starters, Beverages",
        "Print Method: QUICK BILL + KOT",
      ],
    ],
    [
      { paperSize: "80mm", printMethod: "all" },
      ["Paper Size: 80mm (3.15 inches)", "Categories: All", "Print Method: All Operations"],
    ],
    [{}, ["Paper Size: 80mm (3.15 inches)", "Categories: All", "Print Method: All Operations"]],
  ] as const)("the configured message of %j", (fields, lines) => {
    const message = configuredMessage({ ...saved("10.0.0.1:9100"), ...fields } as SavedPrinter);
    expect(message).toBe(
      ["Printer: Counter", ...lines, "", "Printer configuration saved successfully!"].join("\n"),
    );
  });
});
