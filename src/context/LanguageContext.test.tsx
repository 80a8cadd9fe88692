import { act, render, renderHook, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import type { ReactNode } from "react";
import { describe, expect, it } from "vitest";
import type { Language } from "../utils/translations/types";
import { LanguageProvider, useLanguage } from "./LanguageContext";

const wrapper = ({ children }: { children: ReactNode }) => (
  <LanguageProvider>{children}</LanguageProvider>
);

describe("LanguageProvider start", () => {
  it.each([
    [null, "en", "Orders"],
    ["te", "te", "ఆర్డర్లు"],
    ["hi", "hi", "ऑर्डर"],
    ["fr", "en", "Orders"],
    ["Hindi", "en", "Orders"],
  ])("with app-language %j speaks %s", (stored, language, orders) => {
    if (stored !== null) localStorage.setItem("app-language", stored);
    const { result } = renderHook(() => useLanguage(), { wrapper });
    expect(result.current.language).toBe(language);
    expect(result.current.t("sidebar.orders")).toBe(orders);
    // An unknown stored value is left as it was.
    expect(localStorage.getItem("app-language")).toBe(stored);
  });

  it("follows later writes to app-language only at the next start", () => {
    const first = renderHook(() => useLanguage(), { wrapper });
    act(() => localStorage.setItem("app-language", "hi"));
    expect(first.result.current.t("sidebar.logout")).toBe("Logout");
    first.unmount();
    const next = renderHook(() => useLanguage(), { wrapper });
    expect(next.result.current.t("sidebar.logout")).toBe("लॉग आउट");
  });
});

// A stand-in for the header's language button: en → te → hi → en.
function LanguageButton() {
  const { language, setLanguage, t } = useLanguage();
  const next: Record<Language, Language> = { en: "te", te: "hi", hi: "en" };
  return (
    <button type="button" onClick={() => setLanguage(next[language])}>
      {t("sidebar.settings")}
    </button>
  );
}

it("setLanguage switches at once and stores every choice", async () => {
  const user = userEvent.setup();
  render(<LanguageButton />, { wrapper });
  const stored: (string | null)[] = [];
  for (const label of ["Application Settings", "అప్లికేషన్ సెట్టింగులు", "आवेदन सेटिंग्स"]) {
    await user.click(screen.getByRole("button", { name: label }));
    stored.push(localStorage.getItem("app-language"));
  }
  expect(stored).toEqual(["te", "hi", "en"]);
  expect(screen.getByRole("button", { name: "Application Settings" })).toBeInTheDocument();
});
