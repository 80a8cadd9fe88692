// The one error type of a cloud failure. Every service that rewrites a
// failed request rejects with it: the text to show, the answer's status and
// body, and which service raised it where a caller must tell them apart.

/** The services whose failures a caller may tell apart. */
export type CloudService = "auth" | "menu" | "modifier" | "recipe" | "staff";

export class CloudApiError extends Error {
  constructor(
    message: string,
    /** The answer's HTTP status; 0 when the request was sent and no answer came. */
    public status?: number,
    /** The body of the error answer. */
    public details?: unknown,
    /** The service that raised it, where one says so. */
    public service?: CloudService,
  ) {
    super(message);
  }
}

/** Whether `error` is a `CloudApiError`, of `service` when one is named. */
export const isCloudError = (error: unknown, service?: CloudService): error is CloudApiError =>
  error instanceof CloudApiError && (service === undefined || error.service === service);
