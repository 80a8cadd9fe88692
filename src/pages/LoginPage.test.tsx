import { act, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MemoryRouter, Route, Routes, useNavigationType } from "react-router-dom";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { DEFAULT_INSTALLER_DOWNLOAD_URL } from "../config/installer";
import type { UpdateNote } from "../config/version";
import { LanguageProvider } from "../context/LanguageContext";
import { CloudApiError } from "../api-client/cloudError";
import { AuthService } from "../services/authService";
import { cacheProfileAfterLogin } from "../services/customerService";
import { deferred } from "../testing/deferred";
import { installFakeHost, type FakeHost } from "../testing/fakeHost";
import { LoginPage } from "./LoginPage";

// The session service is replaced as a whole: these tests are about what the
// screen asks of it and how it shows the answers. Its version comparison
// (numeric part by part, so "1.8" is older than "1.73") is the real one.
vi.mock("../services/authService", async (importOriginal) => {
  const real = await importOriginal<typeof import("../services/authService")>();
  return {
    AuthService: {
      checkUserExists: vi.fn(),
      sendOtp: vi.fn(),
      login: vi.fn(),
      verifyOtp: vi.fn(),
      checkAppVersion: vi.fn(),
      compareVersions: vi.fn(real.AuthService.compareVersions),
      clearAuth: vi.fn(),
    },
  };
});

// The profile read a log-in starts is the profile service's own business;
// these tests only see whether the screen starts it.
vi.mock("../services/customerService", () => ({ cacheProfileAfterLogin: vi.fn() }));

const notes = vi.hoisted((): UpdateNote[] => [
  {
    version: "2.0",
    date: "May 2026",
    highlights: {
      newFeatures: ["Split Payments", "Accept several payment methods in one bill."],
      improvements: ["Faster start-up."],
      bugFixes: ["Fixed a crash when printing."],
    },
  },
  {
    version: "1.9",
    date: "April 2026",
    highlights: { newFeatures: ["QR Ordering"], improvements: ["sidebar.orders"] },
  },
]);

vi.mock("../config/version", async (importOriginal) => ({
  ...(await importOriginal<typeof import("../config/version")>()),
  APP_VERSION: "1.73",
  getLatestUpdate: () => notes[0],
  getAllUpdates: () => notes,
}));

const auth = vi.mocked(AuthService);

function Dashboard() {
  return <h1>{`Dashboard (${useNavigationType()})`}</h1>;
}

// Fake timers throughout: the screen's countdown and delays run on them, and
// user-event moves the clock for its own small pauses. Testing Library ends
// each user-event call with a zero-delay pause that it lets pass only under
// Jest's fake clock; its `jest` hook is pointed at Vitest's clock instead.
vi.stubGlobal("jest", { advanceTimersByTime: (ms: number) => vi.advanceTimersByTime(ms) });

function renderLogin() {
  const user = userEvent.setup({ advanceTimers: (ms) => vi.advanceTimersByTime(ms) });
  render(
    <LanguageProvider>
      <MemoryRouter initialEntries={["/login"]}>
        <Routes>
          <Route path="/login" element={<LoginPage />} />
          <Route path="/dashboard" element={<Dashboard />} />
        </Routes>
      </MemoryRouter>
    </LanguageProvider>,
  );
  return user;
}

/** Lets pending promises settle and moves the clock by `ms`. */
const elapse = (ms = 0) => act(() => vi.advanceTimersByTimeAsync(ms));

const identifierInput = () => screen.getByRole("textbox", { name: "Email or phone number" });
const button = (name: string) => screen.getByRole("button", { name });
const errorLine = () => screen.queryByRole("alert")?.textContent ?? "";

async function continueWith(user: ReturnType<typeof renderLogin>, identifier: string) {
  await user.type(identifierInput(), identifier);
  await user.click(button("Continue"));
  await elapse();
}

