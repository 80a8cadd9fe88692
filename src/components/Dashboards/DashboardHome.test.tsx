import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import {
  installPanelCloud,
  renderInProviders,
  setUpPanelTests,
} from "../../testing/dashboardPanels";
import { CustomRangeCalendar } from "../ui/CustomRangeCalendar";
import { DashboardHome } from "./DashboardHome";
import { ModernCalendar } from "../ui/ModernCalendar";

/** The local days a sales request covers, as YYYY-MM-DD texts. */
function salesDays(cloud: ReturnType<typeof installPanelCloud>): string[] {
  const requests = cloud.to("sales");
  const query = new URL(requests[requests.length - 1].url).searchParams;
  const local = (iso: string | null) => {
    const d = new Date(iso ?? "");
    const pad = (n: number) => String(n).padStart(2, "0");
    return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;
  };
  return [local(query.get("start")), local(query.get("end"))];
}

/** The screen once it has taken the keyboard focus, as it does shortly after it is shown. */
async function renderFocusedHome() {
  renderInProviders(<DashboardHome />);
  await waitFor(() => expect(screen.getByRole("region", { name: /dashboard/i })).toHaveFocus());
}

const dayCell = (day: string) => {
  const cell = document.querySelector<HTMLElement>(`[data-day="${day}"]`);
  if (!cell) throw new Error(`no cell for ${day}`);
  return cell;
};

