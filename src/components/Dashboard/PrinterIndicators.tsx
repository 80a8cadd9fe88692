// The header's three printer indicators. A click on one opens its setup
// dialog. In a compact header (960 px wide or less) they sit in a dropdown
// behind one "Printer Status" button; choosing one closes the dropdown.
import { Bluetooth, Network, Printer, Usb, type LucideIcon } from "lucide-react";
import type { PrinterIndicators as Indicators } from "../../types/printer";
import { HeaderDropdown } from "./HeaderControls";

export type PrinterKind = keyof Indicators;

const KINDS: readonly { kind: PrinterKind; name: string; keys: string; icon: LucideIcon }[] = [
  { kind: "bluetooth", name: "Bluetooth", keys: "Ctrl+B", icon: Bluetooth },
  { kind: "network", name: "Network", keys: "Ctrl+N", icon: Network },
  { kind: "usb", name: "USB", keys: "Ctrl+U", icon: Usb },
];

export interface PrinterIndicatorsProps {
  indicators: Indicators;
  compact: boolean;
  onOpenSetup: (kind: PrinterKind) => void;
}

export function PrinterIndicators({ indicators, compact, onOpenSetup }: PrinterIndicatorsProps) {
  const buttons = (close?: () => void) =>
    KINDS.map(({ kind, name, keys, icon: Icon }) => {
      const on = indicators[kind];
      const tip = `${name} Printer ${on ? "Connected" : "Disconnected"} (${keys} to setup)`;
      return (
        <button
          key={kind}
          type="button"
          className={`printer-indicator printer-indicator--${on ? "on" : "off"}`}
          title={tip}
          aria-label={tip}
          onClick={() => {
            close?.();
            onOpenSetup(kind);
          }}
        >
          <Icon size={18} aria-hidden="true" />
        </button>
      );
    });

  if (!compact) return <div className="printer-indicators">{buttons()}</div>;
  return (
    <HeaderDropdown label="Printer Status" icon={Printer} panelClassName="printer-indicators">
      {buttons}
    </HeaderDropdown>
  );
}
