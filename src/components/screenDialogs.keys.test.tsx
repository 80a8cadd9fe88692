// The screens' own dialogs against the dashboard frame's keys: while one is
// open, a frame key pressed on one of its buttons (not in a field, where keys
// are typing anyway) does nothing behind it, and the dialog stays open.
import { fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import type { ReactNode } from "react";
import { MemoryRouter } from "react-router-dom";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { LanguageProvider } from "../context/LanguageContext";
import { useFrameKeys, type FrameKeyActions } from "../hooks/useFrameKeys";
import type { ToastApi } from "../hooks/useToast";
import { SettingsPage } from "../pages/SettingsPage";
import type { CustomerPreferences } from "../services/customerService";
import { MenuService } from "../services/menuService";
import { offlineCustomerService } from "../services/offlineCustomerService";
import { printerService } from "../services/printerService";
import { QrOrderingService } from "../services/qrOrderingService";
import { restaurantProfile } from "../testing/profile";
import { recentRow } from "../testing/recentRows";
import type { PrinterDevice, SavedPrinter } from "../types/printer";
import type { QrTable } from "../types/qrOrdering";
import { OrderDetailsPopup } from "./Orders/OrderDetailsPopup";
import { RecentRowMenu } from "./Orders/RecentRowMenu";
import { ChangePasswordDialog } from "./Settings/ChangePasswordDialog";
import {
  OpenSourceLicensesModal,
  PrivacyPolicyModal,
  TermsOfServiceModal,
} from "./Settings/LegalDialogs";
import { QrUnitsBlock } from "./Settings/QrUnitsBlock";
import { SettingsAboutLegal } from "./Settings/SettingsAboutLegal";
import { SettingsGstCharges } from "./Settings/SettingsGstCharges";
import { SettingsPrinterConfiguration } from "./Settings/printers/SettingsPrinterConfiguration";
import { NewTicketDialog, TicketDetailDialog } from "./Support/TicketDialogs";

// Escape comes last: an alert closes on it by its own rule.
const FRAME_KEYS: [string, KeyboardEventInit][] = [
  ["F7", { key: "F7" }],
  ["B", { key: "b" }],
  ["W", { key: "w" }],
  ["S", { key: "s" }],
  ["A", { key: "A", shiftKey: true }],
  ["Ctrl+B", { key: "b", ctrlKey: true }],
  ["Ctrl+U", { key: "u", ctrlKey: true }],
  ["Ctrl+N", { key: "n", ctrlKey: true }],
  ["Escape", { key: "Escape" }],
];

const frameActions = (): FrameKeyActions => ({
  goToOrders: vi.fn(),
  openTableLayout: vi.fn(),
  openPrinterSetup: vi.fn(),
  bluetoothTestPrint: vi.fn(),
  networkTestPrint: vi.fn(),
  openSettings: vi.fn(),
  openAnalytics: vi.fn(),
});

/** The frame's actions that ran. */
const ran = (actions: FrameKeyActions) =>
  Object.entries(actions)
    .filter(([, action]) => vi.mocked(action).mock.calls.length > 0)
    .map(([name]) => name);

/** The frame's own key listener, with actions that only record. */
function Frame({ actions, children }: { actions: FrameKeyActions; children: ReactNode }) {
  useFrameKeys(actions, () => {});
  return <>{children}</>;
}

const QR_UNIT: QrTable = {
  id: 5,
  table_label: "5",
  unit_type: "table",
  display_label: "Table 5",
  slug: "s5",
  url: "https://order.quillmar.test/q/s5",
  active: true,
  created_at: "2026-01-01T09:00:00Z",
};

const toast: ToastApi = {
  addToast: vi.fn(),
  success: vi.fn(),
  error: vi.fn(),
  info: vi.fn(),
  warning: vi.fn(),
};

function QrUnits() {
  return (
    <QrUnitsBlock units={[QR_UNIT]} setUnits={() => {}} reload={async () => {}} toast={toast} />
  );
}

const ticket = {
  id: "TICKET-123456",
  subject: "Printer not printing",
  description: "The kitchen printer stays silent.",
  status: "open" as const,
  priority: "medium" as const,
  createdDate: new Date(2026, 11, 14),
  lastUpdated: new Date(2026, 11, 14),
};

const noop = () => {};
const idle = async () => {};

// The printer section with one saved printer, whose card edits it.
const SAVED: SavedPrinter = {
  id: "net-1",
  name: "Kitchen",
  address: "10.0.0.9:9100",
  type: "network",
  isConnected: true,
  status: "Connected",
};
const FOUND: PrinterDevice = {
  id: "usb-1",
  name: "USB Receipt Printer",
  address: "/dev/usb/lp0",
  type: "usb",
  isConnected: false,
  status: "Available",
};
const press = (name: string | RegExp) => userEvent.click(screen.getByRole("button", { name }));

const PREFERENCES = { ...restaurantProfile().preferences, cgst: 9, sgst: 9 } as CustomerPreferences;

interface Case {
  name: string;
  draw: () => ReactNode;
  /** Presses that open the dialog, when drawing alone does not. */
  open?: () => Promise<void>;
  role?: "dialog" | "alertdialog";
  /** The dialog's name and the button of it that has the focus. */
  dialog: string;
  button: string;
  /** Its own Escape closes it (an alert's), where others stay open. */
  escapeCloses?: boolean;
}

const cases: Case[] = [
  {
    name: "recent order details",
    draw: () => (
      <OrderDetailsPopup
        popup={{ row: recentRow("ORD-57"), loading: false, bill: null, lines: [] }}
        onOpenSuccessor={noop}
        onCancel={idle}
        onRefund={idle}
        onClose={noop}
      />
    ),
    dialog: "ORD-57",
    button: "Close",
  },
  {
    name: "recent row menu",
    draw: () => (
      <RecentRowMenu
        row={recentRow("ORD-57")}
        actions={{ handleReprintReceipt: idle, handleReprintKOT: idle, handleReprintCheckIn: idle }}
        onModify={noop}
        onClose={noop}
      />
    ),
    dialog: "ORD-57",
    button: "Modify Order",
  },
  {
    name: "support ticket details",
    draw: () => <TicketDetailDialog ticket={ticket} onClose={noop} />,
    dialog: "Printer not printing",
    button: "Close",
  },
  {
    name: "new support ticket",
    draw: () => (
      <NewTicketDialog text="The printer" onTextChange={noop} onSend={noop} onClose={noop} />
    ),
    dialog: "Start New Support Ticket",
    button: "Send",
  },
  {
    name: "password change",
    draw: () => <ChangePasswordDialog isOpen onClose={noop} onPasswordChanged={noop} />,
    dialog: "Change Password",
    button: "Show Current Password",
  },
  {
    name: "QR code preview",
    draw: () => <QrUnits />,
    open: () => userEvent.click(screen.getByRole("button", { name: "Preview QR Code" })),
    dialog: "Table 5",
    button: "Close",
  },
  {
    name: "QR code regeneration",
    draw: () => <QrUnits />,
    open: () => userEvent.click(screen.getByRole("button", { name: "Regenerate QR" })),
    role: "alertdialog",
    dialog: "Regenerate QR Code?",
    button: "Cancel",
  },
  ...(
    [
      ["terms of service", TermsOfServiceModal, "Terms of Service"],
      ["privacy policy", PrivacyPolicyModal, "Privacy Policy"],
      ["open-source licences", OpenSourceLicensesModal, "Open Source Licenses"],
    ] as const
  ).map(([name, Modal, dialog]) => ({
    name,
    draw: () => <Modal isOpen onClose={noop} />,
    dialog,
    button: "Close",
  })),
  {
    name: "app version box",
    draw: () => <SettingsAboutLegal />,
    open: () => press(/App Version/),
    role: "alertdialog",
    dialog: "App Version",
    button: "OK",
    escapeCloses: true,
  },
  {
    name: "GST & charges save failure",
    draw: () => <SettingsGstCharges preferences={PREFERENCES} onPreferencesUpdate={noop} />,
    open: async () => {
      await userEvent.selectOptions(screen.getByRole("combobox", { name: "CGST (%)" }), "18");
      await press("Save Changes");
      await screen.findByRole("alertdialog");
    },
    role: "alertdialog",
    dialog: "Failed to Save",
    button: "OK",
    escapeCloses: true,
  },
  {
    name: "sign-out confirmation",
    draw: () => (
      <MemoryRouter initialEntries={["/dashboard/settings"]}>
        <SettingsPage />
      </MemoryRouter>
    ),
    open: () => press("Sign Out"),
    role: "alertdialog",
    dialog: "Sign Out",
    button: "Cancel",
    escapeCloses: true,
  },
  {
    name: "printer address",
    draw: () => <SettingsPrinterConfiguration />,
    open: () => press("Add"),
    dialog: "Add Network Printer",
    button: "Cancel",
  },
  {
    name: "discovered printers",
    draw: () => <SettingsPrinterConfiguration />,
    open: async () => {
      await press("USB: Discover");
      await screen.findByRole("dialog", { name: "Discovered Printers" });
    },
    dialog: "Discovered Printers",
    button: "Close",
  },
  {
    name: "printer paper size",
    draw: () => <SettingsPrinterConfiguration />,
    open: async () => {
      await press("Add");
      await userEvent.type(screen.getByRole("textbox"), "10.0.0.7");
      await press("Add Printer");
    },
    dialog: "Select Paper Size",
    button: "Confirm",
  },
  {
    name: "printer kitchen categories",
    draw: () => <SettingsPrinterConfiguration />,
    open: () => press("Preferences"),
    dialog: "Select Kitchen Categories",
    button: "Skip (Print All)",
  },
  {
    name: "printer print method",
    draw: () => <SettingsPrinterConfiguration />,
    open: () => press("Method"),
    dialog: "Select Print Method",
    button: "Confirm",
  },
  {
    name: "printer section alert",
    draw: () => <SettingsPrinterConfiguration />,
    open: async () => {
      await press("Network: Discover");
      await screen.findByRole("alertdialog");
    },
    role: "alertdialog",
    dialog: "No Network Printers Found",
    button: "OK",
    escapeCloses: true,
  },
];

// What the settings parts ask of their services, answered here; the
// signed-in user is an employee, whose settings page reads no profile.
beforeEach(() => {
  localStorage.setItem("userDetails", JSON.stringify({ account_type: "employee" }));
  localStorage.setItem("connectedPrinters", JSON.stringify([SAVED]));
  vi.spyOn(MenuService, "getMenuCategories").mockResolvedValue([]);
  vi.spyOn(MenuService, "getAllMenuItems").mockResolvedValue([]);
  vi.spyOn(printerService, "discoverUSBPrinters").mockResolvedValue([FOUND]);
  vi.spyOn(printerService, "discoverNetworkPrinters").mockResolvedValue([]);
  vi.spyOn(offlineCustomerService, "updateCustomerPreferences").mockRejectedValue(
    new Error("Request failed with status code 500"),
  );
  vi.spyOn(offlineCustomerService, "initializeDatabase").mockResolvedValue();
  vi.spyOn(offlineCustomerService, "getSyncStatus").mockResolvedValue({
    last_synced: null,
    pending_changes: 0,
    is_syncing: false,
  });
  vi.spyOn(console, "error").mockImplementation(() => {});
});

afterEach(() => {
  localStorage.clear();
  vi.restoreAllMocks();
});

describe("a screen's own dialog holds the frame's keys back", () => {
  it.each(cases)("$name", async ({ draw, open, role = "dialog", dialog, button, escapeCloses }) => {
    vi.spyOn(QrOrderingService, "getQrPngAsDataUrl").mockResolvedValue("data:image/png;base64,");
    const actions = frameActions();
    render(
      <LanguageProvider>
        <Frame actions={actions}>{draw()}</Frame>
      </LanguageProvider>,
    );
    await open?.();
    const box = screen.getByRole(role, { name: dialog });
    const focused = screen.getAllByRole("button", { name: button }).at(-1)!;
    expect(box).toContainElement(focused);
    focused.focus();
    for (const [, key] of FRAME_KEYS) fireEvent.keyDown(focused, key);
    expect(ran(actions)).toEqual([]);
    if (escapeCloses) expect(screen.queryByRole(role, { name: dialog })).not.toBeInTheDocument();
    else expect(screen.getByRole(role, { name: dialog })).toBe(box);
  });

  // The same presses with no dialog open: each reaches the frame.
  it("the frame acts on them with no dialog open", () => {
    const actions = frameActions();
    render(
      <Frame actions={actions}>
        <button type="button">Refresh</button>
      </Frame>,
    );
    const focused = screen.getByRole("button", { name: "Refresh" });
    for (const [, key] of FRAME_KEYS) fireEvent.keyDown(focused, key);
    expect(ran(actions)).toEqual(Object.keys(actions));
    expect(actions.openPrinterSetup).toHaveBeenCalledTimes(3);
  });
});
