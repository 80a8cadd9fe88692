// The dashboard's sidebar: brand area (a click opens or closes it), the
// entries the user may open, and, while open, the user's footer with the
// log-out button. Collapsed it shows icons only, each entry's label as its
// tooltip.
import { LogOut } from "lucide-react";
import productLogo from "../../assets/quillmar-logo.svg";
import { useLanguage } from "../../context/LanguageContext";
import type { SidebarEntry } from "../../domain/dashboard/dashboardMenu";
import { PAGE_ICONS } from "./dashboardIcons";

export interface SidebarProps {
  open: boolean;
  onToggle: () => void;
  entries: readonly SidebarEntry[];
  currentPath: string;
  onNavigate: (path: string) => void;
  restaurantName: string;
  restaurantLogo: string | null;
  userEmail: string;
  accountType: string;
  onLogout: () => void;
}

export function Sidebar({
  open,
  onToggle,
  entries,
  currentPath,
  onNavigate,
  restaurantName,
  restaurantLogo,
  userEmail,
  accountType,
  onLogout,
}: SidebarProps) {
  const { t } = useLanguage();
  return (
    <aside className={`dashboard-sidebar${open ? " dashboard-sidebar--open" : ""}`}>
      <button
        type="button"
        className="dashboard-sidebar__brand"
        onClick={onToggle}
        aria-expanded={open}
        aria-label={open ? "Collapse sidebar" : "Expand sidebar"}
      >
        <img src={(open && restaurantLogo) || productLogo} alt="" />
        {open && (
          <span className="dashboard-sidebar__brand-text">
            <strong>{restaurantName}</strong>
            <small>{t("sidebar.poweredBy")}</small>
          </span>
        )}
      </button>
      <nav aria-label="Sidebar">
        <ul className="dashboard-sidebar__entries">
          {entries.map(({ id, labelKey, path }) => {
            const label = t(labelKey);
            const Icon = PAGE_ICONS[id];
            return (
              <li key={id}>
                <button
                  type="button"
                  className="dashboard-sidebar__entry"
                  aria-current={path === currentPath ? "page" : undefined}
                  title={open ? undefined : label}
                  aria-label={label}
                  onClick={() => onNavigate(path)}
                >
                  <Icon size={20} aria-hidden="true" />
                  {open && <span>{label}</span>}
                </button>
              </li>
            );
          })}
        </ul>
      </nav>
      {open && (
        <footer className="dashboard-sidebar__footer">
          <span className="dashboard-sidebar__avatar" aria-hidden="true">
            {(userEmail.charAt(0) || "U").toUpperCase()}
          </span>
          <span className="dashboard-sidebar__user">
            <span>{userEmail}</span>
            <small>{accountType || "Owner"}</small>
          </span>
          <button type="button" className="dashboard-sidebar__logout" onClick={onLogout}>
            <LogOut size={18} aria-hidden="true" />
            {t("sidebar.logout")}
          </button>
        </footer>
      )}
    </aside>
  );
}
