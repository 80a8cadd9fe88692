// The dashboard frame as the page hosts it, for page tests: a stored log-in,
// the frame inside the page's providers (toasts shown), and readers of where
// it is and what its sidebar offers.
import { render, screen, within } from "@testing-library/react";
import { MemoryRouter, Route, Routes, useLocation } from "react-router-dom";
import { vi } from "vitest";
import { DashboardLayout } from "../components/DashboardLayout";
import { ToastContainer } from "../components/ToastContainer";
import { LanguageProvider } from "../context/LanguageContext";
import { OnlinePlatformsProvider } from "../context/OnlinePlatformsContext";
import { PermissionsProvider } from "../context/PermissionsContext";
import { ThemeProvider } from "../context/ThemeContext";
import { ToastProvider } from "../context/ToastContext";
import { FranchiseService } from "../services/franchiseService";
import { offlineCustomerService } from "../services/offlineCustomerService";
import { onlinePlatformStatusService } from "../services/onlinePlatformStatusService";
import { installFakeHost, type Handler } from "./fakeHost";
import { franchiseRecord } from "./franchise";

export interface Account {
  accountType: "owner" | "employee";
  permissions?: string[];
  actor?: Record<string, unknown>;
}

export function signIn({ accountType, permissions = [], actor = { id: 1 } }: Account) {
  localStorage.setItem("authToken", "tok-1");
  localStorage.setItem(
    "userDetails",
    JSON.stringify({ token: "tok-1", account_type: accountType, actor }),
  );
  localStorage.setItem("accountType", accountType);
  localStorage.setItem("userEmail", "asha@spice.test");
  localStorage.setItem("userPermissions", JSON.stringify(permissions));
}

/** The route state the frame navigated with, as JSON text. */
function Where() {
  const location = useLocation();
  return (
    <>
      <output data-testid="path">{location.pathname}</output>
      <output data-testid="route-state">{JSON.stringify(location.state ?? null)}</output>
    </>
  );
}

export function openFrame(path: string) {
  return render(
    <ToastProvider>
      <ThemeProvider>
        <LanguageProvider>
          <MemoryRouter initialEntries={[path]}>
            <PermissionsProvider>
              <Routes>
                <Route
                  path="/dashboard/*"
                  element={
                    <OnlinePlatformsProvider>
                      <DashboardLayout />
                    </OnlinePlatformsProvider>
                  }
                />
                <Route path="/login" element={<h1>Login</h1>} />
              </Routes>
              <Where />
            </PermissionsProvider>
          </MemoryRouter>
        </LanguageProvider>
      </ThemeProvider>
      <ToastContainer />
    </ToastProvider>,
  );
}

/**
 * The frame's neighbours for a page test: a fake host answering `commands`,
 * a franchise, no stored restaurant profile, and no probes of the companion
 * service. `vi.restoreAllMocks()` undoes the stubs.
 */
export function stubFrameServices(commands: Record<string, Handler> = {}) {
  const host = installFakeHost(commands);
  const franchise = vi
    .spyOn(FranchiseService, "getMyFranchise")
    .mockResolvedValue(franchiseRecord());
  const profile = vi.spyOn(offlineCustomerService, "getCustomerDetails").mockResolvedValue(null);
  vi.spyOn(onlinePlatformStatusService, "startMonitoring").mockImplementation(() => {});
  return { host, franchise, profile };
}

export const sidebarLabels = () =>
  within(screen.getByRole("navigation", { name: "Sidebar" }))
    .getAllByRole("button")
    .map((b) => b.getAttribute("aria-label"));
