// The theme and language names the restaurant profile stores, read into the
// page's ids. Unlike the frame's start-up reading, an unknown theme name gives
// no id here, so the section keeps the theme on screen.
import { AppThemes, type ThemeId } from "../../theme/themes";
import type { Language } from "../../utils/translations/types";

export const LANGUAGE_NAMES: Readonly<Record<Language, string>> = {
  en: "English",
  te: "Telugu",
  hi: "Hindi",
};

export const LANGUAGE_CHOICES = Object.entries(LANGUAGE_NAMES) as [Language, string][];

/** The theme id of a profile value; undefined for a value no theme has. */
export function themeIdOfProfileValue(value: unknown): ThemeId | undefined {
  return AppThemes.all.find((theme) => theme.name === value)?.id;
}

/** The language code of a profile value; English for anything else. */
export function languageOfProfileValue(value: unknown): Language {
  return LANGUAGE_CHOICES.find(([, name]) => name === value)?.[0] ?? "en";
}
