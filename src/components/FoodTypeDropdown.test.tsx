import { fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { FoodTypeDropdown } from "./FoodTypeDropdown";
import { FoodTypeIndicator } from "./FoodTypeIndicator";

const numbers = (text: string | null) => (text ?? "").split(/[ ,]/).map(Number);

describe("FoodTypeIndicator", () => {
  it.each([
    ["NON_VEG", "Non-Veg", "#F44336", "polygon"],
    ["egg", "Egg", "#FF9800", "circle"],
    ["", "Veg", "#4CAF50", "circle"],
  ])("draws %j as the %s mark", (foodType, label, color, shape) => {
    render(<FoodTypeIndicator foodType={foodType} size={20} />);
    const symbol = screen.getByRole("img", { name: label });
    const outline = symbol.querySelector("rect")!;
    const mark = symbol.querySelector("polygon, circle")!;
    expect(mark.tagName).toBe(shape);
    expect([symbol.getAttribute("width"), symbol.getAttribute("height")]).toEqual(["20", "20"]);
    expect(outline).toHaveAttribute("fill", "none");
    expect(outline).toHaveAttribute("stroke", color);
    expect(outline).toHaveAttribute("stroke-width", "1");
    expect(mark).toHaveAttribute("fill", color);
  });

  it("centres a triangle 0.6 × edge wide and 0.5 × edge high, point up", () => {
    render(<FoodTypeIndicator foodType="non_veg" size={20} />);
    const points = numbers(
      screen.getByRole("img").querySelector("polygon")!.getAttribute("points"),
    );
    expect(points).toEqual([10, 5, 16, 15, 4, 15]);
  });

  it("draws a circle 0.6 × edge across at the centre, 12 pixels by default", () => {
    render(<FoodTypeIndicator foodType="veg" />);
    const circle = screen.getByRole("img").querySelector("circle")!;
    expect(["cx", "cy", "r"].map((a) => Number(circle.getAttribute(a)))).toEqual([6, 6, 3.6]);
  });
});

describe("FoodTypeDropdown", () => {
  it("shows an empty value as Veg, with the placeholder first and never choosable", () => {
    render(<FoodTypeDropdown value="" onChange={() => {}} />);
    const list = screen.getByRole("combobox");
    const entries = screen.getAllByRole("option") as HTMLOptionElement[];
    expect(entries.map((o) => [o.textContent, o.disabled])).toEqual([
      ["Select food type", true],
      ["Veg", false],
      ["Non-Veg", false],
      ["Egg", false],
    ]);
    expect(screen.getByRole("option", { name: "Veg" })).toHaveProperty("selected", true);
    expect(list).toHaveStyle({ color: "rgb(76, 175, 80)" });
    expect(screen.getByRole("img", { name: "Veg" })).toBeInTheDocument();
  });

  it("shows the value's symbol and colour and reports the chosen food type", async () => {
    const onChange = vi.fn();
    render(<FoodTypeDropdown value="NON_VEG" onChange={onChange} placeholder="Food type" />);
    expect(screen.getByRole("combobox")).toHaveStyle({ color: "rgb(244, 67, 54)" });
    expect(screen.getByRole("img", { name: "Non-Veg" })).toBeInTheDocument();

    await userEvent.selectOptions(screen.getByRole("combobox"), "Egg");
    expect(onChange).toHaveBeenCalledWith("egg");

    onChange.mockClear();
    fireEvent.change(screen.getByRole("combobox"), { target: { value: "" } });
    expect(onChange).not.toHaveBeenCalled();
  });

  it("cannot be opened while disabled", () => {
    render(<FoodTypeDropdown value="egg" onChange={() => {}} disabled />);
    expect(screen.getByRole("combobox")).toBeDisabled();
  });
});