async function signInWithPassword(user: ReturnType<typeof renderLogin>, password = "s3cret!") {
  await user.type(screen.getByLabelText("Password"), password);
  await user.click(button("Sign In"));
  await elapse();
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.clearAllMocks();
  auth.checkUserExists.mockResolvedValue({ exists: true, identifier: "", account_type: "owner" });
  auth.sendOtp.mockResolvedValue(true);
  auth.login.mockResolvedValue({ status: "success", token: "t", account_type: "owner", actor: {} });
  auth.verifyOtp.mockResolvedValue({
    status: "success",
    token: "t",
    account_type: "owner",
    actor: {},
  });
  auth.checkAppVersion.mockResolvedValue({
    is_update_required: false,
    latest_version: "1.73",
    download_url: null,
    is_mandatory: false,
    release_notes: null,
  });
});
afterEach(() => {
  vi.useRealTimers();
});

describe("identifier step", () => {
  it.each([
    ["98765 43210", null],
    ["chef@quillmar.example", null],
    ["+91-98765-43210", "Please enter a valid email address or phone number"],
    ["chef@quillmar", "Please enter a valid email address or phone number"],
    ["12345", "Please enter a valid email address or phone number"],
    ["", "Email or phone number is required"],
  ])("%j after leaving the field: message %j", async (value, message) => {
    const user = renderLogin();
    await user.click(identifierInput());
    if (value) await user.type(identifierInput(), value);
    await user.tab();
    await elapse();
    if (message) expect(screen.getByText(message)).toBeInTheDocument();
    expect(identifierInput().getAttribute("aria-invalid")).toBe(message ? "true" : null);
    expect(button("Continue")).toHaveProperty("disabled", message !== null);
  });

  it("shows messages only after the first blur, then follows every change", async () => {
    const user = renderLogin();
    await user.type(identifierInput(), "chef@");
    await elapse();
    expect(screen.queryByText(/valid email/)).not.toBeInTheDocument();
    await user.tab();
    await elapse();
    expect(screen.getByText("Please enter a valid email address or phone number")).toBeVisible();
    await user.type(identifierInput(), "quillmar.example");
    await elapse();
    expect(screen.queryByText(/valid email/)).not.toBeInTheDocument();
    await user.clear(identifierInput());
    await elapse();
    expect(screen.getByText("Email or phone number is required")).toBeVisible();
  });

  it("sends a phone number with its blanks and shows it with a phone icon", async () => {
    const user = renderLogin();
    auth.checkUserExists.mockResolvedValue({
      exists: true,
      identifier: "",
      account_type: "employee",
    });
    await continueWith(user, "98765 43210");
    expect(auth.checkUserExists).toHaveBeenCalledWith("98765 43210");
    expect(screen.getByRole("heading", { name: "Enter Password" })).toBeInTheDocument();
    expect(screen.getByText("Sign in to your restaurant dashboard")).toBeInTheDocument();
    expect(screen.getByRole("img", { name: "Phone number" })).toBeInTheDocument();
    expect(screen.getByText("98765 43210")).toBeInTheDocument();
    // The account type of the answer is used from now on.
    await signInWithPassword(user);
    expect(auth.login).toHaveBeenCalledWith("98765 43210", "s3cret!", "employee");
  });

  it("reports an unknown account on the line and on the field", async () => {
    const user = renderLogin();
    auth.checkUserExists.mockResolvedValue({ exists: false, identifier: "" });
    await continueWith(user, "ghost@quillmar.example");
    expect(errorLine()).toBe(
      "No account found with this email or phone number. Please check and try again.",
    );
    expect(screen.getByText("Account not found")).toBeInTheDocument();
    expect(screen.getByRole("heading", { name: "Welcome Back" })).toBeInTheDocument();
  });

  it.each([
    [
      new CloudApiError(
        "Cannot connect to Quillmar server. Please check your internet connection.",
        0,
        undefined,
        "auth",
      ),
      "Cannot connect to Quillmar server. Please check your internet connection.",
    ],
    [new TypeError("bridge gone"), "An unexpected error occurred. Please try again."],
  ])("a failed check (%s) shows %j and stays", async (failure, text) => {
    const user = renderLogin();
    auth.checkUserExists.mockRejectedValue(failure);
    await continueWith(user, "chef@quillmar.example");
    expect(errorLine()).toBe(text);
    expect(identifierInput()).toHaveValue("chef@quillmar.example");
    expect(button("Continue")).toBeEnabled();
  });

  it("disables the form and shows a spinner while the check runs", async () => {
    const user = renderLogin();
    const check = deferred<{ exists: boolean; identifier: string }>();
    auth.checkUserExists.mockReturnValue(check.promise);
    await continueWith(user, "chef@quillmar.example");
    expect(identifierInput()).toBeDisabled();
    expect(button("Continue")).toBeDisabled();
    expect(button("Continue")).toHaveAttribute("aria-busy", "true");
    expect(button("Continue")).not.toHaveTextContent("Continue");
    check.resolve({ exists: true, identifier: "" });
    await elapse();
    expect(screen.getByLabelText("Password")).toBeEnabled();
  });
});

