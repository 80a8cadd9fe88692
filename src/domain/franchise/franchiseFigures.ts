// The franchise analytics rules: the range of the chosen period, the KPI
// scope kept across answers, the sum of the scoped members' KPIs, the member
// names and the revenue ranking. Members' figures are read defensively: a
// `kpis` record without a group or a figure counts that figure as 0, so
// nothing here throws on a short answer.
import type { KPIData } from "../../services/dashboardService";
import type { FranchiseAnalyticsBranch } from "../../services/franchiseService";
import { field } from "../dashboards/panelFormats";
import { calculateCustomDateRange, type DateRange, type Period } from "../../utils/periodRange";

/** The period choice of the screen: the period and its three days. */
export interface PeriodState {
  period: Period;
  selectedDate: string;
  customStartDate: string;
  customEndDate: string;
}

/**
 * The range of the chosen period with Monday-to-Sunday weeks: from the first
 * day's local midnight to 23:59:59.999 local time of the last, as UTC ISO texts.
 */
export function getDateRange(state: PeriodState): DateRange {
  return calculateCustomDateRange(
    state.selectedDate,
    state.period,
    state.customStartDate,
    state.customEndDate,
  );
}

/** A figure as a number; missing, null or not a number counts 0. */
const figure = (value: unknown): number => Number(value) || 0;

export const netRevenue = (member: FranchiseAnalyticsBranch): number =>
  figure(field(member.kpis?.revenue, "net_revenue"));

export const unitsSold = (item: unknown): number => figure(field(item, "units_sold"));

type MostSold = NonNullable<KPIData["most_sold_item"]>;

/**
 * The KPIs of `members` summed into one record for `start`–`end`. The average
 * order value is weighted by each member's orders; the most-sold item is the
 * one with the most units (the earlier member's on a tie); only the shown
 * figures are summed, the others are 0.
 */
export function aggregateKpis(
  members: FranchiseAnalyticsBranch[],
  start: string,
  end: string,
): KPIData {
  let revenue = 0;
  let orders = 0;
  let weighted = 0;
  let mostSold: MostSold | null = null;
  let best = -1;
  let latest = "";
  for (const member of members) {
    const kpis = member.kpis;
    if (!kpis) continue;
    const memberRevenue = netRevenue(member);
    const memberOrders = figure(field(kpis.revenue, "order_count"));
    revenue += memberRevenue;
    orders += memberOrders;
    weighted += figure(field(kpis.average_order_value, "gross_aov")) * memberOrders;
    const item = kpis.most_sold_item;
    if (item && unitsSold(item) > best) {
      mostSold = item;
      best = unitsSold(item);
    }
    const generated = kpis.generated_at;
    if (typeof generated === "string" && generated !== "" && generated > latest) {
      latest = generated;
    }
  }
  const aov = orders === 0 ? 0 : weighted / orders;
  return {
    start,
    end,
    generated_at: latest || new Date().toISOString(),
    revenue: {
      // The gross figure is not summed on its own: it repeats the net.
      gross_revenue: revenue,
      net_revenue: revenue,
      total_discount_amount: 0,
      total_tax: 0,
      total_service_charge: 0,
      total_tip: 0,
      order_count: orders,
    },
    average_order_value: { gross_aov: aov, net_aov: aov },
    most_sold_item: mostSold,
    operating_hours: { shift_based_hours: 0, order_based_hours: 0, days_covered: 0 },
    payment_mode_breakdown: { cash: 0, card: 0, upi: 0 },
  };
}

/** One entry of the KPI scope menu. */
export interface BranchOption {
  id: number;
  label: string;
  isOwner: boolean;
}

export function branchOptions(members: FranchiseAnalyticsBranch[]): BranchOption[] {
  return members.map((m) => ({
    id: m.branch_user_id,
    label: m.is_owner ? "Home Branch" : m.branch_email || `Branch ${m.branch_user_id}`,
    isOwner: m.is_owner ?? false,
  }));
}

/**
 * The scope after a new answer: the ids still among the members; when none
 * is left, the home branch alone, else the first member; with no members, none.
 */
export function keepScope(scope: number[], members: FranchiseAnalyticsBranch[]): number[] {
  if (members.length === 0) return [];
  const ids = new Set(members.map((m) => m.branch_user_id));
  const kept = scope.filter((id) => ids.has(id));
  if (kept.length > 0) return kept;
  const home = members.find((m) => m.is_owner) ?? members[0];
  return [home.branch_user_id];
}

/** The members the KPI cards sum: those in the scope, or every member when it is empty. */
export function scopedMembers(
  members: FranchiseAnalyticsBranch[],
  scope: number[],
): FranchiseAnalyticsBranch[] {
  if (scope.length === 0) return members;
  return members.filter((m) => scope.includes(m.branch_user_id));
}

/** A member's name in the branch section: the words of its e-mail's local part. */
export function getBranchDisplayName(member: FranchiseAnalyticsBranch): string {
  if (member.is_owner) return "Home Branch (Owner)";
  const email = member.branch_email;
  if (!email) return `Branch ${member.branch_user_id}`;
  const local = email.split("@")[0].trim();
  if (local === "") return email;
  return local.replace(/[._-]+/g, " ").replace(/\b\w/g, (c) => c.toUpperCase());
}

/** One row of the revenue ranking. */
export interface RankRow {
  member: FranchiseAnalyticsBranch;
  revenue: number;
  /** "🥇", "🥈", "🥉", then "4.", "5.", … */
  mark: string;
  /** The bar's width in percent of the first row's revenue. */
  width: number;
}

const MEDALS = ["🥇", "🥈", "🥉"];

/**
 * The members with figures, highest net revenue first (equal revenues keep
 * answer order). A bar is at least 2 % wide, or 0 % for every row when the
 * first row's revenue is not above 0.
 */
export function revenueRanking(members: FranchiseAnalyticsBranch[]): RankRow[] {
  const ranked = members
    .filter((m) => m.kpis)
    .map((member) => ({ member, revenue: netRevenue(member) }))
    .sort((a, b) => b.revenue - a.revenue);
  const top = ranked[0]?.revenue ?? 0;
  return ranked.map((row, i) => ({
    ...row,
    mark: MEDALS[i] ?? `${i + 1}.`,
    width: top > 0 ? Math.max(2, (row.revenue / top) * 100) : 0,
  }));
}

/** The members with a most-sold item, most units first (equal counts keep answer order). */
export function mostSoldRows(members: FranchiseAnalyticsBranch[]): FranchiseAnalyticsBranch[] {
  return members
    .filter((m) => m.kpis?.most_sold_item)
    .sort((a, b) => unitsSold(b.kpis?.most_sold_item) - unitsSold(a.kpis?.most_sold_item));
}

/** A branch contact as typed: its digits only, at most ten. */
export const contactDigits = (typed: string): string => typed.replace(/\D/g, "").slice(0, 10);

/** Whether a failed analytics read means the account lacks franchise-owner rights. */
export function isAccessRequired(error: string | null): boolean {
  const lower = (error ?? "").toLowerCase();
  return lower.includes("franchise owner access required") || lower.includes("branch account");
}
