import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import type { KPIData } from "../../services/dashboardService";
import {
  FranchiseService,
  type FranchiseAnalyticsBranch,
  type FranchiseAnalyticsResponse,
} from "../../services/franchiseService";
import { CloudApiError } from "../../api-client/cloudError";
import { renderInProviders, setUpPanelTests } from "../../testing/dashboardPanels";
import { deferred } from "../../testing/deferred";
import { franchiseRecord } from "../../testing/franchise";
import FranchiseAnalytics from "./FranchiseAnalytics";

function member(
  id: number,
  revenue: number | null,
  extra: Partial<FranchiseAnalyticsBranch> = {},
): FranchiseAnalyticsBranch {
  return {
    branch_user_id: id,
    branch_email: `branch.${id}@spice.test`,
    branch_mobile: null,
    is_owner: false,
    kpis:
      revenue === null
        ? null
        : ({
            generated_at: "2026-03-10T00:00:00Z",
            revenue: { net_revenue: revenue, order_count: revenue / 100 },
            average_order_value: { gross_aov: revenue === 0 ? 0 : 100 },
            most_sold_item: null,
          } as unknown as KPIData),
    ...extra,
  };
}
const HOME = member(1, 1000, { is_owner: true, branch_email: "owner@spice.test" });
const NORTH = member(12, 500, { branch_mobile: "9000000012" });
const SOUTH = member(13, null);

const answer = (...branches: FranchiseAnalyticsBranch[]): FranchiseAnalyticsResponse => ({
  franchise_id: 4,
  owner_included: true,
  branches,
});

function spies() {
  return {
    analytics: vi
      .spyOn(FranchiseService, "getFranchiseAnalytics")
      .mockResolvedValue(answer(NORTH, HOME, SOUTH)),
    my: vi.spyOn(FranchiseService, "getMyFranchise").mockResolvedValue(franchiseRecord()),
    ownership: vi.spyOn(FranchiseService, "requestFranchiseOwnership").mockResolvedValue(),
    add: vi.spyOn(FranchiseService, "requestBranchAdd").mockResolvedValue(),
    dissolve: vi.spyOn(FranchiseService, "requestBranchDissolve").mockResolvedValue(),
  };
}

const card = (title: string) => screen.getByRole("article", { name: title });
const press = (name: string | RegExp) => fireEvent.click(screen.getByRole("button", { name }));
const scopeTrigger = () => screen.getByRole("button", { name: /selected$/ });
const scopeBox = (name: string | RegExp) =>
  within(screen.getByRole("group", { name: "Select branches for KPI aggregation" })).getByRole(
    "checkbox",
    { name },
  );

