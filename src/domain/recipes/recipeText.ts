// The recipe screen's labels live under one translation group.
import type { en } from "../../utils/translations/en";
import type { LeafPath, TranslationKey } from "../../utils/translations/types";
import type { AlertType } from "../../types/feedback";

export type RecipeKey = LeafPath<(typeof en)["recipeManagement"]>;

/** The full translation key of a recipe screen label. */
export const rk = (key: RecipeKey) => `recipeManagement.${key}` as TranslationKey;

/** What the screen's one alert shows; an action runs only from its "OK". */
export interface ScreenAlert {
  type: AlertType;
  title: string;
  message: string;
  onConfirm?: () => void;
}

export type ShowAlert = (alert: ScreenAlert) => void;

/** A removal the user confirms: what to ask, what to run, and what to say after. */
export interface ConfirmedRemoval {
  title: string;
  message: string;
  run: () => Promise<{ success: boolean; error?: string }>;
  /** The success toast's title and text. */
  done: [string, string];
  /** The failure alert's title and the text shown when the result has none. */
  failed: [string, string];
}

/**
 * Asks with a warning whose "OK" runs the removal; the outcome is a success
 * toast or an error alert with the result's error, else the fallback.
 */
export function confirmRemoval(
  showAlert: ShowAlert,
  toastSuccess: (title: string, message: string) => void,
  { title, message, run, done, failed }: ConfirmedRemoval,
): void {
  showAlert({
    type: "warning",
    title,
    message,
    onConfirm: () => {
      void run().then((result) => {
        if (result.success) toastSuccess(...done);
        else showAlert({ type: "error", title: failed[0], message: result.error || failed[1] });
      });
    },
  });
}
