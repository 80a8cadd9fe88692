// The root component: page-wide providers, outermost first (toasts, theme,
// language), then the top-level routes. Inner providers and screens rely on
// the outer ones, so the order is fixed. The toast stack sits beside the
// theme provider, outside the routes, so toasts show on every route and
// survive route changes. The dashboard's providers exist only while
// /dashboard/* is shown.
import { BrowserRouter, Route, Routes } from "react-router-dom";
import { DashboardLayout } from "./components/DashboardLayout";
import { ProtectedRoute } from "./components/routing/ProtectedRoute";
import { PublicRoute } from "./components/routing/PublicRoute";
import { SessionRedirect } from "./components/routing/SessionRedirect";
import { ToastContainer } from "./components/ToastContainer";
import { CategoryFilterProvider } from "./context/CategoryFilterContext";
import { LanguageProvider } from "./context/LanguageContext";
import { OnlinePlatformsProvider } from "./context/OnlinePlatformsContext";
import { PermissionsProvider } from "./context/PermissionsContext";
import { ThemeProvider } from "./context/ThemeContext";
import { ToastProvider } from "./context/ToastContext";
import { LoginPage } from "./pages/LoginPage";

export default function App() {
  return (
    <ToastProvider>
      <ThemeProvider>
        <LanguageProvider>
          <div className="App">
            <BrowserRouter>
              <Routes>
                <Route
                  path="/login"
                  element={
                    <PublicRoute>
                      <LoginPage />
                    </PublicRoute>
                  }
                />
                <Route
                  path="/dashboard/*"
                  element={
                    <ProtectedRoute>
                      <PermissionsProvider>
                        <OnlinePlatformsProvider>
                          <CategoryFilterProvider>
                            <DashboardLayout />
                          </CategoryFilterProvider>
                        </OnlinePlatformsProvider>
                      </PermissionsProvider>
                    </ProtectedRoute>
                  }
                />
                <Route path="/" element={<SessionRedirect />} />
                <Route path="*" element={<SessionRedirect />} />
              </Routes>
            </BrowserRouter>
          </div>
        </LanguageProvider>
      </ThemeProvider>
      <ToastContainer />
    </ToastProvider>
  );
}