async function open() {
  const calls = spies();
  renderInProviders(<FranchiseAnalytics />);
  await screen.findByRole("heading", { name: /^Branches \(/ });
  return calls;
}

describe("the franchise analytics screen, 10 March 2026 at 01:00 in India", () => {
  setUpPanelTests({ at: "2026-03-10T01:00:00" });

  it("loads the local day from 18:30Z the day before and scopes the home branch alone", async () => {
    const calls = await open();
    expect(calls.analytics).toHaveBeenCalledWith(
      "2026-03-09T18:30:00.000Z",
      "2026-03-10T18:29:59.999Z",
    );
    expect(calls.my).toHaveBeenCalledTimes(1);
    expect(within(card("Total Revenue")).getByText("₹1,000.00")).toBeInTheDocument();
    expect(scopeTrigger()).toHaveTextContent("1 selected");
    expect(screen.getByText("Tue, Mar 10, 2026")).toBeInTheDocument();
  });

  it("puts the first member in the scope when no member is the owner", async () => {
    const calls = spies();
    calls.analytics.mockResolvedValue(answer(NORTH, member(14, 300)));
    renderInProviders(<FranchiseAnalytics />);
    expect(
      await within(await screen.findByRole("article", { name: "Total Revenue" })).findByText(
        "₹500.00",
      ),
    ).toBeInTheDocument();
  });

  it("sums the scope the owner picks, and an emptied scope covers every member", async () => {
    await open();
    fireEvent.click(scopeTrigger());
    expect(scopeBox("Home Branch (Owner)")).toBeChecked();
    fireEvent.click(scopeBox("All branches"));
    expect(scopeTrigger()).toHaveTextContent("3 selected");
    expect(within(card("Total Revenue")).getByText("₹1,500.00")).toBeInTheDocument();
    expect(within(card("Total Orders")).getByText("15")).toBeInTheDocument();
    expect(within(card("Avg Order Value")).getByText("₹100.00")).toBeInTheDocument();
    // "All branches" again never empties the scope.
    fireEvent.click(scopeBox("All branches"));
    expect(scopeTrigger()).toHaveTextContent("3 selected");
    for (const name of ["Home Branch (Owner)", "branch.12@spice.test", "branch.13@spice.test"]) {
      fireEvent.click(scopeBox(name));
    }
    expect(scopeTrigger()).toHaveTextContent("0 selected");
    expect(within(card("Total Revenue")).getByText("₹1,500.00")).toBeInTheDocument();
  });

  it("keeps the scoped members a new period still answers, and starts afresh after a failure", async () => {
    const calls = await open();
    fireEvent.click(scopeTrigger());
    fireEvent.click(scopeBox("branch.12@spice.test"));
    expect(scopeTrigger()).toHaveTextContent("2 selected");
    calls.analytics.mockResolvedValueOnce(answer(NORTH, member(1, 0, { is_owner: false })));
    calls.analytics.mockResolvedValueOnce(answer(NORTH, member(14, 70)));
    press("Weekly");
    await waitFor(() => expect(scopeTrigger()).toHaveTextContent("2 selected"));
    press("Monthly");
    await waitFor(() => expect(scopeTrigger()).toHaveTextContent("1 selected"));
    expect(within(card("Total Revenue")).getByText("₹500.00")).toBeInTheDocument();

    calls.analytics.mockRejectedValueOnce(new CloudApiError("Server down"));
    press("Yearly");
    expect(await screen.findByRole("alert")).toHaveTextContent("Error: Server down");
    expect(screen.queryByRole("heading", { name: /^Branches/ })).toBeNull();
    press("Daily");
    await waitFor(() => expect(scopeTrigger()).toHaveTextContent("1 selected"));
    expect(within(card("Total Revenue")).getByText("₹1,000.00")).toBeInTheDocument();
  });

  it("sets a late answer of an earlier period aside", async () => {
    const calls = await open();
    const late = deferred<FranchiseAnalyticsResponse>();
    calls.analytics.mockReturnValueOnce(late.promise);
    calls.analytics.mockResolvedValueOnce(answer(member(1, 4200, { is_owner: true })));
    press("Monthly");
    press("Weekly");
    await waitFor(() =>
      expect(within(card("Total Revenue")).getByText("₹4,200.00")).toBeInTheDocument(),
    );
    await act(async () => late.resolve(answer(member(1, 10, { is_owner: true }))));
    expect(within(card("Total Revenue")).getByText("₹4,200.00")).toBeInTheDocument();
    expect(calls.analytics).toHaveBeenLastCalledWith(
      "2026-03-08T18:30:00.000Z",
      "2026-03-15T18:29:59.999Z",
    );
  });

  it.each([
    ["Daily", "Mar 10 - Mar 10, 2026"],
    ["Weekly", "Mar 4 - Mar 10, 2026"],
  ])("entering Custom Range from %s seeds %s", async (from, label) => {
    await open();
    press(from);
    press("Custom Range");
    expect(screen.getByRole("button", { name: label })).toBeInTheDocument();
  });

  it.each([
    ["Franchise owner access required", true],
    ["This is a BRANCH ACCOUNT", true],
    ["Server down", false],
  ])("a refusal %j shows the access message: %s", async (message, access) => {
    const calls = spies();
    calls.my.mockResolvedValue(null);
    calls.analytics.mockRejectedValue(new CloudApiError(message, 403));
    renderInProviders(<FranchiseAnalytics />);
    await waitFor(() => expect(screen.queryByText("Loading KPI data...")).toBeNull());
    expect(screen.queryByText(/Franchise Analytics provides/) !== null).toBe(access);
    expect(screen.queryByRole("button", { name: "Request Franchise" }) !== null).toBe(access);
    if (!access) expect(screen.getByRole("alert")).toHaveTextContent(`Error: ${message}`);
    expect(screen.queryByRole("heading", { name: /^Branches/ })).toBeNull();
  });

  it("shows the empty texts and no KPI section without members", async () => {
    const calls = spies();
    calls.analytics.mockResolvedValue(answer());
    renderInProviders(<FranchiseAnalytics />);
    expect(await screen.findByRole("heading", { name: "Branches (0)" })).toBeInTheDocument();
    expect(
      screen.getByText("No most sold item data available for this period."),
    ).toBeInTheDocument();
    expect(screen.getByText("No branch analytics available for this period.")).toBeInTheDocument();
    expect(screen.queryByText("Key Performance Indicators")).toBeNull();
    expect(screen.queryByText("Revenue by Branch")).toBeNull();
  });

  it("draws each member's card in answer order", async () => {
    await open();
    const cards = ["Branch 12", "Home Branch (Owner)", "Branch 13"].map((name) => card(name));
    expect(within(cards[0]).getByText("+91 9000000012")).toBeInTheDocument();
    expect(within(cards[0]).getByText("₹500.00")).toBeInTheDocument();
    expect(within(cards[1]).getByText("No phone number")).toBeInTheDocument();
    expect(within(cards[2]).getByText("No KPI data for this branch.")).toBeInTheDocument();
    expect(screen.getByRole("img", { name: "Branch 12 revenue ₹500.00" })).toBeInTheDocument();
  });
});

describe("the request dialog", () => {
  setUpPanelTests({ at: "2026-03-10T01:00:00" });

  const dialog = () => screen.getByRole("dialog");
  const type = (label: string, value: string) =>
    fireEvent.change(within(dialog()).getByLabelText(label), { target: { value } });
  const submit = (name: string) => fireEvent.click(within(dialog()).getByRole("button", { name }));

  it("opens on the new-branch form with its two tabs for a franchise owner", async () => {
    await open();
    press("Add / Dissolve Franchise");
    expect(
      within(dialog()).getByRole("heading", { name: "Request New Branch" }),
    ).toBeInTheDocument();
    expect(within(dialog()).getByRole("button", { name: "Add Branch" })).toHaveAttribute(
      "aria-pressed",
      "true",
    );
    // The frame's keys stay out of the open dialog.
    const frameKey = vi.fn();
    document.addEventListener("keydown", frameKey);
    fireEvent.keyDown(dialog(), { key: "s" });
    expect(frameKey).not.toHaveBeenCalled();
    document.removeEventListener("keydown", frameKey);
  });

  it("asks for every field, keeps contact digits and sends the trimmed texts", async () => {
    const calls = await open();
    press("Add / Dissolve Franchise");
    type("Branch Name", "  ");
    type("Branch Location", "MG Road");
    type("Branch Contact", "98-76 54a321012");
    expect(within(dialog()).getByLabelText("Branch Contact")).toHaveValue("9876543210");
    submit("Submit Add Request");
    expect(within(dialog()).getByRole("alert")).toHaveTextContent(
      "Please fill all fields before submitting.",
    );
    expect(calls.add).not.toHaveBeenCalled();
    type("Branch Name", " East ");
    fireEvent.submit(within(dialog()).getByLabelText("Branch Name"));
    expect(await within(dialog()).findByRole("status")).toHaveTextContent(
      "Branch add request submitted successfully.",
    );
    expect(calls.add).toHaveBeenCalledWith({
      branch_name: "East",
      branch_location: "MG Road",
      branch_contact: "9876543210",
    });
    expect(within(dialog()).getByLabelText("Branch Name")).toHaveValue("");
  });

  it("dissolves only a chosen branch, listed from the franchise lookup", async () => {
    const calls = await open();
    press("Add / Dissolve Franchise");
    press("Dissolve Branch");
    submit("Submit Dissolve Request");
    expect(within(dialog()).getByRole("alert")).toHaveTextContent(
      "Please select a branch to dissolve.",
    );
    const list = within(dialog()).getByLabelText("Branch");
    expect(
      within(list)
        .getAllByRole("option")
        .map((o) => o.textContent),
    ).toEqual(["Select a branch", "indiranagar@spiceroute.test (active)"]);
    fireEvent.change(list, { target: { value: "9" } });
    submit("Submit Dissolve Request");
    expect(await within(dialog()).findByRole("status")).toHaveTextContent(
      "Branch dissolve request submitted successfully.",
    );
    expect(calls.dissolve).toHaveBeenCalledWith({ branch_user_id: 9 });
  });

  it("shows a refusal, keeps the values, and after closing shows them again without a message", async () => {
    const calls = spies();
    calls.my.mockResolvedValue(null);
    calls.analytics.mockRejectedValue(new CloudApiError("Franchise owner access required", 403));
    calls.ownership.mockRejectedValue(new CloudApiError("Already requested", 400));
    renderInProviders(<FranchiseAnalytics />);
    fireEvent.click(await screen.findByRole("button", { name: "Request Franchise" }));
    expect(within(dialog()).queryByRole("button", { name: "Add Branch" })).toBeNull();
    const values = {
      "Proposed Franchise Name": "Spice",
      "Branch Name": "Main",
      "Branch Location": "MG Road",
      "Branch Contact": "9876543210",
    };
    for (const [label, value] of Object.entries(values)) type(label, value);
    submit("Submit Request");
    expect(await within(dialog()).findByRole("alert")).toHaveTextContent("Already requested");
    press("Cancel");
    expect(screen.queryByRole("dialog")).toBeNull();
    press("Request Franchise");
    for (const [label, value] of Object.entries(values)) {
      expect(within(dialog()).getByLabelText(label)).toHaveValue(value);
    }
    expect(within(dialog()).queryByRole("alert")).toBeNull();
    calls.ownership.mockResolvedValue();
    submit("Submit Request");
    expect(await within(dialog()).findByRole("status")).toHaveTextContent(
      "Request submitted successfully. Our team will contact you soon.",
    );
    expect(within(dialog()).getByLabelText("Branch Name")).toHaveValue("");
    fireEvent.click(dialog().parentElement!);
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});
