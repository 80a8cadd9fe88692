// The franchise analytics screen: how the members of the owner's franchise
// did in the chosen period. Four KPI cards summed over the members in the
// KPI scope, the revenue ranking, the most-sold items and one card per
// member; from here the owner files franchise requests. An account without
// franchise-owner rights sees the access message instead of the figures.
import { IndianRupee, Loader2, Receipt, ShoppingBag, TrendingUp } from "lucide-react";
import { useLanguage } from "../../context/LanguageContext";
import { useFranchiseAnalytics } from "../../hooks/franchise/useFranchiseAnalytics";
import { useFranchiseRequest } from "../../hooks/franchise/useFranchiseRequest";
import { formatCount, formatRupees } from "../../domain/dashboards/panelFormats";
import type { KPIData } from "../../services/dashboardService";
import type { TranslationKey } from "../../utils/translations/types";
import { AccessMessage } from "./components/AccessMessage";
import { BranchSection } from "./components/BranchSection";
import { KpiSection, type KpiCardData } from "./components/KpiSection";
import { PeriodControls } from "./components/PeriodControls";
import { RequestModal } from "./components/RequestModal";
import {
  branchOptions,
  isAccessRequired,
  unitsSold,
} from "../../domain/franchise/franchiseFigures";
import "../../components/Dashboards/Dashboards.css";
import "./FranchiseAnalytics.css";

function kpiCards(
  data: KPIData,
  t: (key: TranslationKey) => string,
  formatCurrency: (value: number) => string,
  formatNumber: (value: number) => string,
): KpiCardData[] {
  const item = data.most_sold_item;
  const card = (key: "revenue" | "orders" | "aov" | "mostSold") => ({
    title: t(`dashboard.kpi.cards.${key}.title`),
    description: t(`dashboard.kpi.cards.${key}.desc`),
  });
  return [
    {
      ...card("revenue"),
      value: formatCurrency(data.revenue.net_revenue),
      icon: <IndianRupee size={20} aria-hidden="true" />,
    },
    {
      ...card("orders"),
      value: formatNumber(data.revenue.order_count),
      unit: t("dashboard.kpi.cards.orders.unit"),
      icon: <ShoppingBag size={20} aria-hidden="true" />,
    },
    {
      ...card("aov"),
      value: formatCurrency(data.average_order_value.gross_aov),
      icon: <TrendingUp size={20} aria-hidden="true" />,
    },
    {
      ...card("mostSold"),
      value: item?.name || "N/A",
      unit: item
        ? `${formatNumber(unitsSold(item))} ${t("dashboard.kpi.cards.mostSold.unit")}`
        : undefined,
      icon: <Receipt size={20} aria-hidden="true" />,
    },
  ];
}

export default function FranchiseAnalytics() {
  const { t, language } = useLanguage();
  const a = useFranchiseAnalytics();
  const hasFranchise = a.franchiseInfo !== null;
  const request = useFranchiseRequest(hasFranchise);
  const accessRequired = isAccessRequired(a.error);
  const formatCurrency = (value: number) => formatRupees(value, language);
  const formatNumber = (value: number) => formatCount(value, language);
  const options = branchOptions(a.branches);

  return (
    <section className="franchise-analytics" aria-label="Franchise Analytics">
      <div className="franchise-analytics__controls">
        <PeriodControls
          activePeriod={a.period}
          selectedDate={a.selectedDate}
          customStartDate={a.customStart}
          customEndDate={a.customEnd}
          onPeriodChange={a.changePeriod}
          onDateChange={a.setSelectedDate}
          onCustomRangeChange={a.setCustomRange}
        />
        {(accessRequired || hasFranchise) && (
          <button
            type="button"
            className="franchise-analytics__request"
            onClick={request.handleRequestOpen}
          >
            {hasFranchise ? "Add / Dissolve Franchise" : "Request Franchise"}
          </button>
        )}
      </div>
      {a.loading ? (
        <div className="dashboard-panel dashboard-panel--status" aria-busy="true">
          <Loader2 className="dashboard-spin" aria-hidden="true" />
          <p>{t("dashboard.kpi.loading")}</p>
        </div>
      ) : a.error !== null ? (
        accessRequired ? (
          <AccessMessage />
        ) : (
          <p className="dashboard-error" role="alert">
            {t("dashboard.kpi.error")}: {a.error}
          </p>
        )
      ) : (
        <>
          {a.kpiData && (
            <KpiSection
              title={t("dashboard.kpi.title")}
              cards={kpiCards(a.kpiData, t, formatCurrency, formatNumber)}
              selectedBranchIds={a.selectedBranchIds}
              allSelected={a.selectedBranchIds.length === a.branches.length}
              branchOptions={options}
              onBranchToggle={a.toggleBranch}
              onSelectAll={a.selectAll}
            />
          )}
          <BranchSection
            branches={a.branches}
            branchCount={a.branchCount}
            formatCurrency={formatCurrency}
            formatNumber={formatNumber}
          />
        </>
      )}
      <RequestModal
        {...request}
        hasFranchise={hasFranchise}
        franchiseInfo={a.franchiseInfo}
        onSubmit={() => void request.onSubmit()}
      />
    </section>
  );
}
