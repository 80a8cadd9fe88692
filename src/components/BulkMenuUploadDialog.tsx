// Turns a comma-separated file of dishes into new menu item records that are
// not stored anywhere yet: the caller merges them into its menu set. The
// dialog makes no cloud call and writes no storage.
import { useRef, useState } from "react";
import type { MenuItemResponse } from "../types/menu";
import { parseCSV, type ParsedMenuItem } from "../utils/menuCsv";
import { FoodTypeHelper } from "../utils/FoodTypeHelper";
import { backdrop, box } from "./menuItemFormParts";
import { Dialog } from "./ui/Dialog";

export interface BulkMenuUploadDialogProps {
  isOpen: boolean;
  onClose: () => void;
  onSave: (items: MenuItemResponse[]) => void;
}

const ACCEPT = ".csv,.txt,text/csv";
const TAKEN_EXTENSIONS = ["csv", "txt"];
const REFUSED = "Unsupported file type. Please upload a CSV file (.csv or .txt).";
const READ_FAILED = "Failed to read the file. Please try again.";
const NO_ROWS =
  "Could not parse any valid menu items from the file. Please ensure the file has the correct format with required columns: dish_name, category, price.";

/** A comma-separated file by its name's last extension or its declared type. */
function isTaken(file: File): boolean {
  const dot = file.name.lastIndexOf(".");
  const extension = dot >= 0 ? file.name.slice(dot + 1).toLowerCase() : "";
  return TAKEN_EXTENSIONS.includes(extension) || file.type === "text/csv";
}

/** UTF-8, or UTF-16 when a byte-order mark names it; the mark is dropped. */
function decodeText(bytes: Uint8Array): string {
  if (bytes[0] === 0xff && bytes[1] === 0xfe) return new TextDecoder("utf-16le").decode(bytes);
  if (bytes[0] === 0xfe && bytes[1] === 0xff) return new TextDecoder("utf-16be").decode(bytes);
  return new TextDecoder("utf-8").decode(bytes);
}

function readBytes(file: Blob): Promise<Uint8Array> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(new Uint8Array(reader.result as ArrayBuffer));
    reader.onerror = () => reject(reader.error ?? new Error("read failed"));
    reader.readAsArrayBuffer(file);
  });
}

function toMenuRecords(rows: ParsedMenuItem[]): MenuItemResponse[] {
  const now = new Date().toISOString();
  return rows.map((row, i) => ({
    id: `bulk-${Date.now()}-${i}`,
    dish_name: row.dish_name,
    category: row.category,
    description: row.description,
    price: row.price,
    food_type: row.food_type,
    availability_status: row.availability_status,
    highlight_status: row.highlight_status,
    is_combo: row.is_combo,
    is_mrp: row.is_mrp,
    menu_category: row.category,
    menu_id: 0,
    created_at: now,
    updated_at: now,
    s_no: i + 1,
    dish_image: undefined,
    deleted: false,
    // The clock is read again here, so this may differ from the id's time.
    temp_client_id: `bulk-${Date.now()}-${i}`,
  }));
}

const FOOD_LABEL = { veg: "Veg", non_veg: "Non-Veg", egg: "Egg" } as const;

/** The preview's small marker: round for veg and egg, square for non-veg. */
function FoodMarker({ foodType }: { foodType: ParsedMenuItem["food_type"] }) {
  return (
    <span
      data-shape={foodType === "non_veg" ? "square" : "round"}
      style={{
        display: "inline-block",
        width: 8,
        height: 8,
        background: FoodTypeHelper.getColor(foodType),
        borderRadius: foodType === "non_veg" ? 0 : "50%",
      }}
    />
  );
}

