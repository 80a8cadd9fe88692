// The menu-performance panel: the menu's size and most profitable item, the
// top and lowest sellers, the fast and slow movers, and two bar charts.
import { Bar, BarChart, CartesianGrid, ResponsiveContainer, Tooltip, XAxis, YAxis } from "recharts";
import { useLanguage } from "../../context/LanguageContext";
import { useTheme } from "../../context/ThemeContext";
import {
  menuPerformanceService,
  type MenuPerformanceItem,
} from "../../services/menuPerformanceService";
import { moveFocus } from "../../hooks/dashboards/arrowFocus";
import { DashboardBox, DashboardCard } from "./DashboardCard";
import {
  formatRupees,
  num,
  records,
  text,
  type PanelProps,
} from "../../domain/dashboards/panelFormats";
import { PanelError, PanelLoading } from "../ui/PanelStatus";
import { usePanelLoad } from "../../hooks/dashboards/usePanelLoad";

const CARD_STEPS = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };
const ROW_STEPS = { ArrowDown: 1, ArrowUp: -1 };

type ListKey = "topSelling" | "lowestSelling" | "fastMoving" | "slowMoving";

const list = (value: unknown) => records<MenuPerformanceItem>(value);

function ItemList({
  listKey,
  items,
  figure,
}: {
  listKey: ListKey;
  items: MenuPerformanceItem[];
  figure: (item: MenuPerformanceItem) => string;
}) {
  const { t } = useLanguage();
  return (
    <DashboardBox
      title={t(`dashboard.menuPerformance.lists.${listKey}.title`)}
      description={t(`dashboard.menuPerformance.lists.${listKey}.desc`)}
    >
      {items.length > 0 && (
        <ol className="dashboard-rank" data-focus-group="">
          {items.map((item, index) => (
            <li
              key={`${item.menu_item_id}-${index}`}
              tabIndex={0}
              data-focus-item=""
              onKeyDown={(event) => moveFocus(event, ROW_STEPS)}
            >
              <span className="dashboard-rank__position">{index + 1}</span>
              <span className="dashboard-rank__name">{text(item.name)}</span>
              <span className="dashboard-rank__figure">{figure(item)}</span>
            </li>
          ))}
        </ol>
      )}
    </DashboardBox>
  );
}

function ItemChart({
  chartKey,
  items,
  dataKey,
  color,
}: {
  chartKey: "revenue" | "units";
  items: MenuPerformanceItem[];
  dataKey: "revenue" | "units_sold";
  color: string;
}) {
  const { t } = useLanguage();
  const { currentTheme } = useTheme();
  return (
    <DashboardBox
      title={t(`dashboard.menuPerformance.charts.${chartKey}.title`)}
      description={t(`dashboard.menuPerformance.charts.${chartKey}.desc`)}
    >
      <ResponsiveContainer width="100%" height={300}>
        <BarChart data={items}>
          <CartesianGrid strokeDasharray="3 3" stroke={currentTheme.colors.outlineVariant} />
          <XAxis dataKey="name" stroke={currentTheme.colors.onSurface} />
          <YAxis stroke={currentTheme.colors.onSurface} />
          <Tooltip />
          <Bar dataKey={dataKey} fill={color} radius={[4, 4, 0, 0]} isAnimationActive={false} />
        </BarChart>
      </ResponsiveContainer>
    </DashboardBox>
  );
}

export function MenuPerformanceDashboard({
  period,
  selectedDate,
  customStartDate,
  customEndDate,
}: PanelProps) {
  const { t, language } = useLanguage();
  const { currentTheme } = useTheme();
  const { data, loading, error } = usePanelLoad(
    () =>
      menuPerformanceService.getMenuPerformanceData(
        period,
        selectedDate,
        customStartDate,
        customEndDate,
      ),
    [period, selectedDate, customStartDate, customEndDate],
    "Failed to load menu performance data",
  );

  if (loading) return <PanelLoading text={t("dashboard.menuPerformance.loading")} />;
  if (error !== null) {
    return <PanelError label={t("dashboard.menuPerformance.error")} message={error} />;
  }
  const best = data?.mostProfitableItem;
  const units = (item: MenuPerformanceItem) =>
    `${text(item.units_sold)} ${t("dashboard.menuPerformance.units")}`;
  const daily = (item: MenuPerformanceItem) =>
    typeof item.avg_daily_units === "number"
      ? `${item.avg_daily_units.toFixed(2)} ${t("dashboard.menuPerformance.daily")}`
      : t("dashboard.menuPerformance.daily");
  return (
    <section className="dashboard-panel" aria-labelledby="menu-performance-title">
      <h2 id="menu-performance-title" className="dashboard-panel__title">
        {t("dashboard.menuPerformance.title")}
      </h2>
      <div className="dashboard-row" data-focus-group="">
        <DashboardCard
          title={t("dashboard.menuPerformance.cards.totalItems.title")}
          description={t("dashboard.menuPerformance.cards.totalItems.desc")}
          subtitle={t("dashboard.menuPerformance.cards.totalItems.subtitle")}
          steps={CARD_STEPS}
        >
          {String(num(data?.totalItems))}
        </DashboardCard>
        <DashboardCard
          title={t("dashboard.menuPerformance.cards.mostProfitable.title")}
          description={t("dashboard.menuPerformance.cards.mostProfitable.desc")}
          subtitle={best ? formatRupees(best.revenue, language, 0) : undefined}
          steps={CARD_STEPS}
        >
          {best ? text(best.name) : "N/A"}
        </DashboardCard>
      </div>
      <div className="dashboard-row">
        <ItemList listKey="topSelling" items={list(data?.topSellingItems)} figure={units} />
        <ItemList listKey="lowestSelling" items={list(data?.lowestSellingItems)} figure={units} />
      </div>
      <div className="dashboard-row">
        <ItemList listKey="fastMoving" items={list(data?.fastMovingItems)} figure={daily} />
        <ItemList listKey="slowMoving" items={list(data?.slowMovingItems)} figure={daily} />
      </div>
      <div className="dashboard-row">
        <ItemChart
          chartKey="revenue"
          items={list(data?.topItemsByRevenue)}
          dataKey="revenue"
          color={currentTheme.colors.primary}
        />
        <ItemChart
          chartKey="units"
          items={list(data?.topSellingItems)}
          dataKey="units_sold"
          color={currentTheme.colors.secondary}
        />
      </div>
    </section>
  );
}
