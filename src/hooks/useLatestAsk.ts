// Answers that belong to whoever asked: a dialog or view that reads on behalf
// of one record starts an ask for each reading, and the answer lands only
// while that ask is still the current one. Opening the dialog for another
// record, closing it, or leaving the screen makes every earlier answer
// arrive to nobody, so it can neither fill someone else's dialog nor close
// one opened since.
import { useEffect, useState } from "react";

/** One reading on behalf of one record. */
export interface Ask {
  /** True while no newer ask has started and the asker has not gone. */
  live(): boolean;
}

export interface AskTracker {
  /** Starts a new ask; every earlier one stops being live. */
  begin(): Ask;
  /** The asker has gone (its dialog closed): the current ask stops being live. */
  drop(): void;
}

function createAskTracker(): AskTracker {
  let current = 0;
  return {
    begin() {
      const mine = ++current;
      return { live: () => current === mine };
    },
    drop() {
      current += 1;
    },
  };
}

/** One tracker for the component's lifetime; unmounting drops the current ask. */
export function useLatestAsk(): AskTracker {
  const [tracker] = useState(createAskTracker);
  useEffect(() => () => tracker.drop(), [tracker]);
  return tracker;
}
