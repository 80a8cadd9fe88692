import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createRef } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ToastProvider } from "../../context/ToastContext";
import { installFakeHost } from "../../testing/fakeHost";
import { savePrinters, savedPrinter } from "../../testing/printers";
import type { SavedPrinter } from "../../types/printer";
import { ToastContainer } from "../ToastContainer";
import { getCurrentModule } from "../../domain/dashboard/keyboardShortcuts";
import { KeyboardShortcutsPopover } from "./KeyboardShortcutsPopover";

function openPopover(path: string) {
  const onClose = vi.fn();
  const anchorRef = createRef<HTMLSpanElement>();
  render(
    <ToastProvider>
      <span ref={anchorRef}>
        <button type="button">Keyboard Shortcuts</button>
      </span>
      <p>Elsewhere</p>
      <KeyboardShortcutsPopover isOpen onClose={onClose} currentPage={path} anchorRef={anchorRef} />
      <ToastContainer />
    </ToastProvider>,
  );
  const dialog = screen.getByRole("dialog", { name: "Keyboard shortcuts" });
  return { onClose, dialog };
}

const printedOn = (host: ReturnType<typeof installFakeHost>) =>
  host.calls
    .filter((c) => c.command === "test_printer")
    .map((c) => (c.args.printer as SavedPrinter).type);

afterEach(() => vi.restoreAllMocks());

describe("contents by screen", () => {
  it.each<[string, string, number, string, boolean]>([
    ["/dashboard", "orders", 23, "Quick actions for orders, printers, and payments.", false],
    ["/dashboard/orders", "orders", 23, "Quick actions for orders, printers, and payments.", false],
    ["/dashboard/settings", "settings", 10, "Quick actions for printer settings.", false],
    ["/dashboard/home", "all", 3, "Quick navigation and actions.", true],
    ["/dashboard/documents", "all", 3, "Quick navigation and actions.", true],
    ["/franchise/analytics", "analytics", 3, "Quick navigation shortcuts.", true],
    ["/dashboard/menu", "menu", 3, "Quick navigation and actions.", false],
    ["/dashboard/staff", "staff", 3, "Quick navigation and actions.", false],
  ])("%s: module %s, %i rows", (path, module, rows, subtitle, centred) => {
    expect(getCurrentModule(path)).toBe(module);
    const { dialog } = openPopover(path);
    expect(dialog).toHaveAttribute("aria-modal", "true");
    expect(within(dialog).getByRole("heading")).toHaveTextContent("Keyboard shortcuts");
    expect(dialog).toHaveTextContent(subtitle);
    expect(within(dialog).getAllByRole("listitem")).toHaveLength(rows);
    expect(screen.queryByTestId("shortcuts-backdrop") !== null).toBe(centred);
  });

  it("lists the order screen's rows as written, only B, L, W and Space Bar taking the focus", () => {
    const { dialog } = openPopover("/dashboard");
    const keys = within(dialog)
      .getAllByRole("listitem")
      .map((row) => row.querySelector("kbd")?.textContent);
    expect(keys).toEqual([
      "B",
      "L",
      "W",
      "Space Bar",
      "Ctrl+B",
      "Ctrl+U",
      "Ctrl+N",
      "P",
      "F",
      "F2",
      "F7",
      "F10",
      "Up",
      "Down",
      "Right",
      "Left",
      "Tab",
      "C",
      "U",
      "I",
      "Esc",
      "S",
      "A",
    ]);
    expect(within(dialog).getAllByRole("button", { name: /test print/i })).toHaveLength(4);
    expect(dialog.querySelectorAll("[tabindex]")).toHaveLength(4);
    expect(screen.getAllByText("USB Test Print")).toHaveLength(1);
  });
});

describe("test prints from the popover", () => {
  it("runs a focused row's own print on Enter or Space, once, and closes when it ends", async () => {
    savePrinters(savedPrinter("usb"), savedPrinter("network"));
    const host = installFakeHost({ test_printer: () => true });
    const { dialog, onClose } = openPopover("/dashboard");

    within(dialog)
      .getByRole("button", { name: /Network test print/ })
      .focus();
    await userEvent.keyboard("{Enter}");
    expect(await screen.findByText("Network printer test print sent successfully.")).toBeVisible();
    expect(onClose).toHaveBeenCalledTimes(1);

    // Space on the Bluetooth row is that row's print alone, not the popover's Space key.
    within(dialog)
      .getByRole("button", { name: /Bluetooth test print/ })
      .focus();
    await userEvent.keyboard(" ");
    expect(await screen.findByText("Bluetooth Printer Not Connected")).toBeVisible();
    expect(printedOn(host)).toEqual(["network"]);
    expect(onClose).toHaveBeenCalledTimes(2);
  });

  it.each([["l"], ["L"], [" "]])(
    "%j while open prints on the first USB or network printer, naming its kind",
    async (key) => {
      savePrinters(savedPrinter("bluetooth"), savedPrinter("usb"));
      const host = installFakeHost({ test_printer: () => true });
      const { onClose } = openPopover("/dashboard/settings");
      await userEvent.keyboard(key === " " ? "[Space]" : key);
      expect(await screen.findByText("USB printer test print sent successfully.")).toBeVisible();
      expect(printedOn(host)).toEqual(["usb"]);
      expect(onClose).toHaveBeenCalledTimes(1);
    },
  );

  it("leaves L to a text field", async () => {
    const host = installFakeHost({});
    render(<input aria-label="Note" />);
    const { onClose } = openPopover("/dashboard");
    screen.getByRole("textbox", { name: "Note" }).focus();
    await userEvent.keyboard("l ");
    expect(screen.getByRole("textbox", { name: "Note" })).toHaveValue("l ");
    expect(host.calls).toEqual([]);
    expect(onClose).not.toHaveBeenCalled();
  });
});

describe("closing", () => {
  it.each<[string, string, boolean]>([
    ["a press elsewhere", "Elsewhere", true],
    ["the keyboard button", "Keyboard Shortcuts", false],
    ["the close button", "Close shortcuts", true],
    ["a press inside", "Keyboard shortcuts", false],
  ])("%s (%s) closes it: %s", async (_, target, closes) => {
    installFakeHost({});
    const { onClose } = openPopover("/dashboard");
    const element =
      target === "Close shortcuts"
        ? screen.getByRole("button", { name: target })
        : screen.getByText(target, { selector: "p, button, h2" });
    await userEvent.click(element);
    expect(onClose).toHaveBeenCalledTimes(closes ? 1 : 0);
  });

  it("closes on a press on the backdrop of the centred form", async () => {
    installFakeHost({});
    const { onClose } = openPopover("/dashboard/home");
    await userEvent.click(screen.getByTestId("shortcuts-backdrop"));
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