describe("remember me", () => {
  it("starts from a remembered identifier, ready to continue and ticked", async () => {
    localStorage.setItem("rememberedIdentifier", "chef@quillmar.example");
    const user = renderLogin();
    await elapse();
    expect(identifierInput()).toHaveValue("chef@quillmar.example");
    expect(button("Continue")).toBeEnabled();
    await user.click(button("Continue"));
    await elapse();
    expect(screen.getByRole("checkbox", { name: "Remember me" })).toBeChecked();
    expect(screen.getByRole("img", { name: "Email address" })).toBeInTheDocument();
  });

  // The box sits on the password form; a code log-in keeps what was set there.
  it.each([
    { login: "password", remembered: null, tick: true, expected: "98765 43210" },
    { login: "code", remembered: null, tick: true, expected: "98765 43210" },
    { login: "password", remembered: "98765 43210", tick: false, expected: null },
  ])(
    "$login log-in, box ticked $tick: rememberedIdentifier is $expected",
    async ({ login, remembered, tick, expected }) => {
      if (remembered) localStorage.setItem("rememberedIdentifier", remembered);
      localStorage.setItem("rememberedPassword", "old-secret");
      const user = renderLogin();
      await elapse();
      if (remembered) {
        await user.click(button("Continue"));
        await elapse();
      } else {
        await continueWith(user, "98765 43210");
      }
      const box = screen.getByRole("checkbox", { name: "Remember me" });
      if ((box as HTMLInputElement).checked !== tick) await user.click(box);
      if (login === "password") {
        await signInWithPassword(user, "pa55word");
      } else {
        await user.click(button("Login via OTP"));
        await elapse();
        await user.type(screen.getByRole("textbox", { name: "One-time password" }), "123456");
        await user.click(button("Verify & Sign In"));
        await elapse();
      }
      expect(localStorage.getItem("rememberedIdentifier")).toBe(expected);
      expect(localStorage.getItem("rememberedPassword")).toBeNull();
      const stored = Array.from({ length: localStorage.length }, (_, i) =>
        localStorage.getItem(localStorage.key(i)!),
      );
      expect(stored).toEqual(expected ? [expected] : []);
    },
  );

  it("stores nothing when the log-in fails", async () => {
    const user = renderLogin();
    auth.login.mockRejectedValue(
      new CloudApiError(
        "Invalid credentials. Please check your email and password.",
        401,
        undefined,
        "auth",
      ),
    );
    await continueWith(user, "chef@quillmar.example");
    await user.click(screen.getByRole("checkbox", { name: "Remember me" }));
    await signInWithPassword(user);
    expect(localStorage.getItem("rememberedIdentifier")).toBeNull();
  });
});

