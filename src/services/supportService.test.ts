import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { FAQ_SOURCE_URL, SUPPORT_EMAIL, SUPPORT_PHONE } from "../config/support";
import { installFakeCloud, type CloudReply } from "../testing/fakeCloud";
import {
  countQuestions,
  fetchFaqDocument,
  loadSupportTickets,
  newTicket,
  parseFaqDocument,
  readStoredTickets,
  storeTickets,
  supportService,
  SUPPORT_TICKETS_KEY,
  type SupportSection,
} from "./supportService";

beforeEach(() => {
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

const doc = (...lines: string[]) =>
  ["Intro text that is ignored", "Product FAQ's", ...lines].join("\n");

/** The parsed questions as "sectionId: question = answer" lines, easy to compare. */
const flat = (sections: SupportSection[]) =>
  sections.flatMap((s) => s.questions.map((q) => `${q.id}: ${q.question} = ${q.answer}`));

describe("parseFaqDocument", () => {
  it.each<[string, string, string[]]>([
    ["a blank text", "   \n  ", []],
    [
      "questions before the marker line",
      ["Order Page", "1. How do I print?", "A: Press the print button."].join("\n"),
      [],
    ],
    [
      "a numbered question and an 'A:' answer",
      doc("Order Page", "1. How do I print a bill?", "A: Press the print button."),
      ["order-page_1: How do I print a bill? = Press the print button."],
    ],
    [
      "a 'Q.' question, an 'A ' answer and an 'Answer:' answer spread over lines",
      doc("Menu Page", "Q. Can I add photos?", "A Yes, from the item editor.", "Answer: Any JPEG."),
      ["menu-page_1: Can I add photos? = Yes, from the item editor. Any JPEG."],
    ],
    [
      "an answer of five characters dropping its question, the count going on",
      doc("Login Page", "1. Is it free?", "A: Yes.", "2. Can staff log in?", "A: Yes, by phone."),
      ["login-page_1: Can staff log in? = Yes, by phone."],
    ],
    [
      "a '?' line after a pending question taken as its answer",
      doc("Order Page", "Where is the menu?", "Did you look on the left?"),
      ["order-page_1: Where is the menu? = Did you look on the left?"],
    ],
    [
      "en dash and hyphen headers continuing one section",
      doc(
        "Support Page \u2013 Chatbot",
        "1. Is there a chat?",
        "A: Yes, press Start Chat.",
        "Support Page - Chatbot",
        "2. Who answers it?",
        "A: The support bot.",
      ),
      [
        "support_1: Is there a chat? = Yes, press Start Chat.",
        "support_2: Who answers it? = The support bot.",
      ],
    ],
    [
      "a question with no answer lost to the next one",
      doc("Kitchen operations:", "1. Lost question?", "2. Kept question?", "A: This one counts."),
      ["kitchen-operations_1: Kept question? = This one counts."],
    ],
    [
      "an answer line repeating the question not counted",
      doc("Billing & Payments", "Q: Split bills?", "Split bills?", "A: Not counted alone"),
      ["billing-and-payments_1: Split bills? = Not counted alone"],
    ],
  ])("reads %s", (_, text, expected) => {
    expect(flat(parseFaqDocument(text))).toEqual(expected);
  });

  it.each(["Product FAQ's", "product faqs", "PRODUCT   FAQ  ", "Product FAQ"])(
    "starts after the marker %j",
    (marker) => {
      const text = [marker, "Order Page", "1. How do I start?", "A: Open the app."].join("\n");
      expect(parseFaqDocument(text)).toHaveLength(1);
    },
  );

  it("keeps sections in the order of their first header with their titles", () => {
    const sections = parseFaqDocument(
      doc(
        "Kitchen operations",
        "1. One?",
        "A: First answer.",
        "Order Page",
        "1. Two?",
        "A: Second answer.",
      ),
    );
    expect(sections.map((s) => [s.sectionId, s.sectionTitle])).toEqual([
      ["kitchen-operations", "Kitchen Operations"],
      ["order-page", "Order Page"],
    ]);
  });
});

const faqOf = (sectionHeader: string, count: number) =>
  doc(
    sectionHeader,
    ...Array.from({ length: count }, (_, i) => [
      `${i + 1}. Downloaded question ${i + 1}?`,
      `A: Downloaded answer ${i + 1}.`,
    ]).flat(),
  );

const BUILT_IN_IDS = [
  "order-page",
  "menu-page",
  "login-page",
  "support",
  "billing-and-payments",
  "kitchen-operations",
];

describe("supportService", () => {
  it("has a built-in set of six sections and 18 questions naming the support contacts", () => {
    const sections = supportService.getFallbackSections();
    expect(sections.map((s) => s.sectionId)).toEqual(BUILT_IN_IDS);
    expect(countQuestions(sections)).toBe(18);
    const contact = sections[3].questions[0].answer;
    expect(contact).toContain(SUPPORT_PHONE);
    expect(contact).toContain(SUPPORT_EMAIL);
    expect(contact).toContain('"Start Chat"');
  });

  it("puts a downloaded Order Page section of five first, then the five other built-in sections", async () => {
    installFakeCloud(() => ({ text: faqOf("Order Page", 5) }));
    const sections = await supportService.getSupportSections();
    expect(sections.map((s) => s.sectionId)).toEqual(BUILT_IN_IDS);
    expect(sections[0].questions[4]).toEqual({
      id: "order-page_5",
      question: "Downloaded question 5?",
      answer: "Downloaded answer 5.",
    });
    expect(countQuestions(sections)).toBe(20);
  });

  it.each<[string, CloudReply]>([
    ["a server error", { status: 500, text: "x".repeat(80) }],
    ["no answer", "no answer"],
    ["a text under 50 characters", { text: "Product FAQ's\nOrder Page" }],
    [
      "a document without known sections",
      { text: "Product FAQ's\n" + "Nothing here at all. ".repeat(5) },
    ],
  ])("answers the built-in set for %s", async (_, reply) => {
    installFakeCloud(() => reply);
    await expect(supportService.getSupportSections()).resolves.toEqual(
      supportService.getFallbackSections(),
    );
  });

  it("downloads the document without the session token, with its own headers", async () => {
    localStorage.setItem("authToken", "secret");
    const cloud = installFakeCloud(() => ({ text: faqOf("Menu Page", 1) }));
    await expect(fetchFaqDocument()).resolves.toContain("Downloaded question 1?");
    const [request] = cloud.requests();
    expect(request).toMatchObject({ method: "GET", url: FAQ_SOURCE_URL });
    expect(request.headers).toMatchObject({
      Accept: "text/plain, text/html, */*",
      "User-Agent": "Quillmar-Desktop-App",
    });
    expect(request.headers?.Authorization).toBeUndefined();
    localStorage.removeItem("authToken");
  });

  it("gives up on a download that does not answer within 10 seconds", async () => {
    vi.useFakeTimers();
    try {
      installFakeCloud(() => new Promise<CloudReply>(() => {}));
      const result = fetchFaqDocument();
      const settled = expect(result).rejects.toThrow();
      await vi.advanceTimersByTimeAsync(10_000);
      await settled;
    } finally {
      vi.useRealTimers();
    }
  });
});

describe("support tickets", () => {
  const now = new Date("2026-12-14T10:00:00.123Z");

  it.each<[number, string]>([
    [50, "x".repeat(50)],
    [51, `${"x".repeat(50)}...`],
  ])("a text of %i characters gets the subject %j", (length, subject) => {
    const text = "x".repeat(length);
    expect(newTicket(text, now)).toEqual({
      id: `TICKET-${String(now.getTime()).slice(-6)}`,
      subject,
      description: text,
      status: "open",
      priority: "medium",
      createdDate: now,
      lastUpdated: now,
    });
  });

  it("maps the open service requests with the stored token, whatever their own status", async () => {
    localStorage.setItem("auth_token", "older-token");
    const cloud = installFakeCloud(() => ({
      body: [
        {
          request_id: "SR-1",
          message: "Printer not printing",
          status: "IN_PROGRESS",
          priority: "HIGH",
          created_at: "2026-12-14T09:00:00Z",
          updated_at: "2026-12-14T09:30:00Z",
        },
        { request_id: "", message: "", created_at: "", updated_at: "" },
      ],
    }));
    const tickets = await loadSupportTickets();
    expect(tickets[0]).toEqual({
      id: "SR-1",
      subject: "Printer not printing",
      description: "Printer not printing",
      status: "open",
      priority: "medium",
      createdDate: new Date("2026-12-14T09:00:00Z"),
      lastUpdated: new Date("2026-12-14T09:30:00Z"),
    });
    expect(tickets[1]).toMatchObject({ subject: "No subject", description: "" });
    expect(tickets[1].id).toMatch(/^\d+$/);
    const [request] = cloud.requests();
    expect(request.url).toMatch(/\/api\/v1\/service-requests\/status\/REQUEST_CREATED$/);
    expect(request.headers?.Authorization).toBe("Bearer older-token");
  });

  it.each<[string, CloudReply]>([
    ["an HTTP error", { status: 503, body: { detail: "down" } }],
    ["no answer", "no answer"],
  ])("answers the stored list on %s, logging no token", async (_, reply) => {
    localStorage.setItem("authToken", "secret-token");
    const stored = [newTicket("Written here before", now)];
    storeTickets(stored);
    installFakeCloud(() => reply);
    await expect(loadSupportTickets()).resolves.toEqual(stored);
    const logged = vi.mocked(console.error).mock.calls.flat().join(" ");
    expect(logged).toContain("Loading support tickets failed");
    expect(logged).not.toContain("secret-token");
  });

  it.each(["not json", '{"a":1}'])("reads unreadable storage %j as no tickets", (content) => {
    localStorage.setItem(SUPPORT_TICKETS_KEY, content);
    expect(readStoredTickets()).toEqual([]);
  });
});