export function BulkMenuUploadDialog({ isOpen, onClose, onSave }: BulkMenuUploadDialogProps) {
  const [previewItems, setPreviewItems] = useState<ParsedMenuItem[]>([]);
  const [fileName, setFileName] = useState("");
  const [parseError, setParseError] = useState("");
  const [isDragging, setIsDragging] = useState(false);
  const picker = useRef<HTMLInputElement>(null);

  if (!isOpen) return null;

  const reset = () => {
    setPreviewItems([]);
    setFileName("");
    setParseError("");
    setIsDragging(false);
    if (picker.current) picker.current.value = "";
  };

  const close = () => {
    reset();
    onClose();
  };

  const take = async (files: FileList | null | undefined) => {
    const file = files?.[0];
    if (!file) return;
    setParseError("");
    setFileName(file.name);
    if (!isTaken(file)) {
      setParseError(REFUSED);
      setPreviewItems([]);
      return;
    }
    let text: string;
    try {
      text = decodeText(await readBytes(file));
    } catch {
      setParseError(READ_FAILED);
      return;
    }
    const rows = parseCSV(text);
    if (rows.length === 0) {
      setParseError(NO_ROWS);
      setPreviewItems([]);
    } else {
      setPreviewItems(rows);
    }
  };

  const save = () => {
    onSave(toMenuRecords(previewItems));
    reset();
  };

  const count = previewItems.length;
  return (
    <Dialog
      backdropClassName=""
      backdropProps={{ style: backdrop, "data-testid": "bulk-upload-backdrop" }}
      closeOnBackdrop
      onClose={close}
      label="Bulk Menu Upload"
      boxProps={{
        style: { ...box, minWidth: 640 },
        onClick: (event) => event.stopPropagation(),
      }}
    >
      <button
        type="button"
        aria-label="Close"
        style={{ position: "absolute", top: 8, right: 8 }}
        onClick={close}
      >
        ×
      </button>
      <h2>Bulk Menu Upload</h2>
      <div
        role="button"
        tabIndex={0}
        style={{
          border: `2px dashed ${isDragging ? "#1976d2" : "#999"}`,
          background: isDragging ? "#e3f2fd" : "transparent",
          padding: 24,
          textAlign: "center",
          cursor: "pointer",
        }}
        onClick={() => picker.current?.click()}
        onKeyDown={(event) => {
          if (event.key === "Enter" || event.key === " ") picker.current?.click();
        }}
        onDragOver={(event) => {
          event.preventDefault();
          setIsDragging(true);
        }}
        onDragLeave={() => setIsDragging(false)}
        onDrop={(event) => {
          event.preventDefault();
          setIsDragging(false);
          void take(event.dataTransfer?.files);
        }}
      >
        <p>{fileName || "Click or drag & drop to upload a file"}</p>
        <small>Supports CSV files (.csv, .txt)</small>
      </div>
      <input
        ref={picker}
        type="file"
        accept={ACCEPT}
        aria-label="Menu file"
        hidden
        onChange={(event) => void take(event.target.files)}
      />
      {parseError && (
        <p role="alert" style={{ color: "#c62828" }}>
          {parseError}
        </p>
      )}
      {count > 0 ? (
        <div>
          <h3>
            Preview ({count} item{count === 1 ? "" : "s"})
          </h3>
          <table>
            <thead>
              <tr>
                {[
                  "S.No",
                  "Dish Name",
                  "Category",
                  "Description",
                  "Price",
                  "Food Type",
                  "Availability",
                  "Highlight",
                ].map((h) => (
                  <th key={h}>{h}</th>
                ))}
              </tr>
            </thead>
            <tbody>
              {previewItems.map((row, i) => (
                <tr key={i}>
                  <td>{i + 1}</td>
                  <td>{row.dish_name}</td>
                  <td>{row.category}</td>
                  <td>{row.description ?? "-"}</td>
                  <td>₹{row.price.toFixed(2)}</td>
                  <td>
                    <FoodMarker foodType={row.food_type} /> {FOOD_LABEL[row.food_type]}
                  </td>
                  <td>{row.availability_status === "AVAILABLE" ? "Available" : "Unavailable"}</td>
                  <td>{row.highlight_status === "RECOMMENDED" ? "Recommended" : "Normal"}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      ) : (
        <div style={{ textAlign: "center" }}>
          <div>📋</div>
          <p>No items to preview yet</p>
          <small>Upload a CSV file to see the preview</small>
        </div>
      )}
      <div>
        <button type="button" onClick={close}>
          Close
        </button>
        <button type="button" disabled={count === 0} onClick={save}>
          Save ({count})
        </button>
      </div>
    </Dialog>
  );
}
