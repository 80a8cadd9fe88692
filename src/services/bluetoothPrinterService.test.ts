import { describe, expect, it } from "vitest";
import { installFakeHost } from "../testing/fakeHost";
import { rejectionOf } from "../testing/rejection";
import type { SavedPrinter } from "../types/printer";
import { BluetoothPrinterService } from "./bluetoothPrinterService";

function bluetooth(address: string): SavedPrinter {
  return {
    id: `bluetooth-${address}`,
    name: `POS-58 ${address.slice(-2)}`,
    address,
    type: "bluetooth",
    isConnected: false,
    status: "Available",
  };
}

const FIRST = bluetooth("00:1B:10:AF:3C:9E");
const SECOND = bluetooth("0A:1B:2C:3D:4E:5F");
const refuse = (text: string) => () => {
  throw text;
};

describe("the current Bluetooth printer", () => {
  it("a connect answering false after an earlier success keeps the earlier printer", async () => {
    const answers = [true, false];
    const host = installFakeHost({
      connect_printer: () => answers.shift(),
      print_image: () => true,
    });
    const service = new BluetoothPrinterService();

    expect(await service.connect(FIRST)).toBe(true);
    expect(await service.connect(SECOND)).toBe(false);
    expect(service.isDeviceConnected()).toBe(true);

    await service.printImage("iVBORw0KGgo=");
    expect(host.calls.at(-1)).toEqual({
      command: "print_image",
      args: { printer: FIRST, base64Image: "iVBORw0KGgo=", paperSize: "58mm" },
    });
  });

  it("a failing connect keeps the earlier printer", async () => {
    const answers = [
      () => true,
      refuse("Connection failed - device not connected after connect()"),
    ];
    installFakeHost({ connect_printer: () => answers.shift()!() });
    const service = new BluetoothPrinterService();
    await service.connect(FIRST);
    await service.connect(SECOND).catch(() => undefined);
    expect(service.isDeviceConnected()).toBe(true);
  });

  it("disconnect without a current printer sends nothing", async () => {
    const host = installFakeHost({});
    const service = new BluetoothPrinterService();
    await service.disconnect();
    expect(host.calls).toEqual([]);
    expect(service.isDeviceConnected()).toBe(false);
  });

  it("a disconnect clears the current printer; a failing one keeps it", async () => {
    const answers = [refuse("Printer not connected"), () => true];
    const host = installFakeHost({
      connect_printer: () => true,
      disconnect_bluetooth_printer: () => answers.shift()!(),
    });
    const service = new BluetoothPrinterService();
    await service.connect(FIRST);

    await service.disconnect().catch(() => undefined);
    expect(service.isDeviceConnected()).toBe(true);
    await service.disconnect();
    expect(service.isDeviceConnected()).toBe(false);
    expect(host.calls.filter((c) => c.command === "disconnect_bluetooth_printer")).toEqual([
      { command: "disconnect_bluetooth_printer", args: { printer: FIRST } },
      { command: "disconnect_bluetooth_printer", args: { printer: FIRST } },
    ]);
  });

  it("the test page goes to the current printer and its answer is not examined", async () => {
    const host = installFakeHost({ connect_printer: () => true, test_printer: () => false });
    const service = new BluetoothPrinterService();
    await service.connect(SECOND);
    await expect(service.testPrint("80mm")).resolves.toBeUndefined();
    expect(host.calls.at(-1)).toEqual({ command: "test_printer", args: { printer: SECOND } });
  });
});

describe("Bluetooth printer failures", () => {
  type Service = BluetoothPrinterService;
  it.each<[string, string, (s: Service) => Promise<unknown>, string]>([
    [
      "discovery",
      "discover_bluetooth_printers",
      (s) => s.discoverPrinters(),
      "Failed to discover Bluetooth printers: ",
    ],
    ["connect", "connect_printer", (s) => s.connect(SECOND), "Failed to connect: "],
    ["disconnect", "disconnect_bluetooth_printer", (s) => s.disconnect(), "Failed to disconnect: "],
    ["test page", "test_printer", (s) => s.testPrint(), "Test print failed: "],
    [
      "picture",
      "print_image",
      (s) => s.printImage("data:image/png;base64,AA=="),
      "Image print failed: ",
    ],
  ])("%s keeps the host's text behind its prefix", async (_, command, call, prefix) => {
    const text = "No Bluetooth adapters found";
    installFakeHost({ connect_printer: () => true, [command]: refuse(text) });
    const service = new BluetoothPrinterService();
    if (command !== "connect_printer") await service.connect(FIRST);
    expect((await rejectionOf(call(service), Error)).message).toBe(`${prefix}${text}`);
  });

  it.each<[string, (s: Service) => Promise<unknown>]>([
    ["test page", (s) => s.testPrint()],
    ["picture", (s) => s.printImage("AA==", "80mm")],
  ])("the %s without a current printer asks to connect first", async (_, call) => {
    const host = installFakeHost({});
    const error = await rejectionOf(call(new BluetoothPrinterService()), Error);
    expect(error.message).toBe("No printer connected. Please connect first.");
    expect(host.calls).toEqual([]);
  });
});