describe("password log-in", () => {
  it("moves to /dashboard 100 ms after success, replacing /login", async () => {
    const user = renderLogin();
    await continueWith(user, "chef@quillmar.example");
    await signInWithPassword(user);
    expect(auth.login).toHaveBeenCalledWith("chef@quillmar.example", "s3cret!", "owner");
    await elapse(99);
    expect(screen.getByRole("heading", { name: "Enter Password" })).toBeInTheDocument();
    expect(button("Sign In")).toBeDisabled();
    await elapse(1);
    expect(screen.getByRole("heading", { name: "Dashboard (REPLACE)" })).toBeInTheDocument();
  });

  it("asks for a password on submit and sends nothing", async () => {
    const user = renderLogin();
    await continueWith(user, "chef@quillmar.example");
    expect(screen.queryByText("Password is required")).not.toBeInTheDocument();
    await user.click(button("Sign In"));
    await elapse();
    expect(screen.getByText("Password is required")).toBeInTheDocument();
    expect(auth.login).not.toHaveBeenCalled();
  });

  it.each([
    [
      new CloudApiError(
        "Invalid credentials. Please check your email and password.",
        401,
        undefined,
        "auth",
      ),
      "Invalid credentials. Please check your email and password.",
    ],
    [new Error("socket closed"), "An unexpected error occurred. Please try again."],
  ])("a failure (%s) shows %j and stays", async (failure, text) => {
    const user = renderLogin();
    auth.login.mockRejectedValue(failure);
    await continueWith(user, "chef@quillmar.example");
    await signInWithPassword(user);
    expect(errorLine()).toBe(text);
    expect(button("Sign In")).toBeEnabled();
    expect(auth.checkAppVersion).not.toHaveBeenCalled();
  });

  it("shows and hides the password", async () => {
    const user = renderLogin();
    await continueWith(user, "chef@quillmar.example");
    expect(screen.getByLabelText("Password")).toHaveAttribute("type", "password");
    await user.click(button("Show password"));
    expect(screen.getByLabelText("Password")).toHaveAttribute("type", "text");
    await user.click(button("Hide password"));
    expect(screen.getByLabelText("Password")).toHaveAttribute("type", "password");
  });

  it("Change returns to an empty identifier step, also from a remembered identifier", async () => {
    localStorage.setItem("rememberedIdentifier", "chef@quillmar.example");
    const user = renderLogin();
    await elapse();
    await user.click(button("Continue"));
    await elapse();
    await user.type(screen.getByLabelText("Password"), "half-typed");
    await user.click(button("Change"));
    expect(screen.getByRole("heading", { name: "Welcome Back" })).toBeInTheDocument();
    expect(identifierInput()).toHaveValue("");
    expect(button("Continue")).toBeDisabled();
    await continueWith(user, "chef@quillmar.example");
    expect(screen.getByLabelText("Password")).toHaveValue("");
  });
});

