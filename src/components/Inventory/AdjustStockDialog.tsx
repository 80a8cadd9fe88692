// The stock adjustment dialog: a quantity, a reason and, with "Received",
// supplier and notes, with "Wastage", the wastage reason. The form is held as
// text; the screen's rule checks and sends it and closes the dialog on success.
import { useEffect, useRef, useState, type KeyboardEvent, type ReactNode } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { useBusyGuard } from "../../hooks/useBusyGuard";
import {
  DIALOG_FOCUS_DELAY_MS,
  isZeroText,
  keepKeysInDialog,
} from "../../hooks/inventory/dialogKeys";
import type { InventoryItem } from "../../services/inventoryService";
import {
  ADJUSTMENT_REASONS,
  WASTAGE_REASONS,
  type AdjustmentForm,
} from "../../domain/inventory/stockAdjustment";
import { Dialog } from "../ui/Dialog";

export interface AdjustStockDialogProps {
  item: InventoryItem;
  form: AdjustmentForm;
  onChange: (changes: Partial<AdjustmentForm>) => void;
  /**
   * Checks and sends the form. When it answers a promise, "Adjust" stays
   * idle until that settles, so a second press sends nothing.
   */
  onAdjust: () => void | Promise<unknown>;
  onClose: () => void;
}

type OpenList = "reason" | "wastageReason" | null;

/** A button showing the chosen entry, opening its list; a choice closes the list. */
function ChoiceList({
  label,
  value,
  choices,
  open,
  onToggle,
  onChoose,
}: {
  label: ReactNode;
  value: string;
  choices: readonly string[];
  open: boolean;
  onToggle: () => void;
  onChoose: (choice: string) => void;
}) {
  return (
    <div className="inventory-choice" data-choice-list>
      <span>{label}</span>
      <button type="button" aria-haspopup="listbox" aria-expanded={open} onClick={onToggle}>
        {value} ▾
      </button>
      {open && (
        <ul role="listbox" aria-label={typeof label === "string" ? label : undefined}>
          {choices.map((choice) => (
            <li
              key={choice}
              role="option"
              aria-selected={choice === value}
              onMouseDown={(event) => event.preventDefault()}
              onClick={() => onChoose(choice)}
            >
              {choice}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}

export function AdjustStockDialog({
  item,
  form,
  onChange,
  onAdjust,
  onClose,
}: AdjustStockDialogProps) {
  const { t } = useLanguage();
  const [openList, setOpenList] = useState<OpenList>(null);
  const adjusting = useBusyGuard();
  const dialogRef = useRef<HTMLDivElement>(null);
  const quantityRef = useRef<HTMLInputElement>(null);

  // Focus: the quantity with its text selected shortly after opening (the
  // earlier element takes it back on closing).
  useEffect(() => {
    const timer = setTimeout(() => {
      quantityRef.current?.focus();
      quantityRef.current?.select();
    }, DIALOG_FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, []);

  // An open list closes on a click outside it and when the window is resized.
  useEffect(() => {
    if (!openList) return;
    const close = () => setOpenList(null);
    const outside = (event: MouseEvent) => {
      const target = event.target as Element | null;
      if (!target?.closest?.("[data-choice-list]")) close();
    };
    document.addEventListener("mousedown", outside);
    window.addEventListener("resize", close);
    return () => {
      document.removeEventListener("mousedown", outside);
      window.removeEventListener("resize", close);
    };
  }, [openList]);

  const toggle = (list: Exclude<OpenList, null>) =>
    setOpenList((current) => (current === list ? null : list));

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) =>
    keepKeysInDialog(event, dialogRef.current, () => {
      setOpenList(null);
      onClose();
    });

  return (
    <Dialog
      backdropClassName="inventory-modal-backdrop"
      closeOnBackdrop
      onClose={onClose}
      boxRef={dialogRef}
      labelledBy="adjust-stock-title"
      className="inventory-modal"
      boxProps={{ onKeyDown, onScroll: () => setOpenList(null) }}
      returnFocus
    >
      <header>
        <h2 id="adjust-stock-title">
          {t("inventoryControl.adjustStock.title")}: {item.name}
        </h2>
        <button type="button" aria-label="Close" onClick={onClose}>
          ×
        </button>
      </header>
      <form
        className="inventory-adjust-form"
        noValidate
        onSubmit={(event) => {
          event.preventDefault();
          void adjusting.run(onAdjust);
        }}
      >
        <label>
          {t("inventoryControl.adjustStock.quantity")} *
          <input
            ref={quantityRef}
            type="number"
            step="0.01"
            min="0"
            placeholder={t("inventoryControl.adjustStock.enterQuantity")}
            value={form.quantity}
            onFocus={() => {
              if (isZeroText(form.quantity)) onChange({ quantity: "" });
            }}
            onChange={(event) => onChange({ quantity: event.target.value })}
          />
        </label>
        <ChoiceList
          label={t("inventoryControl.adjustStock.reason")}
          value={form.reason}
          choices={ADJUSTMENT_REASONS}
          open={openList === "reason"}
          onToggle={() => toggle("reason")}
          onChoose={(reason) => {
            onChange({ reason });
            setOpenList(null);
          }}
        />
        {form.reason === "Received" && (
          <>
            <label>
              Supplier (Optional)
              <input
                placeholder="Enter supplier name"
                value={form.supplier}
                onChange={(event) => onChange({ supplier: event.target.value })}
              />
            </label>
            <label>
              Notes (Optional)
              <textarea
                rows={3}
                placeholder="Enter any notes"
                value={form.notes}
                onChange={(event) => onChange({ notes: event.target.value })}
              />
            </label>
          </>
        )}
        {form.reason === "Wastage" && (
          <ChoiceList
            label="Wastage Reason"
            value={form.wastageReason}
            choices={WASTAGE_REASONS}
            open={openList === "wastageReason"}
            onToggle={() => toggle("wastageReason")}
            onChoose={(wastageReason) => {
              onChange({ wastageReason });
              setOpenList(null);
            }}
          />
        )}
        <footer>
          <button type="button" onClick={onClose}>
            {t("inventoryControl.adjustStock.cancel")}
          </button>
          <button type="submit" className="inventory-primary" disabled={adjusting.busy}>
            {t("inventoryControl.adjustStock.adjust")}
          </button>
        </footer>
      </form>
    </Dialog>
  );
}
