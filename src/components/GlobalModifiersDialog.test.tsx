import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from "vitest";
import { CloudApiError } from "../api-client/cloudError";
import { ModifierService } from "../services/modifierService";
import { deferred } from "../testing/deferred";
import { button, click, settle, typeInto as type } from "../testing/dialogActions";
import { modifierGroup, modifierOption } from "../testing/modifiers";
import { stubNetwork, type NetworkStub } from "../testing/network";
import type { ModifierGroup, ModifierOption } from "../types/modifier";
import { GlobalModifiersDialog } from "./GlobalModifiersDialog";

let network: NetworkStub;
let list: MockInstance<typeof ModifierService.getGlobalModifierGroups>;
let confirmAnswer: boolean;

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  network = stubNetwork(true);
  confirmAnswer = true;
  vi.spyOn(window, "confirm").mockImplementation(() => confirmAnswer);
  list = vi.spyOn(ModifierService, "getGlobalModifierGroups").mockResolvedValue([]);
});
afterEach(() => {
  window.dispatchEvent(new Event("online"));
  vi.restoreAllMocks();
});

function Opener() {
  const [open, setOpen] = useState(true);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        Open
      </button>
      <GlobalModifiersDialog isOpen={open} onClose={() => setOpen(false)} />
    </>
  );
}

async function open(groups: ModifierGroup[]) {
  list.mockResolvedValue(groups);
  render(<Opener />);
  await settle();
}

/** The group's block, found by its name. */
const groupBlock = (name: string) =>
  screen.getByText(name, { selector: "strong" }).closest("li") as HTMLElement;
const expand = (name: string) => fireEvent.click(within(groupBlock(name)).getByText(name));
const isExpanded = (name: string) =>
  groupBlock(name).querySelector("[aria-expanded]")?.getAttribute("aria-expanded") === "true";
const optionForm = () => screen.getByRole("form", { name: /Option$/ });

describe("GlobalModifiersDialog: the list", () => {
  it.each<[Partial<ModifierGroup>, number, string]>([
    [{ selection_type: "single" }, 0, "Single Select • 0 options"],
    [{ selection_type: "single", is_required: true }, 1, "Single Select • Required • 1 option"],
    [{ selection_type: "single", max_selections: 3 }, 2, "Single Select • Max 3 • 2 options"],
    [
      { selection_type: "multiple", is_required: true, max_selections: 3 },
      1,
      "Multiple Select • Required • Max 3 • 1 option",
    ],
    [
      { selection_type: "multiple", is_required: true },
      0,
      "Multiple Select • Required • 0 options",
    ],
    [{ selection_type: "multiple" }, 2, "Multiple Select • 2 options"],
  ])("summarises %j with %i options as %j", async (fields, count, summary) => {
    const options = Array.from({ length: count }, (_, i) => modifierOption(i + 1, 7));
    await open([modifierGroup(7, { name: "Size", ...fields, options })]);
    expect(within(groupBlock("Size")).getByText(summary)).toBeInTheDocument();
  });

  it("shows the empty texts, and expands one group at a time; Edit and Delete never toggle", async () => {
    list.mockResolvedValue([]);
    render(<Opener />);
    await settle();
    expect(screen.getByText("No global modifier groups found.")).toBeInTheDocument();
    expect(screen.getByText('Click "Add New Group" to create one.')).toBeInTheDocument();
    await click("Close");

    const size = modifierGroup(1, {
      name: "Size",
      options: [modifierOption(1, 1, { name: "Large", price: 2.5, max_quantity: 4 })],
    });
    list.mockResolvedValue([size, modifierGroup(2, { name: "Dips" })]);
    await click("Open");
    expand("Size");
    expect(isExpanded("Size")).toBe(true);
    const line = within(groupBlock("Size")).getByText("Large").closest("li") as HTMLElement;
    expect(line).toHaveTextContent("ADDONLarge₹2.50max qty: 4");
    await click("Edit", groupBlock("Dips"));
    confirmAnswer = false;
    await click("Delete", groupBlock("Dips"));
    expect([isExpanded("Size"), isExpanded("Dips")]).toEqual([true, false]);
    expand("Dips");
    expect([isExpanded("Size"), isExpanded("Dips")]).toEqual([false, true]);
    expect(within(groupBlock("Dips")).getByText("No options in this group yet.")).toBeVisible();
    expand("Dips");
    expect(isExpanded("Dips")).toBe(false);
  });

  it("opened offline shows the banner and the error, makes no call and keeps the list", async () => {
    await open([modifierGroup(1, { name: "Size" })]);
    await click("Close");
    list.mockClear();
    network.set(false);
    await click("Open");
    expect(screen.getByText("⚠️ You must be online to manage global modifiers.")).toBeVisible();
    expect(screen.getByRole("alert")).toHaveTextContent(
      "You must be online to manage global modifiers",
    );
    expect(list).not.toHaveBeenCalled();
    expect(groupBlock("Size")).toBeVisible();
    for (const name of ["+ Add New Group", "Edit", "Delete"]) {
      expect(button(name)).toBeDisabled();
    }
    expand("Size");
    expect(button("+ Add Option")).toBeDisabled();
  });

  it("shows a failed load in the banner until its × clears it", async () => {
    list.mockRejectedValue(
      new CloudApiError("Failed to get global modifier groups", 500, undefined, "modifier"),
    );
    render(<Opener />);
    await settle();
    expect(screen.getByRole("alert")).toHaveTextContent("Failed to get global modifier groups");
    await click("Dismiss error");
    expect(screen.queryByRole("alert")).toBeNull();
  });
});

