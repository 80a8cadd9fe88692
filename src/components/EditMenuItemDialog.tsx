// The dialog in which a user changes one menu item: name, price, GST switch,
// food type and picture; the category stays. It works offline too (the
// offline menu service saves and queues the change), though a new picture
// needs the network. It takes the keys while open and closes itself 50 ms
// after every save that reached the update; the caller hears of a successful
// update 100 ms after that. "Save" stays idle from the press to the closing,
// so a second press in between saves nothing.
import { useEffect, useRef, useState, type FormEvent, type KeyboardEvent } from "react";
import { getImageUrl } from "../config/apiConfig";
import { useBusyGuard } from "../hooks/useBusyGuard";
import { useOfflineSync } from "../hooks/useOfflineSync";
import { OfflineMenuService } from "../services/offlineMenuService";
import type { ApiFoodType, MenuItemResponse } from "../types/menu";
import {
  backdrop,
  box,
  FormEnd,
  GstSwitch,
  PictureButton,
  PriceField,
  handOver,
  usePictureChoice,
} from "./menuItemFormParts";
import { errorText } from "../utils/errorText";
import { Dialog } from "./ui/Dialog";

export interface EditMenuItemDialogProps {
  isOpen: boolean;
  onClose: () => void;
  onMenuItemUpdated: (item: MenuItemResponse) => unknown;
  menuItem: MenuItemResponse | null | undefined;
  allMenuItems?: MenuItemResponse[];
  showGstField?: boolean;
  showFoodTypeField?: boolean;
  /**
   * Saves the changes somewhere other than the cloud (an item that only its
   * custom set holds, such as an imported copy, is saved in that set's
   * list); answers the saved item. No picture is uploaded through it: a
   * picture chosen is refused with a message once the details are saved.
   */
  saveItem?: (
    item: MenuItemResponse,
    changes: Partial<MenuItemResponse>,
  ) => Promise<MenuItemResponse>;
}

interface FormData {
  dish_name: string;
  price: number;
  category: string;
  food_type: ApiFoodType | "";
  is_mrp: boolean;
}

const PICTURE_NOT_KEPT =
  "The item details have been saved, but not the picture: this item is kept only in this custom menu, so no picture can be uploaded for it.";

const CLOSE_AFTER_MS = 50;
const TELL_CALLER_AFTER_MS = 100;
const FOCUS_AFTER_MS = 100;
const ARROWS = ["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"];
const FOCUSABLE =
  'button:not([disabled]), a[href], input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

const key = (text: string | undefined) => (text ?? "").trim().toLowerCase();

const fromItem = (item: MenuItemResponse): FormData => ({
  dish_name: item.dish_name ?? "",
  price: item.price ?? 0,
  category: item.category ?? "",
  food_type: item.food_type ?? "",
  is_mrp: item.is_mrp ?? false,
});

/** The error's own message, else the answer's `detail`, then its `message`, else a text error. */
function updateFailure(error: unknown): string {
  if (error instanceof Error && error.message) return error.message;
  const answer =
    (error as { details?: unknown; response?: { data?: unknown } } | null)?.details ??
    (error as { response?: { data?: unknown } } | null)?.response?.data;
  if (answer && typeof answer === "object") {
    for (const field of ["detail", "message"]) {
      const text = (answer as Record<string, unknown>)[field];
      if (typeof text === "string" && text) return text;
    }
  }
  if (typeof error === "string" && error) return error;
  return "Failed to update menu item";
}

