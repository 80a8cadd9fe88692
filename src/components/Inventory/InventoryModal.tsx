// The item dialog: adds a stock item (from the SKU catalogue, an existing
// listed SKU, or a freshly drawn code) or edits one. All values are held as
// text; the screen's save rule decides what is sent.
import { useCallback, useEffect, useRef, useState, type KeyboardEvent } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { useBusyGuard } from "../../hooks/useBusyGuard";
import { useLatestAsk } from "../../hooks/useLatestAsk";
import {
  DIALOG_FOCUS_DELAY_MS,
  isZeroText,
  keepKeysInDialog,
} from "../../hooks/inventory/dialogKeys";
import { FuturisticAlert } from "../FuturisticAlert";
import type { AlertType } from "../../types/feedback";
import {
  InventoryService,
  type InventoryItem,
  type InventorySku,
} from "../../services/inventoryService";
import { thresholdOf, type ItemFormValues } from "../../domain/inventory/inventorySave";
import { Dialog } from "../ui/Dialog";

export interface InventoryModalProps {
  item: InventoryItem | null;
  onSave: (values: ItemFormValues) => Promise<void>;
  onClose: () => void;
  onDelete: (id: number) => Promise<void>;
  allCategories: string[];
  allUnits: readonly string[];
  onAddCategory: (name: string) => void;
  items: InventoryItem[];
  onSwitchToItem: (item: InventoryItem) => void;
}

interface Form {
  name: string;
  category: string;
  sku: string;
  skuMode: "existing" | "new";
  quantity: string;
  unit: string;
  lowStockThreshold: string;
  supplier: string;
}

interface DialogAlert {
  type: AlertType;
  title: string;
  message: string;
  confirmText?: string;
  onConfirm?: () => void;
}

const ADD_NEW = "__add_new__";
const SEARCH_DELAY_MS = 300;
const NOTICE_MS = 1500;
const MAX_DRAWS = 20;

const formOf = (item: InventoryItem | null): Form =>
  item
    ? {
        name: item.name,
        category: item.category,
        sku: item.sku,
        skuMode: "existing",
        quantity: String(item.currentStock),
        unit: item.unit ?? "",
        lowStockThreshold: String(item.threshold),
        supplier: item.supplier ?? "",
      }
    : {
        name: "",
        category: "",
        sku: "",
        skuMode: "existing",
        quantity: "0.0",
        unit: "",
        lowStockThreshold: "",
        supplier: "",
      };

const present = (value: unknown) => value !== undefined && value !== null;
const firstText = (record: InventorySku, keys: string[], kept: string): string => {
  for (const key of keys) if (typeof record[key] === "string") return record[key];
  return kept;
};

/** The form after a catalogue fill from `record`. */
function catalogueFill(form: Form, record: InventorySku): Form {
  const quantity = present(record.quantity)
    ? record.quantity
    : record.current_quantity !== undefined
      ? record.current_quantity
      : 0;
  const threshold = present(record.low_stock_threshold)
    ? record.low_stock_threshold
    : record.lowStockThreshold !== undefined
      ? record.lowStockThreshold
      : 2;
  return {
    ...form,
    name: firstText(record, ["sku_name", "name"], form.name),
    category: firstText(record, ["sku_category", "category"], form.category),
    unit: firstText(record, ["sku_unit", "unit"], form.unit),
    quantity: String(quantity),
    lowStockThreshold: String(threshold),
  };
}

const drawCode = () => `SKU${1000 + Math.floor(Math.random() * 9000)}`;

/**
 * A drawn code that no listed item carries and the catalogue does not
 * answer for, so a new SKU never lands on an existing one. Bounded: after
 * the last try the last draw stands.
 */
export async function drawFreeCode(items: InventoryItem[]): Promise<string> {
  let code = drawCode();
  for (let attempt = 1; attempt < MAX_DRAWS; attempt++) {
    const listed = items.some((item) => item.sku === code || `SKU${item.id}` === code);
    const known = listed || (await InventoryService.getSKUByCode(code))?.sku_code === code;
    if (!known) return code;
    code = drawCode();
  }
  return code;
}