describe("GlobalModifiersDialog: groups", () => {
  it("creates a group: name trimmed, Min emptied sends 0, Max emptied sends null", async () => {
    const create = vi
      .spyOn(ModifierService, "createGlobalModifierGroup")
      .mockResolvedValue(modifierGroup(9, { name: "Size", options: undefined as never }));
    await open([]);
    await click("+ Add New Group");
    const form = screen.getByRole("form", { name: "New Group" });
    type("Group Name *", "   ", form);
    expect(button("Create", form)).toBeDisabled();
    type("Group Name *", "  Size ", form);
    fireEvent.change(within(form).getByLabelText("Selection Type"), {
      target: { value: "multiple" },
    });
    fireEvent.click(within(form).getByRole("switch", { name: "Required" }));
    type("Min Selections", "2", form);
    type("Min Selections", "", form);
    expect(within(form).getByLabelText("Min Selections")).toHaveValue(0);
    type("Max Selections (empty = unlimited)", "3", form);
    type("Max Selections (empty = unlimited)", "", form);
    expect(within(form).getByLabelText("Max Selections (empty = unlimited)")).toHaveAttribute(
      "placeholder",
      "∞",
    );
    await click("Create", form);
    expect(create).toHaveBeenCalledWith({
      name: "Size",
      selection_type: "multiple",
      is_required: true,
      min_selections: 0,
      max_selections: null,
    });
    expect(screen.queryByRole("form", { name: "New Group" })).toBeNull();
    expect(within(groupBlock("Size")).getByText("Single Select • 0 options")).toBeVisible();
  });

  it("edits a group's five fields and puts the answer in its place", async () => {
    const size = modifierGroup(4, { name: "Size", min_selections: 1, max_selections: 2 });
    const update = vi
      .spyOn(ModifierService, "updateModifierGroup")
      .mockResolvedValue({ ...size, name: "Sizes", max_selections: 5 });
    await open([modifierGroup(3, { name: "Dips" }), size]);
    await click("Edit", groupBlock("Size"));
    const form = screen.getByRole("form", { name: "Edit Group" });
    expect(within(form).getByLabelText("Group Name *")).toHaveValue("Size");
    type("Group Name *", "Sizes ", form);
    type("Max Selections (empty = unlimited)", "5", form);
    await click("Update", form);
    expect(update).toHaveBeenCalledWith(4, {
      name: "Sizes",
      selection_type: "single",
      is_required: false,
      min_selections: 1,
      max_selections: 5,
    });
    const names = screen.getAllByText(/^(Dips|Sizes|Size)$/, { selector: "strong" });
    expect(names.map((n) => n.textContent)).toEqual(["Dips", "Sizes"]);
  });

  it("keeps the form and shows the error when the back end refuses", async () => {
    vi.spyOn(ModifierService, "createGlobalModifierGroup").mockRejectedValue(
      new CloudApiError("Group name already exists", 400, undefined, "modifier"),
    );
    await open([]);
    await click("+ Add New Group");
    type("Group Name *", "Size");
    await click("Create");
    expect(screen.getByRole("alert")).toHaveTextContent("Group name already exists");
    expect(screen.getByLabelText("Group Name *")).toHaveValue("Size");
  });

  it("deletes the expanded group after the confirmation, leaving none expanded", async () => {
    const remove = vi
      .spyOn(ModifierService, "deleteModifierGroup")
      .mockImplementation(async (id) => modifierGroup(Number(id), { deleted: true }));
    await open([modifierGroup(1, { name: "Size" }), modifierGroup(2, { name: "Dips" })]);
    expand("Size");
    confirmAnswer = false;
    await click("Delete", groupBlock("Size"));
    expect(remove).not.toHaveBeenCalled();
    confirmAnswer = true;
    await click("Delete", groupBlock("Size"));
    expect(window.confirm).toHaveBeenLastCalledWith(
      "Are you sure you want to delete this modifier group?",
    );
    expect(remove).toHaveBeenCalledWith(1);
    expect(screen.queryByText("Size", { selector: "strong" })).toBeNull();
    expect(isExpanded("Dips")).toBe(false);
    expect(screen.queryByRole("button", { name: "+ Add Option" })).toBeNull();
    // Even when a later load lists a group with that id again, it comes back collapsed.
    await click("Close");
    list.mockResolvedValue([modifierGroup(1, { name: "Size" })]);
    await click("Open");
    expect(isExpanded("Size")).toBe(false);
  });

  it("one loading flag holds back Add New Group and the submits, never Edit or Delete", async () => {
    const pending = deferred<ModifierGroup>();
    vi.spyOn(ModifierService, "createGlobalModifierGroup").mockReturnValue(pending.promise);
    await open([modifierGroup(1, { name: "Dips" })]);
    await click("+ Add New Group");
    type("Group Name *", "Size");
    await click("Create");
    expect(button("Saving...")).toBeDisabled();
    expect(button("+ Add New Group")).toBeDisabled();
    expect(button("Edit")).toBeEnabled();
    expect(button("Delete")).toBeEnabled();
    await act(async () => pending.resolve(modifierGroup(2, { name: "Size" })));
    expect(button("+ Add New Group")).toBeEnabled();
    expect(groupBlock("Size")).toBeVisible();
  });
});

