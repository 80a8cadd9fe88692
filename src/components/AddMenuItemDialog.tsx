// The dialog in which a user creates one menu item in the menu set on show:
// the item first, then its modifier groups, then its picture, each cloud call
// awaited before the next. Creating is online only. The dialog never closes
// itself: the caller closes it once it has taken the new item, and until then
// "Add Item" stays idle, so a second press creates nothing.
import { useEffect, useState, type FormEvent } from "react";
import { useBusyGuard } from "../hooks/useBusyGuard";
import { useOfflineSync } from "../hooks/useOfflineSync";
import { ModifierService } from "../services/modifierService";
import { OfflineMenuService } from "../services/offlineMenuService";
import type { ApiFoodType, MenuItemCreateRequest, MenuItemResponse } from "../types/menu";
import type { ModifierGroup, PriceType, SelectionType } from "../types/modifier";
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

const CUSTOM_CATEGORY = "Custom Category";

export type ModifierMode = "none" | "item-bound" | "global";

export interface InlineModifierOption {
  id: string;
  name: string;
  price_type: PriceType;
  price: number;
}

export interface InlineItemBoundModifier {
  name: string;
  selection_type: SelectionType;
  is_required: boolean;
  options: InlineModifierOption[];
}

export interface AddMenuItemDialogProps {
  isOpen: boolean;
  onClose: () => void;
  onMenuItemAdded: (item?: MenuItemResponse) => unknown;
  allMenuItems: MenuItemResponse[];
  existingCategories: string[];
  menuCategory?: string;
  defaultCategory?: string;
  showGstField?: boolean;
  showFoodTypeField?: boolean;
  defaultIsMrp?: boolean;
}

interface FormData {
  dish_name: string;
  price: number;
  category: string;
  food_type: ApiFoodType;
  is_mrp: boolean;
}

const emptyGroup = (): InlineItemBoundModifier => ({
  name: "",
  selection_type: "single",
  is_required: false,
  options: [],
});
const emptyOptionForm = () => ({ name: "", price_type: "addon" as PriceType, price: "" });

const key = (text: string | undefined) => (text ?? "").trim().toLowerCase();
/** The item just created: the exact name's match with the greatest numeric id. */
function findCreated(items: MenuItemResponse[] | undefined, name: string) {
  const matches = (items ?? []).filter((i) => !i.deleted && i.dish_name === name);
  return matches.reduce<MenuItemResponse | undefined>(
    (best, i) => (!best || Number(i.id) > Number(best.id) ? i : best),
    undefined,
  );
}

