import { useEffect, useRef, useState } from "react";
import { errorText } from "../../utils/errorText";

export interface PanelLoad<T> {
  data: T | null;
  loading: boolean;
  error: string | null;
}

/**
 * Loads a panel's record when the panel is created and again whenever one of
 * `keys` changes. Only the latest request's answer counts: an answer that a
 * newer load has overtaken, or that arrives after the panel is gone, is
 * dropped. A failure's message becomes the error text, `fallback` when it
 * has none.
 */
export function usePanelLoad<T>(
  load: () => Promise<T>,
  keys: readonly unknown[],
  fallback: string,
): PanelLoad<T> {
  const [state, setState] = useState<PanelLoad<T>>({ data: null, loading: true, error: null });
  const current = useRef({ load, fallback });
  current.current = { load, fallback };
  const key = JSON.stringify(keys);

  useEffect(() => {
    let live = true;
    setState((s) => ({ ...s, loading: true, error: null }));
    current.current.load().then(
      (data) => {
        if (live) setState({ data: data ?? null, loading: false, error: null });
      },
      (error: unknown) => {
        if (!live) return;
        const message = errorText(error, "", { nonEmpty: true });
        setState((s) => ({ ...s, loading: false, error: message || current.current.fallback }));
      },
    );
    return () => {
      live = false;
    };
  }, [key]);

  return state;
}
