import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { LanguageProvider } from "../../context/LanguageContext";
import { deferred } from "../../testing/deferred";
import { installFakeCloud, type CloudReply } from "../../testing/fakeCloud";
import type { CustomerData } from "../../types/customer";
import type { ProxyRequestArgs } from "../../types/proxy";
import { CustomerModal, MISSING_CUSTOMER_ID, SAVE_FAILED, VERIFY_FAILED } from "./CustomerModal";

const PHONE = "9876543210";
const sent = (request: ProxyRequestArgs) => ({
  path: new URL(request.url).pathname.replace(/^.*\/api\/v1/, ""),
  query: new URL(request.url).search,
  body: request.body ? JSON.parse(request.body) : undefined,
});

/** The loyalty back end: find-or-create answers `found`, the balance `ltv` points. */
function loyalty(found: CloudReply | Promise<CloudReply>, ltv: number | CloudReply = 0) {
  return installFakeCloud((request) => {
    if (request.url.includes("/loyalty/customer/find-or-create")) return found;
    return typeof ltv === "number"
      ? { body: { customer_id: 7, points_balance: ltv, balance: "0.00" } }
      : ltv;
  });
}

const known = (fields = {}): CloudReply => ({
  body: {
    customer_id: 7,
    phone: PHONE,
    name: "Asha",
    age: 34,
    gender: "female",
    is_new: false,
    ...fields,
  },
});

let alerts: string[];
let logged: string[];
beforeEach(() => {
  alerts = [];
  logged = [];
  vi.spyOn(window, "alert").mockImplementation((text) => void alerts.push(String(text)));
  const keep = (...values: unknown[]) => void logged.push(values.map(String).join(" "));
  vi.spyOn(console, "warn").mockImplementation(keep);
  vi.spyOn(console, "error").mockImplementation(keep);
});
afterEach(() => vi.restoreAllMocks());

function open(existingCustomer: CustomerData | null = null) {
  const onSave = vi.fn();
  const onClose = vi.fn();
  render(
    <LanguageProvider>
      <CustomerModal isOpen onClose={onClose} onSave={onSave} existingCustomer={existingCustomer} />
    </LanguageProvider>,
  );
  return { onSave, onClose, user: userEvent.setup() };
}

const phoneField = () => screen.getByPlaceholderText("Enter 10-digit mobile number");
const nameField = () => screen.getByPlaceholderText("Enter customer name");
const verifyButton = () => screen.getByRole("button", { name: /^Verify/ });
const press = (name: string) => screen.getByRole("button", { name });

describe("phone and Verify", () => {
  it("keeps digits only, refuses an eleventh and enables Verify at exactly ten", async () => {
    loyalty(known());
    const { user } = open();
    await user.type(phoneField(), "98-765 4321");
    expect(phoneField()).toHaveValue("987654321");
    expect(verifyButton()).toBeDisabled();
    await user.type(phoneField(), "09");
    expect(phoneField()).toHaveValue(PHONE);
    expect(verifyButton()).toBeEnabled();
  });

  it.each([
    [15_400, "₹15.4K"],
    [999.5, "₹999.50"],
  ])("verifies a known diner worth %s as %s and fills the found details", async (ltv, shown) => {
    const cloud = loyalty(known(), ltv);
    const { user } = open();
    await user.type(phoneField(), PHONE);
    await user.click(verifyButton());
    expect(await screen.findByText("✓ Customer verified")).toBeInTheDocument();
    expect(screen.getByText("Lifetime Revenue")).toBeInTheDocument();
    expect(screen.getByTestId("customer-ltv")).toHaveTextContent(shown);
    expect(nameField()).toHaveValue("Asha");
    expect(screen.getByPlaceholderText("Enter age")).toHaveValue("34");
    expect(screen.getByRole("combobox")).toHaveValue("female");
    expect(cloud.requests().map(sent)).toEqual([
      { path: "/loyalty/customer/find-or-create", query: "", body: { phone: PHONE, name: "" } },
      { path: "/loyalty/balance", query: `?phone=${PHONE}`, body: undefined },
    ]);
  });

  it("says Verifying... while it runs; a new diner without a balance gets its row and ₹0.00", async () => {
    const found = deferred<CloudReply>();
    loyalty(found.promise, { status: 404, body: { detail: "not found" } });
    const { user } = open();
    await user.type(phoneField(), PHONE);
    await user.click(verifyButton());
    expect(verifyButton()).toHaveTextContent("Verifying...");
    expect(verifyButton()).toBeDisabled();
    found.resolve(known({ name: "", is_new: true }));
    expect(await screen.findByText("👤 New customer - please fill details below")).toBeVisible();
    expect(screen.getByTestId("customer-ltv")).toHaveTextContent("₹0.00");
  });

  it.each<[string, CloudReply, string]>([
    [
      "an answer without customer_id",
      { body: { phone: PHONE, name: "Asha" } },
      MISSING_CUSTOMER_ID,
    ],
    [
      "a refusal",
      { status: 500, body: { detail: `no diner ${PHONE}` } },
      `Failed to find/create customer: no diner ${PHONE}`,
    ],
  ])("reports %s, empties what was found and logs no phone", async (_, reply, text) => {
    loyalty(reply);
    const { user } = open({
      phone: PHONE,
      name: "Asha",
      age: "34",
      gender: "female",
      ltv: 120,
      balance: 0,
      isExisting: true,
    });
    await user.click(verifyButton());
    await waitFor(() => expect(alerts).toEqual([`${VERIFY_FAILED}\n\nError: ${text}`]));
    expect(nameField()).toHaveValue("");
    expect(screen.queryByText("Lifetime Revenue")).not.toBeInTheDocument();
    expect(logged.length).toBeGreaterThan(0);
    expect(logged.join("\n")).not.toContain(PHONE);
  });

  it("un-verifies on a change of the phone and forgets the found details", async () => {
    loyalty(known());
    const { user } = open();
    await user.type(phoneField(), PHONE);
    await user.click(verifyButton());
    await screen.findByText("✓ Customer verified");
    await user.type(phoneField(), "{Backspace}");
    expect(screen.queryByText("✓ Customer verified")).not.toBeInTheDocument();
    expect(nameField()).toHaveValue("");
  });
});

