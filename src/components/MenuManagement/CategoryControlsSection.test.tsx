import { fireEvent, render, screen, within } from "@testing-library/react";
import { useState } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { LanguageProvider } from "../../context/LanguageContext";
import { CategoryControlsSection } from "./CategoryControlsSection";

const toggle = vi.fn();
const selected = vi.fn();

/** Holds the selection as the screen does, reporting every change. */
function Row({
  categories,
  status = {},
}: {
  categories: string[];
  status?: Record<string, boolean>;
}) {
  const [selection, setSelection] = useState("All Categories");
  return (
    <LanguageProvider>
      <CategoryControlsSection
        categories={categories}
        selectedCategory={selection}
        categoryActiveStatus={status}
        onCategorySelect={(c) => {
          selected(c);
          setSelection(c);
        }}
        onCategoryToggle={toggle}
      />
    </LanguageProvider>
  );
}

const row = () => screen.getByRole("group", { name: "categories" });

beforeEach(() => {
  toggle.mockReset();
  selected.mockReset();
});

describe("category chips", () => {
  it("draws no All Categories chip and clears the selection on a second click", () => {
    render(<Row categories={["All Categories", "Starters", "Main Course"]} />);
    const chips = within(row()).getAllByRole("button");
    expect(chips.map((c) => c.textContent)).toEqual(["Starters", "Main Course"]);

    const starters = screen.getByRole("button", { name: "Starters" });
    fireEvent.click(starters);
    expect(starters).toHaveAttribute("aria-pressed", "true");
    fireEvent.click(starters);
    expect(selected.mock.calls).toEqual([["Starters"], ["All Categories"]]);
    expect(starters).toHaveAttribute("aria-pressed", "false");
  });

  it("dims a switched-off chip, which can still be selected", () => {
    render(<Row categories={["Starters"]} status={{ Starters: false }} />);
    const chip = screen.getByRole("button", { name: "Starters" });
    expect(chip).toHaveClass("mm-chip--off");
    fireEvent.click(chip);
    expect(selected).toHaveBeenCalledWith("Starters");
  });

  it("keeps an empty scrollable row with its arrows for only All Categories", () => {
    render(<Row categories={["All Categories"]} />);
    expect(within(row()).queryAllByRole("button")).toEqual([]);
    expect(screen.getByRole("button", { name: "Scroll categories left" })).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Scroll categories right" })).toBeInTheDocument();
  });
});

describe("category switches", () => {
  it.each([
    [{}, true, "Hide items in Starters category"],
    [{ Starters: true }, true, "Hide items in Starters category"],
    [{ Starters: false }, false, "Show items in Starters category"],
  ])("flags %j: on %s, tooltip %j", (status, on, title) => {
    render(<Row categories={["Starters"]} status={status} />);
    const toggleSwitch = screen.getByRole("switch");
    expect(toggleSwitch).toHaveAttribute("aria-checked", String(on));
    expect(toggleSwitch).toHaveAttribute("title", title);
    expect(toggleSwitch).toHaveAttribute("tabindex", "-1");
    fireEvent.click(toggleSwitch);
    expect(toggle).toHaveBeenCalledWith("Starters");
  });
});

describe("header", () => {
  it("shows the translated title and subtitle and collapses to the title", () => {
    render(<Row categories={["Starters"]} />);
    expect(screen.getByText("Category Display Controls")).toBeInTheDocument();
    fireEvent.click(screen.getByText("Toggle categories on/off to show or hide menu items"));
    expect(screen.queryByText("Toggle categories on/off to show or hide menu items")).toBeNull();
    expect(screen.queryByRole("button", { name: "Starters" })).toBeNull();
    fireEvent.click(screen.getByTitle("Expand"));
    expect(screen.getByRole("button", { name: "Starters" })).toBeInTheDocument();
  });
});
