// The current colour theme. The provider lives as long as the page: it starts
// from the id stored under `selectedTheme` (Default Light when absent or
// unknown) and applies the theme at start and after every change, so the
// stored key always names the theme on screen.
import { createContext, useCallback, useContext, useLayoutEffect, useMemo, useState } from "react";
import type { ReactNode } from "react";
import { applyTheme, SELECTED_THEME_KEY } from "../theme/applyTheme";
import { AppThemes, type Theme } from "../theme/themes";

export interface ThemeContextValue {
  currentTheme: Theme;
  /** Makes the theme with this id current; an unknown id is ignored. */
  setTheme: (id: string) => void;
  /** From a dark theme to Default Light, from a light one to Default Dark. */
  toggleDarkMode: () => void;
}

const ThemeContext = createContext<ThemeContextValue | null>(null);
ThemeContext.displayName = "ThemeContext";

function storedTheme(): Theme {
  const id = localStorage.getItem(SELECTED_THEME_KEY);
  return (id !== null && AppThemes.getThemeById(id)) || AppThemes.defaultLight;
}

export function ThemeProvider({ children }: { children: ReactNode }) {
  const [currentTheme, setCurrentTheme] = useState<Theme>(storedTheme);

  // Before paint, so a stored dark theme never flashes light.
  useLayoutEffect(() => applyTheme(currentTheme), [currentTheme]);

  const setTheme = useCallback((id: string) => {
    const theme = AppThemes.getThemeById(id);
    if (theme) setCurrentTheme(theme);
  }, []);

  const toggleDarkMode = useCallback(() => {
    setCurrentTheme((theme) => (theme.isDark ? AppThemes.defaultLight : AppThemes.defaultDark));
  }, []);

  const value = useMemo(
    () => ({ currentTheme, setTheme, toggleDarkMode }),
    [currentTheme, setTheme, toggleDarkMode],
  );
  return <ThemeContext.Provider value={value}>{children}</ThemeContext.Provider>;
}

export function useTheme(): ThemeContextValue {
  const ctx = useContext(ThemeContext);
  if (!ctx) throw new Error("useTheme must be used within a ThemeProvider");
  return ctx;
}
