// The one reader of a failure's text. Every screen, hook and service that
// turns a caught error into words asks here, each with the fallback and the
// sources it has always shown, so the same failure reads the same everywhere.
import { isAxiosError } from "axios";

/** The answer-body members that may carry the server's own failure text. */
export type AnswerTextField = "detail" | "message" | "error";

export interface ErrorTextOptions {
  /**
   * Members of an HTTP error answer's body read first, in order; the first
   * non-empty text wins. None by default: the failure's own text only.
   */
  answer?: readonly AnswerTextField[];
  /** Whether the error's own message counts at all (default true). */
  own?: boolean;
  /** A thrown text (not an Error) is its own message (default false). */
  strings?: boolean;
  /** Any other object's text `message` member is its own message (default false). */
  objects?: boolean;
  /** An empty own message falls through to `fallback` (default: it is the text, empty). */
  nonEmpty?: boolean;
}

/**
 * The text of `error`: the answer members named in `answer`, then its own
 * message (an Error's; a thrown text's with `strings`; another object's
 * `message` with `objects`), else `fallback`.
 */
export function errorText(
  error: unknown,
  fallback: string,
  {
    answer = [],
    own = true,
    strings = false,
    objects = false,
    nonEmpty = false,
  }: ErrorTextOptions = {},
): string {
  if (answer.length > 0) {
    const body: unknown = isAxiosError(error) ? error.response?.data : undefined;
    if (typeof body === "object" && body !== null) {
      for (const field of answer) {
        const text = (body as Record<string, unknown>)[field];
        if (typeof text === "string" && text !== "") return text;
      }
    }
  }
  if (!own) return fallback;
  const text = ownText(error, strings, objects);
  return text === undefined || (nonEmpty && text === "") ? fallback : text;
}

function ownText(error: unknown, strings: boolean, objects: boolean): string | undefined {
  if (error instanceof Error) return error.message;
  if (typeof error === "string") return strings ? error : undefined;
  if (!objects || typeof error !== "object" || error === null) return undefined;
  const message = (error as { message?: unknown }).message;
  return typeof message === "string" ? message : undefined;
}
