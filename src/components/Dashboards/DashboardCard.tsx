// The card and the box of the dashboard panels: a titled frame with its info
// button. A card takes the focus and moves it with the arrow keys given.
import type { ReactNode } from "react";
import { moveFocus, type ArrowSteps } from "../../hooks/dashboards/arrowFocus";
import { DashboardInfoButton } from "./DashboardInfoButton";

interface FrameProps {
  title: string;
  description: string;
  icon?: ReactNode;
  children?: ReactNode;
}

function Head({ title, description, icon }: FrameProps) {
  return (
    <header className="dashboard-card__head">
      {icon}
      <h3>{title}</h3>
      <DashboardInfoButton description={description} />
    </header>
  );
}

/** A box of a panel: a list, a table or a chart under its title. */
export function DashboardBox({ className, ...props }: FrameProps & { className?: string }) {
  return (
    <article className={`dashboard-box ${className ?? ""}`.trim()} aria-label={props.title}>
      <Head {...props} />
      {props.children}
    </article>
  );
}

/** A figure card; `subtitle` goes below the figure. */
export function DashboardCard({
  steps,
  holdArrows = false,
  subtitle,
  ...props
}: FrameProps & { steps: ArrowSteps; holdArrows?: boolean; subtitle?: ReactNode }) {
  return (
    <article
      className="dashboard-card"
      tabIndex={0}
      data-focus-item=""
      aria-label={props.title}
      onKeyDown={(event) => moveFocus(event, steps, holdArrows)}
    >
      <Head {...props} />
      <div className="dashboard-card__value">{props.children}</div>
      {subtitle !== undefined && <p className="dashboard-card__subtitle">{subtitle}</p>}
    </article>
  );
}
