// The modifier dialog of the order screen: reads the dish's groups each time
// it opens (never offline), starts from the pre-selection, and hands the
// chosen options and the price per unit back. Only "Cancel" closes it.
import { useEffect, useState } from "react";
import { useOfflineSync } from "../../hooks/useOfflineSync";
import { CloudApiError } from "../../api-client/cloudError";
import { ModifierService } from "../../services/modifierService";
import type { ModifierGroup, ModifierOption } from "../../types/modifier";
import type { SelectedModifier } from "../../types/order";
import {
  chosenModifiers,
  effectivePrice,
  missingRequired,
  pickSingle,
  preselect,
  setOptionQuantity,
  type Chosen,
} from "../../domain/orders/modifierChoice";
import { Dialog } from "../ui/Dialog";

const OFFLINE_MODIFIERS = "You must be online to view modifiers";
export const LOAD_FAILED = "Failed to load modifiers";

export interface OrderModifierDialogProps {
  isOpen: boolean;
  menuItemId: number;
  menuItemName: string;
  basePrice: number;
  onClose: () => void;
  onConfirm: (modifiers: SelectedModifier[], effectivePrice: number) => void;
}

const money = (value: number) => value.toFixed(2);

function useModifierGroups(isOpen: boolean, menuItemId: number, isOnline: boolean) {
  const [groups, setGroups] = useState<ModifierGroup[]>([]);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [chosen, setChosen] = useState<Chosen>({});
  useEffect(() => {
    if (!isOpen) return;
    let current = true;
    setGroups([]);
    setChosen({});
    if (!isOnline) {
      setError(OFFLINE_MODIFIERS);
      return;
    }
    setLoading(true);
    setError(null);
    ModifierService.getItemModifiers(menuItemId)
      .then(
        (answer) => {
          if (!current) return;
          const found = answer.modifier_groups ?? [];
          setGroups(found);
          setChosen(preselect(found));
        },
        (failure: unknown) => {
          if (!current) return;
          if (failure instanceof CloudApiError && failure.status === 404) return;
          setError((failure instanceof Error && failure.message) || LOAD_FAILED);
        },
      )
      .finally(() => {
        if (current) setLoading(false);
      });
    return () => {
      current = false;
    };
    // A change of the network while the dialog is open does not read again.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [isOpen, menuItemId]);
  return { groups, loading, error, setError, chosen, setChosen };
}

function OptionRow({
  group,
  option,
  quantity,
  onChange,
}: {
  group: ModifierGroup;
  option: ModifierOption;
  quantity: number;
  onChange: (next: (chosen: Chosen) => Chosen) => void;
}) {
  const single = group.selection_type === "single";
  const override = option.price_type === "override";
  const chosen = quantity > 0;
  const price = override ? `₹${money(option.price)}` : `+₹${money(option.price)}`;
  return (
    <li className={chosen ? "modifier-option modifier-option--chosen" : "modifier-option"}>
      <label>
        <input
          type={single ? "radio" : "checkbox"}
          checked={chosen}
          disabled={option.max_quantity === 0}
          onChange={() => {}}
          onClick={() =>
            onChange((c) =>
              single ? pickSingle(c, group, option) : setOptionQuantity(c, option, chosen ? 0 : 1),
            )
          }
        />
        <span>{option.name}</span>
        <small>{override ? "Replaces base price" : `+₹${money(option.price)}`}</small>
      </label>
      {!single && chosen && (
        <span className="modifier-option__quantity">
          <button
            type="button"
            aria-label={`Less ${option.name}`}
            onClick={() => onChange((c) => setOptionQuantity(c, option, quantity - 1))}
          >
            −
          </button>
          <span data-testid={`modifier-quantity-${option.id}`}>{quantity}</span>
          <button
            type="button"
            aria-label={`More ${option.name}`}
            onClick={() => onChange((c) => setOptionQuantity(c, option, quantity + 1))}
          >
            +
          </button>
        </span>
      )}
      <span className="modifier-option__price">{price}</span>
    </li>
  );
}

export function OrderModifierDialog(props: OrderModifierDialogProps) {
  const { isOpen, menuItemId, menuItemName, basePrice, onClose, onConfirm } = props;
  const { isOnline } = useOfflineSync();
  const state = useModifierGroups(isOpen, menuItemId, isOnline);
  const { groups, loading, error, setError, chosen, setChosen } = state;
  if (!isOpen) return null;
  const modifiers = chosenModifiers(groups, chosen);
  const price = effectivePrice(basePrice, modifiers);
  const confirm = () => {
    const missing = missingRequired(groups, chosen);
    if (missing) setError(missing);
    else onConfirm(modifiers, price);
  };
  const cancel = () => {
    setChosen({});
    setError(null);
    onClose();
  };
  return (
    // The frame's keys do not act behind the open dialog.
    <Dialog
      backdropClassName="orders-dialog__backdrop"
      label={menuItemName}
      className="orders-dialog"
      holdFrameKeys
    >
      <h3>🧩 {menuItemName}</h3>
      <p>
        Base Price: ₹{money(basePrice)}
        {price !== basePrice && (
          <span className={price > basePrice ? "price--higher" : "price--lower"}>
            {" "}
            → ₹{money(price)}
          </span>
        )}
      </p>
      {error && (
        <p role="alert" className="orders-dialog__error">
          {error}
          <button type="button" aria-label="Hide error" onClick={() => setError(null)}>
            ✕
          </button>
        </p>
      )}
      {loading && <p>Loading modifiers...</p>}
      {!loading && groups.length === 0 && <p>No modifiers available for this item.</p>}
      {groups.map((group) => (
        <fieldset key={group.id}>
          <legend>
            {group.name}
            {group.is_required && <span className="required-mark">*</span>}{" "}
            <small>{group.selection_type === "single" ? "Choose one" : "Choose multiple"}</small>
          </legend>
          <ul>
            {group.options.map((option) => (
              <OptionRow
                key={option.id}
                group={group}
                option={option}
                quantity={chosen[option.id] ?? 0}
                onChange={setChosen}
              />
            ))}
          </ul>
        </fieldset>
      ))}
      <p className="orders-dialog__footer">
        Effective Price <strong data-testid="effective-price">₹{money(price)}</strong>
      </p>
      <button type="button" onClick={cancel}>
        Cancel
      </button>
      <button type="button" disabled={loading || groups.length === 0} onClick={confirm}>
        Add to Order
      </button>
    </Dialog>
  );
}
