import { useEffect, useRef, useState } from "react";
import { isNetworkOnline } from "../utils/network";

/** How long a replay waits after the network comes back, so the link can settle. */
const REPLAY_DELAY_AFTER_ONLINE_MS = 2000;

/**
 * The web view's network flag as state, following the window's "online" and
 * "offline" events; `onReturn` runs `delayMs` (2000 unless given) after each
 * "online", once per event. Listeners and waiting calls end with the
 * component.
 */
export function useNetworkReturn(
  onReturn: () => void,
  delayMs: number = REPLAY_DELAY_AFTER_ONLINE_MS,
): boolean {
  const [online, setOnline] = useState(isNetworkOnline);
  const latest = useRef(onReturn);
  useEffect(() => {
    latest.current = onReturn;
  });

  useEffect(() => {
    const waiting = new Set<ReturnType<typeof setTimeout>>();
    const wentOnline = () => {
      setOnline(true);
      const timer = setTimeout(() => {
        waiting.delete(timer);
        latest.current();
      }, delayMs);
      waiting.add(timer);
    };
    const wentOffline = () => setOnline(false);
    window.addEventListener("online", wentOnline);
    window.addEventListener("offline", wentOffline);
    return () => {
      window.removeEventListener("online", wentOnline);
      window.removeEventListener("offline", wentOffline);
      waiting.forEach(clearTimeout);
    };
  }, [delayMs]);

  return online;
}
