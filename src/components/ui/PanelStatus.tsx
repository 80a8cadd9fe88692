// What a sales, menu or stock panel shows instead of its figures while it
// loads or after it failed.
import { BarChart3 } from "lucide-react";

export function PanelLoading({ text }: { text: string }) {
  return (
    <section className="dashboard-panel dashboard-panel--status" aria-busy="true">
      <BarChart3 className="dashboard-spin" aria-hidden="true" />
      <p>{text}</p>
    </section>
  );
}

/** The panel's error label, a colon, a space and the failure's text. */
export function PanelError({ label, message }: { label: string; message: string }) {
  return (
    <section className="dashboard-panel dashboard-error" role="alert">
      {label}: {message}
    </section>
  );
}
