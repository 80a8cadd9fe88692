import type { ReactNode } from "react";
import { Navigate } from "react-router-dom";
import { isLoggedIn } from "../../utils/session";

/** Shows `children` to a logged-in user; anyone else goes to /login. */
export function ProtectedRoute({ children }: { children: ReactNode }) {
  return isLoggedIn() ? children : <Navigate to="/login" replace />;
}
