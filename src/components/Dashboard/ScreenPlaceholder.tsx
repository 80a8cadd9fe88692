// Stands on a dashboard route, or in a dialog's place, whose screen is not
// part of this build yet: it names the screen and says so, nothing more.
import { Construction } from "lucide-react";

function ScreenPlaceholder({ name }: { name: string }) {
  return (
    <section className="screen-placeholder" aria-label={name}>
      <Construction size={40} aria-hidden="true" />
      <h2>{name}</h2>
      <p>This screen is not available yet.</p>
    </section>
  );
}

export interface DialogPlaceholderProps {
  name: string;
  isOpen: boolean;
  onClose: () => void;
}

export function DialogPlaceholder({ name, isOpen, onClose }: DialogPlaceholderProps) {
  if (!isOpen) return null;
  return (
    <div className="dialog-placeholder__backdrop">
      <div role="dialog" aria-modal="true" aria-label={name} className="dialog-placeholder">
        <ScreenPlaceholder name={name} />
        <button type="button" onClick={onClose}>
          Close
        </button>
      </div>
    </div>
  );
}
