import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import type { RecordedRequest } from "../../../tests/fixtures/cloud.mjs";
import { renderInProviders, setUpPanelTests } from "../../testing/dashboardPanels";
import type { FakeHost, Handler } from "../../testing/fakeHost";
import { installFixtureHost, useFixtureCloud } from "../../testing/fixtureHost";
import { DocumentsPage } from "./DocumentsPage";

const card = (title: string) =>
  screen.getByRole("button", { name: new RegExp(`^${title.replace(/[()]/g, "\\$&")}`) });
const press = (key: string, target: Element = document.activeElement ?? document.body) =>
  fireEvent.keyDown(target, { key });

async function openReport(title: string) {
  fireEvent.click(card(title));
  return screen.findByRole("dialog", { name: title });
}

describe.each(["Asia/Kolkata", "America/Los_Angeles"])("the documents screen in %s", (tz) => {
  setUpPanelTests({ tz, at: "2026-12-14T00:30:00" });

  it("opens on the new local day, daily, and takes the keyboard", async () => {
    renderInProviders(<DocumentsPage />);
    expect(screen.getByText("Mon, Dec 14, 2026")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Daily" })).toHaveAttribute("aria-pressed", "true");
    await waitFor(() =>
      expect(screen.getByRole("region", { name: "Taxes and Documents" })).toHaveFocus(),
    );
  });

  it.each([
    ["Daily", "Dec 14 - Dec 14, 2026"],
    ["Weekly", "Dec 8 - Dec 14, 2026"],
    ["Monthly", "Nov 15 - Dec 14, 2026"],
    ["Yearly", "Dec 15 - Dec 14, 2026"],
  ])("entering Custom Range from %s seeds %s, whatever day is chosen", (from, label) => {
    renderInProviders(<DocumentsPage />);
    fireEvent.click(screen.getByRole("button", { name: "Select a date to view analytics" }));
    fireEvent.click(document.querySelector('[data-day="2026-12-02"]') as HTMLElement);
    fireEvent.click(screen.getByRole("button", { name: from }));
    fireEvent.click(screen.getByRole("button", { name: "Custom Range" }));
    const range = screen.getByRole("button", { name: label });
    fireEvent.click(range);
    expect(screen.queryByRole("dialog")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Select date range" }));
    expect(screen.getByRole("dialog", { name: "Select Date Range" })).toBeInTheDocument();
  });
});

describe("the financial reports", () => {
  setUpPanelTests({ tz: "Asia/Kolkata", at: "2025-12-14T10:00:00" });
  const fixture = useFixtureCloud();
  let host: FakeHost;
  const sent = (): string[] =>
    fixture.cloud.requests().map((r: RecordedRequest) => `${r.path}?${r.query}`);

  // The host's Downloads; `write` answers the path it wrote for the asked one.
  const installHost = (write: Handler) =>
    installFixtureHost(fixture.cloud, {
      "path:resolve_directory": () => "/home/u/Downloads",
      "path:join": (args) => (args.paths as string[]).join("/"),
      "fs:write_file": write,
      open_saved_file: () => null,
    });

  beforeEach(() => {
    localStorage.setItem("userEmail", "owner@quillmar.test");
    host = installHost((args) => args.path);
  });

  const writes = () => host.calls.filter((c) => c.command === "fs:write_file");

  it("views a weekly item-wise report; Escape stays inside the view", async () => {
    renderInProviders(<DocumentsPage />);
    fireEvent.click(screen.getByRole("button", { name: "Weekly" }));
    const dialog = await openReport("Item Wise Sales Report");
    expect(within(dialog).getByText("Weekly Report")).toBeInTheDocument();
    fireEvent.click(within(dialog).getByRole("button", { name: "View File" }));
    expect(within(dialog).getByRole("button", { name: "Loading..." })).toBeDisabled();
    const table = await screen.findByText("Paneer Tikka");
    expect(sent()).toEqual([
      "/api/v1/reports/itemwise-sales?from_date=2025-12-08&to_date=2025-12-14&format=json",
    ]);
    let frameSaw = 0;
    const frame = () => frameSaw++;
    document.addEventListener("keydown", frame);
    press("Escape", table);
    document.removeEventListener("keydown", frame);
    expect(frameSaw).toBe(0);
    expect(screen.getByText("Paneer Tikka")).toBeInTheDocument();
  });

  it("keeps the earlier record when a load fails, and shows the failure under the buttons", async () => {
    renderInProviders(<DocumentsPage />);
    const dialog = await openReport("Staff Attendance and Shift Reports");
    fireEvent.click(within(dialog).getByRole("button", { name: "View File" }));
    await screen.findByText("2025-12-14 to 2025-12-15");
    fireEvent.click(screen.getAllByRole("button", { name: "Close" }).at(-1) as HTMLElement);
    fixture.cloud.addRule({
      path: "/api/v1/reports/staff-attendance",
      status: 500,
      body: { message: "down" },
    });
    fireEvent.click(within(dialog).getByRole("button", { name: "View File" }));
    expect(await within(dialog).findByText("Failed to fetch report: down")).toBeInTheDocument();
    expect(screen.queryByText("2025-12-14 to 2025-12-15")).toBeNull();
  });

  it("saves a download under its name, and OK opens the saved file through the host", async () => {
    renderInProviders(<DocumentsPage />);
    fireEvent.click(screen.getByRole("button", { name: "Weekly" }));
    const dialog = await openReport("Item Wise Sales Report");
    fireEvent.click(within(dialog).getByRole("button", { name: "Download as XLSX" }));
    const alert = await screen.findByRole("alertdialog");
    expect(alert).toHaveTextContent("Download Complete");
    expect(alert).toHaveTextContent(
      "File saved to Downloads folder: Item_Wise_Sales_2025-12-08_to_2025-12-14.xlsx",
    );
    expect(alert).not.toHaveTextContent("Would you like to open the file?");
    const [write] = writes();
    expect(write.args.path).toBe("/home/u/Downloads/Item_Wise_Sales_2025-12-08_to_2025-12-14.xlsx");
    expect(String.fromCharCode(...(write.args.data as number[]).slice(0, 4))).toBe(
      "PK\u0003\u0004",
    );
    fireEvent.click(within(alert).getByRole("button", { name: "OK" }));
    await waitFor(() =>
      expect(host.calls.filter((c) => c.command === "open_saved_file")).toEqual([
        {
          command: "open_saved_file",
          args: { path: "/home/u/Downloads/Item_Wise_Sales_2025-12-08_to_2025-12-14.xlsx" },
        },
      ]),
    );
  });

  it("names the file the host wrote when the name was taken, and OK opens that one", async () => {
    // The host saves a second file of one name under the next free name.
    const taken = new Set<string>();
    host = installHost(({ path }) => {
      const asked = path as string;
      const written = taken.has(asked) ? asked.replace(/\.xlsx$/, " (1).xlsx") : asked;
      taken.add(asked);
      return written;
    });
    renderInProviders(<DocumentsPage />);
    const dialog = await openReport("Daily Sales Report (DSR)");
    for (const name of ["DSR_2025-12-14.xlsx", "DSR_2025-12-14 (1).xlsx"]) {
      fireEvent.click(within(dialog).getByRole("button", { name: "Download as XLSX" }));
      const alert = await screen.findByRole("alertdialog");
      expect(alert).toHaveTextContent(
        `File saved to Downloads folder: ${name} Would you like to open the file?`,
      );
      fireEvent.click(within(alert).getByRole("button", { name: "OK" }));
      await waitFor(() => expect(screen.queryByRole("alertdialog")).toBeNull());
    }
    expect(writes().map((c) => c.args.path)).toEqual([
      "/home/u/Downloads/DSR_2025-12-14.xlsx",
      "/home/u/Downloads/DSR_2025-12-14.xlsx",
    ]);
    await waitFor(() =>
      expect(
        host.calls.filter((c) => c.command === "open_saved_file").map((c) => c.args.path),
      ).toEqual([
        "/home/u/Downloads/DSR_2025-12-14.xlsx",
        "/home/u/Downloads/DSR_2025-12-14 (1).xlsx",
      ]),
    );
  });

  it("asks for the day and its month under yearly, and asks to open only the DSR spreadsheet", async () => {
    renderInProviders(<DocumentsPage />);
    fireEvent.click(screen.getByRole("button", { name: "Yearly" }));
    let dialog = await openReport("Daily Sales Report (DSR)");
    expect(within(dialog).getByText("December 14, 2025")).toBeInTheDocument();
    fireEvent.click(within(dialog).getByRole("button", { name: "Download as XLSX" }));
    expect(await screen.findByRole("alertdialog")).toHaveTextContent(
      "DSR_2025-12-14.xlsx Would you like to open the file?",
    );
    fireEvent.click(screen.getByRole("button", { name: "OK" }));
    fireEvent.click(within(dialog).getByRole("button", { name: "Close" }));
    dialog = await openReport("Monthly Revenue Report");
    fireEvent.click(within(dialog).getByRole("button", { name: "Download as PDF" }));
    expect(await screen.findByRole("alertdialog")).toHaveTextContent("Monthly_Revenue_2025-12.pdf");
    expect(sent()).toEqual([
      "/api/v1/reports/daily-sales?report_date=2025-12-14&format=xlsx",
      "/api/v1/reports/monthly-revenue?month=2025-12&format=pdf",
    ]);
  });

  it("shows Download Failed and saves nothing when the file does not come", async () => {
    fixture.cloud.addRule({ path: "/api/v1/reports/inventory-usage", status: 500, body: {} });
    renderInProviders(<DocumentsPage />);
    const dialog = await openReport("Inventory Usage Report");
    fireEvent.click(within(dialog).getByRole("button", { name: "Download as PDF" }));
    const alert = await screen.findByRole("alertdialog");
    expect(alert).toHaveTextContent("Download FailedFailed to download PDF file");
    expect(writes()).toEqual([]);
  });

  it.each([
    ["a@", "a%40", true],
    ["owner.quillmar.test", "", false],
  ])("e-mail to %j: sent %s", async (address, encoded, goes) => {
    renderInProviders(<DocumentsPage />);
    const dialog = await openReport("Daily Sales Report (DSR)");
    expect(within(dialog).queryByText("Send via Email")).not.toBeNull();
    fireEvent.click(within(dialog).getByRole("button", { name: "Send via Email" }));
    const field = screen.getByPlaceholderText("Enter email address");
    expect(field).toHaveValue("owner@quillmar.test");
    fireEvent.change(field, { target: { value: address } });
    fireEvent.click(screen.getByRole("button", { name: "Send" }));
    const alert = await screen.findByRole("alertdialog");
    if (goes) {
      expect(alert).toHaveTextContent(`Email SentReport has been sent to ${address}`);
      expect(sent()).toEqual([
        `/api/v1/reports/daily-sales?report_date=2025-12-14&format=email_gsheet&email_to=${encoded}`,
      ]);
      expect(screen.queryByPlaceholderText("Enter email address")).toBeNull();
    } else {
      expect(alert).toHaveTextContent("Invalid EmailPlease enter a valid email address");
      expect(sent()).toEqual([]);
      expect(screen.getByPlaceholderText("Enter email address")).toHaveValue(address);
    }
  });

  it("offers no e-mail for category-wise sales", async () => {
    renderInProviders(<DocumentsPage />);
    const dialog = await openReport("Category Wise Sales Report");
    expect(within(dialog).queryByRole("button", { name: "Send via Email" })).toBeNull();
  });

  it("in Hindi translates the matrix's cells and keeps the others English", async () => {
    renderInProviders(<DocumentsPage />);
    fireEvent.click(screen.getByRole("button", { name: "Language hi" }));
    expect(screen.getByRole("button", { name: "साप्ताहिक" })).toBeInTheDocument();
    expect(screen.getByText("Sun, Dec 14, 2025")).toBeInTheDocument();
    expect(screen.getByText("₹45,230")).toBeInTheDocument();

    const texts = async (title: string, download: boolean) => {
      fireEvent.click(card(title));
      const dialog = screen.getByRole("dialog", { name: title });
      fireEvent.click(within(dialog).getByRole("button", { name: "ईमेल से भेजें" }));
      const emailDialog = screen.getAllByRole("dialog").at(-1) as HTMLElement;
      const heading = within(emailDialog).getByRole("heading").textContent;
      fireEvent.change(within(emailDialog).getByRole("textbox"), { target: { value: "x" } });
      fireEvent.click(within(emailDialog).getAllByRole("button").at(-2) as HTMLElement);
      const refused = (await screen.findByRole("alertdialog")).textContent;
      fireEvent.click(screen.getByRole("button", { name: "OK" }));
      fireEvent.click(within(emailDialog).getAllByRole("button").at(-1) as HTMLElement);
      let saved = "";
      if (download) {
        fireEvent.click(within(dialog).getByRole("button", { name: "XLSX के रूप में डाउनलोड करें" }));
        saved = (await screen.findByRole("alertdialog")).textContent ?? "";
        fireEvent.click(screen.getByRole("button", { name: "OK" }));
      }
      fireEvent.click(within(dialog).getAllByRole("button").at(0) as HTMLElement);
      return { heading, refused, saved };
    };
    expect(await texts("दैनिक बिक्री रिपोर्ट (DSR)", true)).toEqual({
      heading: "रिपोर्ट ईमेल से भेजें",
      refused: expect.stringContaining("अमान्य ईमेल"),
      saved: expect.stringContaining("डाउनलोड पूरा हुआ"),
    });
    expect(await texts("आइटम-वार बिक्री रिपोर्ट", true)).toEqual({
      heading: "Send Report via Email",
      refused: expect.stringContaining("Invalid Email"),
      saved: expect.stringContaining("Download Complete"),
    });
    expect(await texts("इन्वेंटरी उपयोग रिपोर्ट", false)).toMatchObject({
      heading: "रिपोर्ट ईमेल से भेजें",
      refused: expect.stringContaining("Invalid Email"),
    });
  });
});

describe("keyboard movement over the document cards", () => {
  setUpPanelTests({ tz: "Asia/Kolkata", at: "2025-12-14T10:00:00" });

  const focused = () => document.activeElement?.querySelector("h3")?.textContent;

  it.each([
    ["ArrowRight", null, "Daily Sales Report (DSR)"],
    ["ArrowUp", null, "Inventory Usage Report"],
    ["ArrowRight", "Inventory Usage Report", "Purchase Orders"],
    ["ArrowRight", "Supplier Ledger", "Customer Feedback"],
    ["ArrowDown", "June 2025", "July 2025"],
    ["ArrowDown", "February 2025", "October 2025"],
    ["ArrowUp", "March 2025", "February 2025"],
    ["ArrowRight", "Annual 2024", "Staff Payroll Receipt"],
    ["ArrowRight", "Reservation Logs", "Reservation Logs"],
  ])("%s from %s reaches %s", (key, from, to) => {
    renderInProviders(<DocumentsPage />);
    if (from) act(() => card(from).focus());
    press(key);
    expect(focused()).toBe(to);
  });

  it("opens a Coming Soon dialog that Escape neither closes nor passes on", () => {
    renderInProviders(<DocumentsPage />);
    act(() => card("Annual 2024").focus());
    press("Enter");
    const dialog = screen.getByRole("dialog", { name: "Coming Soon" });
    expect(within(dialog).getByText("Annual 2024")).toBeInTheDocument();
    let frameSaw = 0;
    const frame = () => frameSaw++;
    document.addEventListener("keydown", frame);
    press("Escape", within(dialog).getByRole("button", { name: "Got it" }));
    document.removeEventListener("keydown", frame);
    expect(frameSaw).toBe(0);
    expect(screen.getByRole("dialog", { name: "Coming Soon" })).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Got it" }));
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});
