import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useOrderDialogs } from "../../../hooks/orders/useOrderDialogs";
import type { PrinterDevice } from "../../../types/printer";
import type { ProxyRequestArgs } from "../../../types/proxy";
import { installFakeCloud, type FakeCloud } from "../../../testing/fakeCloud";
import { OrderScreenProviders } from "../../../testing/orderScreen";
import { PrinterSetupDialogs } from "./PrinterSetupShortcuts";

function answer(request: ProxyRequestArgs) {
  const url = new URL(request.url);
  if (url.pathname.endsWith("/menu/categories")) return { body: ["Lunch"] };
  if (url.pathname.endsWith("/menu/latest")) return { body: { items: [] } };
  return { status: 404, body: { detail: "Not Found" } };
}

/** The order screen's dialog state with the buttons its Ctrl+B and Ctrl+U shortcuts stand for. */
function OrderScreenSetups() {
  const dialogs = useOrderDialogs();
  return (
    <>
      <button type="button" onClick={() => dialogs.setShowBluetoothSetup(true)}>
        Bluetooth set-up
      </button>
      <button type="button" onClick={() => dialogs.setShowUSBSetup(true)}>
        USB set-up
      </button>
      <PrinterSetupDialogs dialogs={dialogs} />
    </>
  );
}

const advance = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
let cloud: FakeCloud;

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
  localStorage.setItem("connectedPrinters", "[]");
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("the order screens' printer set-up", () => {
  it.each([
    ["Bluetooth set-up", "discover_bluetooth_printers", "bluetooth"],
    ["USB set-up", "discover_usb_printers", "usb"],
  ] as const)("%s discovers by itself, as the dashboard's does", async (opener, command, type) => {
    const found: PrinterDevice = {
      id: `${type}-1`,
      name: "Counter Printer",
      address: "addr-1",
      type,
      isConnected: false,
      status: "Available",
      isDefault: null,
    };
    cloud = installFakeCloud(answer, { [command]: () => [found] });
    render(
      <OrderScreenProviders>
        <OrderScreenSetups />
      </OrderScreenProviders>,
    );
    fireEvent.click(screen.getByRole("button", { name: opener }));
    await advance(799);
    expect(cloud.host.calls.filter((c) => c.command === command)).toHaveLength(0);
    await advance(1);
    expect(cloud.host.calls.filter((c) => c.command === command)).toHaveLength(1);
    expect(screen.getByRole("dialog", { name: "Discovered Printers" })).toHaveTextContent(
      "Counter Printer",
    );
  });
});
