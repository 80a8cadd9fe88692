import { act, fireEvent, render, screen, within } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { SUPPORT_PHONE } from "../../config/support";
import { onlineOrdersService } from "../../services/onlineOrdersService";
import { answerError } from "../../testing/answerError";
import { PlatformLogins } from "./PlatformLogins";

const platforms = { isSwiggyEnabled: true, isZomatoEnabled: false, isLoading: false };
vi.mock("../../context/OnlinePlatformsContext", () => ({
  useOnlinePlatforms: () => platforms,
  OnlinePlatformsProvider: ({ children }: { children: ReactNode }) => children,
}));

const card = (name: string) => within(screen.getByRole("region", { name: `${name} Login` }));

afterEach(() => vi.restoreAllMocks());

describe("PlatformLogins", () => {
  it("offers no login for a platform that is switched off, and says whom to ask", () => {
    render(<PlatformLogins />);
    const button = card("Zomato").getByRole("button");
    expect(button).toHaveTextContent("Disabled");
    expect(button).toBeDisabled();
    expect(button).toHaveAttribute("title", "Zomato integration is disabled by administrator");
    expect(
      card("Zomato").getByText(`⚠️ Contact support to enable Zomato integration: ${SUPPORT_PHONE}`),
    ).toBeInTheDocument();
  });

  it.each([
    ["marks the card connected", () => Promise.resolve(), "Connected", null],
    [
      "shows the companion's message",
      () => Promise.reject(answerError({ message: "Swiggy session expired" }, 502)),
      "Login",
      "Swiggy session expired",
    ],
    [
      "falls back to the fixed text",
      () => Promise.reject(new Error("socket hang up")),
      "Login",
      "Login failed. Please try again.",
    ],
  ])("a login %s", async (_, outcome, label, error) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const login = vi.spyOn(onlineOrdersService, "loginSwiggy").mockImplementation(outcome);
    render(<PlatformLogins />);
    fireEvent.click(card("Swiggy").getByRole("button", { name: "Login" }));
    expect(card("Swiggy").getByRole("button")).toHaveTextContent("Connecting...");
    await act(async () => {});
    expect(login).toHaveBeenCalledTimes(1);
    expect(card("Swiggy").getByRole("button")).toHaveTextContent(label);
    expect(card("Swiggy").queryByRole("alert")?.textContent ?? null).toBe(error);
  });
});
