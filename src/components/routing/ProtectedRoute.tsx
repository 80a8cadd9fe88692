import type { ReactNode } from "react";
import { Navigate } from "react-router-dom";
import { AuthService } from "../../services/authService";

/** Shows `children` to a logged-in user; anyone else goes to /login. Read on every rendering. */
export function ProtectedRoute({ children }: { children: ReactNode }) {
  return AuthService.isAuthenticated() ? children : <Navigate to="/login" replace />;
}
