import { act, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useFrameKeyGuard } from "../hooks/useFrameKeys";
import { printerMonitor } from "../services/printerMonitor";
import { openFrame, signIn, stubFrameServices } from "../testing/dashboardFrame";
import type { FakeHost } from "../testing/fakeHost";
import { savePrinters, savedPrinter } from "../testing/printers";
import type { SavedPrinter } from "../types/printer";

const path = () => screen.getByTestId("path").textContent;
const routeState = () => screen.getByTestId("route-state").textContent;
const settle = () => act(async () => {});
const printedOn = (host: FakeHost) =>
  host.calls
    .filter((c) => c.command === "test_printer")
    .map((c) => (c.args.printer as SavedPrinter).type);
const press = (init: KeyboardEventInit, target: Element = document.body) =>
  fireEvent.keyDown(target, init);

let host: FakeHost;

/** Every printer answers; the frame's own watch of Bluetooth printers stays off. */
async function startFrame(at: string, ...printers: SavedPrinter[]) {
  savePrinters(...printers);
  host = stubFrameServices({
    check_bluetooth_printer_status: () => true,
    connect_printer: () => true,
    test_printer: () => true,
  }).host;
  vi.spyOn(printerMonitor, "startMonitoring").mockImplementation(() => {});
  openFrame(at);
  await screen.findByRole("banner");
  await settle();
}

beforeEach(() => signIn({ accountType: "owner" }));
afterEach(() => vi.restoreAllMocks());

describe("frame keys", () => {
  it.each<[string, KeyboardEventInit, string, string, string | null]>([
    ["Escape", { key: "Escape" }, "/dashboard", "null", "Orders"],
    ["F7", { key: "F7" }, "/dashboard", "null", "Table Layout"],
    ["S", { key: "s" }, "/dashboard/settings", '{"activeSection":"printer"}', null],
    [
      "Shift+S",
      { key: "S", shiftKey: true },
      "/dashboard/settings",
      '{"activeSection":"printer"}',
      null,
    ],
    [
      "Ctrl+S",
      { key: "s", ctrlKey: true },
      "/dashboard/settings",
      '{"activeSection":"printer"}',
      null,
    ],
    ["A", { key: "a" }, "/dashboard/home", "null", "Dashboard and Analytics"],
    ["Ctrl+A", { key: "A", ctrlKey: true }, "/dashboard/home", "null", "Dashboard and Analytics"],
  ])("%s from the menu screen: %j", async (_, key, to, state, screenName) => {
    await startFrame("/dashboard/menu");
    const allowed = press(key);
    await settle();
    expect(allowed).toBe(false); // the browser's own action is suppressed
    expect(path()).toBe(to);
    expect(routeState()).toBe(state);
    if (screenName) expect(screen.getByRole("region", { name: screenName })).toBeInTheDocument();
  });

  it("keeps an employee without analytics on the order screen when A is pressed", async () => {
    signIn({ accountType: "employee", permissions: ["orders", "menu"] });
    await startFrame("/dashboard/menu");
    press({ key: "a" });
    await settle();
    expect(path()).toBe("/dashboard");
    expect(screen.queryByRole("region", { name: "Dashboard and Analytics" })).toBeNull();
  });

  it("leaves other keys, repeats and typing alone", async () => {
    await startFrame("/dashboard/menu", savedPrinter("usb"));
    expect(press({ key: "x" })).toBe(true);
    expect(press({ key: "s", repeat: true })).toBe(true);
    // L and Space belong to the popover, which is closed.
    expect(press({ key: "l" })).toBe(true);
    expect(press({ key: " " })).toBe(true);

    const search = document.createElement("input");
    search.type = "search";
    search.setAttribute("aria-label", "Search menu");
    document.body.append(search);
    try {
      await userEvent.type(search, "s{Escape}");
      expect(search).toHaveValue("s");
      const editable = document.createElement("div");
      editable.setAttribute("contenteditable", "true");
      document.body.append(editable);
      expect(press({ key: "a" }, editable)).toBe(true);
      editable.remove();
    } finally {
      search.remove();
    }
    await settle();
    expect(path()).toBe("/dashboard/menu");
    expect(printedOn(host)).toEqual([]);
  });

  it.each<[string, string]>([
    ["b", "Bluetooth Printer Setup"],
    ["u", "USB Printer Setup"],
    ["n", "Network Printer Setup"],
  ])("Ctrl+%s opens one setup dialog and prints nothing", async (key, dialog) => {
    await startFrame("/dashboard", savedPrinter("bluetooth"), savedPrinter("network"));
    press({ key, ctrlKey: true });
    press({ key, ctrlKey: true, repeat: true });
    await settle();
    expect(screen.getAllByRole("dialog")).toHaveLength(1);
    expect(screen.getByRole("dialog", { name: dialog })).toBeInTheDocument();
    expect(printedOn(host)).toEqual([]);
  });

  it("prints once for a held B and opens no dialog", async () => {
    await startFrame("/dashboard", savedPrinter("bluetooth"));
    press({ key: "b" });
    press({ key: "b", repeat: true });
    press({ key: "B", repeat: true });
    expect(
      await screen.findByText("Bluetooth printer test print sent successfully.", undefined, {
        // A fresh connection settles for 600 ms first.
        timeout: 5000,
      }),
    ).toBeVisible();
    expect(printedOn(host)).toEqual(["bluetooth"]);
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
  });

  it("shows W without a network printer what to do", async () => {
    await startFrame("/dashboard", savedPrinter("usb"));
    press({ key: "W" });
    expect(await screen.findByText("Network Printer Not Connected")).toBeVisible();
    expect(screen.getByText("Please connect a Network printer first from Settings.")).toBeVisible();
    expect(printedOn(host)).toEqual([]);
  });
});

