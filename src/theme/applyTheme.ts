// Publishes a theme on the document's root element: one `--color-*` variable
// per colour, the eight `--theme-*` short forms, and the `dark-mode` class.
// Variables the theme style sheet defines beyond these are left alone.
import type { Theme, ThemeColors } from "./themes";

export const SELECTED_THEME_KEY = "selectedTheme";

const SHORT_FORMS = [
  "primary",
  "secondary",
  "background",
  "surface",
  "error",
  "success",
  "warning",
  "info",
] as const satisfies readonly (keyof ThemeColors)[];

/** `surfaceVariant` → `--color-surface-variant`. */
function colorVariableName(key: keyof ThemeColors): string {
  return `--color-${key.replace(/[A-Z]/g, (letter) => `-${letter.toLowerCase()}`)}`;
}

export function applyTheme(theme: Theme, root: HTMLElement = document.documentElement): void {
  for (const key of Object.keys(theme.colors) as (keyof ThemeColors)[]) {
    root.style.setProperty(colorVariableName(key), theme.colors[key]);
  }
  for (const key of SHORT_FORMS) {
    root.style.setProperty(`--theme-${key}`, theme.colors[key]);
  }
  localStorage.setItem(SELECTED_THEME_KEY, theme.id);
  root.classList.toggle("dark-mode", theme.isDark);
}