export function AddMenuItemDialog({
  isOpen,
  onClose,
  onMenuItemAdded,
  allMenuItems,
  existingCategories,
  menuCategory = "Default",
  defaultCategory = "",
  showGstField = true,
  showFoodTypeField = true,
  defaultIsMrp = false,
}: AddMenuItemDialogProps) {
  const { isOnline } = useOfflineSync();
  const initialForm = (): FormData => ({
    dish_name: "",
    price: 0,
    category: defaultCategory,
    food_type: "veg",
    is_mrp: defaultIsMrp,
  });
  const [formData, setFormData] = useState<FormData>(initialForm);
  const [customCategoryName, setCustomCategoryName] = useState("");
  const [loading, setLoading] = useState(false);
  const saving = useBusyGuard();
  const [uploadError, setUploadError] = useState<string | null>(null);
  const picture = usePictureChoice(setUploadError);
  const [isVariantMenu, setIsVariantMenu] = useState(false);
  const [modifierMode, setModifierMode] = useState<ModifierMode>("none");
  const [globalGroups, setGlobalGroups] = useState<ModifierGroup[]>([]);
  const [selectedGlobalGroups, setSelectedGlobalGroups] = useState<number[]>([]);
  const [modifierLoading, setModifierLoading] = useState(false);
  const [itemBoundModifier, setItemBoundModifier] = useState(emptyGroup);
  const [itemBoundOptionForm, setItemBoundOptionForm] = useState(emptyOptionForm);
  const [showItemBoundOptionForm, setShowItemBoundOptionForm] = useState(false);
  // Each opening remounts the price field, so a typed leftover goes with the reset.
  const [opening, setOpening] = useState(0);

  /** Picture, error line and modifier choices: what a save leaves empty and an opening resets. */
  const clearAfterSave = () => {
    picture.clear();
    setUploadError(null);
    setIsVariantMenu(false);
    setModifierMode("none");
    setSelectedGlobalGroups([]);
    setItemBoundModifier(emptyGroup());
  };

  useEffect(() => {
    if (!isOpen) return;
    setOpening((n) => n + 1);
    setFormData(initialForm());
    setCustomCategoryName("");
    clearAfterSave();
    setItemBoundOptionForm(emptyOptionForm());
    setShowItemBoundOptionForm(false);
    if (!OfflineMenuService.isOnline()) return;
    let live = true;
    setModifierLoading(true);
    ModifierService.getGlobalModifierGroups()
      .then(
        (groups) => live && setGlobalGroups(groups),
        () => live && setGlobalGroups([]),
      )
      .finally(() => live && setModifierLoading(false));
    return () => {
      live = false;
    };
    // The reset follows the opening and the two defaults only.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [isOpen, defaultCategory, defaultIsMrp]);

  if (!isOpen) return null;

  const update = (fields: Partial<FormData>) => setFormData((f) => ({ ...f, ...fields }));

  const addOption = () => {
    const name = itemBoundOptionForm.name.trim();
    if (name === "" || itemBoundOptionForm.price === "") {
      setUploadError("Option name and price are required");
      return;
    }
    const price = parseFloat(itemBoundOptionForm.price);
    if (price < 0) {
      setUploadError("Price must be >= 0");
      return;
    }
    setItemBoundModifier((g) => ({
      ...g,
      options: [
        ...g.options,
        { id: `temp-${Date.now()}`, name, price_type: itemBoundOptionForm.price_type, price },
      ],
    }));
    setItemBoundOptionForm(emptyOptionForm());
    setShowItemBoundOptionForm(false);
    setUploadError(null);
  };

  /** Item-bound group and its options, or the ticked globals; false once a call failed. */
  const setUpModifiers = async (itemId: number): Promise<boolean> => {
    try {
      if (modifierMode === "item-bound") {
        const groupName = itemBoundModifier.name.trim();
        if (groupName === "" || itemBoundModifier.options.length === 0) return true;
        const group = await ModifierService.createItemBoundModifierGroup(itemId, {
          name: groupName,
          selection_type: itemBoundModifier.selection_type,
          is_required: itemBoundModifier.is_required,
          min_selections: itemBoundModifier.is_required ? 1 : 0,
          max_selections: itemBoundModifier.selection_type === "single" ? 1 : null,
        });
        for (const option of itemBoundModifier.options) {
          await ModifierService.addModifierOption(group.id, {
            name: option.name,
            price_type: option.price_type,
            price: option.price,
          });
        }
      } else if (modifierMode === "global") {
        for (const groupId of selectedGlobalGroups) {
          await ModifierService.attachGlobalGroupToItem(itemId, groupId);
        }
      }
      return true;
    } catch {
      return false;
    }
  };

  /** Creates the item; answers the item to hand over once the creation went through. */
  const save = async (): Promise<{ item: MenuItemResponse | undefined } | undefined> => {
    setLoading(true);
    setUploadError(null);
    try {
      const dishName = formData.dish_name.trim();
      if (dishName === "" || formData.price <= 0) {
        setUploadError("Item name and valid price are required");
        return;
      }
      const category =
        formData.category === CUSTOM_CATEGORY
          ? customCategoryName.trim() || "Main Course"
          : formData.category.trim();
      if (category === "" || category === CUSTOM_CATEGORY) {
        setUploadError("Please select or enter a valid category");
        return;
      }
      const duplicate = allMenuItems.some(
        (i) =>
          !i.deleted && key(i.dish_name) === key(dishName) && key(i.category) === key(category),
      );
      if (duplicate) {
        setUploadError("This item already exists in the selected category.");
        return;
      }
      const record: MenuItemCreateRequest = {
        dish_name: dishName,
        category,
        price: formData.price,
        description: "",
        is_combo: false,
        is_mrp: formData.is_mrp,
        temp_client_id: `temp-${Date.now()}-${Math.random()}`,
        food_type: formData.food_type,
      };
      let menu;
      try {
        menu = await OfflineMenuService.createMenuItem(menuCategory, record);
      } catch (error) {
        const message = errorText(error, "Failed to add menu item", { nonEmpty: true });
        setUploadError(message);
        window.alert(`Failed to add item: ${message}`);
        return;
      }
      let created = findCreated(menu?.items, dishName);
      if (created && isVariantMenu && !(await setUpModifiers(Number(created.id)))) {
        window.alert("Item created but modifier setup failed. You can configure modifiers later.");
      }
      if (created && picture.newImage) {
        // A preview still being read leaves the creation answer's picture.
        const fallback = picture.imagePreview ?? created.dish_image;
        try {
          const answer = await OfflineMenuService.uploadMenuItemImage(
            Number(created.id),
            picture.newImage,
          );
          const uploaded = answer.items?.find((i) => String(i.id) === String(created!.id));
          created = { ...created, dish_image: uploaded?.dish_image || fallback };
        } catch {
          created = { ...created, dish_image: fallback };
          window.alert(
            "Item created successfully, but image upload failed. Please try uploading the image again.",
          );
        }
      }
      clearAfterSave();
      return { item: created };
    } finally {
      setLoading(false);
    }
  };

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (!isOnline) return;
    void saving.run(async () => {
      const done = await save();
      if (!done) return;
      // The caller hears of the item a moment after the busy panel goes.
      await new Promise<void>((taken) =>
        setTimeout(() => taken(handOver(onMenuItemAdded, done.item)), 0),
      );
    });
  };

  const toggleGlobal = (id: number, ticked: boolean) =>
    setSelectedGlobalGroups((ids) => (ticked ? [...ids, id] : ids.filter((g) => g !== id)));

  return (
    <Dialog
      backdropClassName="modal-backdrop"
      backdropProps={{ style: backdrop }}
      as="form"
      label="Add New Item"
      boxProps={{ onSubmit: submit, style: box }}
    >
      <h2>Add New Item</h2>
      <label>
        Item Name
        <input
          type="text"
          required
          value={formData.dish_name}
          onChange={(e) => update({ dish_name: e.target.value })}
        />
      </label>
      <PriceField
        key={opening}
        price={formData.price}
        showZero={false}
        onChange={(price) => update({ price })}
      />
      <label>
        Category
        {defaultCategory ? (
          <select value={defaultCategory} disabled>
            <option value={defaultCategory}>{defaultCategory}</option>
          </select>
        ) : formData.category === CUSTOM_CATEGORY ? (
          <span>
            <input
              type="text"
              required
              placeholder="Enter category name"
              value={customCategoryName}
              onChange={(e) => setCustomCategoryName(e.target.value)}
            />
            <button
              type="button"
              onClick={() => {
                setCustomCategoryName("");
                update({ category: "" });
              }}
            >
              Cancel
            </button>
          </span>
        ) : (
          <select
            required
            value={formData.category}
            onChange={(e) => update({ category: e.target.value })}
          >
            <option value="">Select Category</option>
            <option value={CUSTOM_CATEGORY}>+ Custom Category</option>
            {existingCategories.map((c) => (
              <option key={c} value={c}>
                {c}
              </option>
            ))}
          </select>
        )}
      </label>
      {showGstField && (
        <GstSwitch isMrp={formData.is_mrp} onToggle={() => update({ is_mrp: !formData.is_mrp })} />
      )}

      <section>
        <label>
          <input
            type="checkbox"
            role="switch"
            checked={isVariantMenu}
            onChange={(e) => {
              setIsVariantMenu(e.target.checked);
              if (!e.target.checked) {
                setModifierMode("none");
                setSelectedGlobalGroups([]);
              }
            }}
          />
          🧩 Variant Menu Item
        </label>
        <p>Enable modifiers (size, toppings, etc.)</p>
        {isVariantMenu && (
          <fieldset>
            <legend>Modifier Source:</legend>
            {(
              [
                ["none", "None", "No modifiers for this item"],
                [
                  "item-bound",
                  "Create Item-Bound Modifier",
                  "Create a unique modifier group only for this item",
                ],
                ["global", "Attach Global Modifier", "Reuse existing global modifier groups"],
              ] as const
            ).map(([mode, label, line]) => (
              <label key={mode}>
                <input
                  type="radio"
                  name="modifier-source"
                  checked={modifierMode === mode}
                  onChange={() => setModifierMode(mode)}
                />
                {label}
                <small> {line}</small>
              </label>
            ))}
          </fieldset>
        )}
        {isVariantMenu && modifierMode === "item-bound" && (
          <div>
            <h3>Item-Bound Modifier Group</h3>
            <label>
              Group Name *
              <input
                type="text"
                placeholder="e.g. Pizza Size, Toppings"
                value={itemBoundModifier.name}
                onChange={(e) => setItemBoundModifier((g) => ({ ...g, name: e.target.value }))}
              />
            </label>
            <label>
              Selection Type
              <select
                value={itemBoundModifier.selection_type}
                onChange={(e) =>
                  setItemBoundModifier((g) => ({
                    ...g,
                    selection_type: e.target.value === "multiple" ? "multiple" : "single",
                  }))
                }
              >
                <option value="single">Single Select</option>
                <option value="multiple">Multiple Select</option>
              </select>
            </label>
            <label>
              <input
                type="checkbox"
                role="switch"
                checked={itemBoundModifier.is_required}
                onChange={(e) =>
                  setItemBoundModifier((g) => ({ ...g, is_required: e.target.checked }))
                }
              />
              Required
            </label>
            <ul>
              {itemBoundModifier.options.map((option) => (
                <li key={option.id}>
                  <span>{option.price_type === "override" ? "OVERRIDE" : "ADDON"}</span>{" "}
                  {option.name} ₹{option.price.toFixed(2)}{" "}
                  <button
                    type="button"
                    onClick={() =>
                      setItemBoundModifier((g) => ({
                        ...g,
                        options: g.options.filter((o) => o.id !== option.id),
                      }))
                    }
                  >
                    Remove
                  </button>
                </li>
              ))}
            </ul>
            {showItemBoundOptionForm ? (
              <div>
                <h4>New Option</h4>
                <input
                  type="text"
                  placeholder="Option name"
                  value={itemBoundOptionForm.name}
                  onChange={(e) => setItemBoundOptionForm((f) => ({ ...f, name: e.target.value }))}
                />
                <select
                  aria-label="Price type"
                  value={itemBoundOptionForm.price_type}
                  onChange={(e) =>
                    setItemBoundOptionForm((f) => ({
                      ...f,
                      price_type: e.target.value === "override" ? "override" : "addon",
                    }))
                  }
                >
                  <option value="addon">Addon</option>
                  <option value="override">Override</option>
                </select>
                <input
                  type="number"
                  placeholder="Price"
                  min={0}
                  step={0.01}
                  value={itemBoundOptionForm.price}
                  onChange={(e) => setItemBoundOptionForm((f) => ({ ...f, price: e.target.value }))}
                />
                <button
                  type="button"
                  onClick={() => {
                    setItemBoundOptionForm(emptyOptionForm());
                    setShowItemBoundOptionForm(false);
                  }}
                >
                  Cancel
                </button>
                <button type="button" onClick={addOption}>
                  Add Option
                </button>
              </div>
            ) : (
              <button type="button" onClick={() => setShowItemBoundOptionForm(true)}>
                + Add Option
              </button>
            )}
          </div>
        )}
        {isVariantMenu && modifierMode === "global" && (
          <div>
            <h3>Select Global Groups to Attach:</h3>
            {modifierLoading ? (
              <p>Loading global groups...</p>
            ) : globalGroups.length === 0 ? (
              <p>
                No global modifier groups found. Go to &quot;Manage Modifiers&quot; to create some.
              </p>
            ) : (
              globalGroups.map((group) => (
                <label key={group.id}>
                  <input
                    type="checkbox"
                    checked={selectedGlobalGroups.includes(group.id)}
                    onChange={(e) => toggleGlobal(group.id, e.target.checked)}
                  />
                  {group.name}
                  <small>
                    {group.selection_type === "multiple" ? "Multiple" : "Single"} •{" "}
                    {group.options?.length ?? 0} options
                  </small>
                </label>
              ))
            )}
          </div>
        )}
      </section>

      {picture.imagePreview && (
        <figure>
          <img src={picture.imagePreview} alt="Item preview" style={{ maxWidth: 160 }} />
          <figcaption>Image Selected</figcaption>
        </figure>
      )}
      <PictureButton online={isOnline} picture={picture} error={uploadError} />

      <FormEnd
        showFoodType={showFoodTypeField}
        foodType={formData.food_type}
        onFoodType={(food_type) => update({ food_type })}
        onCancel={onClose}
        submitDisabled={saving.busy || !isOnline}
        submitLabel={loading ? "Adding..." : "Add Item"}
        busyText={loading ? "Adding item..." : null}
      />
    </Dialog>
  );
}
