// The page's six colour themes. The order of `AppThemes.all` is the order of
// the settings screen's choice list; `name` is the display name the cloud
// back end stores in the restaurant's preferences.

export interface ThemeColors {
  primary: string;
  secondary: string;
  tertiary: string;
  background: string;
  surface: string;
  surfaceVariant: string;
  onBackground: string;
  onSurface: string;
  onPrimary: string;
  outline: string;
  outlineVariant: string;
  error: string;
  errorContainer: string;
  onError: string;
  success: string;
  warning: string;
  info: string;
}

export type ThemeId =
  | "default-light"
  | "default-dark"
  | "ocean-blue"
  | "forest-green"
  | "minty-fresh"
  | "sunset-orange";

export interface Theme {
  name: string;
  id: ThemeId;
  colors: ThemeColors;
  isDark: boolean;
}

const defaultLight: Theme = {
  name: "Default Light",
  id: "default-light",
  isDark: false,
  colors: {
    primary: "#0d9488",
    secondary: "#14b8a6",
    tertiary: "#f59e0b",
    background: "#f8fdfd",
    surface: "#ffffff",
    surfaceVariant: "#e0f2f1",
    onBackground: "#0f172a",
    onSurface: "#1e293b",
    onPrimary: "#ffffff",
    outline: "#5eead4",
    outlineVariant: "#99f6e4",
    error: "#ef4444",
    errorContainer: "#fee2e2",
    onError: "#ffffff",
    success: "#10b981",
    warning: "#f59e0b",
    info: "#06b6d4",
  },
};

const defaultDark: Theme = {
  name: "Default Dark",
  id: "default-dark",
  isDark: true,
  colors: {
    primary: "#818cf8",
    secondary: "#a78bfa",
    tertiary: "#67e8f9",
    background: "#0f172a",
    surface: "#1e293b",
    surfaceVariant: "#334155",
    onBackground: "#f8fafc",
    onSurface: "#e2e8f0",
    onPrimary: "#1e1b4b",
    outline: "#64748b",
    outlineVariant: "#475569",
    error: "#f87171",
    errorContainer: "#450a0a",
    onError: "#fef2f2",
    success: "#34d399",
    warning: "#fbbf24",
    info: "#60a5fa",
  },
};

const oceanBlue: Theme = {
  name: "Ocean Blue",
  id: "ocean-blue",
  isDark: false,
  colors: {
    primary: "#0061a4",
    secondary: "#545f7d",
    tertiary: "#00677f",
    background: "#fffbfe",
    surface: "#fffbfe",
    surfaceVariant: "#e7e0ec",
    onBackground: "#1c1b1f",
    onSurface: "#1c1b1f",
    onPrimary: "#ffffff",
    outline: "#79747e",
    outlineVariant: "#cac7d0",
    error: "#b3261e",
    errorContainer: "#f9dedc",
    onError: "#ffffff",
    success: "#4caf50",
    warning: "#ff9800",
    info: "#2196f3",
  },
};

const forestGreen: Theme = {
  name: "Forest Green",
  id: "forest-green",
  isDark: false,
  colors: {
    primary: "#059669",
    secondary: "#10b981",
    tertiary: "#06b6d4",
    background: "#fefffe",
    surface: "#ffffff",
    surfaceVariant: "#f0fdf4",
    onBackground: "#064e3b",
    onSurface: "#065f46",
    onPrimary: "#ffffff",
    outline: "#6ee7b7",
    outlineVariant: "#a7f3d0",
    error: "#dc2626",
    errorContainer: "#fef2f2",
    onError: "#ffffff",
    success: "#16a34a",
    warning: "#ca8a04",
    info: "#0284c7",
  },
};

const mintyFresh: Theme = {
  name: "Minty Fresh",
  id: "minty-fresh",
  isDark: false,
  colors: {
    primary: "#14b8a6",
    secondary: "#06b6d4",
    tertiary: "#8b5cf6",
    background: "#fefffe",
    surface: "#ffffff",
    surfaceVariant: "#f0fdfa",
    onBackground: "#134e4a",
    onSurface: "#115e59",
    onPrimary: "#ffffff",
    outline: "#5eead4",
    outlineVariant: "#99f6e4",
    error: "#e11d48",
    errorContainer: "#fdf2f8",
    onError: "#ffffff",
    success: "#10b981",
    warning: "#f59e0b",
    info: "#0ea5e9",
  },
};

// A dark theme, despite its name.
const sunsetOrange: Theme = {
  name: "Sunset Orange",
  id: "sunset-orange",
  isDark: true,
  colors: {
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
  },
};

export class AppThemes {
  static readonly defaultLight = defaultLight;
  static readonly defaultDark = defaultDark;
  static readonly oceanBlue = oceanBlue;
  static readonly forestGreen = forestGreen;
  static readonly mintyFresh = mintyFresh;
  static readonly sunsetOrange = sunsetOrange;

  static readonly all: readonly Theme[] = [
    defaultLight,
    defaultDark,
    oceanBlue,
    forestGreen,
    mintyFresh,
    sunsetOrange,
  ];

  /** The theme with this id, or undefined for an id no theme has. */
  static getThemeById(id: string): Theme | undefined {
    return AppThemes.all.find((theme) => theme.id === id);
  }

  /** {id, name} of every theme, in list order, for choice lists. */
  static getThemeOptions(): { id: ThemeId; name: string }[] {
    return AppThemes.all.map(({ id, name }) => ({ id, name }));
  }
}

/** The cloud back end's theme name to the page's id; unknown names give default-light. */
export function themeIdFromServerName(name: string): ThemeId {
  return AppThemes.all.find((theme) => theme.name === name)?.id ?? defaultLight.id;
}

/** The page's theme id to the name the cloud back end stores. */
export function serverNameFromThemeId(id: ThemeId): string {
  return (AppThemes.getThemeById(id) ?? defaultLight).name;
}
