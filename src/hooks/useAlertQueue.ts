// Alerts shown one after another: a second alert raised while one is open
// (a warning, then the outcome it led to) waits until the first is closed.
// `key` changes with every alert, so a box keyed by it starts afresh (its
// own close timer included).
import { useCallback, useRef, useState } from "react";
import type { SetupAlert } from "../utils/printerSetupRules";

export interface AlertQueue {
  current: SetupAlert | null;
  key: number;
  show: (alert: SetupAlert) => void;
  dismiss: () => void;
}

export function useAlertQueue(): AlertQueue {
  const [queue, setQueue] = useState<{ alert: SetupAlert; key: number }[]>([]);
  const nextKey = useRef(1);
  const show = useCallback((alert: SetupAlert) => {
    const key = nextKey.current++;
    setQueue((q) => [...q, { alert, key }]);
  }, []);
  const dismiss = useCallback(() => setQueue((q) => q.slice(1)), []);
  return { current: queue[0]?.alert ?? null, key: queue[0]?.key ?? 0, show, dismiss };
}
