// The bar of menu sets at the top of the menu screen: the sets named
// "default" (any case) first, then the Zomato and Swiggy chips, then every
// other set, then "+ Custom". A set named after a platform never gets a set
// chip of its own: the fixed platform chip stands for it and depends on the
// enabled flag alone. The bar holds only its collapsed state; which set is
// active and what a switch does belong to the screen.
import { useState } from "react";
import type { MenuSet } from "../../types/menu";
import { CollapsibleHeader } from "./CollapsibleHeader";
import { ScrollRow } from "./ScrollRow";

export interface MenuSetsSectionProps {
  menuSets: MenuSet[];
  activeMenuSetId: string;
  onSelectMenuSet: (id: string, name: string) => void;
  onAddCustomSet?: () => void;
  hasZomatoConfigured?: boolean;
  hasSwiggyConfigured?: boolean;
  isZomatoEnabled?: boolean;
  isSwiggyEnabled?: boolean;
}

interface Platform {
  id: "zomato" | "swiggy";
  name: "Zomato" | "Swiggy";
}

const ZOMATO: Platform = { id: "zomato", name: "Zomato" };
const SWIGGY: Platform = { id: "swiggy", name: "Swiggy" };
const PLATFORM_NAMES = ["zomato", "swiggy"];

type Entry = { kind: "set"; set: MenuSet } | { kind: "platform"; platform: Platform };

function barEntries(sets: MenuSet[], zomatoOn: boolean, swiggyOn: boolean): Entry[] {
  const lower = (s: MenuSet) => s.name.toLowerCase();
  const asSet = (set: MenuSet): Entry => ({ kind: "set", set });
  return [
    ...sets.filter((s) => lower(s) === "default").map(asSet),
    ...(zomatoOn ? [{ kind: "platform", platform: ZOMATO } as const] : []),
    ...(swiggyOn ? [{ kind: "platform", platform: SWIGGY } as const] : []),
    ...sets.filter((s) => lower(s) !== "default" && !PLATFORM_NAMES.includes(lower(s))).map(asSet),
  ];
}

const chipClass = (active: boolean, extra = "") =>
  `mm-chip${active ? " mm-chip--active" : ""}${extra ? ` ${extra}` : ""}`;

const switchTitle = (name: string, active: boolean) =>
  `Switch to ${name} menu${active ? " (active)" : ""}`;

export function MenuSetsSection({
  menuSets,
  activeMenuSetId,
  onSelectMenuSet,
  onAddCustomSet,
  hasZomatoConfigured = false,
  hasSwiggyConfigured = false,
  isZomatoEnabled = true,
  isSwiggyEnabled = true,
}: MenuSetsSectionProps) {
  const [isCollapsed, setIsCollapsed] = useState(false);

  const platformChip = (platform: Platform) => {
    const configured = platform.id === "zomato" ? hasZomatoConfigured : hasSwiggyConfigured;
    if (!configured) {
      // Locked: disabled, so a click reaches nothing.
      return (
        <button
          key={platform.id}
          type="button"
          className="mm-chip mm-chip--locked"
          disabled
          title={`${platform.name} not logged in. Please login to ${platform.name} in Settings to enable.`}
        >
          {`${platform.name} 🔒`}
        </button>
      );
    }
    const active = activeMenuSetId === platform.id;
    return (
      <button
        key={platform.id}
        type="button"
        className={chipClass(active, `mm-chip--${platform.id}`)}
        aria-pressed={active}
        title={switchTitle(platform.name, active)}
        onClick={() => onSelectMenuSet(platform.id, platform.name)}
      >
        {platform.name}
      </button>
    );
  };

  // Keyed by position: two sets may share an id ("DEFAULT" and "default").
  const setChip = (set: MenuSet, position: number) => {
    const active = set.id === activeMenuSetId;
    return (
      <button
        key={`set:${position}`}
        type="button"
        className={chipClass(active)}
        aria-pressed={active}
        title={switchTitle(set.name, active)}
        onClick={() => onSelectMenuSet(set.id, set.name)}
      >
        {set.name}
      </button>
    );
  };

  return (
    <section className="mm-bar" aria-label="Menu Categories">
      <CollapsibleHeader
        title="Menu Categories"
        collapsed={isCollapsed}
        onToggle={() => setIsCollapsed((c) => !c)}
      />
      {!isCollapsed && (
        <ScrollRow label="menu sets">
          {barEntries(menuSets, isZomatoEnabled, isSwiggyEnabled).map((entry, i) =>
            entry.kind === "set" ? setChip(entry.set, i) : platformChip(entry.platform),
          )}
          {onAddCustomSet && (
            <button type="button" className="mm-chip mm-chip--add" onClick={() => onAddCustomSet()}>
              + Custom
            </button>
          )}
        </ScrollRow>
      )}
    </section>
  );
}
