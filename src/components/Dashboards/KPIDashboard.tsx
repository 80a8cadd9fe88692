// The KPI panel: eleven cards with the key figures of the chosen period,
// counted Monday to Sunday for weekly periods.
import {
  Banknote,
  Clock,
  CreditCard,
  IndianRupee,
  Loader2,
  Percent,
  Receipt,
  ShoppingBag,
  Smartphone,
  Star,
  Tag,
  TrendingUp,
  type LucideIcon,
} from "lucide-react";
import { useLanguage } from "../../context/LanguageContext";
import { DashboardService, type KPIData } from "../../services/dashboardService";
import { calculateCustomDateRange } from "../../utils/periodRange";
import type { Language, TranslationKey } from "../../utils/translations/types";
import { DashboardCard } from "./DashboardCard";
import {
  field,
  formatCount,
  formatRupees,
  type PanelProps,
} from "../../domain/dashboards/panelFormats";
import { usePanelLoad } from "../../hooks/dashboards/usePanelLoad";

type CardKey =
  | "revenue"
  | "orders"
  | "aov"
  | "tips"
  | "mostSold"
  | "hours"
  | "discounts"
  | "tax"
  | "cashPayments"
  | "cardPayments"
  | "upiPayments";

interface KpiCard {
  key: CardKey;
  icon: LucideIcon;
  value: string;
  unit?: string;
}

/** The cards in their order; a missing group or field reads as 0, "N/A" or no unit. */
function kpiCards(
  data: KPIData,
  language: Language,
  t: (key: TranslationKey) => string,
): KpiCard[] {
  const money = (group: unknown, key: string) => formatRupees(field(group, key), language);
  const { revenue, average_order_value, operating_hours, payment_mode_breakdown } = data;
  const item = data.most_sold_item;
  const itemName = field(item, "name");
  return [
    { key: "revenue", icon: IndianRupee, value: money(revenue, "net_revenue") },
    {
      key: "orders",
      icon: ShoppingBag,
      value: formatCount(field(revenue, "order_count"), language),
      unit: t("dashboard.kpi.cards.orders.unit"),
    },
    { key: "aov", icon: TrendingUp, value: money(average_order_value, "gross_aov") },
    { key: "tips", icon: Star, value: money(revenue, "total_tip") },
    {
      key: "mostSold",
      icon: Receipt,
      value: typeof itemName === "string" && itemName !== "" ? itemName : "N/A",
      unit:
        item && typeof item === "object"
          ? `${formatCount(field(item, "units_sold"), language)} ${t("dashboard.kpi.cards.mostSold.unit")}`
          : undefined,
    },
    {
      key: "hours",
      icon: Clock,
      value: formatCount(field(operating_hours, "shift_based_hours"), language),
      unit: t("dashboard.kpi.cards.hours.unit"),
    },
    { key: "discounts", icon: Tag, value: money(revenue, "total_discount_amount") },
    { key: "tax", icon: Percent, value: money(revenue, "total_tax") },
    { key: "cashPayments", icon: Banknote, value: money(payment_mode_breakdown, "cash") },
    { key: "cardPayments", icon: CreditCard, value: money(payment_mode_breakdown, "card") },
    { key: "upiPayments", icon: Smartphone, value: money(payment_mode_breakdown, "upi") },
  ];
}

/** Right and Left step one card without wrapping, Down and Up four when such a card exists. */
const CARD_STEPS = { ArrowRight: 1, ArrowLeft: -1, ArrowDown: 4, ArrowUp: -4 };

export function KPIDashboard({ period, selectedDate, customStartDate, customEndDate }: PanelProps) {
  const { t, language } = useLanguage();
  const { data, loading, error } = usePanelLoad(
    () => {
      const { start, end } = calculateCustomDateRange(
        selectedDate,
        period,
        customStartDate,
        customEndDate,
      );
      return DashboardService.getKPIData(start, end);
    },
    [period, selectedDate, customStartDate, customEndDate],
    "Failed to fetch KPI data",
  );

  if (loading) {
    return (
      <section className="dashboard-panel dashboard-panel--status" aria-busy="true">
        <Loader2 className="dashboard-spin" aria-hidden="true" />
        <p>{t("dashboard.kpi.loading")}</p>
      </section>
    );
  }
  if (error !== null) {
    return (
      <section className="dashboard-panel dashboard-error" role="alert">
        {t("dashboard.kpi.error")}: {error}
      </section>
    );
  }
  if (!data) {
    return (
      <section className="dashboard-panel dashboard-panel--status">
        <p>{t("dashboard.kpi.noData")}</p>
      </section>
    );
  }
  return (
    <section className="dashboard-panel" aria-labelledby="kpi-title">
      <h2 id="kpi-title" className="dashboard-panel__title">
        {t("dashboard.kpi.title")}
      </h2>
      <div className="dashboard-kpi-grid" data-focus-group="">
        {kpiCards(data, language, t).map(({ key, icon: Icon, value, unit }) => (
          <DashboardCard
            key={key}
            title={t(`dashboard.kpi.cards.${key}.title`)}
            description={t(`dashboard.kpi.cards.${key}.desc`)}
            icon={<Icon size={20} aria-hidden="true" />}
            steps={CARD_STEPS}
            holdArrows
          >
            <span>{value}</span>
            {unit && <span className="dashboard-card__unit"> {unit}</span>}
          </DashboardCard>
        ))}
      </div>
    </section>
  );
}
