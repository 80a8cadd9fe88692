import { Navigate } from "react-router-dom";
import { AuthService } from "../../services/authService";

/** For / and every path no route names: /dashboard with a session, else /login. */
export function SessionRedirect() {
  return <Navigate to={AuthService.isAuthenticated() ? "/dashboard" : "/login"} replace />;
}