export function EditMenuItemDialog({
  isOpen,
  onClose,
  onMenuItemUpdated,
  menuItem,
  allMenuItems = [],
  showGstField = true,
  showFoodTypeField = true,
  saveItem,
}: EditMenuItemDialogProps) {
  const { isOnline } = useOfflineSync();
  const [formData, setFormData] = useState<FormData>(() =>
    menuItem ? fromItem(menuItem) : fromItem({} as MenuItemResponse),
  );
  const [loading, setLoading] = useState(false);
  const saving = useBusyGuard();
  const [uploadError, setUploadError] = useState<string | null>(null);
  const picture = usePictureChoice(setUploadError);
  const [pictureBroken, setPictureBroken] = useState(false);
  const dialog = useRef<HTMLFormElement>(null);
  const onCloseRef = useRef(onClose);
  onCloseRef.current = onClose;
  const shown = isOpen && !!menuItem;

  useEffect(() => {
    if (!menuItem) return;
    setFormData(fromItem(menuItem));
    picture.clear();
    setUploadError(null);
    setPictureBroken(false);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [menuItem]);

  useEffect(() => {
    if (isOpen) return;
    picture.clear();
    setUploadError(null);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [isOpen]);

  // The first field takes the focus, its text chosen, once the box has appeared.
  useEffect(() => {
    if (!shown) return;
    const focusTimer = setTimeout(() => {
      const first = dialog.current?.querySelector<HTMLInputElement>(
        'input:not([type="file"]):not([disabled])',
      );
      first?.focus();
      first?.select();
    }, FOCUS_AFTER_MS);
    return () => clearTimeout(focusTimer);
  }, [shown]);

  if (!shown || !menuItem) return null;

  // Escape closes it; arrows stay in it; Tab goes round its controls (the
  // hidden picture input aside).
  const onKey = (event: globalThis.KeyboardEvent) => {
    if (ARROWS.includes(event.key)) {
      // The default action (a caret or a list choice) stays; the page never hears the key.
      event.stopPropagation();
      return;
    }
    if (event.key !== "Tab" || !dialog.current) return;
    const focusable = [...dialog.current.querySelectorAll<HTMLElement>(FOCUSABLE)].filter(
      (el) => !(el instanceof HTMLInputElement && el.type === "file" && el.hidden),
    );
    if (focusable.length === 0) return;
    const first = focusable[0];
    const last = focusable[focusable.length - 1];
    if (!event.shiftKey && document.activeElement === last) {
      event.preventDefault();
      first.focus();
    } else if (event.shiftKey && document.activeElement === first) {
      event.preventDefault();
      last.focus();
    }
  };

  const update = (fields: Partial<FormData>) => setFormData((f) => ({ ...f, ...fields }));

  const save = async () => {
    const onlineAtSave = isOnline;
    setLoading(true);
    setUploadError(null);
    const changed =
      key(formData.dish_name) !== key(menuItem.dish_name) ||
      key(formData.category) !== key(menuItem.category);
    if (changed) {
      const clash = allMenuItems.some(
        (i) =>
          String(i.id) !== String(menuItem.id) &&
          !i.deleted &&
          key(i.dish_name) === key(formData.dish_name) &&
          key(i.category) === key(formData.category),
      );
      if (clash) {
        setUploadError("This item already exists in the selected category.");
        setLoading(false);
        return;
      }
    }
    let updated: MenuItemResponse | undefined;
    try {
      if (saveItem) {
        updated = await saveItem(menuItem, {
          dish_name: formData.dish_name,
          price: formData.price,
          category: formData.category,
          food_type: formData.food_type as ApiFoodType,
          is_mrp: formData.is_mrp,
        });
        if (picture.newImage) window.alert(PICTURE_NOT_KEPT);
      } else {
        await OfflineMenuService.updateMenuItem(Number(menuItem.id), {
          id: menuItem.id,
          dish_name: formData.dish_name,
          price: formData.price,
          category: menuItem.category,
          food_type: formData.food_type || undefined,
          is_mrp: formData.is_mrp,
        });
        updated = {
          ...menuItem,
          dish_name: formData.dish_name,
          price: formData.price,
          category: formData.category,
          food_type: formData.food_type as ApiFoodType,
          is_mrp: formData.is_mrp,
        };
        if (picture.newImage) {
          if (!onlineAtSave) {
            window.alert(
              "Cannot upload images while offline. The item details have been saved. Please upload the image when you are back online.",
            );
          } else {
            try {
              const answer = await OfflineMenuService.uploadMenuItemImage(
                Number(menuItem.id),
                picture.newImage,
              );
              const stored = answer.items?.find((i) => String(i.id) === String(menuItem.id));
              updated.dish_image = stored?.dish_image || picture.imagePreview || updated.dish_image;
            } catch (error) {
              const message = errorText(error, String(error));
              if (message.includes("parse") || message.includes("Invalid response")) {
                // The picture went through; only its answer could not be read.
                updated.dish_image = picture.imagePreview ?? updated.dish_image;
              } else {
                window.alert(
                  `Item updated successfully, but image upload may have failed: ${message}. Please check if the image was updated.`,
                );
              }
            }
          }
        }
      }
      picture.clear();
      setUploadError(null);
    } catch (error) {
      const message = updateFailure(error);
      setUploadError(message);
      window.alert(`Failed to update item: ${message}`);
    }
    setLoading(false);
    const result = updated;
    await new Promise<void>((closed) =>
      setTimeout(() => {
        onCloseRef.current();
        if (result) setTimeout(() => handOver(onMenuItemUpdated, result), TELL_CALLER_AFTER_MS);
        closed();
      }, CLOSE_AFTER_MS),
    );
  };

  const submit = (event: FormEvent) => {
    event.preventDefault();
    void saving.run(save);
  };

  // Enter in the name or price field submits; the form's own Enter does the rest.
  const enterSubmits = (event: KeyboardEvent<HTMLElement>) => {
    if (event.key === "Enter") {
      event.preventDefault();
      dialog.current?.requestSubmit();
    }
  };

  const currentPicture = menuItem.dish_image ? getImageUrl(menuItem.dish_image, false) : "";

  return (
    <Dialog
      backdropClassName="modal-backdrop"
      backdropProps={{ style: backdrop }}
      as="form"
      boxRef={dialog}
      label="Edit Menu Item"
      boxProps={{ onSubmit: submit, style: box }}
      onClose={onClose}
      closeOnEscape
      returnFocus
      onKey={onKey}
    >
      <h2>Edit Item</h2>
      <label onKeyDown={enterSubmits}>
        Item Name
        <input
          type="text"
          required
          value={formData.dish_name}
          onChange={(e) => update({ dish_name: e.target.value })}
        />
      </label>
      <span onKeyDown={enterSubmits}>
        <PriceField price={formData.price} showZero onChange={(price) => update({ price })} />
      </span>
      <label>
        Category
        <input type="text" value={formData.category} disabled readOnly />
      </label>
      {showGstField && (
        <GstSwitch isMrp={formData.is_mrp} onToggle={() => update({ is_mrp: !formData.is_mrp })}>
          <span title="GST is added on top of the price while this is on"> i</span>
        </GstSwitch>
      )}
      {picture.imagePreview ? (
        <figure>
          <img src={picture.imagePreview} alt="Item preview" style={{ maxWidth: 160 }} />
          <figcaption>New Image Selected</figcaption>
        </figure>
      ) : (
        currentPicture &&
        !pictureBroken && (
          <img
            src={currentPicture}
            alt="Current picture"
            style={{ maxWidth: 160 }}
            onError={() => setPictureBroken(true)}
          />
        )
      )}
      <PictureButton online={isOnline} picture={picture} error={uploadError} />
      <FormEnd
        showFoodType={showFoodTypeField}
        foodType={formData.food_type}
        onFoodType={(food_type) => update({ food_type })}
        onCancel={onClose}
        submitDisabled={saving.busy}
        submitLabel={loading ? "Updating..." : "Save"}
        busyText={loading ? "Updating item..." : null}
      />
    </Dialog>
  );
}
