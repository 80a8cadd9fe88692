import { act, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ToastProvider, newToastId } from "../context/ToastContext";
import { useToast, type ToastApi } from "../hooks/useToast";
import { ToastContainer } from "./ToastContainer";

let api: ToastApi;
const seen = new Set<ToastApi>();
function Capture() {
  api = useToast();
  seen.add(api);
  return null;
}

function mount() {
  seen.clear();
  render(
    <ToastProvider>
      <Capture />
      <ToastContainer />
    </ToastProvider>,
  );
}

const titles = () =>
  screen.queryAllByRole("status").map((toast) => within(toast).getByText(/^Toast \d$/).textContent);

beforeEach(() => {
  vi.useFakeTimers();
  mount();
});
afterEach(() => vi.useRealTimers());

it("stacks five toasts in the order added; each leaves 3000 ms after its own addition", () => {
  const kinds = ["success", "error", "warning", "info", "success"] as const;
  kinds.forEach((kind, i) => {
    if (i > 0) act(() => vi.advanceTimersByTime(200));
    act(() => void api[kind](`Toast ${i + 1}`, `message ${i + 1}`));
  });
  // Added at 0, 200, 400, 600 and 800 ms.
  expect(titles()).toEqual(["Toast 1", "Toast 2", "Toast 3", "Toast 4", "Toast 5"]);

  act(() => vi.advanceTimersByTime(3000 - 800 - 1)); // t = 2999
  expect(titles()).toHaveLength(5);
  act(() => vi.advanceTimersByTime(1)); // t = 3000
  expect(titles()).toEqual(["Toast 2", "Toast 3", "Toast 4", "Toast 5"]);
  act(() => vi.advanceTimersByTime(400)); // t = 3400
  expect(titles()).toEqual(["Toast 4", "Toast 5"]);
  act(() => vi.advanceTimersByTime(400)); // t = 3800
  expect(titles()).toEqual([]);
});

it.each([
  [0, true],
  [-1, true],
  [5000, true],
  [undefined, false],
])("with duration %j the toast is still there after 4 s: %j", (duration, stays) => {
  act(() => void api.warning("Printer offline", "", { duration }));
  act(() => vi.advanceTimersByTime(4000));
  expect(screen.queryByText("Printer offline") !== null).toBe(stays);
});

describe("clicks", () => {
  // Clicks need no clock, and user-event waits on real timers.
  beforeEach(() => vi.useRealTimers());
  const user = () => userEvent.setup();

  it("the close button removes a toast and never runs its action", async () => {
    const onClick = vi.fn();
    act(() => void api.info("New QR order", "Table 4", { duration: 0, onClick }));
    await user().click(screen.getByRole("button", { name: "Close notification" }));
    expect(screen.queryByText("New QR order")).not.toBeInTheDocument();
    expect(onClick).not.toHaveBeenCalled();
  });

  it("a click on a toast with an action runs it once and removes the toast", async () => {
    const onClick = vi.fn();
    act(() => void api.info("New QR order", "Table 4", { onClick }));
    await user().click(screen.getByText("Table 4"));
    expect(onClick).toHaveBeenCalledOnce();
    expect(screen.queryByText("New QR order")).not.toBeInTheDocument();
  });

  it("a toast without an action ignores clicks", async () => {
    act(() => void api.success("Saved"));
    await user().click(screen.getByText("Saved"));
    expect(screen.getByText("Saved")).toBeInTheDocument();
  });
});

it("shows the message only when it is not empty", () => {
  act(() => void api.error("Sync failed", ""));
  const toast = screen.getByRole("status");
  expect(toast.querySelectorAll("p")).toHaveLength(1);
  act(() => void api.error("Print failed", "Printer not connected"));
  expect(screen.getByText("Printer not connected")).toBeInTheDocument();
});

it("keeps handing out the same operations while the list changes", () => {
  act(() => void api.success("One"));
  act(() => void api.success("Two"));
  act(() => vi.advanceTimersByTime(3000));
  expect(seen.size).toBe(1);
});

it("answers ids made of the time and nine random characters", () => {
  let id = "";
  act(() => {
    id = api.info("Hello");
  });
  expect(id).toMatch(/^toast-\d{13}-[0-9a-z]{9}$/);
  expect(newToastId(1700000000000)).toMatch(/^toast-1700000000000-[0-9a-z]{9}$/);
});
