// Keeps a panel that fails while drawing to itself: it shows that panel's
// error box and the other panels stay. When what the panel draws from
// changes (`resetKey`), the panel is drawn afresh, so the next period or
// days the user chooses get their own chance.
import { Component, type ErrorInfo, type ReactNode } from "react";
import { createLogger } from "../../utils/logger";
import { PanelError } from "./PanelStatus";

const log = createLogger("DashboardHome");

interface Props {
  /** The panel's error label, shown before the failure's text. */
  label: string;
  /** What the panel draws from; a failure is cleared when it changes. */
  resetKey?: string;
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

  componentDidUpdate(previous: Props) {
    if (this.state.error && previous.resetKey !== this.props.resetKey) {
      this.setState({ error: null });
    }
  }

  render() {
    const { error } = this.state;
    if (error) return <PanelError label={this.props.label} message={error.message} />;
    return this.props.children;
  }
}