describe.each(["Asia/Kolkata", "America/Los_Angeles"])("the home screen in %s", (tz) => {
  setUpPanelTests({ tz, at: "2026-12-14T00:30:00" });

  it("opens at 00:30 on that local date, daily, with every panel on it", async () => {
    const cloud = installPanelCloud({});
    renderInProviders(<DashboardHome />);
    expect(screen.getByText("Mon, Dec 14, 2026")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Daily" })).toHaveAttribute("aria-pressed", "true");
    await waitFor(() => expect(cloud.to("sales")).toHaveLength(1));
    expect(salesDays(cloud)).toEqual(["2026-12-14", "2026-12-14"]);
  });

  it.each([
    ["Daily", "Dec 14 - Dec 14, 2026", ["2026-12-14", "2026-12-14"]],
    ["Weekly", "Dec 8 - Dec 14, 2026", ["2026-12-08", "2026-12-14"]],
    ["Monthly", "Nov 15 - Dec 14, 2026", ["2026-11-15", "2026-12-14"]],
    ["Yearly", "Dec 15 - Dec 14, 2026", ["2025-12-15", "2026-12-14"]],
  ])("entering Custom Range from %s seeds %s", async (from, label, days) => {
    const cloud = installPanelCloud({});
    renderInProviders(<DashboardHome />);
    fireEvent.click(screen.getByRole("button", { name: from }));
    fireEvent.click(screen.getByRole("button", { name: "Custom Range" }));
    expect(screen.getByRole("button", { name: label })).toBeInTheDocument();
    await waitFor(() => expect(salesDays(cloud)).toEqual(days));
  });

  it("keeps an applied range until Custom Range is left, and seeds anew on return", async () => {
    const cloud = installPanelCloud({});
    renderInProviders(<DashboardHome />);
    fireEvent.click(screen.getByRole("button", { name: "Custom Range" }));
    fireEvent.click(screen.getByRole("button", { name: "Dec 14 - Dec 14, 2026" }));
    fireEvent.click(dayCell("2026-12-20"));
    fireEvent.click(dayCell("2026-12-10"));
    fireEvent.click(screen.getByRole("button", { name: "Apply Range" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    await waitFor(() => expect(salesDays(cloud)).toEqual(["2026-12-10", "2026-12-20"]));
    fireEvent.click(screen.getByRole("button", { name: "Custom Range" }));
    expect(screen.getByRole("button", { name: "Dec 10 - Dec 20, 2026" })).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Weekly" }));
    fireEvent.click(screen.getByRole("button", { name: "Custom Range" }));
    expect(screen.getByRole("button", { name: "Dec 8 - Dec 14, 2026" })).toBeInTheDocument();
  });
});

describe("the home screen's controls", () => {
  setUpPanelTests({ tz: "Asia/Kolkata", at: "2026-12-14T10:00:00" });

  it("moves along the period buttons with wrapping arrows and chooses with Enter", async () => {
    installPanelCloud({});
    const user = userEvent.setup();
    await renderFocusedHome();
    const daily = screen.getByRole("button", { name: "Daily" });
    daily.focus();
    await user.keyboard("{ArrowLeft}");
    expect(screen.getByRole("button", { name: "Custom Range" })).toHaveFocus();
    await user.keyboard("{ArrowRight}{ArrowRight}");
    expect(screen.getByRole("button", { name: "Weekly" })).toHaveFocus();
    await user.keyboard("{Enter}");
    expect(screen.getByRole("button", { name: "Weekly" })).toHaveAttribute("aria-pressed", "true");
  });

  // Focusing a box scrolls the page to reveal it: the screen's top would slide
  // under the frame's sticky header, its period bar hidden.
  it("takes the keyboard focus without scrolling the page", async () => {
    installPanelCloud({});
    const focus = vi.spyOn(HTMLElement.prototype, "focus");
    await renderFocusedHome();
    const home = screen.getByRole("region", { name: /dashboard/i });
    const calls = focus.mock.contexts.flatMap((target, i) =>
      target === home ? [focus.mock.calls[i]] : [],
    );
    expect(calls).toEqual([[{ preventScroll: true }]]);
  });

  it("jumps smoothly to a section and marks it only by jumping", async () => {
    installPanelCloud({});
    const scroll = vi.fn();
    Element.prototype.scrollIntoView = scroll;
    const user = userEvent.setup();
    await renderFocusedHome();
    const bar = screen.getByRole("navigation");
    const kpis = within(bar).getByRole("button", { name: "KPIs" });
    expect(kpis).toHaveAttribute("aria-current", "true");
    kpis.focus();
    await user.keyboard("{ArrowLeft}");
    expect(within(bar).getByRole("button", { name: "Stock" })).toHaveFocus();
    await user.keyboard("{Enter}");
    expect(scroll).toHaveBeenCalledWith({ behavior: "smooth", block: "start" });
    expect(scroll.mock.contexts[0]).toHaveAttribute("id", "dashboard-section-inventory");
    expect(within(bar).getByRole("button", { name: "Stock" })).toHaveAttribute(
      "aria-current",
      "true",
    );
    expect(kpis).not.toHaveAttribute("aria-current");
  });

  it("chooses a day in the day picker, closes it, and keeps it open across Custom Range", async () => {
    const cloud = installPanelCloud({});
    renderInProviders(<DashboardHome />);
    const calendar = screen.getByRole("button", { name: "Select a date to view analytics" });
    expect(calendar).toHaveAttribute("title", "Select a date to view analytics");
    fireEvent.click(calendar);
    fireEvent.click(dayCell("2027-01-02"));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(screen.getByText("Sat, Jan 2, 2027")).toBeInTheDocument();
    await waitFor(() => expect(salesDays(cloud)).toEqual(["2027-01-02", "2027-01-02"]));

    fireEvent.click(calendar);
    fireEvent.click(screen.getByRole("button", { name: "Custom Range" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Daily" }));
    expect(screen.getByRole("dialog", { name: "Select Date" })).toBeInTheDocument();
    fireEvent.mouseDown(document.body);
    fireEvent.click(document.body);
    expect(screen.getByRole("dialog", { name: "Select Date" })).toBeInTheDocument();
  });

  it("writes its dates in the language's locale", async () => {
    installPanelCloud({});
    renderInProviders(<DashboardHome />);
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Language hi" })));
    const expected = new Date(2026, 11, 14).toLocaleDateString("hi-IN", {
      weekday: "short",
      month: "short",
      day: "numeric",
      year: "numeric",
    });
    expect(screen.getByText(expected)).toBeInTheDocument();
  });
});

describe("the day picker", () => {
  setUpPanelTests({ tz: "America/Los_Angeles", at: "2026-12-14T10:00:00" });

  it.each([
    ["2027-01-31", "Next month", "February 2027"],
    ["2027-03-31", "Previous month", "February 2027"],
  ])("with %s selected, %s shows %s", (selected, move, month) => {
    renderInProviders(
      <ModernCalendar
        selectedDate={selected}
        period="daily"
        onDateSelect={vi.fn()}
        onClose={vi.fn()}
      />,
    );
    fireEvent.click(screen.getByRole("button", { name: move }));
    expect(screen.getByRole("grid")).toHaveAccessibleName(month);
  });

  it.each([
    ["daily", "Select a specific day"],
    ["weekly", "Select a day to view its week"],
    ["monthly", "Select a day to view its month"],
    ["yearly", "Select a day to view its year"],
  ] as const)("hints for %s: %s", (period, hint) => {
    renderInProviders(
      <ModernCalendar
        selectedDate="2026-12-14"
        period={period}
        onDateSelect={vi.fn()}
        onClose={vi.fn()}
      />,
    );
    expect(screen.getByText(hint)).toBeInTheDocument();
  });

  it("draws 42 days from the 1st when the month starts on a Sunday, neighbours dimmed and choosable", () => {
    const choose = vi.fn();
    renderInProviders(
      <ModernCalendar
        selectedDate="2026-11-20"
        period="daily"
        onDateSelect={choose}
        onClose={vi.fn()}
      />,
    );
    const cells = screen.getAllByRole("gridcell");
    expect(cells).toHaveLength(42);
    expect(cells[0]).toHaveAttribute("data-day", "2026-11-01");
    expect(cells[41]).toHaveAttribute("data-day", "2026-12-12");
    expect(dayCell("2026-11-20")).toHaveAttribute("aria-selected", "true");
    expect(dayCell("2026-12-01")).toHaveClass("calendar-day--outside");
    fireEvent.click(dayCell("2026-12-01"));
    fireEvent.click(screen.getByRole("button", { name: "Today" }));
    expect(choose.mock.calls).toEqual([["2026-12-01"], ["2026-12-14"]]);
  });
});

describe("the range picker", () => {
  setUpPanelTests({ tz: "America/Los_Angeles", at: "2026-12-14T23:30:00" });

  function open(start = "2026-12-01", end = "2026-12-05") {
    const onApply = vi.fn();
    const onClose = vi.fn();
    renderInProviders(
      <CustomRangeCalendar startDate={start} endDate={end} onApply={onApply} onClose={onClose} />,
    );
    return { onApply, onClose, apply: () => screen.getByRole("button", { name: "Apply Range" }) };
  }

  it("swaps a day before the start, then replaces the end", () => {
    const { onApply, apply } = open();
    expect(screen.getByText("Select start date")).toBeInTheDocument();
    fireEvent.click(dayCell("2026-12-20"));
    expect(screen.getByText("Select end date")).toBeInTheDocument();
    expect(apply()).toBeDisabled();
    fireEvent.click(dayCell("2026-12-10"));
    expect(dayCell("2026-12-15")).toHaveClass("calendar-day--in-range");
    fireEvent.click(dayCell("2026-12-25"));
    expect(screen.getByText("Dec 10, 2026")).toBeInTheDocument();
    expect(screen.getByText("Dec 25, 2026")).toBeInTheDocument();
    fireEvent.click(apply());
    expect(onApply).toHaveBeenCalledWith("2026-12-10", "2026-12-25");
  });

  it("resets both days to today and applies them at once", () => {
    const { onApply, apply } = open();
    fireEvent.click(dayCell("2026-12-20"));
    fireEvent.click(screen.getByRole("button", { name: "Reset" }));
    expect(screen.getByText("Select start date")).toBeInTheDocument();
    expect(apply()).toBeEnabled();
    fireEvent.click(apply());
    expect(onApply).toHaveBeenCalledWith("2026-12-14", "2026-12-14");
  });

  it.each(["Cancel", "Close"])("%s closes without applying", (name) => {
    const { onApply, onClose } = open();
    fireEvent.click(dayCell("2026-12-20"));
    fireEvent.click(screen.getByRole("button", { name }));
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(onApply).not.toHaveBeenCalled();
  });
});

describe("a panel that fails while drawing", () => {
  setUpPanelTests({ tz: "Asia/Kolkata", at: "2026-12-14T10:00:00" });

  it("shows its error box, keeps it for the same period and draws again at the next", async () => {
    const cloud = installPanelCloud({});
    // Number formatting breaks while the first figures are drawn. `format`
    // is a getter that hands out the bound formatter.
    const formatter = Intl.NumberFormat.prototype as unknown as Record<"format", unknown>;
    const broken = vi.spyOn(formatter, "format", "get").mockReturnValue(() => {
      throw new Error("no number format");
    });
    renderInProviders(<DashboardHome />);
    expect(await screen.findByText("Error loading sales data: no number format")).toBeVisible();

    broken.mockRestore();
    fireEvent.click(screen.getByRole("button", { name: "Daily" }));
    expect(screen.getByText("Error loading sales data: no number format")).toBeVisible();

    fireEvent.click(screen.getByRole("button", { name: "Weekly" }));
    await waitFor(() => expect(cloud.to("sales")).toHaveLength(2));
    await waitFor(() => expect(screen.queryByText(/no number format/)).toBeNull());
    expect(screen.getByRole("heading", { name: "Sales and Revenue" })).toBeVisible();
  });
});
