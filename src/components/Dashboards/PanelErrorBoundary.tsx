// Keeps a panel that fails while drawing to itself: it shows that panel's
// error box and the other panels stay.
import { Component, type ErrorInfo, type ReactNode } from "react";
import { createLogger } from "../../utils/logger";
import { PanelError } from "./PanelStatus";

const log = createLogger("DashboardHome");

interface Props {
  /** The panel's error label, shown before the failure's text. */
  label: string;
  children: ReactNode;
}

export class PanelErrorBoundary extends Component<Props, { error: Error | null }> {
  state = { error: null as Error | null };

  static getDerivedStateFromError(error: unknown) {
    return { error: error instanceof Error ? error : new Error(String(error)) };
  }

  componentDidCatch(error: Error, info: ErrorInfo) {
    log.error("panel failed to draw", error, info.componentStack);
  }

  render() {
    const { error } = this.state;
    if (error) return <PanelError label={this.props.label} message={error.message} />;
    return this.props.children;
  }
}
