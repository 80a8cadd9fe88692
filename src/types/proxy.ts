// The native HTTP bridge's contract: one request in, one reply envelope out.

/** Arguments of `proxy_request`; `bodyBytes` wins over `body` when both are given. */
export interface ProxyRequestArgs {
  url: string;
  method: string;
  body?: string;
  bodyBytes?: number[];
  headers?: Record<string, string>;
}

/**
 * The reply of `proxy_request`, whatever its status (3xx included: the host
 * never follows redirects). `data` is the body as text when it is valid
 * UTF-8, otherwise its Base64 with `isBase64` true; header names are lower case.
 */
export interface ProxyResponse {
  status: number;
  data: string;
  headers: Record<string, string>;
  isBase64: boolean;
}
