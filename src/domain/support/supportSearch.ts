// What the support screen's search box keeps, and the keyboard's item list.
import type { SupportSection, SupportTicket } from "../../services/supportService";

/** Case-insensitive containment on the trimmed search text; a blank search keeps everything. */
export function filterSupport(
  query: string,
  tickets: readonly SupportTicket[],
  sections: readonly SupportSection[],
) {
  const q = query.trim().toLowerCase();
  if (q === "") return { tickets: [...tickets], sections: [...sections] };
  const has = (text: string) => text.toLowerCase().includes(q);
  return {
    tickets: tickets.filter((t) => has(t.id) || has(t.subject) || has(t.description)),
    sections: sections
      .map((s) => ({
        ...s,
        questions: s.questions.filter((x) => has(x.question) || has(x.answer)),
      }))
      .filter((s) => s.questions.length > 0),
  };
}

export type SupportItem =
  | { kind: "ticket"; id: string }
  | { kind: "section"; id: string }
  | { kind: "question"; id: string };

/** Tickets, then each section's header and, when expanded, its questions. */
export function navigableItems(
  tickets: readonly SupportTicket[],
  sections: readonly SupportSection[],
  expanded: ReadonlySet<string>,
): SupportItem[] {
  return [
    ...tickets.map((t) => ({ kind: "ticket" as const, id: t.id })),
    ...sections.flatMap((s) => [
      { kind: "section" as const, id: s.sectionId },
      ...(expanded.has(s.sectionId)
        ? s.questions.map((q) => ({ kind: "question" as const, id: q.id }))
        : []),
    ]),
  ];
}

/** The next selection for an arrow key: no wrap; from no selection, the first item. */
export function stepSelection(current: number, count: number, forward: boolean): number {
  if (count === 0) return -1;
  if (current < 0) return 0;
  return forward ? Math.min(current + 1, count - 1) : Math.max(current - 1, 0);
}

/** "Dec 14, 2026". */
export const longDate = (date: Date) =>
  date.toLocaleDateString("en-US", { month: "short", day: "numeric", year: "numeric" });
