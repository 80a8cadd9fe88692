// The navigation row above the canvas and the legend below it.
import { ArrowDown, ArrowLeft, ArrowRight, ArrowUp, Lock, Unlock } from "lucide-react";
import { useLanguage } from "../../context/LanguageContext";

export interface NavigationRowProps {
  locked: boolean;
  onScroll: (dx: number, dy: number) => void;
  onToggleLock: () => void;
  step: number;
}

export function NavigationRow({ locked, onScroll, onToggleLock, step }: NavigationRowProps) {
  const arrows = [
    { label: "Scroll Up", icon: <ArrowUp size={16} />, dx: 0, dy: -step },
    { label: "Scroll Left", icon: <ArrowLeft size={16} />, dx: -step, dy: 0 },
    { label: "Scroll Down", icon: <ArrowDown size={16} />, dx: 0, dy: step },
    { label: "Scroll Right", icon: <ArrowRight size={16} />, dx: step, dy: 0 },
  ];
  return (
    <div className="table-layout__navigation">
      {arrows.map(({ label, icon, dx, dy }) => (
        <button
          key={label}
          type="button"
          title={label}
          aria-label={label}
          onClick={() => onScroll(dx, dy)}
        >
          {icon}
        </button>
      ))}
      <button
        type="button"
        className={`table-layout__lock table-layout__lock--${locked ? "locked" : "unlocked"}`}
        title={locked ? "Unlock Navigation" : "Lock Navigation"}
        onClick={onToggleLock}
      >
        {locked ? <Lock size={14} /> : <Unlock size={14} />}
        {locked ? "Locked" : "Unlocked"}
      </button>
      <span className="table-layout__hint">
        💡 {locked ? "Navigation is locked" : "Shift + Click & Drag to pan"}
      </span>
    </div>
  );
}

export function Legend({ editMode }: { editMode: boolean }) {
  const { t } = useLanguage();
  if (editMode) {
    return (
      <footer className="table-layout__legend">
        <span>🖱️ Click table/label to select</span>
        <span>🖱️ Double-click empty area to deselect</span>
        <span>🖱️ {t("tableLayout.dragToMove")}</span>
        <span>🖱️ Right-click table to edit number</span>
        <span>❌ {t("tableLayout.deleteItem")}</span>
        <span className="table-layout__legend-hint">✏️ {t("tableLayout.editModeActive")}</span>
      </footer>
    );
  }
  return (
    <footer className="table-layout__legend">
      <span>🖱️ Click table to select</span>
      <span>🖱️ Double-click empty area to deselect</span>
      <span className="table-layout__swatch table-layout__swatch--available">
        {t("tableLayout.available")}
      </span>
      <span className="table-layout__swatch table-layout__swatch--occupied">
        {t("tableLayout.occupied")}
      </span>
      <span className="table-layout__legend-hint">✨ {t("tableLayout.clickToView")}</span>
    </footer>
  );
}

export interface LabelPanelProps {
  text: string;
  onChange: (text: string) => void;
}

export function LabelPanel({ text, onChange }: LabelPanelProps) {
  const { t } = useLanguage();
  return (
    <section className="table-layout__label-panel" aria-label={t("tableLayout.labelProperties")}>
      <h3>{t("tableLayout.labelProperties")}</h3>
      <label>
        {t("tableLayout.labelText")}
        <input
          value={text}
          placeholder={t("tableLayout.enterLabelText")}
          onChange={(event) => onChange(event.target.value)}
        />
      </label>
    </section>
  );
}
