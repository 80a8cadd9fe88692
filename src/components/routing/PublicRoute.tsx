import type { ReactNode } from "react";
import { Navigate } from "react-router-dom";
import { AuthService } from "../../services/authService";

/** Shows `children` only without a session; a logged-in user goes to /dashboard. Read on every rendering. */
export function PublicRoute({ children }: { children: ReactNode }) {
  return AuthService.isAuthenticated() ? <Navigate to="/dashboard" replace /> : children;
}
