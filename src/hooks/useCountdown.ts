// A once-a-second countdown from `from` to 0, for "try again in Ns" waits.
// There is one timer at most: a restart replaces the running one, so the
// count never falls faster than one per second. The timer ends at 0, on
// stop() and when the owner unmounts.
import { useCallback, useEffect, useRef, useState } from "react";

export interface Countdown {
  /** Seconds left; 0 when idle. */
  seconds: number;
  /** Starts again from `from`, replacing any running count. */
  restart: () => void;
  /** Ends the count and shows 0. */
  stop: () => void;
}

export function useCountdown(from: number): Countdown {
  const [seconds, setSeconds] = useState(0);
  const timer = useRef<ReturnType<typeof setInterval>>(undefined);

  const stop = useCallback(() => {
    clearInterval(timer.current);
    timer.current = undefined;
    setSeconds(0);
  }, []);

  const restart = useCallback(() => {
    clearInterval(timer.current);
    let left = from;
    setSeconds(left);
    timer.current = setInterval(() => {
      left -= 1;
      setSeconds(left);
      if (left === 0) {
        clearInterval(timer.current);
        timer.current = undefined;
      }
    }, 1000);
  }, [from]);

  useEffect(() => () => clearInterval(timer.current), []);
  return { seconds, restart, stop };
}