describe("a verification answered after the phone changed", () => {
  it.each<[string, CloudReply]>([
    ["the found diner", known()],
    ["a refusal", { status: 500, body: { detail: "down" } }],
  ])("%s lands on nothing: the new number stays unverified as typed", async (_, late) => {
    const found = deferred<CloudReply>();
    loyalty(found.promise);
    const { user } = open();
    await user.type(phoneField(), PHONE);
    await user.click(verifyButton());
    await user.type(phoneField(), "{Backspace}1");
    await user.type(nameField(), "Ravi");
    found.resolve(late);
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(phoneField()).toHaveValue("9876543211");
    expect(nameField()).toHaveValue("Ravi");
    expect(screen.queryByText("✓ Customer verified")).not.toBeInTheDocument();
    expect(alerts).toEqual([]);
    expect(verifyButton()).toBeEnabled();
  });
});

describe("saving", () => {
  it("hands an unverified diner back as typed, with no loyalty call, and closes", async () => {
    const cloud = loyalty(known());
    const { user, onSave, onClose } = open();
    await user.type(phoneField(), PHONE);
    await user.type(nameField(), "  Ravi ");
    await user.type(screen.getByPlaceholderText("Enter age"), "4a21");
    await user.click(press("Save"));
    expect(onSave).toHaveBeenCalledWith({
      phone: PHONE,
      name: "Ravi",
      age: "421",
      gender: "",
      ltv: 0,
      balance: 0,
      isExisting: false,
    });
    expect(onClose).toHaveBeenCalled();
    expect(cloud.requests()).toEqual([]);
  });

  it("sends a verified diner's name, age and gender through find-or-create again", async () => {
    const cloud = loyalty(known(), 15_400);
    const { user, onSave } = open();
    await user.type(phoneField(), PHONE);
    await user.click(verifyButton());
    await screen.findByText("✓ Customer verified");
    await user.selectOptions(screen.getByRole("combobox"), "other");
    await user.click(press("Save"));
    await waitFor(() => expect(onSave).toHaveBeenCalled());
    expect(cloud.requests().map(sent)[2]).toEqual({
      path: "/loyalty/customer/find-or-create",
      query: "",
      body: { phone: PHONE, name: "Asha", age: 34, gender: "other" },
    });
    expect(onSave.mock.calls[0][0]).toMatchObject({ ltv: 15_400, balance: 0, isExisting: true });
  });

  it("keeps the dialog open with the input when the save fails", async () => {
    const existing: CustomerData = {
      phone: PHONE,
      name: "Asha",
      age: "",
      gender: "",
      ltv: 0,
      balance: 0,
      isExisting: true,
    };
    loyalty({ status: 500, body: { detail: "down" } });
    const { user, onSave, onClose } = open(existing);
    await user.click(press("Save"));
    await waitFor(() => expect(alerts).toEqual([SAVE_FAILED]));
    expect(onSave).not.toHaveBeenCalled();
    expect(onClose).not.toHaveBeenCalled();
    expect(nameField()).toHaveValue("Asha");
  });

  it("shows both inline errors and clears the name's on typing", async () => {
    const cloud = loyalty(known());
    const { user, onSave } = open();
    await user.type(phoneField(), "98765");
    await user.type(nameField(), "   ");
    await user.click(press("Save"));
    expect(screen.getByText("Mobile number is required")).toBeVisible();
    expect(screen.getByText("Customer name is required")).toBeVisible();
    await user.type(nameField(), "R");
    expect(screen.queryByText("Customer name is required")).not.toBeInTheDocument();
    expect(onSave).not.toHaveBeenCalled();
    expect(cloud.requests()).toEqual([]);
  });
});

describe("closing and keys", () => {
  it("closes on Cancel and ✕ only, never on a click outside", async () => {
    loyalty(known());
    const { user, onClose } = open();
    await user.click(screen.getByRole("dialog").parentElement!);
    expect(onClose).not.toHaveBeenCalled();
    await user.click(press("Cancel"));
    await user.click(press("Close"));
    expect(onClose).toHaveBeenCalledTimes(2);
  });

  it("keeps the frame's keys from the page while open, and lets typing through", async () => {
    loyalty(known());
    open();
    const frame = vi.fn();
    document.addEventListener("keydown", frame);
    fireEvent.keyDown(document.body, { key: "s" });
    fireEvent.keyDown(document.body, { key: "F7" });
    fireEvent.keyDown(document.body, { key: "x" });
    document.removeEventListener("keydown", frame);
    expect(frame.mock.calls.map(([event]) => (event as KeyboardEvent).key)).toEqual(["x"]);
  });
});
