import { createRequire } from "node:module";
import { fireEvent, render, screen, within } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { LanguageProvider } from "../../context/LanguageContext";
import { OPEN_SOURCE_LICENCES } from "./openSourceLicenses";
import { SettingsAboutLegal } from "./SettingsAboutLegal";

function open() {
  render(
    <LanguageProvider>
      <SettingsAboutLegal />
    </LanguageProvider>,
  );
}

const row = (name: RegExp) => screen.getByRole("button", { name });

describe("SettingsAboutLegal", () => {
  it("shows the version box again after it was closed", () => {
    open();
    for (let time = 0; time < 2; time++) {
      fireEvent.click(row(/App Version/));
      const box = screen.getByRole("alertdialog", { name: "App Version" });
      expect(within(box).getByText(/Quillmar Desktop v1\.5\.0/).textContent).toBe(
        "Quillmar Desktop v1.5.0\nBuild: 2025.06.05.001",
      );
      fireEvent.click(within(box).getByRole("button", { name: "OK" }));
      expect(screen.queryByRole("alertdialog")).not.toBeInTheDocument();
    }
  });

  it.each([
    [/Terms of Service/, "Terms of Service", 12],
    [/Privacy Policy/, "Privacy Policy", 9],
  ])("opens %s with its numbered sections", (label, name, sections) => {
    open();
    fireEvent.click(row(label));
    const dialog = screen.getByRole("dialog", { name });
    expect(within(dialog).getAllByRole("heading", { level: 3, name: /^\d\d \/\// })).toHaveLength(
      sections,
    );
    expect(within(dialog).getByText("Contact Information")).toBeInTheDocument();
  });

  it("closes a document on its backdrop but not on its panel", () => {
    open();
    fireEvent.click(row(/Open Source Licenses/));
    const dialog = screen.getByRole("dialog", { name: "Open Source Licenses" });
    fireEvent.click(dialog);
    expect(dialog).toBeInTheDocument();
    fireEvent.click(screen.getByTestId("legal-dialog-backdrop"));
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
    expect(row(/App Version/)).toBeInTheDocument();
  });

  it("lists every shipped package at its installed version", () => {
    const require = createRequire(import.meta.url);
    for (const { name, version } of OPEN_SOURCE_LICENCES) {
      const installed = (require(`${name}/package.json`) as { version: string }).version;
      expect(`${name}@${version}`).toBe(`${name}@${installed}`);
    }
  });
});
