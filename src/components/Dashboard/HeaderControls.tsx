// The header's icon buttons and the dropdowns some of them open. A dropdown
// closes on a mouse press outside it; its own button counts as inside.
import type { LucideIcon } from "lucide-react";
import { useCallback, useRef, useState, type ReactNode } from "react";
import { useOutsidePress } from "../../hooks/useOutsidePress";

export interface HeaderIconButtonProps {
  /** Tooltip and accessible name. */
  label: string;
  icon: LucideIcon;
  onClick?: () => void;
  disabled?: boolean;
  expanded?: boolean;
  /** Drawn over the icon's corner, such as a count. */
  badge?: ReactNode;
}

export function HeaderIconButton({
  label,
  icon: Icon,
  onClick,
  disabled,
  expanded,
  badge,
}: HeaderIconButtonProps) {
  return (
    <button
      type="button"
      className="header-button"
      title={label}
      aria-label={label}
      aria-expanded={expanded}
      disabled={disabled}
      onClick={onClick}
    >
      <Icon size={18} aria-hidden="true" />
      {badge}
    </button>
  );
}

export interface HeaderDropdownProps {
  label: string;
  icon: LucideIcon;
  panelClassName?: string;
  badge?: ReactNode;
  /** The panel's content; `close` closes the dropdown. */
  children: (close: () => void) => ReactNode;
}

export function HeaderDropdown({
  label,
  icon,
  panelClassName,
  badge,
  children,
}: HeaderDropdownProps) {
  const [open, setOpen] = useState(false);
  const ref = useRef<HTMLDivElement>(null);
  const close = useCallback(() => setOpen(false), []);
  useOutsidePress(ref, open, close);
  return (
    <div className="header-dropdown" ref={ref}>
      <HeaderIconButton
        label={label}
        icon={icon}
        expanded={open}
        badge={badge}
        onClick={() => setOpen((o) => !o)}
      />
      {open && (
        <div className={`header-dropdown__panel ${panelClassName ?? ""}`}>{children(close)}</div>
      )}
    </div>
  );
}