describe("one-time password", () => {
  const codeInput = () => screen.getByRole("textbox", { name: "One-time password" });

  async function openOtp(user: ReturnType<typeof renderLogin>, identifier = "98765 43210") {
    await continueWith(user, identifier);
    await user.click(button("Login via OTP"));
    await elapse();
  }

  it("sends a code and counts down to a resend", async () => {
    const user = renderLogin();
    const sending = deferred<boolean>();
    auth.sendOtp.mockReturnValueOnce(sending.promise);
    await continueWith(user, "98765 43210");
    await user.click(button("Login via OTP"));
    expect(screen.getByRole("heading", { name: "Enter OTP" })).toBeInTheDocument();
    expect(screen.getByText("We'll send a code to your phone")).toBeInTheDocument();
    expect(codeInput()).toBeDisabled();
    sending.resolve(true);
    await elapse();
    expect(auth.sendOtp).toHaveBeenCalledWith("98765 43210", "owner");
    expect(screen.getByText("Code sent to 98765 43210")).toBeInTheDocument();
    expect(codeInput()).toBeEnabled();
    expect(screen.getByText("Resend code in 60s")).toBeInTheDocument();
    await elapse(59_000);
    expect(screen.getByText("Resend code in 1s")).toBeInTheDocument();
    await elapse(1000);
    await user.click(button("Resend code"));
    await elapse();
    expect(auth.sendOtp).toHaveBeenCalledTimes(2);
    expect(screen.getByText("Resend code in 60s")).toBeInTheDocument();
  });

  it("says 'your email' for an e-mail identifier", async () => {
    const user = renderLogin();
    auth.sendOtp.mockReturnValue(new Promise(() => {}));
    await openOtp(user, "chef@quillmar.example");
    expect(screen.getByText("We'll send a code to your email")).toBeInTheDocument();
  });

  it("sends a second code and restarts one countdown after going via the password form", async () => {
    const user = renderLogin();
    await openOtp(user);
    // Half a second off the first countdown's beat, so a leftover timer would show.
    await elapse(10_500);
    expect(screen.getByText("Resend code in 50s")).toBeInTheDocument();
    await user.click(button("← Login via Password"));
    expect(screen.getByLabelText("Password")).toHaveValue("");
    await user.click(button("Login via OTP"));
    await elapse();
    expect(auth.sendOtp).toHaveBeenCalledTimes(2);
    await elapse(999);
    expect(screen.getByText("Resend code in 60s")).toBeInTheDocument();
    await elapse(1);
    expect(screen.getByText("Resend code in 59s")).toBeInTheDocument();
    for (const left of [58, 57]) {
      await elapse(1000);
      expect(screen.getByText(`Resend code in ${left}s`)).toBeInTheDocument();
    }
  });

  it.each([
    [
      new CloudApiError(
        "Cannot connect to server. Please check your connection.",
        0,
        undefined,
        "auth",
      ),
      "Cannot connect to server. Please check your connection.",
    ],
    [new Error("bridge gone"), "Failed to send OTP. Please try again."],
  ])("a failed send (%s) shows %j and sends nothing more", async (failure, text) => {
    const user = renderLogin();
    auth.sendOtp.mockRejectedValue(failure);
    await openOtp(user);
    expect(errorLine()).toBe(text);
    expect(codeInput()).toBeDisabled();
    expect(screen.queryByText(/Resend code/)).not.toBeInTheDocument();
  });

  it.each([
    ["12345", "OTP must be 6 digits"],
    ["12a456", "OTP must contain only numbers"],
    ["1234567", null],
  ])("code %j: message %j", async (typed, message) => {
    const user = renderLogin();
    await openOtp(user);
    await user.type(codeInput(), typed);
    await elapse();
    if (message) {
      expect(screen.getByText(message)).toBeInTheDocument();
      expect(button("Verify & Sign In")).toBeDisabled();
    } else {
      expect(codeInput()).toHaveValue("123456");
      expect(button("Verify & Sign In")).toBeEnabled();
    }
  });

  it("marks the code invalid when the back end answers 400", async () => {
    const user = renderLogin();
    auth.verifyOtp.mockRejectedValue(
      new CloudApiError("Invalid OTP. Please try again.", 400, undefined, "auth"),
    );
    await openOtp(user);
    await user.type(codeInput(), "654321");
    await user.click(button("Verify & Sign In"));
    await elapse();
    expect(auth.verifyOtp).toHaveBeenCalledWith("98765 43210", "654321", "owner");
    expect(errorLine()).toBe("Invalid OTP. Please try again.");
    expect(screen.getByText("Invalid OTP")).toBeInTheDocument();
    expect(codeInput()).toHaveAttribute("aria-invalid", "true");
  });

  it("logs in with a code and moves on", async () => {
    const user = renderLogin();
    await openOtp(user);
    await user.type(codeInput(), "654321");
    await user.click(button("Verify & Sign In"));
    await elapse(100);
    expect(screen.getByRole("heading", { name: "Dashboard (REPLACE)" })).toBeInTheDocument();
  });
});

describe("profile read after log-in", () => {
  const signIn = async (user: ReturnType<typeof renderLogin>) => {
    await continueWith(user, "98765 43210");
    await signInWithPassword(user);
  };
  const verify = async (user: ReturnType<typeof renderLogin>) => {
    await continueWith(user, "98765 43210");
    await user.click(button("Login via OTP"));
    await elapse();
    await user.type(screen.getByRole("textbox", { name: "One-time password" }), "123456");
    await user.click(button("Verify & Sign In"));
    await elapse();
  };
  const session = { status: "success", token: "t", account_type: "owner" as const, actor: {} };

  it.each([
    ["a password log-in", 1, signIn, () => auth.login.mockResolvedValue(session)],
    ["a code log-in", 1, verify, () => auth.verifyOtp.mockResolvedValue(session)],
    [
      "a password answer without a token",
      0,
      signIn,
      () => auth.login.mockResolvedValue({ ...session, token: undefined }),
    ],
    [
      "a refused log-in",
      0,
      signIn,
      () => auth.login.mockRejectedValue(new CloudApiError("no", 401, undefined, "auth")),
    ],
  ])("%s starts it %i times, the version check still pending", async (_, reads, logIn, answer) => {
    answer();
    const version = deferred<never>();
    auth.checkAppVersion.mockReturnValue(version.promise);
    const user = renderLogin();

    await logIn(user);

    expect(vi.mocked(cacheProfileAfterLogin)).toHaveBeenCalledTimes(reads);
    expect(screen.queryByRole("heading", { name: /^Dashboard/ })).not.toBeInTheDocument();
  });
});

