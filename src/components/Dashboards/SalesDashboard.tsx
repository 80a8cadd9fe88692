// The sales panel: the period's total sales and average order value, the
// trend of net sales, and the restaurant's loyalty customers. The figures
// follow the period and the language; the customers only the language.
import { useEffect, useState } from "react";
import {
  CartesianGrid,
  Legend,
  Line,
  LineChart,
  ResponsiveContainer,
  Tooltip,
  XAxis,
  YAxis,
} from "recharts";
import { useLanguage } from "../../context/LanguageContext";
import { useTheme } from "../../context/ThemeContext";
import { getAllCustomers, type LoyaltyCustomer } from "../../services/loyaltyService";
import { salesService } from "../../services/salesService";
import { DashboardBox, DashboardCard } from "./DashboardCard";
import {
  formatPoints,
  formatRupees,
  records,
  text,
  type PanelProps,
} from "../../domain/dashboards/panelFormats";
import { PanelError, PanelLoading } from "../ui/PanelStatus";
import { usePanelLoad } from "../../hooks/dashboards/usePanelLoad";
import { errorText } from "../../utils/errorText";

const CARD_STEPS = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };

/** The stored restaurant id when it reads as a finite number; else none. */
function storedRestaurantId(): number | undefined {
  const stored = localStorage.getItem("restaurant_id");
  if (stored === null) return undefined;
  const id = Number(stored);
  return Number.isFinite(id) ? id : undefined;
}

interface CustomersState {
  list: LoyaltyCustomer[];
  loading: boolean;
  error: string | null;
}

function useLoyaltyCustomers(language: string, fallback: string): CustomersState {
  const [state, setState] = useState<CustomersState>({ list: [], loading: true, error: null });
  useEffect(() => {
    let live = true;
    setState((s) => ({ ...s, loading: true, error: null }));
    getAllCustomers(storedRestaurantId()).then(
      (list) => {
        if (live) setState({ list: records<LoyaltyCustomer>(list), loading: false, error: null });
      },
      (error: unknown) => {
        if (!live) return;
        const message = errorText(error, fallback, { nonEmpty: true });
        setState((s) => ({ ...s, loading: false, error: message }));
      },
    );
    return () => {
      live = false;
    };
    // The fallback text follows the language, which already reloads.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [language]);
  return state;
}

function CustomerList({ customers }: { customers: CustomersState }) {
  const { t, language } = useLanguage();
  if (customers.loading) return <p>{t("dashboard.salesDashboard.sections.customers.loading")}</p>;
  if (customers.error !== null) {
    return <p className="dashboard-error-text">{customers.error}</p>;
  }
  if (customers.list.length === 0) {
    return <p>{t("dashboard.salesDashboard.sections.customers.empty")}</p>;
  }
  return (
    <table className="dashboard-table">
      <thead>
        <tr>
          <th>{t("dashboard.salesDashboard.sections.customers.columns.name")}</th>
          <th>{t("dashboard.salesDashboard.sections.customers.columns.phone")}</th>
          <th className="dashboard-table__number">
            {t("dashboard.salesDashboard.sections.customers.columns.points")}
          </th>
        </tr>
      </thead>
      <tbody>
        {customers.list.map((c, index) => {
          const name = text(c.name).trim();
          return (
            <tr key={`${text(c.customer_id)}-${index}`}>
              <td>{name || text(c.phone)}</td>
              <td>{text(c.phone)}</td>
              <td className="dashboard-table__number">
                {formatPoints(c.points_balance, language)}
              </td>
            </tr>
          );
        })}
      </tbody>
    </table>
  );
}

export function SalesDashboard({
  period,
  selectedDate,
  customStartDate,
  customEndDate,
}: PanelProps) {
  const { t, language } = useLanguage();
  const { currentTheme } = useTheme();
  const sales = usePanelLoad(
    () => salesService.getSalesData(period, selectedDate, customStartDate, customEndDate),
    [period, selectedDate, customStartDate, customEndDate, language],
    t("dashboard.salesDashboard.error"),
  );
  const customers = useLoyaltyCustomers(
    language,
    t("dashboard.salesDashboard.sections.customers.error"),
  );

  if (sales.loading) return <PanelLoading text={t("dashboard.salesDashboard.loading")} />;
  if (sales.error !== null) {
    return <PanelError label={t("dashboard.salesDashboard.error")} message={sales.error} />;
  }
  const data = sales.data;
  const trend = records(data?.salesTrend);
  const cards = [
    { key: "totalSales", value: data?.totalSales },
    { key: "avgOrderValue", value: data?.avgOrderValue },
  ] as const;
  return (
    <section className="dashboard-panel" aria-labelledby="sales-title">
      <h2 id="sales-title" className="dashboard-panel__title">
        {t("dashboard.salesDashboard.title")}
      </h2>
      <div className="dashboard-row" data-focus-group="">
        {cards.map(({ key, value }) => (
          <DashboardCard
            key={key}
            title={t(`dashboard.salesDashboard.sections.${key}.title`)}
            description={t(`dashboard.salesDashboard.sections.${key}.desc`)}
            subtitle={t(`dashboard.salesDashboard.sections.${key}.subtitle`)}
            steps={CARD_STEPS}
          >
            {formatRupees(value, language)}
          </DashboardCard>
        ))}
      </div>
      <div className="dashboard-row">
        <DashboardBox
          title={t("dashboard.salesDashboard.sections.salesTrend.title")}
          description={t("dashboard.salesDashboard.sections.salesTrend.desc")}
        >
          <ResponsiveContainer width="100%" height={300}>
            <LineChart data={trend}>
              <CartesianGrid strokeDasharray="3 3" stroke={currentTheme.colors.outlineVariant} />
              <XAxis dataKey="date" stroke={currentTheme.colors.onSurface} />
              <YAxis stroke={currentTheme.colors.onSurface} />
              <Tooltip />
              <Legend />
              <Line
                type="monotone"
                dataKey="sales"
                stroke={currentTheme.colors.primary}
                dot={{ fill: currentTheme.colors.primary }}
                isAnimationActive={false}
              />
            </LineChart>
          </ResponsiveContainer>
        </DashboardBox>
        <DashboardBox
          title={t("dashboard.salesDashboard.sections.customers.title")}
          description={t("dashboard.salesDashboard.sections.customers.desc")}
        >
          <CustomerList customers={customers} />
        </DashboardBox>
      </div>
    </section>
  );
}
