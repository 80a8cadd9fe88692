import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { beforeEach, describe, expect, it } from "vitest";
import { AppThemes, type ThemeColors } from "../theme/themes";
import { ThemeProvider, useTheme } from "./ThemeContext";

const root = document.documentElement;
const cssVar = (name: string) => root.style.getPropertyValue(name);
const wrapper = ({ children }: { children: ReactNode }) => (
  <ThemeProvider>{children}</ThemeProvider>
);

/** A theme's colour by id, read from the theme table. */
const colour = (id: string, key: keyof ThemeColors) => AppThemes.getThemeById(id)!.colors[key];

function startWith(stored: string | null) {
  if (stored !== null) localStorage.setItem("selectedTheme", stored);
  return renderHook(() => useTheme(), { wrapper });
}

beforeEach(() => {
  root.removeAttribute("style");
  root.classList.remove("dark-mode");
});

describe("ThemeProvider start", () => {
  it.each([
    [null, "default-light"],
    ["no-such-theme", "default-light"],
    ["forest-green", "forest-green"],
    ["default-dark", "default-dark"],
  ])("with selectedTheme %j applies %s", (stored, id) => {
    const { result } = startWith(stored);
    expect(result.current.currentTheme.id).toBe(id);
    expect(cssVar("--color-background")).toBe(colour(id, "background"));
    expect(cssVar("--theme-background")).toBe(colour(id, "background"));
    expect(localStorage.getItem("selectedTheme")).toBe(id);
  });

  // The variables the style sheets read for each colour of the theme table:
  // every colour under its hyphenated name, eight also under a short form.
  const VARIABLES: Record<keyof ThemeColors, string[]> = {
    primary: ["--color-primary", "--theme-primary"],
    secondary: ["--color-secondary", "--theme-secondary"],
    tertiary: ["--color-tertiary"],
    background: ["--color-background", "--theme-background"],
    surface: ["--color-surface", "--theme-surface"],
    surfaceVariant: ["--color-surface-variant"],
    onBackground: ["--color-on-background"],
    onSurface: ["--color-on-surface"],
    onPrimary: ["--color-on-primary"],
    outline: ["--color-outline"],
    outlineVariant: ["--color-outline-variant"],
    error: ["--color-error", "--theme-error"],
    errorContainer: ["--color-error-container"],
    onError: ["--color-on-error"],
    success: ["--color-success", "--theme-success"],
    warning: ["--color-warning", "--theme-warning"],
    info: ["--color-info", "--theme-info"],
  };

  it.each(AppThemes.all.map((theme) => [theme.id, theme] as const))(
    "publishes every colour of %s under its variables",
    (id, theme) => {
      startWith(id);
      expect(Object.keys(theme.colors).sort()).toEqual(Object.keys(VARIABLES).sort());
      for (const [key, names] of Object.entries(VARIABLES)) {
        for (const name of names) {
          expect(cssVar(name), name).toBe(theme.colors[key as keyof ThemeColors]);
        }
      }
    },
  );
});

describe("setTheme", () => {
  it("sunset-orange is dark; ocean-blue afterwards removes dark-mode", () => {
    const { result } = startWith(null);
    act(() => result.current.setTheme("sunset-orange"));
    expect(cssVar("--color-background")).toBe(colour("sunset-orange", "background"));
    expect(cssVar("--theme-primary")).toBe(colour("sunset-orange", "primary"));
    expect(root).toHaveClass("dark-mode");
    expect(localStorage.getItem("selectedTheme")).toBe("sunset-orange");

    act(() => result.current.setTheme("ocean-blue"));
    expect(root).not.toHaveClass("dark-mode");
    expect(cssVar("--theme-primary")).toBe(colour("ocean-blue", "primary"));
    expect(localStorage.getItem("selectedTheme")).toBe("ocean-blue");
  });

  it("ignores an id that no theme has", () => {
    const { result } = startWith("sunset-orange");
    act(() => result.current.setTheme("Sunset Orange"));
    expect(result.current.currentTheme.id).toBe("sunset-orange");
    expect(cssVar("--color-background")).toBe(colour("sunset-orange", "background"));
    expect(root).toHaveClass("dark-mode");
    expect(localStorage.getItem("selectedTheme")).toBe("sunset-orange");
  });
});

describe("toggleDarkMode", () => {
  it.each([
    ["sunset-orange", "default-light"],
    ["default-dark", "default-light"],
    ["default-light", "default-dark"],
    ["minty-fresh", "default-dark"],
  ])("from %s gives %s", (from, to) => {
    const { result } = startWith(from);
    act(() => result.current.toggleDarkMode());
    expect(result.current.currentTheme.id).toBe(to);
    expect(localStorage.getItem("selectedTheme")).toBe(to);
    expect(root.classList.contains("dark-mode")).toBe(to === "default-dark");
  });
});
