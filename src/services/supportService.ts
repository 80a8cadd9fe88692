// The support screen's frequently asked questions: a built-in set shown at
// once, and a larger set downloaded as plain text that takes its place when
// it can be read. The download and the parser never decide what the user
// sees alone: `getSupportSections` merges, and answers the built-in set on
// any failure.
import { ServiceRequestsApi } from "../api-client/api";
import { Configuration } from "../api-client/configuration";
import type { ServiceRequestResponse } from "../api-client/models";
import { getApiBaseUrl } from "../config/apiConfig";
import { FAQ_SOURCE_URL, SUPPORT_EMAIL, SUPPORT_PHONE } from "../config/support";
import { isAxiosError } from "axios";
import { createLogger } from "../utils/logger";
import { apiV1Client, logFailure } from "./cloudApiV1";
import { withinLimit } from "../utils/withinLimit";
import { errorText } from "../utils/errorText";

export interface SupportQuestion {
  id: string;
  question: string;
  answer: string;
}

export interface SupportSection {
  sectionId: string;
  sectionTitle: string;
  questions: SupportQuestion[];
}

const log = createLogger("SupportService");

const FALLBACK_SECTIONS: readonly SupportSection[] = [
  {
    sectionId: "order-page",
    sectionTitle: "Order Page",
    questions: [
      {
        id: "order_1",
        question: "How do I place a new order?",
        answer:
          "Open the Orders screen, pick a table or order type, add items from the menu and press Place Order.",
      },
      {
        id: "order_2",
        question: "Can I place an order without selecting a table?",
        answer: "Yes. Choose Takeaway or Delivery as the order type and no table is needed.",
      },
      {
        id: "order_3",
        question: "How do I modify an order after placing it?",
        answer:
          "Open the order from the running orders list, change the items and save; the kitchen gets the changes on a new ticket.",
      },
    ],
  },
  {
    sectionId: "menu-page",
    sectionTitle: "Menu Page",
    questions: [
      {
        id: "menu_1",
        question: "How do I upload my restaurant's menu?",
        answer: "Go to Menu Management and add categories and items, or import them from a file.",
      },
      {
        id: "menu_2",
        question: "Can I scan a paper menu?",
        answer:
          "Yes. Use the scan option in Menu Management to photograph a paper menu; check the read items before saving them.",
      },
      {
        id: "menu_3",
        question: "How do I categorize menu items?",
        answer:
          "Create categories first, then pick a category for each item when you add or edit it.",
      },
    ],
  },
  {
    sectionId: "login-page",
    sectionTitle: "Login Page",
    questions: [
      {
        id: "login_1",
        question: "How do I log in to QuillMAR?",
        answer:
          "Enter your registered phone number and password on the login screen and press Login.",
      },
      {
        id: "login_2",
        question: "Can I log in with just my phone number?",
        answer:
          "Yes. Staff members log in with their phone number and the password their owner set.",
      },
      {
        id: "login_3",
        question: "What should I do if I forgot my password?",
        answer:
          "Use Forgot Password on the login screen, or ask your restaurant owner to reset it.",
      },
    ],
  },
  {
    sectionId: "support",
    sectionTitle: "Support",
    questions: [
      {
        id: "support_1",
        question: "How do I contact support?",
        answer: `Call us at ${SUPPORT_PHONE} or write to ${SUPPORT_EMAIL}. You can also press the "Start Chat" button below.`,
      },
      {
        id: "support_2",
        question: "Is support available 24/7?",
        answer: "Yes. Our support team is available around the clock, every day of the year.",
      },
      {
        id: "support_3",
        question: "How do I create a support ticket?",
        answer: "Press Create New Ticket on this screen, describe the issue and press Send.",
      },
    ],
  },
  {
    sectionId: "billing-and-payments",
    sectionTitle: "Billing and Payments",
    questions: [
      {
        id: "billing_1",
        question: "How do I generate a bill?",
        answer: "Open the order and press Generate Bill; the bill prints on the bill printer.",
      },
      {
        id: "billing_2",
        question: "How do I reprint a bill?",
        answer: "Find the order in the order history and press Reprint.",
      },
      {
        id: "billing_3",
        question: "What payment methods are supported?",
        answer: "Cash, card and UPI, and split payments across them.",
      },
    ],
  },
  {
    sectionId: "kitchen-operations",
    sectionTitle: "Kitchen Operations",
    questions: [
      {
        id: "kitchen_1",
        question: "How do I send an order to the kitchen?",
        answer: "Placing an order prints its kitchen order ticket (KOT) on the kitchen printer.",
      },
      {
        id: "kitchen_2",
        question: "How do I reprint the kitchen ticket (KOT)?",
        answer: "Open the running order and press Print KOT again.",
      },
      {
        id: "kitchen_3",
        question: "Can I mark items as prepared?",
        answer: "Yes. The kitchen view lets the kitchen mark each item as prepared.",
      },
    ],
  },
];

