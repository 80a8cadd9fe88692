import { act, render, screen as view } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { KotChoiceDialog } from "../../components/Orders/KotChoiceDialog";
import { LanguageProvider } from "../../context/LanguageContext";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import { printOrderReceipt, type ReceiptData } from "../../services/printDispatch";
import { printerMonitor } from "../../services/printerMonitor";
import { deferred } from "../../testing/deferred";
import { cartLine, dish, openOrderScreenState, stubOrderScreen } from "../../testing/orderScreen";
import { savedPrinter, savePrinters } from "../../testing/printers";
import { restaurantProfile } from "../../testing/profile";
import type { SavedPrinter } from "../../types/printer";
import { CLOSED_KOT_CHOICE, type KotChoiceDialogState } from "./useOrderDialogs";
import { checkPrinterConnection, quickBillDefaultAction } from "./usePrintChoice";

vi.mock("../../services/printDispatch", async (original) => ({
  ...(await original<typeof import("../../services/printDispatch")>()),
  printOrderReceipt: vi.fn(),
}));

const BILL: ReceiptData = {
  orderId: "101",
  orderType: "takeaway",
  paymentMethod: "cash",
  items: [{ name: "Dal", quantity: 1, rate: 50, price: 50 }],
  subtotal: 50,
  discount: 0,
  cgst: 0,
  sgst: 0,
  serviceCharge: 0,
  totalAmount: 50,
};

beforeEach(() => {
  stubOrderScreen([dish(1, "Dal")], ["Default"]);
  vi.mocked(printOrderReceipt).mockResolvedValue();
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.mocked(printOrderReceipt).mockReset();
  localStorage.clear();
});

describe("printer check", () => {
  const BT = savedPrinter("bluetooth", { isConnected: true, status: "Connected" });
  it.each<[string, SavedPrinter[], boolean | undefined, boolean]>([
    ["no saved printer fails", [], undefined, false],
    [
      "a Bluetooth printer saved connected that the monitor last saw down fails",
      [BT],
      false,
      false,
    ],
    ["the same printer unwatched passes on its saved flag", [BT], undefined, true],
    [
      "a connected network printer kept for KOTs passes: print methods are not looked at",
      [savedPrinter("network", { isConnected: true, printMethod: "kot" })],
      undefined,
      true,
    ],
    ["a disconnected USB printer fails", [savedPrinter("usb")], undefined, false],
  ])("%s", (_, printers, monitorSaw, ready) => {
    savePrinters(...printers);
    vi.spyOn(printerMonitor, "getLastKnownStatus").mockReturnValue(monitorSaw);
    expect(checkPrinterConnection()).toBe(ready);
  });
});

it("the printer alert's Yes, Proceed keeps the cart without the diner and opens the printer settings", async () => {
  const { screen, location } = await openOrderScreenState();
  act(() => {
    screen().cart.dispatch({ type: "linesReplaced", lines: [cartLine("1", "Dal")] });
    screen().cart.dispatch({ type: "dinerSet", diner: { customerPhone: "9000000001" } });
  });
  act(() => screen().printing.showPrinterErrorAlert());
  const alert = screen().alerts.alertState;
  expect(alert).toMatchObject({ type: "error", title: "Printer Not Assigned", showCancel: true });
  expect(alert.message.split("\n")).toEqual([
    "No printer is configured or assigned.",
    "",
    "Please check your printer settings:",
    "• Ensure a printer is connected",
    "• Assign the printer to handle this operation",
    "",
    "Go to Settings > Printer Configuration to configure.",
  ]);
  localStorage.removeItem("persistedCart");
  act(() => alert.onConfirm?.());
  const kept = JSON.parse(localStorage.getItem("persistedCart")!);
  expect(kept.activeOrder.map((l: { name: string }) => l.name)).toEqual(["Dal"]);
  expect(JSON.stringify(kept)).not.toContain("9000000001");
  expect(location()).toMatchObject({
    pathname: "/dashboard/settings",
    state: { activeSection: "printer" },
  });
});