export function InventoryModal({
  item,
  onSave,
  onClose,
  onDelete,
  allCategories,
  allUnits,
  onAddCategory,
  items,
  onSwitchToItem,
}: InventoryModalProps) {
  const { t } = useLanguage();
  const editing = item !== null;
  const [form, setForm] = useState<Form>(() => formOf(item));
  const [newCategoryOpen, setNewCategoryOpen] = useState(false);
  const [newCategory, setNewCategory] = useState("");
  const [suggestions, setSuggestions] = useState<InventorySku[]>([]);
  const [showSuggestions, setShowSuggestions] = useState(false);
  const [searching, setSearching] = useState(false);
  const [locked, setLocked] = useState(false);
  const [alert, setAlert] = useState<DialogAlert | null>(null);
  const saving = useBusyGuard();
  // A catalogue look-up fills and locks the form only while it is the newest
  // and the SKU text is still the one it looked up: typing in the SKU field,
  // a change of mode or of the item shown drops its answer.
  const lookupAsk = useLatestAsk();
  const dialogRef = useRef<HTMLDivElement>(null);
  const searchTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const searchSeq = useRef(0);
  const drawSeq = useRef(0);
  const switchTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  // The screen switches the dialog to another item: fill it as in edit mode.
  const lastItem = useRef(item);
  useEffect(() => {
    if (lastItem.current === item) return;
    lastItem.current = item;
    lookupAsk.drop();
    setForm(formOf(item));
    setLocked(false);
    setNewCategoryOpen(false);
  }, [item, lookupAsk]);

  // Focus: the first enabled input after opening (the earlier element takes
  // it back on closing).
  useEffect(() => {
    const timer = setTimeout(() => {
      dialogRef.current
        ?.querySelector<HTMLElement>("input:not([disabled]):not([readonly])")
        ?.focus();
    }, DIALOG_FOCUS_DELAY_MS);
    return () => {
      clearTimeout(timer);
      clearTimeout(searchTimer.current);
      clearTimeout(switchTimer.current);
    };
  }, []);

  const set = (changes: Partial<Form>) => setForm((current) => ({ ...current, ...changes }));
  const setUnlessLocked = (changes: Partial<Form>) => {
    if (!editing && !locked) set(changes);
  };

  const search = useCallback(async (text: string) => {
    const seq = ++searchSeq.current;
    setSearching(true);
    let answer: InventorySku[] = [];
    try {
      answer = await InventoryService.searchSKUs(text);
    } catch {
      answer = [];
    }
    if (seq !== searchSeq.current) return;
    setSuggestions(answer);
    setShowSuggestions(true);
    setSearching(false);
  }, []);

  /** The catalogue's record of `code` (null: none), or undefined when its answer was dropped. */
  const lookUp = async (code: string): Promise<InventorySku | null | undefined> => {
    const ask = lookupAsk.begin();
    let record: InventorySku | null;
    try {
      record = await InventoryService.getSKUByCode(code);
    } catch {
      record = null;
    }
    return ask.live() ? record : undefined;
  };

  const onSkuFocus = () => {
    if (suggestions.length === 0) void search(form.sku);
    else setShowSuggestions(true);
  };

  const onSkuTyped = (text: string) => {
    lookupAsk.drop();
    set({ sku: text });
    clearTimeout(searchTimer.current);
    searchTimer.current = setTimeout(() => void search(text), SEARCH_DELAY_MS);
  };

  const onSkuBlur = async () => {
    const code = form.sku.trim();
    if (form.skuMode !== "existing" || code === "") return;
    const listed = items.find((entry) => entry.sku === code);
    if (listed) {
      showNotice(
        t("inventoryControl.alerts.existingItemFound"),
        `Found existing item "${listed.name}". Adding quantity to this item.`,
      );
      return;
    }
    const record = await lookUp(code);
    if (record === undefined) return;
    if (record) {
      setForm((current) => catalogueFill(current, record));
      setLocked(true);
    } else setLocked(false);
  };

  const choose = async (code: string) => {
    setShowSuggestions(false);
    const listed = items.find((entry) => entry.sku === code);
    if (listed) {
      showNotice(
        t("inventoryControl.alerts.existingItemFound"),
        t("inventoryControl.alerts.existingSkuMessage", { name: listed.name }),
      );
      switchTimer.current = setTimeout(() => {
        setAlert(null);
        onSwitchToItem(listed);
      }, NOTICE_MS);
      return;
    }
    set({ sku: code });
    const record = await lookUp(code);
    if (record) {
      setForm((current) => catalogueFill(current, record));
      setLocked(true);
    }
  };

  const showNotice = (title: string, message: string) => setAlert({ type: "info", title, message });

  const draw = async () => {
    const seq = ++drawSeq.current;
    const code = await drawFreeCode(items);
    if (seq === drawSeq.current) setForm((current) => ({ ...current, sku: code }));
  };

  const switchMode = (mode: Form["skuMode"]) => {
    if (editing) return;
    setShowSuggestions(false);
    setLocked(false);
    lookupAsk.drop();
    drawSeq.current++;
    if (mode === "new") {
      set({ skuMode: "new" });
      void draw();
    } else set({ skuMode: "existing", sku: "" });
  };

  /** A known category equal ignoring case, written as known; else the new name, added. */
  const resolveCategory = (text: string) => {
    const known = allCategories.find((name) => name.toLowerCase() === text.toLowerCase());
    if (known !== undefined) return known;
    onAddCategory(text);
    return text;
  };

  const addCategory = () => {
    const text = newCategory.trim();
    if (text === "") return;
    set({ category: resolveCategory(text) });
    setNewCategory("");
    setNewCategoryOpen(false);
  };

  const onCategoryChosen = (value: string) => {
    if (editing || locked) return;
    setNewCategoryOpen(value === ADD_NEW);
    if (value !== ADD_NEW) set({ category: value });
  };

  const submit = async () => {
    let category = form.category;
    if (newCategoryOpen) {
      const text = newCategory.trim();
      if (text === "") {
        setAlert({
          type: "warning",
          title: "Required Field",
          message: "Please specify a category name or select an existing one.",
          confirmText: "OK",
        });
        return;
      }
      category = resolveCategory(text);
    }
    const threshold = thresholdOf(form.lowStockThreshold);
    await onSave({
      name: form.name,
      category,
      sku: form.sku,
      quantity: form.quantity,
      unit: form.unit,
      lowStockThreshold: threshold,
      threshold,
      supplier: form.supplier,
      newSku: !editing && form.skuMode === "new",
    });
  };

  const confirmDelete = () => {
    if (!item) return;
    setAlert({
      type: "warning",
      title: t("inventoryControl.alerts.confirmDelete"),
      message: t("inventoryControl.alerts.deleteMessage", { name: item.name }),
      confirmText: t("inventoryControl.modal.delete"),
      onConfirm: () => void onDelete(item.id),
    });
  };

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) =>
    keepKeysInDialog(event, dialogRef.current, onClose);

  const clearZero = (field: "quantity" | "lowStockThreshold") => () => {
    if (isZeroText(form[field])) set({ [field]: "" });
  };

  const lockedFields = editing || locked;
  return (
    <Dialog
      backdropClassName="inventory-modal-backdrop"
      boxRef={dialogRef}
      labelledBy="inventory-modal-title"
      className="inventory-modal"
      boxProps={{ onKeyDown }}
      returnFocus
      beside={
        alert && (
          <FuturisticAlert
            isOpen
            type={alert.type}
            title={alert.title}
            message={alert.message}
            autoClose={alert.type === "info" ? NOTICE_MS : 0}
            confirmText={alert.confirmText}
            onConfirm={alert.onConfirm}
            onClose={() => setAlert(null)}
          />
        )
      }
    >
      <header>
        <h2 id="inventory-modal-title">
          {t(editing ? "inventoryControl.modal.editItem" : "inventoryControl.modal.addNewItem")}
        </h2>
        <button type="button" aria-label="Close" onClick={onClose}>
          ×
        </button>
      </header>
      <form
        onSubmit={(event) => {
          event.preventDefault();
          void saving.run(submit);
        }}
      >
        {editing ? (
          <label>
            {t("inventoryControl.modal.sku")}
            <input value={form.sku} readOnly />
          </label>
        ) : (
          <>
            <fieldset>
              <legend>{t("inventoryControl.modal.skuMode")}</legend>
              <label>
                <input
                  type="radio"
                  name="skuMode"
                  checked={form.skuMode === "existing"}
                  onChange={() => switchMode("existing")}
                />
                {t("inventoryControl.modal.existingSku")}
              </label>
              <label>
                <input
                  type="radio"
                  name="skuMode"
                  checked={form.skuMode === "new"}
                  onChange={() => switchMode("new")}
                />
                {t("inventoryControl.modal.newSku")}
              </label>
            </fieldset>
            {form.skuMode === "existing" ? (
              <div className="inventory-sku-search">
                <label>
                  {t("inventoryControl.modal.selectSku")} *
                  <input
                    required
                    value={form.sku}
                    placeholder={t("inventoryControl.modal.selectSkuPlaceholder")}
                    onFocus={onSkuFocus}
                    onChange={(event) => onSkuTyped(event.target.value)}
                    onBlur={() => void onSkuBlur()}
                  />
                </label>
                {searching && (
                  <span className="inventory-sku-note">
                    {t("inventoryControl.modal.loadingSkus")}
                  </span>
                )}
                {showSuggestions && (
                  <ul role="listbox" aria-label="SKU suggestions">
                    {suggestions.length === 0 ? (
                      <li>
                        {t(
                          searching
                            ? "inventoryControl.modal.loadingSkus"
                            : "inventoryControl.modal.noSkusFound",
                        )}
                      </li>
                    ) : (
                      suggestions.map((sku) => (
                        <li
                          key={sku.sku_code}
                          role="option"
                          aria-selected={false}
                          onMouseDown={(event) => event.preventDefault()}
                          onClick={() => void onSkuBlur().then(() => choose(sku.sku_code))}
                        >
                          <strong>{sku.sku_code}</strong> {String(sku.name ?? "")} •{" "}
                          {String(sku.category ?? "")}
                        </li>
                      ))
                    )}
                  </ul>
                )}
              </div>
            ) : (
              <label>
                {t("inventoryControl.modal.newSkuCode")} *
                <input
                  value={form.sku}
                  placeholder={t("inventoryControl.modal.enterNewSku")}
                  readOnly
                  required
                />
                <button type="button" onClick={() => void draw()}>
                  Generate
                </button>
              </label>
            )}
          </>
        )}
        <label>
          {t("inventoryControl.modal.itemName")} *
          <input
            required
            value={form.name}
            readOnly={lockedFields}
            onChange={(event) => setUnlessLocked({ name: event.target.value })}
          />
        </label>
        <label>
          {t("inventoryControl.modal.category")} *
          {editing ? (
            <input value={form.category} readOnly />
          ) : (
            <select
              required={!newCategoryOpen}
              value={newCategoryOpen ? ADD_NEW : form.category}
              disabled={locked}
              onChange={(event) => onCategoryChosen(event.target.value)}
            >
              <option value="">{t("inventoryControl.modal.selectCategory")}</option>
              {allCategories.map((name) => (
                <option key={name} value={name}>
                  {name}
                </option>
              ))}
              {locked && form.category && !allCategories.includes(form.category) && (
                <option value={form.category}>{form.category}</option>
              )}
              <option value={ADD_NEW}>{t("inventoryControl.modal.addNewCategory")}</option>
            </select>
          )}
        </label>
        {newCategoryOpen && (
          <div className="inventory-new-category">
            <input
              autoFocus
              value={newCategory}
              placeholder="Enter new category name"
              onChange={(event) => setNewCategory(event.target.value)}
              onKeyDown={(event) => {
                if (event.key !== "Enter") return;
                event.preventDefault();
                addCategory();
              }}
            />
            <button type="button" disabled={newCategory.trim() === ""} onClick={addCategory}>
              {t("inventoryControl.modal.add")}
            </button>
            <button
              type="button"
              onClick={() => {
                set({ category: "" });
                setNewCategoryOpen(false);
              }}
            >
              {t("inventoryControl.modal.cancel")}
            </button>
          </div>
        )}
        <label>
          {t(
            editing
              ? "inventoryControl.modal.currentStock"
              : "inventoryControl.modal.quantityToAdd",
          )}{" "}
          *
          <input
            type="number"
            step="0.1"
            required
            value={form.quantity}
            onFocus={clearZero("quantity")}
            onChange={(event) => set({ quantity: event.target.value })}
          />
        </label>
        <label>
          {t("inventoryControl.modal.unit")} *
          {editing ? (
            <input value={form.unit} readOnly />
          ) : (
            <select
              required
              value={form.unit}
              disabled={locked}
              onChange={(event) => setUnlessLocked({ unit: event.target.value })}
            >
              <option value="">{t("inventoryControl.modal.selectUnit")}</option>
              {allUnits.map((unit) => (
                <option key={unit} value={unit}>
                  {unit}
                </option>
              ))}
            </select>
          )}
        </label>
        <label>
          {t("inventoryControl.modal.lowStockThreshold")} *
          <input
            type="number"
            min="0"
            step="0.1"
            required
            value={form.lowStockThreshold}
            onFocus={clearZero("lowStockThreshold")}
            onChange={(event) => set({ lowStockThreshold: event.target.value })}
          />
        </label>
        <label>
          {t("inventoryControl.modal.supplier")}
          <input
            value={form.supplier}
            onChange={(event) => set({ supplier: event.target.value })}
          />
        </label>
        {editing && (
          <label>
            {t("inventoryControl.modal.lastUpdated")}
            <input value={item.lastAdjusted} readOnly />
          </label>
        )}
        <footer>
          {editing && (
            <button type="button" className="inventory-danger" onClick={confirmDelete}>
              {t("inventoryControl.modal.delete")}
            </button>
          )}
          <button type="button" onClick={onClose}>
            {t("inventoryControl.modal.cancel")}
          </button>
          <button type="submit" className="inventory-primary" disabled={saving.busy}>
            {t("inventoryControl.modal.save")}
          </button>
        </footer>
      </form>
    </Dialog>
  );
}
