import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  CHAT_GREETING,
  CHAT_REPLY,
  CHAT_REPLY_DELAY_MS,
  SupportChatModal,
} from "./SupportChatModal";

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

const box = () => screen.getByRole("textbox", { name: "Message" });
const type = (text: string, shiftKey = false) => {
  fireEvent.change(box(), { target: { value: text } });
  fireEvent.keyDown(box(), { key: "Enter", shiftKey });
};
const texts = () =>
  Array.from(screen.getByRole("log").querySelectorAll("p:not(.support-chat__typing)")).map(
    (p) => p.textContent,
  );

describe("SupportChatModal", () => {
  it("greets once and keeps the conversation across closing and reopening", () => {
    const { rerender } = render(<SupportChatModal isOpen onClose={() => {}} />);
    type("  Printer is offline  ");
    rerender(<SupportChatModal isOpen={false} onClose={() => {}} />);
    expect(screen.queryByRole("dialog")).toBeNull();
    rerender(<SupportChatModal isOpen onClose={() => {}} />);
    expect(texts()).toEqual([CHAT_GREETING, "Printer is offline"]);
  });

  it("answers two quick messages with two replies, the first reply hiding the indicator", () => {
    render(<SupportChatModal isOpen onClose={() => {}} />);
    type("first");
    act(() => vi.advanceTimersByTime(400));
    type("second");
    expect(screen.getByText("Bot is typing...")).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(CHAT_REPLY_DELAY_MS - 400));
    expect(texts()).toEqual([CHAT_GREETING, "first", "second", CHAT_REPLY]);
    expect(screen.queryByText("Bot is typing...")).toBeNull();
    act(() => vi.advanceTimersByTime(400));
    expect(texts()).toEqual([CHAT_GREETING, "first", "second", CHAT_REPLY, CHAT_REPLY]);
  });

  it("sends nothing blank, keeps Shift+Enter for a new line and shows markup as text", () => {
    render(<SupportChatModal isOpen onClose={() => {}} />);
    fireEvent.change(box(), { target: { value: "   " } });
    expect(screen.getByRole("button", { name: "Send Message" })).toBeDisabled();
    type("<b>bold</b>", true);
    expect(texts()).toEqual([CHAT_GREETING]);
    fireEvent.click(screen.getByRole("button", { name: "Send Message" }));
    expect(texts()).toEqual([CHAT_GREETING, "<b>bold</b>"]);
    expect(screen.getByRole("log").querySelector("b")).toBeNull();
    expect(box()).toHaveValue("");
  });

  it("closes from the close button and from a click beside the window, not inside it", () => {
    const onClose = vi.fn();
    render(<SupportChatModal isOpen onClose={onClose} />);
    fireEvent.click(screen.getByRole("dialog"));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    fireEvent.click(screen.getByRole("dialog").parentElement!);
    expect(onClose).toHaveBeenCalledTimes(2);
  });

  // The frame's own listener on the document stands in for the dashboard:
  // there Escape would leave for the order screen.
  it.each([
    ["its close button", () => screen.getByRole("button", { name: "Close" })],
    ["the message box", box],
  ])("closes on Escape from %s, which the frame behind never sees", (_, target) => {
    const onClose = vi.fn();
    const frame = vi.fn();
    document.addEventListener("keydown", frame);
    try {
      render(<SupportChatModal isOpen onClose={onClose} />);
      fireEvent.keyDown(target(), { key: "Escape" });
      expect(onClose).toHaveBeenCalledTimes(1);
      expect(frame).not.toHaveBeenCalled();
    } finally {
      document.removeEventListener("keydown", frame);
    }
  });
});
