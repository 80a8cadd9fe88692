// What the list holders of the back-office screens share: one list with its
// loading flag and error text, and changes that never fail outward but
// answer a result, reloading the list before they answer success.
import { useCallback, useState } from "react";
import { errorText } from "../utils/errorText";

/** The outcome of a change: `error` when it failed. */
export interface ChangeResult {
  success: boolean;
  error?: string;
}

/** A failure as a result: its own message, else `fallback`. */
function failedResult(error: unknown, fallback: string): ChangeResult {
  const message = errorText(error, fallback, { nonEmpty: true });
  return { success: false, error: message };
}

/**
 * Runs `change`; on success `reload` runs to its end and the result carries
 * what `change` gave; a failure answers its message, else `fallback`, and
 * reloads nothing.
 */
export async function changeThenReload<T extends object>(
  change: () => Promise<T>,
  reload: () => Promise<void>,
  fallback: string,
): Promise<ChangeResult & Partial<T>> {
  try {
    const extra = await change();
    await reload();
    return { success: true, ...extra };
  } catch (e) {
    // A failure carries none of `change`'s fields.
    return failedResult(e, fallback) as ChangeResult & Partial<T>;
  }
}

/**
 * A list that `read` fills; a failed read leaves it empty with
 * `failureText` as the error. `load` is as stable as `read`.
 */
export function useListHolder<T>(read: () => Promise<T[]>, failureText: string) {
  const [list, setList] = useState<T[]>([]);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const load = useCallback(async () => {
    setLoading(true);
    setError(null);
    try {
      setList([...(await read())]);
    } catch {
      setError(failureText);
      setList([]);
    } finally {
      setLoading(false);
    }
  }, [read, failureText]);

  return { list, setList, loading, error, load };
}
