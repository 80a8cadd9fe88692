// Prefixed console lines: "[context] message", or "[App] message" without a
// context. A production build keeps only `error`. Callers never pass the
// session token, passwords or personal data: lines end up in the host's logs.

export interface Logger {
  debug(message: string, ...values: unknown[]): void;
  info(message: string, ...values: unknown[]): void;
  warn(message: string, ...values: unknown[]): void;
  error(message: string, ...values: unknown[]): void;
}

export function createLogger(context?: string): Logger {
  const prefix = `[${context ?? "App"}]`;
  // Read per call: the build sets it once, tests switch it.
  const production = () => import.meta.env.PROD;
  return {
    debug(message, ...values) {
      if (!production()) console.log(`${prefix} ${message}`, ...values);
    },
    info(message, ...values) {
      if (!production()) console.log(`${prefix} ${message}`, ...values);
    },
    warn(message, ...values) {
      if (!production()) console.warn(`${prefix} ${message}`, ...values);
    },
    error(message, ...values) {
      console.error(`${prefix} ${message}`, ...values);
    },
  };
}

export const logger = createLogger();
