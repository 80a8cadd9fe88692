// Date texts of the dashboard home and its pickers, in the display
// language's date locale: US English for English, the language in India
// otherwise (hi-IN, te-IN).
import type { Language } from "../../utils/translations/types";
import { localDay } from "../../utils/periodRange";

const dateLocale = (language: Language): string => (language === "en" ? "en-US" : `${language}-IN`);

/** "Mon, Dec 14, 2026": the selected day beside the calendar button. */
export function dayLabel(day: string, language: Language): string {
  return localDay(day).toLocaleDateString(dateLocale(language), {
    weekday: "short",
    month: "short",
    day: "numeric",
    year: "numeric",
  });
}

/** "Dec 14, 2026": a day of the range picker's range line. */
export function monthDayYear(day: string, language: Language): string {
  return localDay(day).toLocaleDateString(dateLocale(language), {
    month: "short",
    day: "numeric",
    year: "numeric",
  });
}

/** "Dec 8 - Dec 14, 2026": the custom range on its button. */
export function rangeLabel(start: string, end: string, language: Language): string {
  const from = localDay(start).toLocaleDateString(dateLocale(language), {
    month: "short",
    day: "numeric",
  });
  return `${from} - ${monthDayYear(end, language)}`;
}
