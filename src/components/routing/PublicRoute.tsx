import type { ReactNode } from "react";
import { Navigate } from "react-router-dom";
import { isLoggedIn } from "../../utils/session";

/** Shows `children` only without a session; a logged-in user goes to /dashboard. */
export function PublicRoute({ children }: { children: ReactNode }) {
  return isLoggedIn() ? <Navigate to="/dashboard" replace /> : children;
}
