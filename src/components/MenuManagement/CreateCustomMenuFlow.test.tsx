import { fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { CreateCustomMenuFlow } from "./CreateCustomMenuFlow";

const create = vi.fn();
const closed = vi.fn();

const EXISTING = ["Default", "Evening", "Ac Menu", "My Custom Lunch"];

function Host({ existing = EXISTING }: { existing?: string[] }) {
  const [open, setOpen] = useState(true);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        Open
      </button>
      <CreateCustomMenuFlow
        isOpen={open}
        existingMenus={existing}
        onCreateCustomMenu={create}
        onClose={() => {
          closed();
          setOpen(false);
        }}
      />
    </>
  );
}

const nameField = () => screen.getByLabelText<HTMLInputElement>(/Menu Set Name/);
const type = (text: string) => fireEvent.change(nameField(), { target: { value: text } });
const enter = () => fireEvent.keyDown(nameField(), { key: "Enter" });
const errorText = () => screen.queryByRole("alert")?.textContent ?? "";

beforeEach(() => {
  create.mockReset();
  closed.mockReset();
  document.body.style.overflow = "";
});

describe("step 1: the name", () => {
  it("focuses the field, locks the page and keeps Continue disabled while blank", () => {
    render(<Host />);
    expect(nameField()).toHaveFocus();
    expect(document.body.style.overflow).toBe("hidden");
    expect(screen.getByRole("button", { name: "Continue" })).toBeDisabled();
    type("   ");
    expect(screen.getByRole("button", { name: "Continue" })).toBeDisabled();
  });

  it("validates on Enter although Continue is disabled", () => {
    render(<Host />);
    enter();
    expect(errorText()).toBe("Menu set name is required");
    expect(nameField()).toHaveAttribute("aria-invalid", "true");
    type("x");
    expect(errorText()).toBe("");
  });

  it.each([
    [" a ", "Menu set name must be at least 2 characters"],
    ["b".repeat(31), "Menu set name must not exceed 30 characters"],
    [` ${"c".repeat(31)} `, "Menu set name must not exceed 30 characters"],
    ["default", "A menu set with this name already exists"],
    ["Ac-Menu", "A menu set with this name already exists"],
    ["Ac  Menu", "A menu set with this name already exists"],
    ["  ac menu ", "A menu set with this name already exists"],
  ])("refuses %j with %j", (name, message) => {
    render(<Host />);
    type(name);
    fireEvent.click(screen.getByRole("button", { name: "Continue" }));
    expect(errorText()).toBe(message);
    expect(screen.getByText("Enter Menu Set Name")).toBeInTheDocument();
  });

  it.each([
    ["d".repeat(30), "d".repeat(30)],
    ["  Lunch  ", "Lunch"],
    ["Zomato", "Zomato"],
    ["Ac Menus", "Ac Menus"],
  ])("accepts %j and creates %j fresh", (typed, handed) => {
    render(<Host />);
    type(typed);
    enter();
    expect(screen.getByRole("heading").textContent).toBe(`Create "${typed}"`);
    fireEvent.click(screen.getByText("Start Fresh"));
    expect(create).toHaveBeenCalledWith(handed, "fresh");
    expect(closed).toHaveBeenCalledTimes(1);
  });

  it("counts length in UTF-16 units: one emoji is two", () => {
    render(<Host />);
    type("🍕");
    enter();
    expect(screen.getByRole("heading", { name: 'Create "🍕"' })).toBeInTheDocument();
  });
});

describe("step 2: how to create", () => {
  const toStep2 = (name: string) => {
    type(name);
    enter();
  };

  it("offers no set holding 'custom' and imports the chosen source exactly", () => {
    render(<Host existing={["Default", "Evening", "My Custom Lunch", "CUSTOMERS"]} />);
    toStep2("Brunch");
    const list = screen.getByRole("combobox", { name: "Import from Menu" });
    expect([...list.querySelectorAll("option")].map((o) => o.textContent)).toEqual([
      "Select a menu to import from",
      "Default",
      "Evening",
    ]);
    const importButton = screen.getByRole("button", { name: "Import & Create" });
    expect(importButton).toBeDisabled();
    fireEvent.change(list, { target: { value: "Evening" } });
    fireEvent.click(importButton);
    expect(create).toHaveBeenCalledWith("Brunch", "import", "Evening");
    expect(closed).toHaveBeenCalledTimes(1);
  });

  it("goes back keeping the name and the source; a changed name is checked again", () => {
    render(<Host />);
    toStep2("Brunch");
    fireEvent.change(screen.getByRole("combobox"), { target: { value: "Default" } });
    fireEvent.click(screen.getByRole("button", { name: "← Back" }));
    expect(nameField()).toHaveValue("Brunch");
    type("Evening");
    enter();
    expect(errorText()).toBe("A menu set with this name already exists");
    type("Brunch");
    enter();
    expect(screen.getByRole("combobox")).toHaveValue("Default");
  });

  it("Start Fresh takes no keyboard focus", () => {
    render(<Host />);
    toStep2("Brunch");
    expect(screen.getByText("Start Fresh").closest(".mm-choice")).not.toHaveAttribute("tabindex");
  });
});

describe("ending without creating", () => {
  it.each([
    ["Escape on step 1", false, () => fireEvent.keyDown(nameField(), { key: "Escape" })],
    ["Escape on step 2", true, () => fireEvent.keyDown(document.body, { key: "Escape" })],
    ["Cancel", false, () => fireEvent.click(screen.getByRole("button", { name: "Cancel" }))],
    ["✕ on step 2", true, () => fireEvent.click(screen.getByRole("button", { name: "Close" }))],
    [
      "the backdrop",
      true,
      () => fireEvent.click(screen.getByRole("dialog").parentElement as HTMLElement),
    ],
  ])("%s closes only, and the dialog reopens on an empty step 1", (_how, onStep2, end) => {
    render(<Host />);
    type("Brunch");
    if (onStep2) enter();
    end();
    expect(closed).toHaveBeenCalledTimes(1);
    expect(create).not.toHaveBeenCalled();
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(document.body.style.overflow).toBe("");

    fireEvent.click(screen.getByRole("button", { name: "Open" }));
    expect(nameField()).toHaveValue("");
    expect(screen.getByText("Enter Menu Set Name")).toBeInTheDocument();
  });

  it("keeps the frame's keys from the frame while open, Escape closing the dialog", () => {
    render(<Host />);
    type("Brunch");
    enter();
    const frame = vi.fn();
    document.addEventListener("keydown", frame);
    fireEvent.keyDown(document.body, { key: "s" });
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(frame).not.toHaveBeenCalled();
    expect(closed).toHaveBeenCalledTimes(1);
    fireEvent.keyDown(document.body, { key: "s" });
    expect(frame).toHaveBeenCalledTimes(1);
    document.removeEventListener("keydown", frame);
  });

  it("a click inside the box does not close it", () => {
    render(<Host />);
    fireEvent.click(screen.getByRole("dialog"));
    expect(closed).not.toHaveBeenCalled();
  });

  it("resets when closed from outside", () => {
    const props = {
      existingMenus: EXISTING,
      onCreateCustomMenu: create,
      onClose: closed,
    };
    const { rerender } = render(<CreateCustomMenuFlow isOpen {...props} />);
    type("Brunch");
    enter();
    rerender(<CreateCustomMenuFlow isOpen={false} {...props} />);
    rerender(<CreateCustomMenuFlow isOpen {...props} />);
    expect(nameField()).toHaveValue("");
  });
});
