import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { FuturisticAlert, type FuturisticAlertProps } from "./FuturisticAlert";

// A page behind the alert that reacts to keys the way the frame and the order
// screen do: document and window listeners in the bubbling phase.
const reachedPage: string[] = [];
const pageListener = (event: KeyboardEvent) => reachedPage.push(event.key);

beforeEach(() => {
  vi.useFakeTimers();
  reachedPage.length = 0;
  document.addEventListener("keydown", pageListener);
  window.addEventListener("keydown", pageListener);
});
afterEach(() => {
  document.removeEventListener("keydown", pageListener);
  window.removeEventListener("keydown", pageListener);
  vi.useRealTimers();
});

function open(props: Partial<FuturisticAlertProps> = {}) {
  const onClose = vi.fn();
  const view = render(
    <>
      <button type="button">Paneer Tikka</button>
      <FuturisticAlert
        isOpen
        onClose={onClose}
        type="warning"
        title="Confirm Logout"
        message="Are you sure you want to logout?"
        {...props}
      />
    </>,
  );
  const dialog = () => screen.getByRole("alertdialog");
  const press = (key: string, init: KeyboardEventInit = {}) =>
    fireEvent.keyDown(document.activeElement ?? document.body, { key, ...init });
  return { onClose, view, dialog, press };
}

it("is a modal alert dialog named by its title and described by its message", () => {
  open();
  const dialog = screen.getByRole("alertdialog", {
    name: "Confirm Logout",
    description: "Are you sure you want to logout?",
  });
  expect(dialog).toHaveAttribute("aria-modal", "true");
});

describe("closing by itself", () => {
  it("shows no buttons, ignores Escape and closes after autoClose ms", () => {
    const { onClose, dialog, press } = open({ type: "success", autoClose: 3000 });
    expect(dialog().querySelectorAll("button")).toHaveLength(0);
    press("Escape");
    act(() => vi.advanceTimersByTime(2999));
    expect(onClose).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1));
    expect(onClose).toHaveBeenCalledOnce();
  });

  it("closes earlier on a click beside the card", () => {
    const { onClose, dialog } = open({ autoClose: 3000 });
    fireEvent.click(dialog());
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.click(dialog().parentElement!);
    expect(onClose).toHaveBeenCalledOnce();
  });
});

describe("a confirmation", () => {
  const props = { cancelText: "Cancel", confirmText: "Yes, Proceed" };

  it.each([
    ["the Cancel button", () => fireEvent.click(screen.getByRole("button", { name: "Cancel" }))],
    ["the close button", () => fireEvent.click(screen.getByRole("button", { name: "Close" }))],
    ["Escape", () => fireEvent.keyDown(document.body, { key: "Escape" })],
  ])("%s closes it without running the action", (_way, act) => {
    const onConfirm = vi.fn();
    const { onClose } = open({ ...props, onConfirm });
    act();
    expect(onClose).toHaveBeenCalledOnce();
    expect(onConfirm).not.toHaveBeenCalled();
  });

  it("the confirm button runs the action once, then closes", () => {
    const calls: string[] = [];
    const { onClose } = open({ ...props, onConfirm: () => calls.push("confirm") });
    onClose.mockImplementation(() => calls.push("close"));
    fireEvent.click(screen.getByRole("button", { name: "Yes, Proceed" }));
    expect(calls).toEqual(["confirm", "close"]);
  });

  it("offers the buttons in the order close, cancel, confirm", () => {
    const { dialog } = open(props);
    expect(
      Array.from(dialog().querySelectorAll("button"), (b) => b.textContent || b.ariaLabel),
    ).toEqual(["Close", "Cancel", "Yes, Proceed"]);
  });

  it("labels a lone confirm button OK by default", () => {
    open();
    expect(screen.getByRole("button", { name: "OK" })).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Cancel" })).not.toBeInTheDocument();
  });
});

describe("keys while open", () => {
  it.each([
    ["ArrowUp", false],
    ["ArrowDown", false],
    ["ArrowLeft", false],
    ["ArrowRight", false],
    ["Tab", false],
    ["Escape", false],
    ["Enter", true],
    ["b", true],
    ["F7", true],
  ])("%s reaches the page behind: %j", (key, reaches) => {
    const { press } = open();
    press(key);
    expect(reachedPage.includes(key)).toBe(reaches);
  });

  it("arrow keys reach the page again once the alert has closed", () => {
    const { view, press } = open();
    view.rerender(
      <FuturisticAlert isOpen={false} onClose={() => {}} type="info" title="t" message="m" />,
    );
    press("ArrowDown");
    expect(reachedPage).toContain("ArrowDown");
  });

  it("Tab and Shift+Tab cycle through the card's buttons and wrap", () => {
    const { press } = open({ cancelText: "Cancel" });
    act(() => vi.advanceTimersByTime(600));
    const focused = () => document.activeElement?.textContent || document.activeElement?.ariaLabel;
    const order: (string | null | undefined)[] = [focused()];
    for (let i = 0; i < 3; i++) {
      press("Tab");
      order.push(focused());
    }
    press("Tab", { shiftKey: true });
    order.push(focused());
    press("Tab", { shiftKey: true });
    order.push(focused());
    expect(order).toEqual(["Close", "Cancel", "OK", "Close", "OK", "Cancel"]);
  });
});

describe("focus", () => {
  it("moves to the first button 600 ms after opening and back 100 ms after closing", () => {
    const before = document.createElement("input");
    document.body.append(before);
    before.focus();
    const { view } = open({ cancelText: "Cancel" });
    act(() => vi.advanceTimersByTime(599));
    expect(before).toHaveFocus();
    act(() => vi.advanceTimersByTime(1));
    expect(screen.getByRole("button", { name: "Close" })).toHaveFocus();

    view.rerender(
      <FuturisticAlert isOpen={false} onClose={() => {}} type="info" title="t" message="m" />,
    );
    act(() => vi.advanceTimersByTime(99));
    expect(before).not.toHaveFocus();
    act(() => vi.advanceTimersByTime(1));
    expect(before).toHaveFocus();
    before.remove();
  });
});

it("keeps the page behind from scrolling while open", () => {
  document.body.style.overflow = "auto";
  const { view } = open();
  expect(document.body.style.overflow).toBe("hidden");
  view.rerender(
    <FuturisticAlert isOpen={false} onClose={() => {}} type="info" title="t" message="m" />,
  );
  expect(document.body.style.overflow).toBe("auto");
  document.body.style.overflow = "";
});

describe("logo", () => {
  it("removes the logo area when the picture fails to load", () => {
    const { dialog } = open();
    const logo = screen.getByRole("img", { name: "Quillmar" });
    fireEvent.error(logo);
    expect(screen.queryByRole("img", { name: "Quillmar" })).not.toBeInTheDocument();
    expect(dialog().querySelector(".futuristic-alert__logo")).toBeNull();
  });

  it("is left out with showLogo false", () => {
    open({ showLogo: false });
    expect(screen.queryByRole("img", { name: "Quillmar" })).not.toBeInTheDocument();
  });
});

it("renders nothing while closed", () => {
  render(<FuturisticAlert isOpen={false} onClose={() => {}} type="error" title="t" message="m" />);
  expect(screen.queryByRole("alertdialog")).not.toBeInTheDocument();
});
