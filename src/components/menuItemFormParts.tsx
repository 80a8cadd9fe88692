// The parts that the add and edit item dialogs share: the picture choice
// with its 5 MB limit, the price field that ignores the mouse wheel, the GST
// switch, and the hand-over to a caller whose failures do not concern the
// dialog.
import { useRef, useState, type ReactNode } from "react";
import type { ApiFoodType } from "../types/menu";
import { FoodTypeDropdown } from "./FoodTypeDropdown";

/** 5 × 1024 × 1024: a file of exactly this size is taken. */
export const MAX_IMAGE_BYTES = 5 * 1024 * 1024;
const IMAGE_TOO_LARGE = "Image size should be less than 5MB";

function readAsDataUrl(file: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error ?? new Error("read failed"));
    reader.readAsDataURL(file);
  });
}

export interface PictureChoice {
  newImage: File | null;
  imagePreview: string | null;
  /** Takes the first file of a pick; a file over the limit sets the error and keeps the earlier one. */
  choose(files: FileList | null): void;
  clear(): void;
}

export function usePictureChoice(setError: (text: string | null) => void): PictureChoice {
  const [newImage, setNewImage] = useState<File | null>(null);
  const [imagePreview, setImagePreview] = useState<string | null>(null);
  const latest = useRef<File | null>(null);
  return {
    newImage,
    imagePreview,
    choose(files) {
      const file = files?.[0];
      if (!file) return;
      if (file.size > MAX_IMAGE_BYTES) {
        setError(IMAGE_TOO_LARGE);
        return;
      }
      latest.current = file;
      setNewImage(file);
      setError(null);
      void readAsDataUrl(file).then(
        (url) => {
          if (latest.current === file) setImagePreview(url);
        },
        () => undefined,
      );
    },
    clear() {
      latest.current = null;
      setNewImage(null);
      setImagePreview(null);
    },
  };
}

/** The picture button, the error line and the chosen file's name. */
export function PictureButton({
  online,
  picture,
  error,
}: {
  online: boolean;
  picture: PictureChoice;
  error: string | null;
}) {
  const input = useRef<HTMLInputElement>(null);
  return (
    <div>
      <input
        ref={input}
        type="file"
        accept="image/*"
        aria-label="Picture file"
        hidden
        onChange={(event) => {
          picture.choose(event.target.files);
          event.target.value = "";
        }}
      />
      <button type="button" disabled={!online} onClick={() => input.current?.click()}>
        {!online
          ? "🔒 Upload Disabled (Offline)"
          : picture.newImage
            ? "Change Image"
            : "Upload Image"}
      </button>
      {error && (
        <p role="alert" style={{ color: "#c62828" }}>
          {error}
        </p>
      )}
      {picture.newImage && <p>Selected: {picture.newImage.name}</p>}
    </div>
  );
}

/** A typed text that is no number reads as 0. */
const priceOf = (text: string) => {
  const value = parseFloat(text);
  return Number.isNaN(value) ? 0 : value;
};

export function PriceField({
  price,
  showZero,
  onChange,
}: {
  price: number;
  /** The edit dialog shows 0; the add dialog shows an empty field for it. */
  showZero: boolean;
  onChange: (price: number) => void;
}) {
  const [text, setText] = useState(price === 0 && !showZero ? "" : String(price));
  const shown = priceOf(text) === price ? text : price === 0 && !showZero ? "" : String(price);
  return (
    <label>
      Price
      <input
        type="number"
        required
        min={0}
        step={0.01}
        value={shown}
        onWheel={(event) => event.currentTarget.blur()}
        onChange={(event) => {
          setText(event.target.value);
          onChange(priceOf(event.target.value));
        }}
      />
    </label>
  );
}

/** On while the item carries GST on top, that is while it is no MRP item. */
export function GstSwitch({
  isMrp,
  onToggle,
  children,
}: {
  isMrp: boolean;
  onToggle: () => void;
  children?: ReactNode;
}) {
  return (
    <label>
      <input type="checkbox" role="switch" checked={!isMrp} onChange={onToggle} />
      GST{children}
    </label>
  );
}

/** The food type (when shown), Cancel and the submit button, and the busy panel while saving. */
export function FormEnd({
  showFoodType,
  foodType,
  onFoodType,
  onCancel,
  submitDisabled,
  submitLabel,
  busyText,
}: {
  showFoodType: boolean;
  foodType: ApiFoodType | string;
  onFoodType: (foodType: ApiFoodType) => void;
  onCancel: () => void;
  submitDisabled: boolean;
  submitLabel: string;
  /** Set while a save runs. */
  busyText: string | null;
}) {
  return (
    <>
      {showFoodType && (
        <label>
          Food Type:
          <FoodTypeDropdown value={foodType} onChange={onFoodType} />
        </label>
      )}
      <div>
        <button type="button" onClick={onCancel}>
          Cancel
        </button>
        <button type="submit" disabled={submitDisabled}>
          {submitLabel}
        </button>
      </div>
      {busyText && (
        <div role="status" style={busy}>
          {busyText}
        </div>
      )}
    </>
  );
}

/**
 * Calls the caller's handler; anything it throws or rejects is not the
 * dialog's concern. Settles, never failing, once the handler has finished.
 */
export function handOver<T>(handler: (value: T) => unknown, value: T): Promise<void> {
  try {
    return Promise.resolve(handler(value)).then(
      () => undefined,
      () => undefined,
    );
  } catch {
    // The caller's own failure.
    return Promise.resolve();
  }
}

/** The dimmed area over the page, the dialog box on it and the busy panel over the box. */
export const backdrop = {
  position: "fixed",
  inset: 0,
  background: "rgba(0,0,0,0.5)",
  display: "flex",
  alignItems: "center",
  justifyContent: "center",
  zIndex: 1000,
} as const;
export const box = {
  position: "relative",
  background: "#fff",
  padding: 20,
  borderRadius: 8,
  maxHeight: "90vh",
  overflowY: "auto",
  display: "flex",
  flexDirection: "column",
  gap: 8,
  minWidth: 360,
} as const;
export const busy = {
  position: "absolute",
  inset: 0,
  background: "rgba(255,255,255,0.8)",
  display: "flex",
  alignItems: "center",
  justifyContent: "center",
} as const;
