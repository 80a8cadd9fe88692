// The analytics panels of the dashboard home route, stacked for today as a
// daily period: KPIs, sales, menu performance and stock. Each loads its own
// figures and fails on its own.
import { useState } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { InventoryDashboard } from "./InventoryDashboard";
import { KPIDashboard } from "./KPIDashboard";
import { MenuPerformanceDashboard } from "./MenuPerformanceDashboard";
import { PanelErrorBoundary } from "./PanelErrorBoundary";
import { SalesDashboard } from "./SalesDashboard";
import "./Dashboards.css";

/** Today's local date as YYYY-MM-DD. */
function todayText(now = new Date()): string {
  const pad = (n: number) => String(n).padStart(2, "0");
  return `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
}

export function DashboardPanels() {
  const { t } = useLanguage();
  const [selectedDate] = useState(todayText);
  const props = { period: "daily", selectedDate } as const;
  return (
    <div className="dashboard-panels">
      <PanelErrorBoundary label={t("dashboard.kpi.error")}>
        <KPIDashboard {...props} />
      </PanelErrorBoundary>
      <PanelErrorBoundary label={t("dashboard.salesDashboard.error")}>
        <SalesDashboard {...props} />
      </PanelErrorBoundary>
      <PanelErrorBoundary label={t("dashboard.menuPerformance.error")}>
        <MenuPerformanceDashboard {...props} />
      </PanelErrorBoundary>
      <PanelErrorBoundary label={t("dashboard.inventoryDashboard.error")}>
        <InventoryDashboard {...props} />
      </PanelErrorBoundary>
    </div>
  );
}