describe("quick-bill default action", () => {
  const withAction = (action: string) => {
    const profile = restaurantProfile();
    profile.preferences!.quick_bill_default_action = action;
    return profile;
  };
  it.each<[string, string | null, string | null, string]>([
    [
      "the profile's action wins over the legacy key",
      "Quick Bill + KOT",
      '{"quickBillDefaultAction":"Bill Only"}',
      "Quick Bill + KOT",
    ],
    ["legacy Ask EveryTime", null, '{"quickBillDefaultAction":"Ask EveryTime"}', "Ask every Time"],
    ["legacy Bill Only", null, '{"quickBillDefaultAction":"Bill Only"}', "Only Quick Bill"],
    ["legacy Bill + KOT", null, '{"quickBillDefaultAction":"Bill + KOT"}', "Quick Bill + KOT"],
    [
      "an unknown legacy value is kept",
      null,
      '{"quickBillDefaultAction":"Print Twice"}',
      "Print Twice",
    ],
    ["an unreadable legacy key keeps the default", null, "{not json", "Only Quick Bill"],
    ["nothing set", null, null, "Only Quick Bill"],
  ])("%s", async (_, profileAction, legacy, expected) => {
    vi.mocked(offlineCustomerService.getCustomerDetails).mockResolvedValue(
      profileAction === null ? null : withAction(profileAction),
    );
    if (legacy !== null) localStorage.setItem("kotSettings", legacy);
    expect(await quickBillDefaultAction()).toBe(expected);
  });
});

describe("printing a bill with the restaurant's choice", () => {
  function showDialog(state: () => KotChoiceDialogState) {
    const drawn = render(
      <LanguageProvider>
        <KotChoiceDialog state={state()} />
      </LanguageProvider>,
    );
    return () =>
      drawn.rerender(
        <LanguageProvider>
          <KotChoiceDialog state={state()} />
        </LanguageProvider>,
      );
  }

  it.each<[string, string, Partial<ReceiptData>, string]>([
    ["Quick Bill + KOT prints both", "Quick Bill + KOT", {}, "bill-kot"],
    ["Only Quick Bill prints the bill", "Only Quick Bill", {}, "bill-only"],
    ["a final bill never asks", "Ask every Time", { isFinaliseBill: true }, "bill-only"],
    ["a check-in bill never asks", "Ask every Time", { isCheckIn: true }, "bill-only"],
  ])("%s", async (_, action, marks, choice) => {
    const profile = restaurantProfile();
    profile.preferences!.quick_bill_default_action = action;
    vi.mocked(offlineCustomerService.getCustomerDetails).mockResolvedValue(profile);
    const { screen } = await openOrderScreenState();
    const job = { ...BILL, ...marks };
    await expect(screen().printing.printReceiptWithKotChoice(job, "cash")).resolves.toBe(choice);
    expect(printOrderReceipt).toHaveBeenCalledWith(job, choice, expect.any(Function));
    expect(screen().dialogs.kotChoiceDialog.isOpen).toBe(false);
  });

  it("passes a print failure up to the caller", async () => {
    vi.mocked(printOrderReceipt).mockRejectedValue(new Error("No printers configured."));
    const { screen } = await openOrderScreenState();
    await expect(screen().printing.printReceiptWithKotChoice(BILL, "upi")).rejects.toThrow(
      "No printers configured.",
    );
  });

  it("Ask every Time answers at once; the pick made after the clear prints the captured job", async () => {
    const profile = restaurantProfile();
    profile.preferences!.quick_bill_default_action = "Ask every Time";
    vi.mocked(offlineCustomerService.getCustomerDetails).mockResolvedValue(profile);
    const printing = deferred<void>();
    vi.mocked(printOrderReceipt).mockReturnValue(printing.promise);
    const { screen } = await openOrderScreenState();
    act(() => screen().cart.dispatch({ type: "linesReplaced", lines: [] }));

    let answer: string | undefined;
    await act(async () => {
      answer = await screen().printing.printReceiptWithKotChoice(BILL, "cash");
    });
    expect(answer).toBe("bill-only");
    expect(printOrderReceipt).not.toHaveBeenCalled();
    act(() => screen().cart.clearOrderAndCustomer());
    const redraw = showDialog(() => screen().dialogs.kotChoiceDialog);
    expect(view.getByRole("dialog", { name: "Print Option" })).toHaveTextContent(
      "What would you like to print?",
    );
    expect(view.queryByRole("button", { name: /close|cancel/i })).not.toBeInTheDocument();

    act(() => view.getByRole("button", { name: "Print KOT + Bill" }).click());
    redraw();
    expect(view.getByRole("button", { name: "Processing..." })).toBeDisabled();
    expect(view.getByRole("button", { name: "Print Bill" })).toBeDisabled();
    act(() => screen().dialogs.kotChoiceDialog.onChoice?.("bill-only"));
    expect(printOrderReceipt).toHaveBeenCalledTimes(1);
    expect(printOrderReceipt).toHaveBeenCalledWith(BILL, "bill-kot", expect.any(Function));

    await act(async () => printing.reject(new Error("Printer offline")));
    expect(screen().dialogs.kotChoiceDialog).toEqual(CLOSED_KOT_CHOICE);
  });
});
