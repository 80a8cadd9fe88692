// The page's language and its lookup `t`. The provider lives as long as the
// page and reads `app-language` once, when it starts: later writes by other
// code (the frame's preference load) take effect at the next start only.
// `setLanguage` switches at once and stores the choice.
import { createContext, useCallback, useContext, useMemo, useState } from "react";
import type { ReactNode } from "react";
import { translate } from "../utils/translations/translate";
import { isLanguage, translations } from "../utils/translations/translations";
import type { Language, Replacements, TranslationKey } from "../utils/translations/types";

export const APP_LANGUAGE_KEY = "app-language";

export interface LanguageContextValue {
  language: Language;
  setLanguage: (language: Language) => void;
  t: (key: TranslationKey, replacements?: Replacements) => string;
}

const LanguageContext = createContext<LanguageContextValue | null>(null);
LanguageContext.displayName = "LanguageContext";

// Any other stored value is ignored and left in storage.
function storedLanguage(): Language {
  const stored = localStorage.getItem(APP_LANGUAGE_KEY);
  return isLanguage(stored) ? stored : "en";
}

export function LanguageProvider({ children }: { children: ReactNode }) {
  const [language, setCurrent] = useState<Language>(storedLanguage);

  const setLanguage = useCallback((next: Language) => {
    setCurrent(next);
    localStorage.setItem(APP_LANGUAGE_KEY, next);
  }, []);

  const t = useCallback(
    (key: TranslationKey, replacements?: Replacements) =>
      translate(translations, language, key, replacements),
    [language],
  );

  const value = useMemo(() => ({ language, setLanguage, t }), [language, setLanguage, t]);
  return <LanguageContext.Provider value={value}>{children}</LanguageContext.Provider>;
}

export function useLanguage(): LanguageContextValue {
  const ctx = useContext(LanguageContext);
  if (!ctx) throw new Error("useLanguage must be used within a LanguageProvider");
  return ctx;
}

/** The English table's lookup, for texts shown in English whatever the language. */
export const englishT: LanguageContextValue["t"] = (key, replacements) =>
  translate(translations, "en", key, replacements);

/**
 * Shows its children in English, dates in US English included, whatever the
 * page's language; `setLanguage` still changes the page's own.
 */
export function EnglishOnly({ children }: { children: ReactNode }) {
  const { setLanguage } = useLanguage();
  const value = useMemo<LanguageContextValue>(
    () => ({ language: "en", setLanguage, t: englishT }),
    [setLanguage],
  );
  return <LanguageContext.Provider value={value}>{children}</LanguageContext.Provider>;
}
