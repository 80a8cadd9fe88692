import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import type { ReactNode } from "react";
import { useNavigate } from "react-router-dom";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { useToast } from "./hooks/useToast";

// The dashboard's providers record that they started; the login screen can
// raise a toast and log in, as the real one does.
const started = vi.hoisted(() => [] as string[]);

vi.mock("./context/PermissionsContext", () => ({
  PermissionsProvider: ({ children }: { children: ReactNode }) => {
    started.push("PermissionsProvider");
    return children;
  },
}));
vi.mock("./context/OnlinePlatformsContext", () => ({
  OnlinePlatformsProvider: ({ children }: { children: ReactNode }) => {
    started.push("OnlinePlatformsProvider");
    return children;
  },
}));
vi.mock("./context/CategoryFilterContext", () => ({
  CategoryFilterProvider: ({ children }: { children: ReactNode }) => {
    started.push("CategoryFilterProvider");
    return children;
  },
}));
// The frame has tests of its own; here it only shows where the route landed.
vi.mock("./components/DashboardLayout", () => ({
  DashboardLayout: () => <h1>Dashboard</h1>,
}));
vi.mock("./pages/LoginPage", () => ({
  LoginPage: function LoginPage() {
    const toast = useToast();
    const navigate = useNavigate();
    return (
      <main>
        <h1>Login</h1>
        <button
          type="button"
          onClick={() => {
            toast.success("Welcome back", "", { duration: 0 });
            localStorage.setItem("authToken", "session-token");
            navigate("/dashboard");
          }}
        >
          Sign in
        </button>
      </main>
    );
  },
}));

const { default: App } = await import("./App");

function openAt(path: string, authToken?: string) {
  if (authToken !== undefined) localStorage.setItem("authToken", authToken);
  window.history.replaceState(null, "", path);
  render(<App />);
}

beforeEach(() => {
  started.length = 0;
});

describe("route guards", () => {
  it.each([
    ["/", "tok-1", "/dashboard", "Dashboard"],
    ["/", undefined, "/login", "Login"],
    ["/", "", "/login", "Login"],
    ["/no/such/page", "tok-1", "/dashboard", "Dashboard"],
    ["/no/such/page", undefined, "/login", "Login"],
    ["/login", "tok-1", "/dashboard", "Dashboard"],
    ["/login", undefined, "/login", "Login"],
    ["/login", "", "/login", "Login"],
    ["/dashboard/menu", "tok-1", "/dashboard/menu", "Dashboard"],
    ["/dashboard/menu", undefined, "/login", "Login"],
    ["/dashboard", "", "/login", "Login"],
  ])("%s with authToken %j shows %s", (path, token, landing, heading) => {
    const historyLength = window.history.length;
    openAt(path, token);
    expect(screen.getByRole("heading", { level: 1, name: heading })).toBeInTheDocument();
    expect(window.location.pathname).toBe(landing);
    // Redirects replace the entry: Back never returns to the refused path.
    expect(window.history.length).toBe(historyLength);
  });

  it.each([
    [undefined, []],
    ["", []],
    ["tok-1", ["PermissionsProvider", "OnlinePlatformsProvider", "CategoryFilterProvider"]],
  ])("with authToken %j /dashboard/menu starts the providers %j", (token, providers) => {
    openAt("/dashboard/menu", token);
    // Each provider renders once, outermost first.
    expect(started).toEqual(providers);
  });
});

it("keeps a toast raised on the login screen while the route changes to the dashboard", async () => {
  openAt("/login");
  await userEvent.click(screen.getByRole("button", { name: "Sign in" }));
  expect(screen.getByRole("heading", { name: "Dashboard" })).toBeInTheDocument();
  expect(screen.getByRole("status")).toHaveTextContent("Welcome back");
});

it("applies the stored theme already on the login route", () => {
  localStorage.setItem("selectedTheme", "sunset-orange");
  openAt("/login");
  expect(document.documentElement).toHaveClass("dark-mode");
  expect(document.documentElement.style.getPropertyValue("--color-background")).toBe("#1c1917");
  document.documentElement.classList.remove("dark-mode");
});
