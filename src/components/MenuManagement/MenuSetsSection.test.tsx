import { fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { MenuSet } from "../../types/menu";
import { menuSetId } from "../../utils/menuSetId";
import { MenuSetsSection, type MenuSetsSectionProps } from "./MenuSetsSection";

const sets = (...names: string[]): MenuSet[] =>
  names.map((name) => ({ id: menuSetId(name), name, isActive: false }));

const select = vi.fn();
const addCustom = vi.fn();

function renderBar(props: Partial<MenuSetsSectionProps> = {}) {
  return render(
    <MenuSetsSection
      menuSets={[]}
      activeMenuSetId="default"
      onSelectMenuSet={select}
      onAddCustomSet={addCustom}
      {...props}
    />,
  );
}

const chipTexts = () =>
  within(screen.getByRole("group", { name: "menu sets" }))
    .queryAllByRole("button")
    .map((b) => b.textContent);

beforeEach(() => {
  select.mockReset();
  addCustom.mockReset();
});

describe("order of the bar", () => {
  it("puts default sets first, then the platforms, then the rest, then + Custom", () => {
    renderBar({
      menuSets: sets("Evening", "DEFAULT", "zomato", "default", "Zomato Specials"),
      hasZomatoConfigured: true,
      hasSwiggyConfigured: true,
    });
    expect(chipTexts()).toEqual([
      "DEFAULT",
      "default",
      "Zomato",
      "Swiggy",
      "Evening",
      "Zomato Specials",
      "+ Custom",
    ]);
  });

  it("holds only + Custom with both platforms off and no sets, and nothing for a platform-named set", () => {
    const { rerender } = renderBar({ isZomatoEnabled: false, isSwiggyEnabled: false });
    expect(chipTexts()).toEqual(["+ Custom"]);
    expect(screen.getByRole("button", { name: "Scroll menu sets left" })).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Scroll menu sets right" })).toBeInTheDocument();

    rerender(
      <MenuSetsSection
        menuSets={sets("ZOMATO", "Swiggy")}
        activeMenuSetId="default"
        onSelectMenuSet={select}
        isZomatoEnabled={false}
        isSwiggyEnabled={false}
      />,
    );
    expect(chipTexts()).toEqual([]);
  });
});

describe("platform chips", () => {
  it.each([
    [true, true, "Zomato", false],
    [true, false, "Zomato 🔒", true],
    [false, true, null, null],
    [false, false, null, null],
  ])("enabled %s, configured %s: %j", (enabled, configured, text, locked) => {
    renderBar({
      isZomatoEnabled: enabled,
      hasZomatoConfigured: configured,
      isSwiggyEnabled: false,
    });
    const chip = screen.queryByRole("button", { name: /^Zomato/ });
    if (text === null) {
      expect(chip).toBeNull();
      return;
    }
    expect(chip).toHaveTextContent(text);
    expect(chip!.hasAttribute("disabled")).toBe(locked);
    fireEvent.click(chip!);
    if (locked) {
      expect(select).not.toHaveBeenCalled();
      expect(chip).toHaveAttribute(
        "title",
        "Zomato not logged in. Please login to Zomato in Settings to enable.",
      );
    } else {
      expect(select).toHaveBeenCalledWith("zomato", "Zomato");
      expect(chip).toHaveAttribute("title", "Switch to Zomato menu");
    }
  });

  it("marks the open Swiggy chip active by the active id", () => {
    renderBar({ hasSwiggyConfigured: true, activeMenuSetId: "swiggy" });
    const chip = screen.getByRole("button", { name: "Swiggy" });
    expect(chip).toHaveAttribute("aria-pressed", "true");
    expect(chip).toHaveAttribute("title", "Switch to Swiggy menu (active)");
  });
});

describe("set chips", () => {
  it("highlights by id, not isActive, and calls back also for the active chip", () => {
    renderBar({
      menuSets: [
        { id: "default", name: "Default", isActive: true },
        { id: "evening", name: "Evening", isActive: false },
      ],
      activeMenuSetId: "evening",
    });
    const evening = screen.getByRole("button", { name: "Evening" });
    const def = screen.getByRole("button", { name: "Default" });
    expect(evening).toHaveAttribute("aria-pressed", "true");
    expect(evening).toHaveAttribute("title", "Switch to Evening menu (active)");
    expect(def).toHaveAttribute("aria-pressed", "false");
    expect(def).toHaveAttribute("title", "Switch to Default menu");

    fireEvent.click(evening);
    expect(select).toHaveBeenCalledWith("evening", "Evening");
    fireEvent.click(screen.getByRole("button", { name: "+ Custom" }));
    expect(addCustom).toHaveBeenCalledWith();
  });

  it("shows no + Custom without its callback", () => {
    render(<MenuSetsSection menuSets={[]} activeMenuSetId="default" onSelectMenuSet={select} />);
    expect(screen.queryByRole("button", { name: "+ Custom" })).toBeNull();
  });
});

describe("header and scrolling", () => {
  const scrollBy = vi.fn();
  beforeEach(() => {
    Element.prototype.scrollBy = scrollBy as unknown as Element["scrollBy"];
  });
  afterEach(() => {
    delete (Element.prototype as Partial<Element>).scrollBy;
    scrollBy.mockReset();
  });

  it("collapses and expands from the header or its button", () => {
    renderBar({ menuSets: sets("Default") });
    fireEvent.click(screen.getByText("Menu Categories"));
    expect(screen.queryByRole("button", { name: "Default" })).toBeNull();
    fireEvent.click(screen.getByTitle("Expand"));
    expect(screen.getByRole("button", { name: "Default" })).toBeInTheDocument();
    expect(screen.getByTitle("Collapse")).toBeInTheDocument();
  });

  it("scrolls the row smoothly by 200 pixels each way", () => {
    renderBar();
    fireEvent.click(screen.getByRole("button", { name: "Scroll menu sets right" }));
    fireEvent.click(screen.getByRole("button", { name: "Scroll menu sets left" }));
    expect(scrollBy.mock.calls).toEqual([
      [{ left: 200, behavior: "smooth" }],
      [{ left: -200, behavior: "smooth" }],
    ]);
  });
});
