// The frame of one printer configuration dialog: a titled card over the
// window with a close control. The steps and the discovered list use it.
import type { ReactNode } from "react";
import "./PrinterSettings.css";
import { Dialog } from "../../ui/Dialog";

export interface StepDialogProps {
  title: string;
  /** The close control's face: an icon-like "✕" or "×". */
  closeMark?: string;
  onClose: () => void;
  children: ReactNode;
  wide?: boolean;
}

export function StepDialog({ title, closeMark = "×", onClose, children, wide }: StepDialogProps) {
  return (
    <Dialog
      backdropClassName="printer-step__backdrop"
      label={title}
      className={`printer-step${wide ? " printer-step--wide" : ""}`}
    >
      <header className="printer-step__header">
        <h3>{title}</h3>
        <button type="button" className="printer-step__close" aria-label="Close" onClick={onClose}>
          {closeMark}
        </button>
      </header>
      {children}
    </Dialog>
  );
}