describe("version check after log-in", () => {
  function versionAnswer(latest: string | undefined, extra: object = {}) {
    auth.checkAppVersion.mockResolvedValue({
      is_update_required: true,
      latest_version: latest as string,
      download_url: "https://elsewhere.example/other.exe",
      is_mandatory: false,
      release_notes: null,
      ...extra,
    });
  }

  async function logIn(user: ReturnType<typeof renderLogin>) {
    await continueWith(user, "chef@quillmar.example");
    await signInWithPassword(user);
    await elapse(1000);
  }

  it("undoes the log-in and offers the update when the page is older", async () => {
    versionAnswer("1.74", { is_mandatory: true, release_notes: "Faster billing." });
    const user = renderLogin();
    await logIn(user);
    expect(auth.clearAuth).toHaveBeenCalledOnce();
    const dialog = screen.getByRole("alertdialog", { name: "Update Required" });
    expect(dialog).toHaveTextContent(
      "You are using version 1.73. Please update to version 1.74 to continue using Quillmar.",
    );
    expect(within(dialog).getByText("This update is mandatory.")).toBeInTheDocument();
    expect(within(dialog).getByText("Faster billing.")).toBeInTheDocument();
    expect(
      within(dialog).getByText("After updating, please restart the app and log in again."),
    ).toBeInTheDocument();
    expect(screen.getByRole("heading", { name: "Enter Password" })).toBeInTheDocument();
    expect(button("Sign In")).toBeEnabled();
  });

  it.each([
    ["1.8 (older than 1.73)", () => versionAnswer("1.8")],
    ["the same version", () => versionAnswer("1.73.0")],
    ["no latest_version", () => versionAnswer(undefined)],
    [
      "a failed check",
      () =>
        auth.checkAppVersion.mockRejectedValue(
          new CloudApiError("Version check failed", 500, undefined, "auth"),
        ),
    ],
  ])("%s lets the user in", async (_, answer) => {
    answer();
    const user = renderLogin();
    await logIn(user);
    expect(screen.getByRole("heading", { name: "Dashboard (REPLACE)" })).toBeInTheDocument();
    expect(auth.clearAuth).not.toHaveBeenCalled();
  });
});

