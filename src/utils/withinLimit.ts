// A time limit over any promise, for transports that cannot cancel (the HTTP
// bridge has no abort).

/**
 * `work`'s outcome, or a failure with `text` after `ms`. The work is not
 * cancelled: a request that timed out may still reach the server.
 */
export async function withinLimit<T>(
  work: Promise<T>,
  limit: { ms: number; text: string },
): Promise<T> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const expiry = new Promise<never>((_, fail) => {
    timer = setTimeout(() => fail(new Error(limit.text)), limit.ms);
  });
  try {
    return await Promise.race([work, expiry]);
  } finally {
    clearTimeout(timer);
  }
}
