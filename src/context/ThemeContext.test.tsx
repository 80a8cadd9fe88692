import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { beforeEach, describe, expect, it } from "vitest";
import { ThemeProvider, useTheme } from "./ThemeContext";

const root = document.documentElement;
const cssVar = (name: string) => root.style.getPropertyValue(name);
const wrapper = ({ children }: { children: ReactNode }) => (
  <ThemeProvider>{children}</ThemeProvider>
);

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
    [null, "default-light", "#f8fdfd"],
    ["no-such-theme", "default-light", "#f8fdfd"],
    ["forest-green", "forest-green", "#fefffe"],
    ["default-dark", "default-dark", "#0f172a"],
  ])("with selectedTheme %j applies %s", (stored, id, background) => {
    const { result } = startWith(stored);
    expect(result.current.currentTheme.id).toBe(id);
    expect(cssVar("--color-background")).toBe(background);
    expect(cssVar("--theme-background")).toBe(background);
    expect(localStorage.getItem("selectedTheme")).toBe(id);
  });

  it("publishes all seventeen colours under their hyphenated names", () => {
    startWith("sunset-orange");
    expect({
      primary: cssVar("--color-primary"),
      secondary: cssVar("--color-secondary"),
      tertiary: cssVar("--color-tertiary"),
      background: cssVar("--color-background"),
      surface: cssVar("--color-surface"),
      surfaceVariant: cssVar("--color-surface-variant"),
      onBackground: cssVar("--color-on-background"),
      onSurface: cssVar("--color-on-surface"),
      onPrimary: cssVar("--color-on-primary"),
      outline: cssVar("--color-outline"),
      outlineVariant: cssVar("--color-outline-variant"),
      error: cssVar("--color-error"),
      errorContainer: cssVar("--color-error-container"),
      onError: cssVar("--color-on-error"),
      success: cssVar("--color-success"),
      warning: cssVar("--color-warning"),
      info: cssVar("--color-info"),
    }).toEqual({
      primary: "#fb923c",
      secondary: "#fbbf24",
      tertiary: "#f472b6",
      background: "#1c1917",
      surface: "#292524",
      surfaceVariant: "#44403c",
      onBackground: "#fef7ed",
      onSurface: "#fed7aa",
      onPrimary: "#7c2d12",
      outline: "#a3a3a3",
      outlineVariant: "#525252",
      error: "#fca5a5",
      errorContainer: "#7f1d1d",
      onError: "#fef2f2",
      success: "#4ade80",
      warning: "#fde047",
      info: "#38bdf8",
    });
    expect(
      ["primary", "secondary", "surface", "error", "success", "warning", "info"].map((k) =>
        cssVar(`--theme-${k}`),
      ),
    ).toEqual(["#fb923c", "#fbbf24", "#292524", "#fca5a5", "#4ade80", "#fde047", "#38bdf8"]);
  });
});

describe("setTheme", () => {
  it("sunset-orange is dark; ocean-blue afterwards removes dark-mode", () => {
    const { result } = startWith(null);
    act(() => result.current.setTheme("sunset-orange"));
    expect(cssVar("--color-background")).toBe("#1c1917");
    expect(cssVar("--theme-primary")).toBe("#fb923c");
    expect(root).toHaveClass("dark-mode");
    expect(localStorage.getItem("selectedTheme")).toBe("sunset-orange");

    act(() => result.current.setTheme("ocean-blue"));
    expect(root).not.toHaveClass("dark-mode");
    expect(cssVar("--theme-primary")).toBe("#0061a4");
    expect(localStorage.getItem("selectedTheme")).toBe("ocean-blue");
  });

  it("ignores an id that no theme has", () => {
    const { result } = startWith("sunset-orange");
    act(() => result.current.setTheme("Sunset Orange"));
    expect(result.current.currentTheme.id).toBe("sunset-orange");
    expect(cssVar("--color-background")).toBe("#1c1917");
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