describe("with the shortcuts popover open", () => {
  const openPopover = async () => {
    await userEvent.click(screen.getByRole("button", { name: "Keyboard Shortcuts" }));
    return screen.getByRole("dialog", { name: "Keyboard shortcuts" });
  };

  it("B prints once and closes the popover", async () => {
    await startFrame("/dashboard", savedPrinter("bluetooth"), savedPrinter("usb"));
    await openPopover();
    await userEvent.keyboard("b");
    expect(screen.queryByRole("dialog", { name: "Keyboard shortcuts" })).not.toBeInTheDocument();
    expect(
      await screen.findByText("Bluetooth printer test print sent successfully.", undefined, {
        // A fresh connection settles for 600 ms first.
        timeout: 5000,
      }),
    ).toBeVisible();
    expect(printedOn(host)).toEqual(["bluetooth"]);
  });

  it("L prints on the only USB printer, names it, and closes when done", async () => {
    await startFrame("/dashboard", savedPrinter("usb"));
    await openPopover();
    await userEvent.keyboard("l");
    expect(await screen.findByText("USB printer test print sent successfully.")).toBeVisible();
    expect(printedOn(host)).toEqual(["usb"]);
    expect(screen.queryByRole("dialog", { name: "Keyboard shortcuts" })).not.toBeInTheDocument();
  });

  it("opens as a centred dialog with three rows on the dashboard home", async () => {
    await startFrame("/dashboard/home");
    const popover = await openPopover();
    expect(screen.getByTestId("shortcuts-backdrop")).toContainElement(popover);
    expect(within(popover).getAllByRole("listitem")).toHaveLength(3);
    // The header's button toggles it shut.
    await userEvent.click(screen.getByRole("button", { name: "Keyboard Shortcuts" }));
    expect(screen.queryByRole("dialog", { name: "Keyboard shortcuts" })).not.toBeInTheDocument();
  });
});

describe("a screen's own dialog", () => {
  function MenuDialog() {
    useFrameKeyGuard(true);
    return <div role="dialog" aria-label="Edit item" />;
  }

  it("keeps the frame's keys from the frame while it is open", async () => {
    await startFrame("/dashboard/menu");
    const dialog = render(<MenuDialog />);
    press({ key: "Escape" });
    press({ key: "s" });
    await settle();
    expect(path()).toBe("/dashboard/menu");

    dialog.unmount();
    press({ key: "Escape" });
    await settle();
    expect(path()).toBe("/dashboard");
  });
});
