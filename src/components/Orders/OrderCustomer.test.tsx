import { render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import Orders from "../../pages/Orders";
import { deferred } from "../../testing/deferred";
import { installFakeCloud, type CloudReply } from "../../testing/fakeCloud";
import { dish, OrderScreenProviders, stubOrderScreen } from "../../testing/orderScreen";

const PHONE = "9876543210";

let network: { online: boolean };
let logged: string[];
beforeEach(() => {
  network = stubOrderScreen([dish(1, "Paneer Tikka")], ["Default"]);
  logged = [];
  const keep = (...values: unknown[]) => void logged.push(values.map(String).join(" "));
  vi.spyOn(console, "warn").mockImplementation(keep);
  vi.spyOn(console, "error").mockImplementation(keep);
});
afterEach(() => vi.restoreAllMocks());

/** The loyalty back end: find-or-create answers `found`, the balance `ltv` points. */
function loyalty(found: CloudReply | Promise<CloudReply>, ltv = 0) {
  return installFakeCloud((request) =>
    request.url.includes("/loyalty/customer/find-or-create")
      ? found
      : { body: { customer_id: 7, points_balance: ltv, balance: "250.50" } },
  );
}

const named = (fields = {}): CloudReply => ({
  body: { customer_id: 7, phone: PHONE, name: "Asha", points_balance: 0, is_new: false, ...fields },
});

/** The order screen holding table 5, so the bill pane shows; the diner panel opened. */
async function openPanel() {
  const user = userEvent.setup();
  render(
    <OrderScreenProviders>
      <Orders
        selectedTable={5}
        onShowTableLayout={() => {}}
        onClearSelectedTable={() => {}}
        accountType="owner"
        activeOnlineOrder={null}
        onClearActiveOnlineOrder={() => {}}
      />
    </OrderScreenProviders>,
  );
  // The table is taken once the kept cart has been read; a loaded machine may take a while.
  const button = await screen.findByRole(
    "button",
    { name: "Add / view customer" },
    { timeout: 5000 },
  );
  await user.click(button);
  return user;
}

const panel = () => screen.getByRole("region", { name: "Customer" });
const phoneField = () => within(panel()).getByRole("textbox", { name: "Customer mobile number" });

describe("diner panel", () => {
  it("toggles with the header button and its two tips", async () => {
    loyalty(named());
    const user = await openPanel();
    expect(panel()).toBeVisible();
    const close = screen.getByTitle("Close customer panel");
    await user.click(close);
    expect(screen.queryByRole("region", { name: "Customer" })).not.toBeInTheDocument();
    expect(screen.getByTitle("Add / view customer")).toBeVisible();
  });

  it.each([
    [15_400, "LTV: ₹15.4K"],
    [999.5, "LTV: ₹1000"],
  ])("attaches a named known diner worth %s at ten digits, shown as %s", async (ltv, shown) => {
    const cloud = loyalty(named(), ltv);
    const user = await openPanel();
    await user.type(phoneField(), "98765 43210");
    await waitFor(() => expect(panel()).toHaveTextContent(`Asha (${PHONE})${shown}`));
    expect(cloud.requests().map((r) => [r.method, r.url.replace(/^.*\/api\/v1/, "")])).toEqual([
      ["POST", "/loyalty/customer/find-or-create"],
      ["GET", `/loyalty/balance?phone=${PHONE}`],
    ]);
    expect(JSON.parse(cloud.requests()[0].body ?? "")).toEqual({ phone: PHONE, name: "" });
  });

  it("opens the dialog for a known diner without a name, as a new one worth ₹0.00", async () => {
    const cloud = loyalty(named({ name: "" }));
    const user = await openPanel();
    await user.type(phoneField(), PHONE);
    const dialog = await screen.findByRole("dialog", { name: "Add Customer" });
    expect(within(dialog).getByPlaceholderText("Enter 10-digit mobile number")).toHaveValue(PHONE);
    expect(within(dialog).getByText("👤 New customer - please fill details below")).toBeVisible();
    expect(within(dialog).getByTestId("customer-ltv")).toHaveTextContent("₹0.00");
    expect(cloud.requests()).toHaveLength(1);
  });

  it("refuses an eleventh digit and spins while looking up; a failure is silent, keeps the digits and logs no phone", async () => {
    const answer = deferred<CloudReply>();
    const cloud = loyalty(answer.promise);
    const user = await openPanel();
    await user.type(phoneField(), `${PHONE}1`);
    expect(phoneField()).toHaveValue(PHONE);
    expect(cloud.requests()).toHaveLength(1);
    expect(within(panel()).getByRole("status", { name: "Looking up customer" })).toBeVisible();
    answer.resolve({ status: 503, body: { detail: `lookup of ${PHONE} failed` } });
    await waitFor(() => expect(within(panel()).queryByRole("status")).not.toBeInTheDocument());
    expect(phoneField()).toHaveValue(PHONE);
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
    expect(logged.join("\n")).toContain("Customer lookup failed");
    expect(logged.join("\n")).not.toContain(PHONE);
  });

  it("keeps the focus in the phone field after a dish was picked", async () => {
    const answer = deferred<CloudReply>();
    loyalty(answer.promise);
    const user = await openPanel();
    await user.click(await screen.findByRole("button", { name: "Paneer Tikka" }));
    await user.click(phoneField());
    await user.keyboard("98765");
    expect(phoneField()).toHaveFocus();
    expect(phoneField()).toHaveValue("98765");
  });

  it("edits and removes an attached diner", async () => {
    loyalty(named(), 120);
    const user = await openPanel();
    await user.type(phoneField(), PHONE);
    await user.click(await screen.findByRole("button", { name: "Edit Customer" }));
    const dialog = screen.getByRole("dialog", { name: "Add Customer" });
    expect(within(dialog).getByPlaceholderText("Enter customer name")).toHaveValue("Asha");
    await user.click(within(dialog).getByRole("button", { name: "Cancel" }));
    await user.click(screen.getByRole("button", { name: "Remove Customer" }));
    expect(screen.queryByRole("region", { name: "Customer" })).not.toBeInTheDocument();
  });

  it("attaches a diner saved in the dialog without Verify, with no loyalty call", async () => {
    const cloud = loyalty(named());
    const user = await openPanel();
    await user.click(within(panel()).getByRole("button", { name: "Add Customer" }));
    const dialog = screen.getByRole("dialog", { name: "Add Customer" });
    await user.type(within(dialog).getByPlaceholderText("Enter 10-digit mobile number"), PHONE);
    await user.type(within(dialog).getByPlaceholderText("Enter customer name"), "Ravi");
    await user.click(within(dialog).getByRole("button", { name: "Save" }));
    expect(panel()).toHaveTextContent(`Ravi (${PHONE})LTV: ₹0`);
    expect(cloud.requests()).toEqual([]);
  });

  it("offline: the field and + are disabled with their offline texts, and typing is ignored", async () => {
    network.online = false;
    const cloud = loyalty(named());
    const user = await openPanel();
    const field = phoneField();
    expect(field).toBeDisabled();
    expect(field).toHaveAttribute("placeholder", "Offline - Customer unavailable");
    expect(field).toHaveAttribute("title", "Customer features are disabled in offline mode");
    const add = within(panel()).getByRole("button", {
      name: "Add customer is disabled in offline mode",
    });
    expect(add).toBeDisabled();
    await user.type(field, PHONE);
    expect(field).toHaveValue("");
    expect(cloud.requests()).toEqual([]);
  });
});