/** A fresh copy of the built-in set, so no caller can change the shared one. */
function fallbackSections(): SupportSection[] {
  return FALLBACK_SECTIONS.map((section) => ({
    ...section,
    questions: section.questions.map((question) => ({ ...question })),
  }));
}

/** The number of questions in all sections. */
export function countQuestions(sections: readonly SupportSection[]): number {
  return sections.reduce((sum, section) => sum + section.questions.length, 0);
}

const FAQ_TIMEOUT_MS = 10_000;
const MIN_FAQ_LENGTH = 50;

/** The FAQ document's client: no session token, no JSON type; its address is whole. */
const faqAPI = apiV1Client((error) => error, {
  timeout: FAQ_TIMEOUT_MS,
  root: getApiBaseUrl,
  withToken: false,
  json: false,
});

/**
 * Downloads the FAQ document's text (inside the shell over the HTTP bridge,
 * like every request). Fails on an error status, after 10 s (the bridge
 * cannot abort, so the limit is kept here), or when the
 * text is too short to be the document.
 */
export async function fetchFaqDocument(): Promise<string> {
  const answer = await withinLimit(
    faqAPI.request<string>({
      method: "GET",
      path: FAQ_SOURCE_URL,
      headers: { Accept: "text/plain, text/html, */*", "User-Agent": "Quillmar-Desktop-App" },
      responseType: "text",
      // The document is text, even when it happens to parse as JSON.
      transformResponse: [(data: unknown) => data],
    }),
    { ms: FAQ_TIMEOUT_MS, text: "The FAQ download timed out" },
  );
  const text = typeof answer.data === "string" ? answer.data : "";
  if (text.length < MIN_FAQ_LENGTH) throw new Error("The FAQ document is too short");
  return text;
}

const MARKER = /^product\s+faq'?s?\s*$/i;
const NUMBERED = /^\d+\.\s+/;
const Q_PREFIX = /^q[.:\s]+/i;
const A_PREFIX = /^a[.:\s]+/i;
const ANSWER_PREFIX = /^answer[.:\s]+/i;

const HEADERS: Readonly<Record<string, { sectionId: string; sectionTitle: string }>> = {
  "Order Page": { sectionId: "order-page", sectionTitle: "Order Page" },
  "Menu Page": { sectionId: "menu-page", sectionTitle: "Menu Page" },
  "Login Page": { sectionId: "login-page", sectionTitle: "Login Page" },
  "Support Page \u2013 Chatbot": { sectionId: "support", sectionTitle: "Support" },
  "Support Page - Chatbot": { sectionId: "support", sectionTitle: "Support" },
  "Billing and Payments": {
    sectionId: "billing-and-payments",
    sectionTitle: "Billing and Payments",
  },
  "Billing & Payments": { sectionId: "billing-and-payments", sectionTitle: "Billing and Payments" },
  "Kitchen operations": { sectionId: "kitchen-operations", sectionTitle: "Kitchen Operations" },
  "Kitchen operations:": { sectionId: "kitchen-operations", sectionTitle: "Kitchen Operations" },
};

/**
 * Reads the FAQ document's sections: everything after the "Product FAQ's"
 * line, under the known section headers, as numbered or "Q." questions each
 * followed by its answer lines. Questions without a usable answer (more
 * than five characters) are left out.
 */
export function parseFaqDocument(text: string): SupportSection[] {
  const sections: SupportSection[] = [];
  let current: SupportSection | null = null;
  let pending: string | null = null;
  let answerLines: string[] = [];
  let started = false;

  const closePending = () => {
    if (pending !== null && current && answerLines.length > 0) {
      const answer = answerLines.join(" ").trim();
      if (answer.length > 5) {
        current.questions.push({
          id: `${current.sectionId}_${current.questions.length + 1}`,
          question: pending,
          answer,
        });
      }
      pending = null;
      answerLines = [];
    }
  };

  for (const raw of text.split("\n")) {
    const line = raw.trim();
    if (line.length < 2) continue;
    if (!started) {
      started = MARKER.test(line);
      continue;
    }
    const header = HEADERS[line];
    if (header) {
      closePending();
      current = sections.find((section) => section.sectionId === header.sectionId) ?? null;
      if (!current) {
        current = { ...header, questions: [] };
        sections.push(current);
      }
      continue;
    }
    if (!current) continue;
    const isQuestion =
      NUMBERED.test(line) ||
      Q_PREFIX.test(line) ||
      (line.endsWith("?") && line.length > 8 && pending === null);
    if (isQuestion) {
      closePending();
      // A question still pending without an answer is replaced, and lost.
      pending = line.replace(NUMBERED, "").replace(Q_PREFIX, "");
      answerLines = [];
      continue;
    }
    if (pending === null) continue;
    const answer = line.replace(A_PREFIX, "").replace(ANSWER_PREFIX, "");
    if (answer !== "" && answer !== pending) answerLines.push(answer);
  }
  closePending();
  return sections;
}

