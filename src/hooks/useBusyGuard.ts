// One write at a time from one button. `run(action)` starts the action
// unless one of this guard's actions is still running, in which case the
// call is dropped; `busy` is on until the action's promise settles, for the
// button to show itself idle (disabled). So a double click, or Enter pressed
// twice, sends one request.
//
// The running mark is a ref as well as state: a second press that lands
// before React has drawn the disabled button is still dropped. A failure
// ends the run like a success (the button takes presses again) and reaches
// the caller unchanged.
import { useCallback, useMemo, useRef, useState } from "react";

export interface BusyGuard {
  busy: boolean;
  run: (action: () => unknown) => Promise<void>;
}

export function useBusyGuard(): BusyGuard {
  const [busy, setBusy] = useState(false);
  const running = useRef(false);
  const run = useCallback(async (action: () => unknown) => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    try {
      await action();
    } finally {
      running.current = false;
      setBusy(false);
    }
  }, []);
  return useMemo(() => ({ busy, run }), [busy, run]);
}
