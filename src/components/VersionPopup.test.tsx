import { fireEvent, render, screen, within } from "@testing-library/react";
import type { ReactNode } from "react";
import { describe, expect, it, vi } from "vitest";
import { LanguageProvider } from "../context/LanguageContext";
import { VersionDisplay } from "./VersionDisplay";
import { VersionPopup } from "./VersionPopup";

const wrapper = ({ children }: { children: ReactNode }) => (
  <LanguageProvider>{children}</LanguageProvider>
);

function openPopup() {
  const onClose = vi.fn();
  const view = render(<VersionPopup isOpen onClose={onClose} />, { wrapper });
  const setOpen = (isOpen: boolean) =>
    view.rerender(<VersionPopup isOpen={isOpen} onClose={onClose} />);
  const dialog = () => screen.getByRole("dialog");
  // The toggle is the one button that says whether it is expanded, in any language.
  const toggle = () =>
    fireEvent.click(
      within(dialog())
        .getAllByRole("button")
        .find((button) => button.hasAttribute("aria-expanded"))!,
    );
  const entryTitles = () =>
    within(dialog())
      .queryAllByRole("heading", { level: 3 })
      .map((heading) => heading.textContent);
  return { onClose, setOpen, dialog, toggle, entryTitles };
}

describe("VersionDisplay", () => {
  it("reads v1.73, explains itself and reports clicks", () => {
    const onClick = vi.fn();
    render(<VersionDisplay onClick={onClick} />);
    const button = screen.getByRole("button", {
      name: "Version 1.73 - Click to see what's new",
    });
    expect(button).toHaveTextContent(/^v1\.73$/);
    expect(button).toHaveAttribute("title", "Click to see what's new");
    fireEvent.click(button);
    expect(onClick).toHaveBeenCalledOnce();
  });
});

describe("VersionPopup", () => {
  it("heads the card with the title and the latest release", () => {
    const { dialog } = openPopup();
    expect(screen.getByRole("dialog", { name: "What's New in Quillmar" })).toBeInTheDocument();
    const header = within(dialog()).getByText("Latest").parentElement!;
    expect(header).toHaveTextContent("LatestVersion 1.73July 10, 2026");
    expect(dialog()).toHaveTextContent(
      "Thank you for using Quillmar! We're constantly improving to serve you better.",
    );
  });

  it.each([
    ["Inventory Transfer", "sub-heading"],
    ["How To Use", "sub-heading"],
    ["QR Ordering", "sub-heading"],
    ["Transfer inventory items from one franchise branch to another seamlessly.", "bullet"],
    [
      "Recipe Updates Now supports editing ingredients and managing menu assignments for better inventory tracking and kitchen management",
      "bullet",
    ],
    ["Lifetime Value (LTV) tracking enables better customer retention analytics", "bullet"],
    ["Optimized table layout management", "bullet"],
  ])("shows %j as a %s", (line, kind) => {
    const { toggle } = openPopup();
    toggle();
    const shown = screen.getByText(line, { exact: false, selector: "li, h5" });
    if (kind === "sub-heading") {
      expect(screen.getByRole("heading", { level: 5, name: line })).toBe(shown);
    } else {
      expect(shown.tagName).toBe("LI");
      expect(shown.textContent).toBe(`•${line}`);
      expect(within(shown).queryByRole("heading")).toBeNull();
    }
  });

  it("shows a section only for a list with lines, in the order features, improvements", () => {
    const { toggle, dialog } = openPopup();
    toggle();
    const sections = within(dialog())
      .getAllByRole("heading", { level: 4 })
      .map((heading) => heading.textContent);
    // Seven entries: five with new features, all with improvements, none with bug fixes.
    expect(sections.filter((name) => name === "New Features")).toHaveLength(5);
    expect(sections.filter((name) => name === "Improvements")).toHaveLength(7);
    expect(sections).not.toContain("Bug Fixes");
    expect(sections.slice(0, 2)).toEqual(["New Features", "Improvements"]);
  });

  it("toggles the six older entries, two of which read 1.72", () => {
    const { toggle, entryTitles, dialog } = openPopup();
    expect(entryTitles()).toEqual([]);
    expect(
      within(dialog()).getByRole("button", { name: "View Previous Versions" }),
    ).toHaveAttribute("aria-expanded", "false");

    toggle();
    expect(entryTitles()).toEqual([
      "Version 1.72",
      "Version 1.70",
      "Version 1.69",
      "Version 1.67",
      "Version 1.66",
      "Version 1.72",
    ]);
    expect(dialog()).toHaveTextContent("June 1, 2026");
    expect(dialog()).toHaveTextContent("March 2026");

    fireEvent.click(within(dialog()).getByRole("button", { name: "Show Less" }));
    expect(entryTitles()).toEqual([]);
  });

  it("keeps the older entries shown across closing and opening", () => {
    const { toggle, setOpen, entryTitles } = openPopup();
    toggle();
    setOpen(false);
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
    setOpen(true);
    expect(entryTitles()).toHaveLength(6);
    expect(screen.getByRole("button", { name: "Show Less" })).toBeInTheDocument();
  });

  it("speaks Telugu in its headings while the release notes stay in English", () => {
    localStorage.setItem("app-language", "te");
    const { dialog, toggle } = openPopup();
    expect(screen.getByRole("dialog", { name: "Quillmar లో కొత్తవి ఏమిటి" })).toBeInTheDocument();
    expect(dialog()).toHaveTextContent("తాజా");
    expect(dialog()).toHaveTextContent("వెర్షన్ 1.73");
    expect(
      within(dialog())
        .getAllByRole("heading", { level: 4 })
        .map((h) => h.textContent),
    ).toEqual(["కొత్త ఫీచర్లు", "మెరుగుదలలు"]);
    expect(
      screen.getByRole("heading", { level: 5, name: "Inventory Transfer" }),
    ).toBeInTheDocument();
    expect(dialog()).toHaveTextContent("Minor bug fixes and performance enhancements.");
    toggle();
    expect(screen.getByRole("button", { name: "తక్కువ చూపించు" })).toBeInTheDocument();
  });

  it("closes only by its close button", () => {
    const { onClose, dialog } = openPopup();
    fireEvent.click(dialog().parentElement!);
    fireEvent.click(dialog());
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(onClose).toHaveBeenCalledOnce();
  });

  it("keeps the page behind still while open", () => {
    document.body.style.overflow = "auto";
    const { setOpen } = openPopup();
    expect(document.body.style.overflow).toBe("hidden");
    setOpen(false);
    expect(document.body.style.overflow).toBe("auto");
    document.body.removeAttribute("style");
  });
});
