// The discovery of a setup dialog: one at a time, 300 ms after it is asked
// for, and with `autoDiscover` once per opening, 500 ms after the dialog is
// shown. A silent automatic discovery shows nothing for an empty result or
// a failure. Leaving (hiding the dialog) cancels what has not started yet,
// and an answer reaches only the opening that asked for it. An opening that
// asks while an earlier opening's discovery still runs gets its own
// discovery when that one ends, unless it has been closed by then.
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";
import type { PrinterDevice } from "../../types/printer";

const DISCOVERY_DELAY_MS = 300;
const AUTO_DISCOVERY_DELAY_MS = 500;

export interface SetupDiscoveryOptions {
  isOpen: boolean;
  autoDiscover: boolean;
  /** The automatic discovery shows no alert for an empty result or a failure. */
  silentAuto: boolean;
  discover: () => Promise<PrinterDevice[]>;
  onFound: (printers: PrinterDevice[]) => void;
  onEmpty: () => void;
  onFailure: (error: unknown) => void;
}

export function useSetupDiscovery(options: SetupDiscoveryOptions) {
  const { isOpen, autoDiscover } = options;
  const [searching, setSearching] = useState(false);
  const latest = useRef(options);
  useLayoutEffect(() => {
    latest.current = options;
  });
  /** The opening whose discovery runs now, or null when none runs. */
  const running = useRef<number | null>(null);
  /** A discovery asked for by a later opening while another ran. */
  const waiting = useRef<{ opening: number; auto: boolean } | null>(null);
  const autoRan = useRef(false);
  const openedAt = useRef(0);

  const run = useCallback(async (auto: boolean) => {
    const opening = openedAt.current;
    if (running.current !== null) {
      // The same opening's discovery is already on its way.
      if (running.current !== opening) waiting.current = { opening, auto };
      return;
    }
    running.current = opening;
    setSearching(true);
    try {
      await new Promise((resolve) => setTimeout(resolve, DISCOVERY_DELAY_MS));
      const printers = await latest.current.discover();
      if (opening !== openedAt.current) return;
      if (printers.length > 0) latest.current.onFound(printers);
      else if (!(auto && latest.current.silentAuto)) latest.current.onEmpty();
    } catch (error) {
      if (opening === openedAt.current && !(auto && latest.current.silentAuto)) {
        latest.current.onFailure(error);
      }
    } finally {
      running.current = null;
      const next = waiting.current;
      waiting.current = null;
      if (next && next.opening === openedAt.current) void run(next.auto);
      else setSearching(false);
    }
  }, []);

  useEffect(() => {
    if (!isOpen) {
      autoRan.current = false;
      openedAt.current++;
      return;
    }
    if (!autoDiscover || autoRan.current) return;
    const timer = setTimeout(() => {
      autoRan.current = true;
      void run(true);
    }, AUTO_DISCOVERY_DELAY_MS);
    return () => clearTimeout(timer);
  }, [isOpen, autoDiscover, run]);

  return { searching, discover: () => void run(false) };
}