class SupportService {
  /** The built-in set, at once. */
  getFallbackSections(): SupportSection[] {
    return fallbackSections();
  }

  /**
   * The downloaded sections in their order, followed by the built-in
   * sections they lack; the built-in set when the document cannot be
   * downloaded or read. Never fails.
   */
  async getSupportSections(): Promise<SupportSection[]> {
    let parsed: SupportSection[];
    try {
      const text = await fetchFaqDocument();
      parsed = text.trim() === "" ? [] : parseFaqDocument(text);
    } catch (error) {
      log.warn(`FAQ download failed: ${errorText(error, "unknown error")}`);
      return fallbackSections();
    }
    if (parsed.length === 0) return fallbackSections();
    const present = new Set(parsed.map((section) => section.sectionId));
    return [...parsed, ...fallbackSections().filter((section) => !present.has(section.sectionId))];
  }
}

export const supportService = new SupportService();

export type TicketStatus = "open" | "in-progress" | "resolved";
export type TicketPriority = "low" | "medium" | "high";

export interface SupportTicket {
  id: string;
  subject: string;
  status: TicketStatus;
  priority: TicketPriority;
  createdDate: Date;
  lastUpdated: Date;
  description: string;
}

/** Where the screen mirrors its ticket list (dates as ISO 8601 texts). */
export const SUPPORT_TICKETS_KEY = "support_tickets";

const SUBJECT_LENGTH = 50;

/**
 * A ticket written on the support screen. It stays on this machine: there
 * is no back-end operation that takes it.
 */
export function newTicket(text: string, now: Date = new Date()): SupportTicket {
  return {
    id: `TICKET-${String(now.getTime()).slice(-6)}`,
    subject: text.length > SUBJECT_LENGTH ? `${text.slice(0, SUBJECT_LENGTH)}...` : text,
    status: "open",
    priority: "medium",
    createdDate: now,
    lastUpdated: now,
    description: text,
  };
}

const dateOr = (text: string | undefined, now: Date) => {
  const date = text ? new Date(text) : now;
  return Number.isNaN(date.getTime()) ? now : date;
};

function ticketFromRequest(request: Partial<ServiceRequestResponse>, now: Date): SupportTicket {
  return {
    id: request.request_id || String(now.getTime()),
    subject: request.message || "No subject",
    description: request.message || "",
    // The screen shows every open request as an open ticket of medium priority.
    status: "open",
    priority: "medium",
    createdDate: dateOr(request.created_at, now),
    lastUpdated: dateOr(request.updated_at, now),
  };
}

/** The stored ticket list; an empty list when storage is missing or unreadable. */
export function readStoredTickets(): SupportTicket[] {
  try {
    const parsed: unknown = JSON.parse(localStorage.getItem(SUPPORT_TICKETS_KEY) ?? "[]");
    if (!Array.isArray(parsed)) return [];
    return parsed.map((ticket: SupportTicket & { createdDate: string; lastUpdated: string }) => ({
      ...ticket,
      createdDate: new Date(ticket.createdDate),
      lastUpdated: new Date(ticket.lastUpdated),
    }));
  } catch {
    return [];
  }
}

/** Mirrors the list in storage; a storage that refuses is ignored. */
export function storeTickets(tickets: readonly SupportTicket[]): void {
  try {
    localStorage.setItem(SUPPORT_TICKETS_KEY, JSON.stringify(tickets));
  } catch {
    log.warn("The support tickets could not be stored");
  }
}

/**
 * The back end's open service requests as tickets, in its order; on any
 * failure the stored list. Logs a failure by its message and status only.
 */
export async function loadSupportTickets(): Promise<SupportTicket[]> {
  try {
    const basePath = getApiBaseUrl();
    if (!basePath) throw new Error("The cloud API address is not set");
    const token = localStorage.getItem("authToken") ?? localStorage.getItem("auth_token");
    const answer = await new ServiceRequestsApi(
      new Configuration({ basePath }),
    ).listServiceRequestsByStatusApiV1ServiceRequestsStatusStatusGet(
      "REQUEST_CREATED",
      token ? `Bearer ${token}` : undefined,
    );
    const now = new Date();
    if (!Array.isArray(answer.data)) throw new Error("The service requests answer is no list");
    return answer.data.map((request) => ticketFromRequest(request, now));
  } catch (error) {
    const status = isAxiosError(error) ? error.response?.status : undefined;
    logFailure(log, `Loading support tickets failed: ${errorText(error, "unknown error")}`, status);
    return readStoredTickets();
  }
}
