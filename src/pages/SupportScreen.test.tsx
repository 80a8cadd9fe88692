import { act, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { FAQ_SOURCE_URL } from "../config/support";
import { LanguageProvider } from "../context/LanguageContext";
import {
  newTicket,
  readStoredTickets,
  storeTickets,
  SUPPORT_TICKETS_KEY,
} from "../services/supportService";
import { deferred } from "../testing/deferred";
import { installFakeCloud, type CloudReply } from "../testing/fakeCloud";
import SupportScreen from "./SupportScreen";

const SR1 = {
  request_id: "SR-1",
  message: "Printer not printing",
  status: "REQUEST_CREATED",
  priority: "HIGH",
  created_at: "2026-12-14T09:00:00",
  updated_at: "2026-12-14T09:00:00",
};

const faqWith = (count: number) =>
  [
    "Product FAQ's",
    "Menu Page",
    ...Array.from({ length: count }, (_, i) => [
      `${i + 1}. Downloaded ${i + 1}?`,
      "A: An answer.",
    ]).flat(),
  ].join("\n");

function cloud(faq: CloudReply, requests: CloudReply | Promise<CloudReply> = { body: [SR1] }) {
  return installFakeCloud((request) => (request.url === FAQ_SOURCE_URL ? faq : requests));
}

const renderScreen = () =>
  render(
    <LanguageProvider>
      <SupportScreen />
    </LanguageProvider>,
  );

const faqArea = () => screen.getByRole("region", { name: "Frequently Asked Questions" });

beforeEach(() => {
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe("SupportScreen FAQ", () => {
  it.each<[string, number, boolean]>([
    ["19 questions in all", 4, true],
    ["18 questions in all", 3, false],
  ])("with a download making %s replaces the built-in set: %s", async (_, count, replaced) => {
    cloud({ text: faqWith(count) });
    renderScreen();
    expect(within(faqArea()).getByText("How do I place a new order?")).toBeInTheDocument();
    if (replaced) {
      expect(await within(faqArea()).findByText("Downloaded 1?")).toBeInTheDocument();
      expect(within(faqArea()).queryByText("How do I upload my restaurant's menu?")).toBeNull();
    } else {
      await screen.findByText("Printer not printing");
      await act(async () => {});
      expect(within(faqArea()).queryByText("Downloaded 1?")).toBeNull();
    }
  });

  it("searches tickets and questions, counting matches and naming a search without any", async () => {
    cloud({ status: 500 });
    renderScreen();
    await screen.findByText("Printer not printing");
    const search = screen.getByRole("searchbox", { name: "Search tickets & FAQs" });
    await userEvent.type(search, "  NOT PRINTING ");
    expect(screen.getByText("Printer not printing")).toBeInTheDocument();
    expect(screen.getByText(/result\(s\) found/)).toHaveTextContent("0 result(s) found");
    expect(within(faqArea()).getByText('No FAQs found for " NOT PRINTING "')).toBeInTheDocument();
    await userEvent.clear(search);
    await userEvent.type(search, "kot");
    expect(screen.queryByText("Printer not printing")).toBeNull();
    expect(screen.getByText(/result\(s\) found/)).toHaveTextContent("2 result(s) found");
  });
});

describe("SupportScreen tickets", () => {
  it("shows the stored list, including tickets written here, when the back end fails", async () => {
    const stored = [
      newTicket("Written last visit"),
      { ...newTicket("From the cloud"), id: "SR-9" },
    ];
    storeTickets(stored);
    cloud({ status: 500 }, "no answer");
    renderScreen();
    expect(await screen.findByText("Written last visit")).toBeInTheDocument();
    expect(screen.getByText("SR-9")).toBeInTheDocument();
  });

  it("never writes the empty start, then mirrors the server's list and each new ticket", async () => {
    storeTickets([newTicket("Old local ticket")]);
    const pending = deferred<CloudReply>();
    cloud({ status: 500 }, pending.promise);
    renderScreen();
    await act(async () => {});
    expect(readStoredTickets().map((x) => x.subject)).toEqual(["Old local ticket"]);
    pending.resolve({ body: [SR1] });
    await screen.findByText("Printer not printing");
    expect(readStoredTickets().map((x) => x.id)).toEqual(["SR-1"]);
    expect(screen.getByText("1 active")).toBeInTheDocument();

    await userEvent.click(screen.getByRole("button", { name: "Create New Ticket" }));
    const dialog = screen.getByRole("dialog", { name: "Start New Support Ticket" });
    await userEvent.type(within(dialog).getByRole("textbox"), "Drawer stuck");
    await userEvent.click(within(dialog).getByRole("button", { name: "Cancel" }));
    await userEvent.click(screen.getByRole("button", { name: "Start Chat" }));
    const again = screen.getByRole("dialog", { name: "Start New Support Ticket" });
    expect(within(again).getByRole("textbox")).toHaveValue("Drawer stuck");
    await userEvent.click(within(again).getByRole("button", { name: "Send" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(JSON.parse(localStorage.getItem(SUPPORT_TICKETS_KEY)!)).toMatchObject([
      { subject: "Drawer stuck", status: "open" },
      { id: "SR-1" },
    ]);
  });

  it("moves the selection with arrows without wrapping and opens a ticket with Enter", async () => {
    cloud({ status: 500 });
    renderScreen();
    await screen.findByText("Printer not printing");
    fireEvent.keyDown(window, { key: "ArrowUp" });
    const ticket = screen.getByText("Printer not printing").closest("button")!;
    expect(ticket).toHaveClass("is-selected");
    fireEvent.keyDown(window, { key: "ArrowLeft" });
    expect(ticket).toHaveClass("is-selected");
    // 1 ticket + 6 headers + 18 questions: the last question stays selected.
    for (let i = 0; i < 30; i++) fireEvent.keyDown(window, { key: "ArrowDown" });
    const last = screen.getByRole("button", { name: "Can I mark items as prepared?" });
    expect(last).toHaveClass("is-selected");
    fireEvent.keyDown(window, { key: "Enter" });
    expect(last).toHaveAttribute("aria-expanded", "true");
    fireEvent.keyDown(window, { key: "Escape" });
    expect(last).not.toHaveClass("is-selected");

    fireEvent.keyDown(window, { key: "ArrowDown" });
    fireEvent.keyDown(window, { key: "Enter" });
    const detail = screen.getByRole("dialog", { name: "Printer not printing" });
    expect(within(detail).getByText(/Dec 14, 2026/)).toBeInTheDocument();
    fireEvent.keyDown(window, { key: "ArrowDown" });
    await userEvent.click(within(detail).getAllByRole("button", { name: "Close" })[1]);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(ticket).toHaveClass("is-selected");
  });
});
