import type { ReactNode } from "react";

// Stands in the dashboard's provider chain until the menu's category filter
// is built; it passes its children through.
export function CategoryFilterProvider({ children }: { children: ReactNode }) {
  return children;
}
