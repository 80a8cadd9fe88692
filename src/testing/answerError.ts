// A failed HTTP answer as the page's client raises it, carrying `data` as the
// answer's body, for tests of code that reads the body's texts.
import { AxiosError, AxiosHeaders } from "axios";

export function answerError(data: unknown, status = 400): AxiosError {
  const config = { headers: new AxiosHeaders() };
  return new AxiosError("Request failed", "ERR_BAD_REQUEST", config, null, {
    status,
    statusText: "",
    headers: {},
    config,
    data,
  });
}
