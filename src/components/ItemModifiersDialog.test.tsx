import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from "vitest";
import { CloudApiError } from "../api-client/cloudError";
import { ModifierService } from "../services/modifierService";
import { deferred } from "../testing/deferred";
import { button, click, settle, typeInto as type } from "../testing/dialogActions";
import { modifierGroup, modifierOption } from "../testing/modifiers";
import { stubNetwork, type NetworkStub } from "../testing/network";
import type { ItemWithModifiers, ModifierGroup, ModifierGroupAttachment } from "../types/modifier";
import { ItemModifiersDialog } from "./ItemModifiersDialog";

let network: NetworkStub;
let read: MockInstance<typeof ModifierService.getItemModifiers>;
let confirmAnswer: boolean;
const changed = vi.fn();
const closed = vi.fn();

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  network = stubNetwork(true);
  confirmAnswer = true;
  vi.spyOn(window, "confirm").mockImplementation(() => confirmAnswer);
  read = vi.spyOn(ModifierService, "getItemModifiers").mockResolvedValue(answer([]));
  changed.mockReset();
  closed.mockReset();
});
afterEach(() => {
  window.dispatchEvent(new Event("online"));
  vi.restoreAllMocks();
});

function answer(groups: ModifierGroup[], itemId = 3): ItemWithModifiers {
  return {
    menu_item_id: itemId,
    dish_name: "Dal Makhani",
    base_price: 220,
    modifier_groups: groups,
  };
}

const DISHES: Record<number, string> = { 3: "Dal Makhani", 4: "Paneer Tikka" };

/** The menu screen's side: which item the dialog is open for, and what it heard. */
function Host({ first = 3 }: { first?: number }) {
  const [item, setItem] = useState<number | null>(first);
  return (
    <>
      {[3, 4].map((id) => (
        <button key={id} type="button" onClick={() => setItem(id)}>
          {`Open ${id}`}
        </button>
      ))}
      <ItemModifiersDialog
        isOpen={item !== null}
        menuItemId={item}
        menuItemName={item === null ? "" : DISHES[item]}
        onModifiersChanged={() => changed(closed.mock.calls.length)}
        onClose={() => {
          closed();
          setItem(null);
        }}
      />
    </>
  );
}

async function open(groups: ModifierGroup[]) {
  read.mockResolvedValue(answer(groups));
  render(<Host />);
  await settle();
}

const block = (name: string) => screen.getByRole("listitem", { name });

const size = modifierGroup(11, {
  name: "Size",
  menu_item_id: 3,
  selection_type: "single",
  is_required: true,
  options: [modifierOption(21, 11, { name: "Large", price_type: "override", price: 250 })],
});
const spice = modifierGroup(1, {
  name: "Spice Level",
  options: [modifierOption(1, 1, { name: "Hot", price: 10 })],
});

