// A heading that types its text: after `delay` ms the first character appears
// one `interval` later, then one more every `interval` ms until the whole text
// shows, when `onComplete` is called. A text that changes on the way is shown
// cut to the number of characters reached so far, and typing goes on from there.
import { useEffect, useLayoutEffect, useRef, useState } from "react";

export interface TypewriterTextProps {
  text: string;
  /** Milliseconds between two characters. */
  interval?: number;
  className?: string;
  /** Milliseconds before typing starts. */
  delay?: number;
  /** Called once each time the typing reaches the end of the text. */
  onComplete?: () => void;
}

export function TypewriterText({
  text,
  interval = 15000,
  className,
  delay = 0,
  onComplete,
}: TypewriterTextProps) {
  const [started, setStarted] = useState(false);
  const [typed, setTyped] = useState(0);
  // Counted in code points, so a character outside the basic plane is never split.
  const characters = Array.from(text);
  const complete = started && typed >= characters.length;

  const onCompleteRef = useRef(onComplete);
  useLayoutEffect(() => {
    onCompleteRef.current = onComplete;
  });

  // The first character follows the delay by one interval. The ticker is
  // started from the delay's own timer, not from a later render, so the
  // characters keep to the clock; it stops at the end of the text and, should
  // the text grow later, resumes without a second delay.
  const startedRef = useRef(false);
  useEffect(() => {
    if (complete) return;
    let ticker: ReturnType<typeof setInterval> | undefined;
    const begin = () => {
      startedRef.current = true;
      setStarted(true);
      ticker = setInterval(() => setTyped((count) => count + 1), interval);
    };
    const waiting = setTimeout(begin, startedRef.current ? 0 : delay);
    return () => {
      clearTimeout(waiting);
      clearInterval(ticker);
    };
  }, [complete, delay, interval]);

  useEffect(() => {
    if (complete) onCompleteRef.current?.();
  }, [complete]);

  return <h1 className={className}>{characters.slice(0, typed).join("")}</h1>;
}
