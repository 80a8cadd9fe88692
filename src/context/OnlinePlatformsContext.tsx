import type { ReactNode } from "react";

// Stands in the dashboard's provider chain until the delivery-platform
// switches are built; it passes its children through.
export function OnlinePlatformsProvider({ children }: { children: ReactNode }) {
  return children;
}
