// The KPI section: the four figures summed over the members in the KPI scope,
// and the scope selector whose menu stays open until its trigger is pressed
// again.
import { useId, useState, type ReactNode } from "react";
import { DashboardInfoButton } from "../../../components/Dashboards/DashboardInfoButton";
import type { BranchOption } from "../../../domain/franchise/franchiseFigures";

export interface KpiCardData {
  title: string;
  value: string;
  unit?: string;
  icon: ReactNode;
  description: string;
}

function KPICard({
  title,
  value,
  unit,
  icon,
  description,
  index,
}: KpiCardData & {
  index: number;
}) {
  return (
    <article className="dashboard-card" aria-label={title} data-index={index}>
      <header className="dashboard-card__head">
        {icon}
        <h3>{title}</h3>
        <DashboardInfoButton description={description} />
      </header>
      <div className="dashboard-card__value">
        <span>{value}</span>
        {unit && <span className="dashboard-card__unit"> {unit}</span>}
      </div>
    </article>
  );
}

export interface KpiSectionProps {
  title: string;
  cards: KpiCardData[];
  selectedBranchIds: number[];
  allSelected: boolean;
  branchOptions: BranchOption[];
  onBranchToggle: (id: number) => void;
  onSelectAll: () => void;
}

export function KpiSection(p: KpiSectionProps) {
  const [menuOpen, setMenuOpen] = useState(false);
  const titleId = useId();
  const scopeId = useId();
  return (
    <section className="dashboard-panel franchise-kpis" aria-labelledby={titleId}>
      <div className="franchise-kpis__head">
        <h2 id={titleId} className="dashboard-panel__title">
          {p.title}
        </h2>
        <div className="franchise-scope">
          <span id={scopeId}>KPI Scope</span>
          <button
            type="button"
            aria-describedby={scopeId}
            aria-expanded={menuOpen}
            disabled={p.branchOptions.length === 0}
            onClick={() => setMenuOpen((open) => !open)}
          >
            {p.selectedBranchIds.length} selected
          </button>
          {menuOpen && (
            <div
              className="franchise-scope__menu"
              role="group"
              aria-label="Select branches for KPI aggregation"
            >
              <label>
                <input type="checkbox" checked={p.allSelected} onChange={p.onSelectAll} />
                All branches
              </label>
              {p.branchOptions.map((option) => (
                <label key={option.id}>
                  <input
                    type="checkbox"
                    checked={p.selectedBranchIds.includes(option.id)}
                    onChange={() => p.onBranchToggle(option.id)}
                  />
                  {option.label}
                  {option.isOwner && " (Owner)"}
                </label>
              ))}
            </div>
          )}
        </div>
      </div>
      <div className="dashboard-kpi-grid">
        {p.cards.map((card, index) => (
          <KPICard key={card.title} {...card} index={index} />
        ))}
      </div>
    </section>
  );
}
