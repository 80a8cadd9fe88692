// The bill pane's diner panel and the header button that opens and closes
// it. Without a diner the panel is a phone field (looked up at ten digits)
// and a "+" that opens the diner dialog, both disabled offline; with one it
// shows the name, the phone and the lifetime value, with edit and remove.
import { Loader2, Pencil, Plus, Trash2, UserPlus, X } from "lucide-react";
import { useLanguage } from "../../context/LanguageContext";
import type { CustomerData } from "../../types/customer";
import { panelLtv } from "../../domain/orders/dinerText";

const PHONE_PLACEHOLDER = "Enter mobile number";
const OFFLINE_PLACEHOLDER = "Offline - Customer unavailable";
const OFFLINE_TIP = "Customer features are disabled in offline mode";
const OFFLINE_ADD_TIP = "Add customer is disabled in offline mode";

export function CustomerButton({ open, onToggle }: { open: boolean; onToggle: () => void }) {
  const tip = open ? "Close customer panel" : "Add / view customer";
  return (
    <button
      type="button"
      className={open ? "customer-button customer-button--open" : "customer-button"}
      title={tip}
      aria-label={tip}
      aria-expanded={open}
      onClick={onToggle}
    >
      {open ? <X size={16} aria-hidden="true" /> : <UserPlus size={16} aria-hidden="true" />}
    </button>
  );
}

export interface CustomerPanelProps {
  customer: CustomerData | null;
  phoneInput: string;
  verifying: boolean;
  isOnline: boolean;
  onPhoneInput: (typed: string) => void;
  onAdd: () => void;
  onEdit: () => void;
  onRemove: () => void;
}

export function CustomerPanel(props: CustomerPanelProps) {
  const { t } = useLanguage();
  const { customer, isOnline } = props;
  if (customer) {
    const edit = t("customerSection.editCustomerTitle");
    const remove = t("customerSection.removeCustomerTitle");
    return (
      <section className="customer-panel" aria-label="Customer">
        <div className="customer-panel__diner">
          <strong>{customer.name}</strong> <span>({customer.phone})</span>
          <span className="customer-panel__ltv">
            {t("customerSection.ltvLabel")} ₹{panelLtv(customer.ltv)}
          </span>
        </div>
        <button type="button" title={edit} aria-label={edit} onClick={props.onEdit}>
          <Pencil size={14} aria-hidden="true" />
        </button>
        <button type="button" title={remove} aria-label={remove} onClick={props.onRemove}>
          <Trash2 size={14} aria-hidden="true" />
        </button>
      </section>
    );
  }
  const addTip = isOnline ? t("customerSection.addCustomerButton") : OFFLINE_ADD_TIP;
  return (
    <section className="customer-panel" aria-label="Customer">
      <input
        type="tel"
        inputMode="numeric"
        aria-label="Customer mobile number"
        placeholder={isOnline ? PHONE_PLACEHOLDER : OFFLINE_PLACEHOLDER}
        title={isOnline ? undefined : OFFLINE_TIP}
        disabled={!isOnline}
        value={props.phoneInput}
        onChange={(event) => props.onPhoneInput(event.target.value)}
      />
      {props.verifying && (
        <Loader2
          className="customer-panel__spinner"
          size={16}
          role="status"
          aria-label="Looking up customer"
        />
      )}
      <button
        type="button"
        title={addTip}
        aria-label={addTip}
        disabled={!isOnline}
        onClick={props.onAdd}
      >
        <Plus size={14} aria-hidden="true" />
      </button>
    </section>
  );
}
