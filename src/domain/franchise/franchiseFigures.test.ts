import { describe, expect, it } from "vitest";
import type { KPIData } from "../../services/dashboardService";
import type { FranchiseAnalyticsBranch } from "../../services/franchiseService";
import { setUpPanelTests } from "../../testing/dashboardPanels";
import type { Period } from "../../utils/periodRange";
import {
  aggregateKpis,
  contactDigits,
  getBranchDisplayName,
  getDateRange,
  keepScope,
  revenueRanking,
} from "./franchiseFigures";

type Figures = { revenue?: number; orders?: number; aov?: number; item?: [string, number] };

/** A member whose `kpis` hold only the figures given; `null` figures mean no `kpis` at all. */
function member(
  id: number,
  figures: Figures | null,
  extra: Partial<FranchiseAnalyticsBranch> = {},
): FranchiseAnalyticsBranch {
  const kpis =
    figures &&
    ({
      generated_at: "",
      revenue: { net_revenue: figures.revenue ?? 0, order_count: figures.orders ?? 0 },
      average_order_value: { gross_aov: figures.aov ?? 0 },
      most_sold_item: figures.item
        ? { menu_item_id: id, name: figures.item[0], units_sold: figures.item[1], revenue: 0 }
        : null,
    } as unknown as KPIData);
  return {
    branch_user_id: id,
    branch_email: `b${id}@x.in`,
    branch_mobile: null,
    kpis,
    ...extra,
  };
}

describe("aggregateKpis", () => {
  const sum = (members: FranchiseAnalyticsBranch[]) => aggregateKpis(members, "S", "E");

  it.each<[string, FranchiseAnalyticsBranch[], number, number, number]>([
    [
      "weights the average by orders",
      [member(1, { revenue: 1000, orders: 10, aov: 100 }), member(2, { revenue: 500, aov: 50 })],
      1500,
      10,
      100,
    ],
    [
      "skips a member without kpis",
      [member(1, null), member(2, { revenue: 80, orders: 2, aov: 40 })],
      80,
      2,
      40,
    ],
    ["no orders, no average", [member(1, { revenue: 70 })], 70, 0, 0],
    [
      "counts a kpis record without its groups as 0",
      [member(1, { revenue: 10, orders: 1, aov: 10 }), { ...member(2, null), kpis: {} as KPIData }],
      10,
      1,
      10,
    ],
  ])("%s", (_name, members, revenue, orders, aov) => {
    const kpis = sum(members);
    expect(kpis.revenue).toEqual({
      gross_revenue: revenue,
      net_revenue: revenue,
      total_discount_amount: 0,
      total_tax: 0,
      total_service_charge: 0,
      total_tip: 0,
      order_count: orders,
    });
    expect(kpis.average_order_value).toEqual({ gross_aov: aov, net_aov: aov });
    expect(kpis).toMatchObject({
      start: "S",
      end: "E",
      operating_hours: { shift_based_hours: 0, order_based_hours: 0, days_covered: 0 },
      payment_mode_breakdown: { cash: 0, card: 0, upi: 0 },
    });
  });

  it.each<[string, FranchiseAnalyticsBranch[], string | null]>([
    [
      "on a tie at 7 the earlier member's item",
      [member(1, { item: ["Dosa", 7] }), member(2, { item: ["Idli", 7] })],
      "Dosa",
    ],
    [
      "more units win",
      [member(1, { item: ["Dosa", 3] }), member(2, { item: ["Idli", 4] })],
      "Idli",
    ],
    ["0 units still wins alone", [member(1, {}), member(2, { item: ["Vada", 0] })], "Vada"],
    ["none without items", [member(1, {})], null],
  ])("most-sold item: %s", (_name, members, name) => {
    expect(sum(members).most_sold_item?.name ?? null).toBe(name);
  });

  it("takes the latest generation time, or now without one", () => {
    const stamped = (id: number, at: string) => {
      const m = member(id, {});
      return { ...m, kpis: { ...m.kpis!, generated_at: at } };
    };
    expect(
      sum([stamped(1, "2026-03-10T05:00:00Z"), stamped(2, "2026-03-10T07:00:00Z")]).generated_at,
    ).toBe("2026-03-10T07:00:00Z");
    const before = Date.now();
    expect(Date.parse(sum([member(1, {})]).generated_at)).toBeGreaterThanOrEqual(before);
  });
});