describe("GlobalModifiersDialog: options", () => {
  const large = modifierOption(5, 1, {
    name: "Large",
    price_type: "override",
    price: 250,
    free_quantity: 2,
    min_quantity: 1,
    max_quantity: 5,
  });

  it("a new option sends 0, 0 and null; price 0 is accepted, no price or a blank name is not", async () => {
    const add = vi
      .spyOn(ModifierService, "addModifierOption")
      .mockImplementation(async (groupId, body) =>
        modifierOption(8, Number(groupId), body as Partial<ModifierOption>),
      );
    await open([modifierGroup(1, { name: "Size" })]);
    expand("Size");
    await click("+ Add Option");
    const form = optionForm();
    const submit = () => button("Add", form);
    type("Option name", "  Water ", form);
    expect(submit()).toBeDisabled();
    type("Price", "0", form);
    expect(submit()).toBeEnabled();
    type("Option name", "  ", form);
    expect(submit()).toBeDisabled();
    type("Option name", "  Water ", form);
    await click("Add", form);
    expect(add).toHaveBeenCalledWith(1, {
      name: "Water",
      price_type: "addon",
      price: 0,
      free_quantity: 0,
      min_quantity: 0,
      max_quantity: null,
    });
    expect(within(groupBlock("Size")).getByText("Water")).toBeVisible();
    expect(within(groupBlock("Size")).getByText("Single Select • 1 option")).toBeVisible();
    expect(button("+ Add Option")).toBeVisible();
  });

  it("editing an option sends its free 2 and most 5 back unchanged", async () => {
    const update = vi
      .spyOn(ModifierService, "updateModifierOption")
      .mockImplementation(async (id, body) => ({ ...large, ...body, id: Number(id) }));
    await open([modifierGroup(1, { name: "Size", options: [large] })]);
    expand("Size");
    await click("Edit", within(groupBlock("Size")).getByText("Large").closest("li")!);
    const form = screen.getByRole("form", { name: "Edit Option" });
    expect(within(form).getByLabelText("Price")).toHaveValue(250);
    type("Price", "275", form);
    await click("Update", form);
    expect(update).toHaveBeenCalledWith(5, {
      name: "Large",
      price_type: "override",
      price: 275,
      free_quantity: 2,
      min_quantity: 1,
      max_quantity: 5,
    });
    expect(within(groupBlock("Size")).getByText("₹275.00")).toBeVisible();
  });

  it("a new-option form follows the expansion; an editing one stays under its group", async () => {
    const add = vi
      .spyOn(ModifierService, "addModifierOption")
      .mockImplementation(async (groupId) => modifierOption(9, Number(groupId), { name: "Mint" }));
    await open([
      modifierGroup(1, { name: "Size", options: [large] }),
      modifierGroup(2, { name: "Dips" }),
    ]);
    expand("Size");
    await click("+ Add Option");
    expand("Dips");
    const form = within(groupBlock("Dips")).getByRole("form", { name: "New Option" });
    type("Option name", "Mint", form);
    type("Price", "15", form);
    await click("Add", form);
    expect(add).toHaveBeenCalledWith(2, expect.objectContaining({ name: "Mint" }));

    expand("Size");
    await click("Edit", within(groupBlock("Size")).getByText("Large").closest("li")!);
    expand("Dips");
    expect(within(groupBlock("Dips")).queryByRole("form")).toBeNull();
    expect(within(groupBlock("Dips")).queryByRole("button", { name: "+ Add Option" })).toBeNull();
    expand("Size");
    expect(within(groupBlock("Size")).getByRole("form", { name: "Edit Option" })).toBeVisible();
  });

  it("deletes an option only after the confirmation", async () => {
    const remove = vi
      .spyOn(ModifierService, "deleteModifierOption")
      .mockResolvedValue({ ...large, deleted: true });
    await open([modifierGroup(1, { name: "Size", options: [large] })]);
    expand("Size");
    const line = () => within(groupBlock("Size")).getByText("Large").closest("li")!;
    confirmAnswer = false;
    await click("Delete", line());
    expect(remove).not.toHaveBeenCalled();
    confirmAnswer = true;
    await click("Delete", line());
    expect(window.confirm).toHaveBeenLastCalledWith("Are you sure you want to delete this option?");
    expect(remove).toHaveBeenCalledWith(5);
    expect(within(groupBlock("Size")).getByText("No options in this group yet.")).toBeVisible();
  });
});
