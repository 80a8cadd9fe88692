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