describe("keepScope", () => {
  const home = member(5, {}, { is_owner: true });
  it.each<[string, number[], FranchiseAnalyticsBranch[], number[]]>([
    ["starts from the home branch alone", [], [member(1, {}), home, member(2, {})], [5]],
    ["without an owner, the first member", [], [member(1, {}), member(2, {})], [1]],
    ["keeps the scoped ids still answered", [1, 2], [home, member(2, {})], [2]],
    ["none left: the home branch again", [9], [member(1, {}), home], [5]],
    ["no members: empty", [1], [], []],
  ])("%s", (_name, scope, members, kept) => {
    expect(keepScope(scope, members)).toEqual(kept);
  });
});

describe("revenueRanking", () => {
  it("marks and bars: 1000 and 0 give 100 % and 2 %, the fourth row is 4.", () => {
    const rows = revenueRanking([
      member(1, { revenue: 0 }),
      member(2, { revenue: 1000 }),
      member(3, null),
      member(4, { revenue: 0 }),
      member(5, { revenue: 250 }),
      member(6, { revenue: 0 }),
    ]);
    expect(rows.map((r) => [r.member.branch_user_id, r.mark, r.width])).toEqual([
      [2, "🥇", 100],
      [5, "🥈", 25],
      [1, "🥉", 2],
      [4, "4.", 2],
      [6, "5.", 2],
    ]);
  });

  it("leaves every bar empty when all revenues are 0", () => {
    const rows = revenueRanking([member(1, {}), member(2, {})]);
    expect(rows.map((r) => r.width)).toEqual([0, 0]);
  });
});

describe("getBranchDisplayName", () => {
  it.each<[string, Partial<FranchiseAnalyticsBranch>, string]>([
    ["words of the local part", { branch_email: "north.side_k-2@x.in" }, "North Side K 2"],
    [
      "runs of separators become one blank",
      { branch_email: "mg..road__east@x.in" },
      "Mg Road East",
    ],
    ["an e-mail starting with @ stays whole", { branch_email: "@x.in" }, "@x.in"],
    ["no e-mail", { branch_email: null }, "Branch 7"],
    ["an empty e-mail", { branch_email: "" }, "Branch 7"],
    ["the owner", { is_owner: true, branch_email: "home@x.in" }, "Home Branch (Owner)"],
  ])("%s", (_name, fields, name) => {
    expect(getBranchDisplayName({ ...member(7, null), ...fields })).toBe(name);
  });
});

it.each([
  ["98-76 54a321012", "9876543210"],
  ["12", "12"],
  ["abc", ""],
])("Branch Contact %j keeps %j", (typed, kept) => {
  expect(contactDigits(typed)).toBe(kept);
});

describe("getDateRange in Indian time", () => {
  setUpPanelTests({ at: "2026-03-10T01:00:00" });
  const range = (period: Period, day: string, from = day, to = day) =>
    getDateRange({ period, selectedDate: day, customStartDate: from, customEndDate: to });

  it.each<[string, Period, string, string, string]>([
    [
      "daily from 18:30Z the day before",
      "daily",
      "2026-03-10",
      "2026-03-09T18:30:00.000Z",
      "2026-03-10T18:29:59.999Z",
    ],
    [
      "a Sunday closes the week begun Monday",
      "weekly",
      "2026-03-08",
      "2026-03-01T18:30:00.000Z",
      "2026-03-08T18:29:59.999Z",
    ],
    [
      "a Monday opens its week",
      "weekly",
      "2026-03-09",
      "2026-03-08T18:30:00.000Z",
      "2026-03-15T18:29:59.999Z",
    ],
    [
      "a leap February ends on the 29th",
      "monthly",
      "2028-02-10",
      "2028-01-31T18:30:00.000Z",
      "2028-02-29T18:29:59.999Z",
    ],
    [
      "a year from 1 January to 31 December",
      "yearly",
      "2026-06-30",
      "2025-12-31T18:30:00.000Z",
      "2026-12-31T18:29:59.999Z",
    ],
    [
      "a custom single day covers it whole",
      "custom",
      "2026-01-01",
      "2026-03-09T18:30:00.000Z",
      "2026-03-10T18:29:59.999Z",
    ],
  ])("%s", (_name, period, day, start, end) => {
    const custom = period === "custom";
    expect(range(period, day, custom ? "2026-03-10" : day, custom ? "2026-03-10" : day)).toEqual({
      start,
      end,
    });
  });
});
