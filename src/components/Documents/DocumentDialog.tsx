// The modal card every dialog of the documents screen uses: a dimmed
// backdrop whose click closes it, a title, an optional second line and a
// close mark. It has no keys of its own: the screen decides what Escape
// does while it is open.
import type { ReactNode } from "react";
import { useId } from "react";
import { Dialog } from "../ui/Dialog";

interface DocumentDialogProps {
  title: string;
  subtitle?: string;
  onClose: () => void;
  /** Wider cards for the table views. */
  wide?: boolean;
  children: ReactNode;
}

export function DocumentDialog({ title, subtitle, onClose, wide, children }: DocumentDialogProps) {
  const titleId = useId();
  return (
    <Dialog
      backdropClassName="documents-backdrop"
      closeOnBackdrop
      onClose={onClose}
      className={wide ? "documents-dialog documents-dialog--wide" : "documents-dialog"}
      labelledBy={titleId}
    >
      <div className="documents-dialog__head">
        <div>
          <h3 id={titleId}>{title}</h3>
          {subtitle !== undefined && <p className="documents-dialog__subtitle">{subtitle}</p>}
        </div>
        <button
          type="button"
          className="documents-dialog__close"
          aria-label="Close"
          onClick={onClose}
        >
          ✕
        </button>
      </div>
      {children}
    </Dialog>
  );
}
