// The header of a collapsible bar: a click anywhere on it, its "▼" button
// included, toggles once; the button's tooltip says what a click does next.
// Collapsed, only the title and the button remain and the arrow turns a
// quarter turn to the left.
import type { ReactNode } from "react";

interface CollapsibleHeaderProps {
  title: ReactNode;
  /** Shown under the title while expanded. */
  subtitle?: ReactNode;
  collapsed: boolean;
  onToggle: () => void;
}

export function CollapsibleHeader({
  title,
  subtitle,
  collapsed,
  onToggle,
}: CollapsibleHeaderProps) {
  return (
    <div className="mm-header" onClick={onToggle}>
      <div className="mm-header__text">
        <span className="mm-header__title">{title}</span>
        {!collapsed && subtitle && <span className="mm-header__subtitle">{subtitle}</span>}
      </div>
      <button
        type="button"
        className={`mm-header__toggle${collapsed ? " mm-header__toggle--collapsed" : ""}`}
        title={collapsed ? "Expand" : "Collapse"}
        aria-expanded={!collapsed}
      >
        ▼
      </button>
    </div>
  );
}