describe("ItemModifiersDialog: the list", () => {
  it("an item without modifiers (404) shows the empty texts and no error", async () => {
    read.mockRejectedValue(new CloudApiError("Menu item not found", 404, undefined, "modifier"));
    render(<Host />);
    await settle();
    expect(screen.getByRole("heading", { name: "🧩 Modifiers" })).toBeVisible();
    expect(screen.getByText("Dal Makhani")).toBeVisible();
    expect(screen.getByText("No modifiers for this item.")).toBeVisible();
    expect(screen.getByText("Create an item-bound group or attach a global group.")).toBeVisible();
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("any other failure shows its message", async () => {
    read.mockRejectedValue(
      new CloudApiError("Failed to get item modifiers", 500, undefined, "modifier"),
    );
    render(<Host />);
    await settle();
    expect(screen.getByRole("alert")).toHaveTextContent("Failed to get item modifiers");
  });

  it("opened for B after A never shows A's groups, even when A's answer comes late", async () => {
    const lateA = deferred<ItemWithModifiers>();
    const forB = deferred<ItemWithModifiers>();
    read
      .mockResolvedValueOnce(answer([size]))
      .mockReturnValueOnce(lateA.promise)
      .mockReturnValueOnce(forB.promise);
    render(<Host />);
    await settle();
    expect(block("Size")).toBeVisible();
    await click("Close");
    await click("Open 3");
    await click("Close");
    await click("Open 4");
    expect(screen.queryByText("Size")).toBeNull();
    expect(screen.getByText("Loading modifiers...")).toBeVisible();
    await act(async () => lateA.resolve(answer([size])));
    expect(screen.queryByText("Size")).toBeNull();
    expect(screen.getByText("Loading modifiers...")).toBeVisible();
    await act(async () => forB.resolve(answer([spice], 4)));
    expect(screen.getByText("Paneer Tikka")).toBeVisible();
    expect(block("Spice Level")).toBeVisible();
    expect(screen.queryByText("Size")).toBeNull();
  });

  it("marks a global group and offers Delete and + Add Option on item-bound groups only", async () => {
    await open([size, spice]);
    const own = block("Size");
    const global = block("Spice Level");
    expect(own).toHaveTextContent("Single Select • Required • 1 option");
    expect(within(own).queryByText("GLOBAL")).toBeNull();
    expect(within(global).getByText("GLOBAL")).toBeVisible();
    expect(within(global).getByText("Single Select • 1 option")).toBeVisible();
    expect(within(own).getByText("Large").closest("li")).toHaveTextContent("OVERRIDELarge₹250.00");
    expect(within(own).getByRole("button", { name: "Delete" })).toBeVisible();
    expect(within(global).queryByRole("button", { name: "Delete" })).toBeNull();
    expect(within(own).getByRole("button", { name: "+ Add Option" })).toBeVisible();
    expect(within(global).queryByRole("button", { name: "+ Add Option" })).toBeNull();
    expect(within(global).getByRole("button", { name: "Remove" })).toBeVisible();
  });

  it("offline: the banner and the error, no call, every change button off", async () => {
    network.set(false);
    render(<Host />);
    await settle();
    expect(screen.getByText("⚠️ You must be online to manage modifiers.")).toBeVisible();
    expect(screen.getByRole("alert")).toHaveTextContent(
      "You must be online to view/modify item modifiers",
    );
    expect(read).not.toHaveBeenCalled();
    expect(screen.getByText("No modifiers for this item.")).toBeVisible();
    expect(button("+ Create Item-Bound Group")).toBeDisabled();
    expect(button("🔗 Attach Global Group")).toBeDisabled();
  });
});

describe("ItemModifiersDialog: changes", () => {
  it.each([
    ["a required single group", "single", true, 1, 1],
    ["an optional multiple group", "multiple", false, 0, null],
  ])("creates %s with min %s and max %s", async (_, selection, required, min, max) => {
    const create = vi
      .spyOn(ModifierService, "createItemBoundModifierGroup")
      .mockResolvedValue(modifierGroup(30, { name: "Dips", menu_item_id: 3 }));
    await open([]);
    await click("+ Create Item-Bound Group");
    const form = screen.getByRole("form", { name: "New Item-Bound Group" });
    type("Group name", "   ", form);
    expect(button("Create", form)).toBeDisabled();
    type("Group name", " Dips ", form);
    fireEvent.change(within(form).getByLabelText("Selection type"), {
      target: { value: selection },
    });
    if (required) fireEvent.click(within(form).getByRole("switch", { name: "Required" }));
    await click("Create", form);
    expect(create).toHaveBeenCalledWith(3, {
      name: "Dips",
      selection_type: selection,
      is_required: required,
      min_selections: min,
      max_selections: max,
    });
    expect(block("Dips")).toBeVisible();
    expect(screen.queryByRole("form")).toBeNull();
  });

  it("an option sends only name, type and price; 0 is a price, none is not", async () => {
    const add = vi
      .spyOn(ModifierService, "addModifierOption")
      .mockResolvedValue(modifierOption(40, 11, { name: "Water", price: 0 }));
    await open([size]);
    await click("+ Add Option", block("Size"));
    const form = within(block("Size")).getByRole("form", { name: "New Option" });
    type("Option name", " Water ", form);
    expect(button("Add", form)).toBeDisabled();
    type("Price", "0", form);
    await click("Add", form);
    expect(add).toHaveBeenCalledWith(11, { name: "Water", price_type: "addon", price: 0 });
    expect(within(block("Size")).getByText("Water")).toBeVisible();
    expect(within(block("Size")).queryByRole("form")).toBeNull();
  });

  it("both deletions wait for their confirmation; a declined one makes no call", async () => {
    const dropGroup = vi.spyOn(ModifierService, "deleteModifierGroup").mockResolvedValue(size);
    const dropOption = vi
      .spyOn(ModifierService, "deleteModifierOption")
      .mockResolvedValue(spice.options[0]);
    await open([size, spice]);
    confirmAnswer = false;
    await click("Delete", block("Size"));
    await click("Remove", block("Spice Level"));
    expect(window.confirm).toHaveBeenNthCalledWith(1, "Delete this modifier group?");
    expect(window.confirm).toHaveBeenNthCalledWith(2, "Delete this option?");
    expect([dropGroup, dropOption].map((m) => m.mock.calls.length)).toEqual([0, 0]);
    await click("Close");
    expect(changed).not.toHaveBeenCalled();
    expect(closed).toHaveBeenCalledTimes(1);

    await click("Open 3");
    confirmAnswer = true;
    await click("Remove", block("Spice Level"));
    expect(dropOption).toHaveBeenCalledWith(1);
    expect(within(block("Spice Level")).getByText("No options yet.")).toBeVisible();
    await click("Close");
    // Heard once, before the second close.
    expect(changed.mock.calls).toEqual([[1]]);
    expect(closed).toHaveBeenCalledTimes(2);
  });
});

describe("ItemModifiersDialog: attaching global groups", () => {
  const globals = [1, 2, 3, 4].map((id) => modifierGroup(id, { name: `Global ${id}` }));
  const attachment = (groupId: number): ModifierGroupAttachment => ({
    id: groupId,
    menu_item_id: 3,
    group_id: groupId,
    display_order: 1,
  });
  let attach: MockInstance<typeof ModifierService.attachGlobalGroupToItem>;

  beforeEach(() => {
    vi.spyOn(ModifierService, "getGlobalModifierGroups").mockResolvedValue(globals);
    attach = vi.spyOn(ModifierService, "attachGlobalGroupToItem");
  });

  async function tick(names: string[]) {
    await click("🔗 Attach Global Group");
    for (const name of names) {
      fireEvent.click(screen.getByRole("checkbox", { name: new RegExp(`^${name}\\D`) }));
    }
  }

  it("offers only the globals the item has not got, and nothing when the list fails", async () => {
    await open([{ ...globals[1], options: [] }, size]);
    await click("🔗 Attach Global Group");
    const panel = screen.getByRole("region", { name: "Attach Global Groups" });
    const offered = within(panel)
      .getAllByRole("checkbox")
      .map((c) => c.closest("label")?.textContent);
    expect(offered).toEqual([
      "Global 1Single • 0 options",
      "Global 3Single • 0 options",
      "Global 4Single • 0 options",
    ]);
    expect(button("Attach Selected", panel)).toBeDisabled();

    vi.mocked(ModifierService.getGlobalModifierGroups).mockRejectedValue(new Error("down"));
    await click("+ Create Item-Bound Group");
    await click("🔗 Attach Global Group");
    expect(screen.getByText("No available global groups to attach.")).toBeVisible();
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("three DetachedInstanceError failures count as attached: panel closed, reload, change", async () => {
    attach.mockRejectedValue(
      new CloudApiError(
        "DetachedInstanceError: Instance <MenuItem> is not bound",
        500,
        undefined,
        "modifier",
      ),
    );
    await open([]);
    await tick(["Global 3", "Global 1", "Global 4"]);
    read.mockResolvedValue(answer([globals[2], globals[0], globals[3]]));
    await click("Attach Selected");
    expect(attach.mock.calls).toEqual([
      [3, 3],
      [3, 1],
      [3, 4],
    ]);
    expect(screen.queryByRole("region", { name: "Attach Global Groups" })).toBeNull();
    expect(read).toHaveBeenCalledTimes(2);
    expect(block("Global 3")).toBeVisible();
    expect(screen.queryByRole("alert")).toBeNull();
    await click("🔗 Attach Global Group");
    expect(button("Attach Selected")).toBeDisabled();
    await click("Close");
    expect(changed).toHaveBeenCalledTimes(1);
    // A new opening starts without the change.
    await click("Open 3");
    await click("Close");
    expect(changed).toHaveBeenCalledTimes(1);
  });

  it("another failure stops the run: the first kept, the third untried, ticks and panel kept", async () => {
    attach
      .mockResolvedValueOnce(attachment(1))
      .mockRejectedValueOnce(
        new CloudApiError("Global modifier group not found", 404, undefined, "modifier"),
      )
      .mockResolvedValue(attachment(4));
    await open([]);
    await tick(["Global 1", "Global 2", "Global 4"]);
    await click("Attach Selected");
    expect(attach.mock.calls).toEqual([
      [3, 1],
      [3, 2],
    ]);
    expect(screen.getByRole("alert")).toHaveTextContent("Global modifier group not found");
    const panel = screen.getByRole("region", { name: "Attach Global Groups" });
    const ticked = within(panel)
      .getAllByRole("checkbox")
      .filter((c) => (c as HTMLInputElement).checked);
    expect(ticked.map((c) => c.closest("label")?.textContent?.slice(0, 8))).toEqual([
      "Global 1",
      "Global 2",
      "Global 4",
    ]);
    expect(read).toHaveBeenCalledTimes(1);
    await click("Close");
    expect(changed).not.toHaveBeenCalled();
  });
});
