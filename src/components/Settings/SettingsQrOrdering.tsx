// The QR self-ordering section of the settings page. The QR ordering settings
// are not part of this build yet; the page's section heading names it and
// this body says so.
import { Construction } from "lucide-react";

export function SettingsQrOrdering() {
  return (
    <div className="screen-placeholder">
      <Construction size={32} aria-hidden="true" />
      <p>This section is not available yet.</p>
    </div>
  );
}