describe("installer download", () => {
  let host: FakeHost;
  let download: ReturnType<typeof deferred<string>>;

  beforeEach(() => {
    download = deferred<string>();
    host = installFakeHost({ download_file_to_downloads: () => download.promise });
    auth.checkAppVersion.mockResolvedValue({
      is_update_required: true,
      latest_version: "1.74",
      download_url: "https://elsewhere.example/other.exe",
      is_mandatory: false,
      release_notes: null,
    });
  });

  async function openDialog() {
    const user = renderLogin();
    await continueWith(user, "chef@quillmar.example");
    await signInWithPassword(user);
    return user;
  }

  const progressbar = () => screen.getByRole("progressbar", { name: "Download progress" });

  it("follows the progress events and returns to idle 5 s after success", async () => {
    const user = await openDialog();
    await user.click(button("Download & Install Update"));
    await elapse();
    expect(host.calls).toEqual([
      {
        command: "download_file_to_downloads",
        args: { url: DEFAULT_INSTALLER_DOWNLOAD_URL, filename: "QuillmarSetup.exe" },
      },
    ]);
    expect(button("Downloading... 0%")).toBeDisabled();
    expect(screen.getByText("Starting...")).toBeInTheDocument();
    expect(progressbar()).not.toHaveAttribute("aria-valuenow");

    act(() => host.emit("download-progress", { percent: 45, downloaded_mb: 4.5, total_mb: 10 }));
    expect(button("Downloading... 45%")).toBeDisabled();
    expect(screen.getByText("45%")).toBeInTheDocument();
    expect(progressbar()).toHaveAttribute("aria-valuenow", "45");

    download.resolve("C:\\Users\\chef\\Downloads\\QuillmarSetup.exe");
    await elapse();
    expect(button("✓ Downloaded!")).toBeInTheDocument();
    expect(progressbar()).toHaveAttribute("aria-valuenow", "100");
    expect(
      screen.getByText(
        "Download complete! Please run QuillmarSetup.exe from your Downloads folder to update.",
      ),
    ).toBeInTheDocument();
    expect(host.listenerCount("download-progress")).toBe(0);

    await elapse(4999);
    expect(button("✓ Downloaded!")).toBeInTheDocument();
    await elapse(1);
    expect(button("Download & Install Update")).toBeEnabled();
    expect(screen.queryByRole("progressbar")).not.toBeInTheDocument();
  });

  it("shows a failure for 3 s without the host's text, unsubscribed, and retries from 0", async () => {
    const user = await openDialog();
    await user.click(button("Download & Install Update"));
    await elapse();
    act(() => host.emit("download-progress", { percent: 30, downloaded_mb: 3, total_mb: 10 }));
    download.reject(new Error("HTTP error: 404 Not Found"));
    await elapse();
    expect(button("✗ Failed. Try Again")).toBeEnabled();
    expect(screen.queryByText(/404/)).not.toBeInTheDocument();
    expect(host.listenerCount("download-progress")).toBe(0);

    await elapse(2999);
    expect(button("✗ Failed. Try Again")).toBeInTheDocument();
    await elapse(1);
    expect(button("Download & Install Update")).toBeEnabled();

    download = deferred<string>();
    await user.click(button("Download & Install Update"));
    await elapse();
    expect(button("Downloading... 0%")).toBeDisabled();
    expect(screen.getByText("Starting...")).toBeInTheDocument();
    expect(host.listenerCount("download-progress")).toBe(1);
  });

  it("a retry during the failure display is not cut short by its reset", async () => {
    const user = await openDialog();
    await user.click(button("Download & Install Update"));
    download.reject(new Error("Stream error: reset"));
    await elapse();
    download = deferred<string>();
    await user.click(button("✗ Failed. Try Again"));
    await elapse(3000);
    expect(button("Downloading... 0%")).toBeDisabled();
    expect(host.calls).toHaveLength(2);
  });
});

describe("branding", () => {
  it("shows the newest note's headers only and hides bug fixes", () => {
    renderLogin();
    expect(screen.getByText("Restaurant Management System")).toBeInTheDocument();
    expect(screen.getByText("Current Version: v2.0")).toBeInTheDocument();
    expect(screen.getByText("Last Updated: May 2026")).toBeInTheDocument();
    expect(screen.getAllByText("Recent Fixes")).toHaveLength(1);
    expect(screen.getAllByText("New Features")).toHaveLength(1);
    expect(screen.getByText("Version 1.9")).toBeInTheDocument();
    expect(screen.queryByText("Version 2.0")).not.toBeInTheDocument();
    expect(screen.queryByText(/Fixed a crash/)).not.toBeInTheDocument();
    // Short capitalised feature lines are sub-headings, the rest bullets.
    expect(screen.getByText("Split Payments")).toBeInTheDocument();
    expect(screen.getByText("• Accept several payment methods in one bill.")).toBeInTheDocument();
    // Entries pass through the translation: a key shows its text.
    expect(screen.getByText("• Orders")).toBeInTheDocument();
  });

  it("types the product name, one letter every 200 ms after 300 ms", async () => {
    renderLogin();
    const name = () => screen.getByRole("heading", { level: 1 }).textContent;
    await elapse(300 + 200);
    expect(name()).toBe("Q");
    await elapse(7 * 200 - 1);
    expect(name()).toBe("Quillma");
    await elapse(1);
    expect(name()).toBe("Quillmar");
  });
});
