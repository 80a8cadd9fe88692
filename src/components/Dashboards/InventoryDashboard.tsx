// The stock panel: how many stock items are tracked and how many are low,
// and the ten best-stocked items by availability.
import { Bar, BarChart, CartesianGrid, ResponsiveContainer, Tooltip, XAxis, YAxis } from "recharts";
import { useLanguage } from "../../context/LanguageContext";
import { useTheme } from "../../context/ThemeContext";
import { inventoryService, type StockAvailabilityItem } from "../../services/stockAnalyticsService";
import { DashboardBox, DashboardCard } from "./DashboardCard";
import { num, records, text, type PanelProps } from "../../domain/dashboards/panelFormats";
import { PanelError, PanelLoading } from "../ui/PanelStatus";
import { usePanelLoad } from "../../hooks/dashboards/usePanelLoad";

const CARD_STEPS = { ArrowDown: 1, ArrowUp: -1 };
const CHART_ROWS = 10;

export interface StockChartRow {
  name: string;
  availability: number;
}

/**
 * The chart's rows: highest availability first (a missing percentage counts
 * as 0; the sort is stable, so ties keep the order received), the first ten.
 */
export function stockChartRows(items: readonly StockAvailabilityItem[]): StockChartRow[] {
  return items
    .map((item) => ({ name: text(item.item_name), availability: num(item.availability_pct) }))
    .sort((a, b) => b.availability - a.availability)
    .slice(0, CHART_ROWS);
}

export function InventoryDashboard({
  period,
  selectedDate,
  customStartDate,
  customEndDate,
}: PanelProps) {
  const { t, language } = useLanguage();
  const { currentTheme } = useTheme();
  const { data, loading, error } = usePanelLoad(
    () => inventoryService.getInventoryData(period, selectedDate, customStartDate, customEndDate),
    [period, selectedDate, customStartDate, customEndDate, language],
    t("dashboard.inventoryDashboard.error"),
  );

  if (loading) return <PanelLoading text={t("dashboard.inventoryDashboard.loading")} />;
  if (error !== null) {
    return <PanelError label={t("dashboard.inventoryDashboard.error")} message={error} />;
  }
  const rows = stockChartRows(records<StockAvailabilityItem>(data?.stockAvailability));
  const cards = [
    { key: "turnover", value: data?.stockTurnover },
    { key: "lowStock", value: data?.lowStockCount },
  ] as const;
  const stockLevel = t("dashboard.inventoryDashboard.sections.availability.chartLabel");
  return (
    <section className="dashboard-panel" aria-labelledby="inventory-dashboard-title">
      <h2 id="inventory-dashboard-title" className="dashboard-panel__title">
        {t("dashboard.inventoryDashboard.title")}
      </h2>
      <div className="dashboard-stock">
        <div className="dashboard-stock__cards" data-focus-group="">
          {cards.map(({ key, value }) => (
            <DashboardCard
              key={key}
              title={t(`dashboard.inventoryDashboard.sections.${key}.title`)}
              description={t(`dashboard.inventoryDashboard.sections.${key}.desc`)}
              subtitle={t(`dashboard.inventoryDashboard.sections.${key}.subtitle`)}
              steps={CARD_STEPS}
            >
              {/* Shown as received, without grouping or rounding. */}
              {String(num(value))}
            </DashboardCard>
          ))}
        </div>
        <DashboardBox
          className="dashboard-stock__chart"
          title={t("dashboard.inventoryDashboard.sections.availability.title")}
          description={t("dashboard.inventoryDashboard.sections.availability.desc")}
        >
          <ResponsiveContainer width="100%" height={300}>
            <BarChart data={rows}>
              <CartesianGrid strokeDasharray="3 3" stroke={currentTheme.colors.outlineVariant} />
              <XAxis dataKey="name" stroke={currentTheme.colors.onSurface} />
              <YAxis stroke={currentTheme.colors.onSurface} />
              <Tooltip formatter={(value) => [`${String(value)}%`, stockLevel]} />
              <Bar
                dataKey="availability"
                fill={currentTheme.colors.success}
                radius={[4, 4, 0, 0]}
                isAnimationActive={false}
              />
            </BarChart>
          </ResponsiveContainer>
        </DashboardBox>
      </div>
    </section>
  );
}
