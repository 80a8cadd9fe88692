// How the order screen's actions turn a failure into the text of their
// error alert.
import { errorText } from "../../utils/errorText";

export const UNKNOWN_ERROR = "Unknown error occurred";

/**
 * The failure's message. A host command rejects with its bare error text,
 * which carries no message, so it reads as "Unknown error occurred".
 */
export const failureMessage = (error: unknown): string =>
  errorText(error, UNKNOWN_ERROR, { objects: true, nonEmpty: true });

/**
 * The piece between the first " - " and the next one (or the end); the whole
 * text when it has no " - " or that piece is empty. Cloud errors put their
 * short reason there.
 */
export function cutAtDash(text: string): string {
  const piece = text.split(" - ")[1];
  return piece ? piece : text;
}

const UPDATE_FAILED = "Failed to update order: ";

/** An order update's failure under one "Failed to update order: ", however the service put it. */
export function updateFailure(error: unknown): Error {
  const text = errorText(error, String(error));
  return new Error(text.startsWith(UPDATE_FAILED) ? text : UPDATE_FAILED + text);
}
