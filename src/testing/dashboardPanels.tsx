// The dashboard panels as the page hosts them, for page tests: inside the
// language and theme providers, with a size for recharts (jsdom lays nothing
// out) and a fake cloud that answers each analytics path from the test's table.
import { render } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, vi } from "vitest";
import { LanguageProvider, useLanguage } from "../context/LanguageContext";
import { ThemeProvider } from "../context/ThemeContext";
import type { ProxyRequestArgs } from "../types/proxy";
import { installFakeCloud, type CloudReply } from "./fakeCloud";

/** Gives every element a 800 × 300 box and a ResizeObserver, so charts draw. */
function installChartSize() {
  vi.stubGlobal(
    "ResizeObserver",
    class {
      observe() {}
      unobserve() {}
      disconnect() {}
    },
  );
  vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(800);
  vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockReturnValue(300);
}

export type PanelPath = "kpis" | "sales" | "menu-performance" | "inventory" | "customers";

type Answer = CloudReply | ((request: ProxyRequestArgs) => CloudReply | Promise<CloudReply>);

/** The analytics path a request went to, by its last segment. */
function panelPath(request: ProxyRequestArgs): PanelPath | undefined {
  const path = new URL(request.url).pathname;
  if (path.endsWith("/loyalty/admin/customers")) return "customers";
  const match = /\/dashboard\/(kpis|sales|menu-performance|inventory)$/.exec(path);
  return match ? (match[1] as PanelPath) : undefined;
}

/** Answers each panel path from `answers`; an unnamed path answers an empty record. */
export function installPanelCloud(answers: Partial<Record<PanelPath, Answer>>) {
  const cloud = installFakeCloud((request) => {
    const path = panelPath(request);
    const answer = path ? answers[path] : undefined;
    if (answer === undefined) return { body: path === "customers" ? [] : {} };
    return typeof answer === "function" ? answer(request) : answer;
  });
  return {
    ...cloud,
    /** The requests to one path, oldest first. */
    to: (path: PanelPath) => cloud.requests().filter((r) => panelPath(r) === path),
  };
}

/** A button per language, named "Language hi" and so on. */
function LanguageButtons() {
  const { setLanguage } = useLanguage();
  return (
    <>
      {(["en", "hi", "te"] as const).map((code) => (
        <button key={code} type="button" onClick={() => setLanguage(code)}>
          Language {code}
        </button>
      ))}
    </>
  );
}

/** `ui` inside the theme and language providers, with the language buttons beside it. */
export function renderInProviders(ui: ReactNode) {
  const wrap = (node: ReactNode) => (
    <ThemeProvider>
      <LanguageProvider>
        <LanguageButtons />
        {node}
      </LanguageProvider>
    </ThemeProvider>
  );
  const view = render(wrap(ui));
  return { ...view, rerender: (next: ReactNode) => view.rerender(wrap(next)) };
}

/** A full KPI record; `overrides` replace whole groups (undefined leaves one out). */
export function kpiRecord(overrides: Record<string, unknown> = {}): Record<string, unknown> {
  const record: Record<string, unknown> = {
    start: "2026-12-13T18:30:00.000Z",
    end: "2026-12-14T18:29:59.999Z",
    generated_at: "2026-12-14T12:00:00.000Z",
    revenue: {
      gross_revenue: 0,
      net_revenue: 0,
      total_discount_amount: 0,
      total_tax: 0,
      total_service_charge: 0,
      total_tip: 0,
      order_count: 0,
    },
    average_order_value: { gross_aov: 0, net_aov: 0 },
    most_sold_item: null,
    operating_hours: { shift_based_hours: 0, order_based_hours: 0, days_covered: 1 },
    payment_mode_breakdown: null,
    ...overrides,
  };
  for (const key of Object.keys(record)) if (record[key] === undefined) delete record[key];
  return record;
}

/**
 * Panel tests run, by default, in Indian time on Wednesday 16 December 2026,
 * 10:00, with a size for charts and quiet error logs; all of it is undone
 * after each test. `at` is a local date-time without zone, read in `tz`.
 */
export function setUpPanelTests({ tz = "Asia/Kolkata", at = "2026-12-16T10:00:00" } = {}) {
  const zone = process.env.TZ;
  beforeEach(() => {
    process.env.TZ = tz;
    vi.useFakeTimers({ toFake: ["Date"] });
    // Read once TZ is set, so the text is that zone's local time.
    vi.setSystemTime(new Date(at));
    vi.spyOn(console, "error").mockImplementation(() => {});
    installChartSize();
  });
  afterEach(() => {
    process.env.TZ = zone;
    vi.useRealTimers();
    vi.restoreAllMocks();
    vi.unstubAllGlobals();
  });
}
