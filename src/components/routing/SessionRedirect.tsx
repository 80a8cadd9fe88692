import { Navigate } from "react-router-dom";
import { isLoggedIn } from "../../utils/session";

/** For / and every path no route names: /dashboard with a session, else /login. */
export function SessionRedirect() {
  return <Navigate to={isLoggedIn() ? "/dashboard" : "/login"} replace />;
}
