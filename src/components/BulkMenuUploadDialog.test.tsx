import { fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import type { MenuItemResponse } from "../types/menu";
import { BulkMenuUploadDialog } from "./BulkMenuUploadDialog";

const THREE = "name,price,category\nTea,10,Drinks\nPoha,20,Breakfast\nDal,90,Mains";

function open() {
  const onClose = vi.fn();
  const onSave = vi.fn<(items: MenuItemResponse[]) => void>();
  render(<BulkMenuUploadDialog isOpen onClose={onClose} onSave={onSave} />);
  return { onClose, onSave, user: userEvent.setup({ applyAccept: false }) };
}

const fileField = () => screen.getByLabelText("Menu file");
const csv = (content: BlobPart, name = "menu.csv", type = "text/csv") =>
  new File([content], name, { type });

function utf16le(text: string): Uint8Array<ArrayBuffer> {
  const bytes = new Uint8Array(2 + text.length * 2);
  bytes.set([0xff, 0xfe]);
  for (let i = 0; i < text.length; i++) {
    bytes[2 + i * 2] = text.charCodeAt(i) & 0xff;
    bytes[3 + i * 2] = text.charCodeAt(i) >> 8;
  }
  return bytes;
}

describe("BulkMenuUploadDialog taking a file", () => {
  it("reads a UTF-16LE file named by its byte-order mark", async () => {
    const { user } = open();
    await user.upload(fileField(), csv(utf16le("name,price\nChai ☕,15")));
    expect(await screen.findByText("Preview (1 item)")).toBeInTheDocument();
    expect(screen.getByText("Chai ☕")).toBeInTheDocument();
    expect(screen.getByText("₹15.00")).toBeInTheDocument();
  });

  it.each([
    [
      "a picture",
      csv("x", "menu.png", "image/png"),
      "Unsupported file type. Please upload a CSV file (.csv or .txt).",
    ],
    [
      "a file without rows",
      csv("name,price\n"),
      "Could not parse any valid menu items from the file. Please ensure the file has the correct format with required columns: dish_name, category, price.",
    ],
  ])("refuses %s and empties the preview", async (_case, file, message) => {
    const { user } = open();
    await user.upload(fileField(), csv(THREE));
    await screen.findByText("Preview (3 items)");
    await user.upload(fileField(), file);
    expect(await screen.findByRole("alert")).toHaveTextContent(message);
    expect(screen.getByText("No items to preview yet")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Save (0)" })).toBeDisabled();
  });

  it("takes a dropped .txt file and shows the preview's columns and words", async () => {
    open();
    const text = "name,price,type,availability,highlight,desc\nRoll,50,n,no,r,Crisp";
    fireEvent.drop(screen.getByText("Click or drag & drop to upload a file"), {
      dataTransfer: { files: [csv(text, "dishes.txt", "")] },
    });
    const table = await screen.findByRole("table");
    expect(
      within(table)
        .getAllByRole("columnheader")
        .map((h) => h.textContent),
    ).toEqual([
      "S.No",
      "Dish Name",
      "Category",
      "Description",
      "Price",
      "Food Type",
      "Availability",
      "Highlight",
    ]);
    expect(
      within(table)
        .getAllByRole("cell")
        .map((c) => c.textContent?.trim()),
    ).toEqual(["1", "Roll", "General", "Crisp", "₹50.00", "Non-Veg", "Unavailable", "Recommended"]);
    expect(screen.getByText("dishes.txt")).toBeInTheDocument();
  });
});

describe("BulkMenuUploadDialog saving and closing", () => {
  it("hands over three records in field order and empties itself without closing", async () => {
    const { user, onSave, onClose } = open();
    await user.upload(fileField(), csv(THREE));
    await user.click(await screen.findByRole("button", { name: "Save (3)" }));
    const records = onSave.mock.calls[0][0];
    expect(records.map((r) => r.s_no)).toEqual([1, 2, 3]);
    expect(records.map((r) => r.id)).toEqual([
      expect.stringMatching(/^bulk-\d+-0$/),
      expect.stringMatching(/^bulk-\d+-1$/),
      expect.stringMatching(/^bulk-\d+-2$/),
    ]);
    expect(Object.keys(records[0])).toEqual([
      "id",
      "dish_name",
      "category",
      "description",
      "price",
      "food_type",
      "availability_status",
      "highlight_status",
      "is_combo",
      "is_mrp",
      "menu_category",
      "menu_id",
      "created_at",
      "updated_at",
      "s_no",
      "dish_image",
      "deleted",
      "temp_client_id",
    ]);
    expect(records[1]).toMatchObject({
      dish_name: "Poha",
      category: "Breakfast",
      menu_category: "Breakfast",
      menu_id: 0,
      deleted: false,
      temp_client_id: expect.stringMatching(/^bulk-\d+-1$/),
    });
    expect(new Set(records.map((r) => r.created_at)).size).toBe(1);
    expect(screen.getByText("No items to preview yet")).toBeInTheDocument();
    expect(onClose).not.toHaveBeenCalled();
  });

  it.each([
    ["the Close button", () => screen.getByText("Close", { selector: "button" })],
    ["the × button", () => screen.getByText("×")],
    ["the dimmed area", () => screen.getByTestId("bulk-upload-backdrop")],
  ])("closes on %s but not on a click inside", async (_case, target) => {
    const { user, onClose } = open();
    await user.click(screen.getByText("No items to preview yet"));
    expect(onClose).not.toHaveBeenCalled();
    await user.click(target());
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
