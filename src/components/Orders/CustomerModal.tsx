// The diner dialog: a phone number checked against the loyalty programme
// (Verify), then name, age and gender. A verified diner is saved through the
// programme again so that it keeps the details; an unverified one is handed
// back as typed, with no call. Changing the phone drops what a verification
// found. Failures show in message boxes and keep what was typed; only Cancel
// and ✕ close the dialog, and the frame's keys do not act behind it.
import { X } from "lucide-react";
import { useEffect, useState } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { useLatestAsk } from "../../hooks/useLatestAsk";
import {
  findOrCreateCustomer,
  getCustomerBalance,
  withoutPhone,
} from "../../services/loyaltyService";
import { Dialog } from "../ui/Dialog";
import type { CustomerData } from "../../types/customer";
import { createLogger } from "../../utils/logger";
import { dialogLtv, phoneDigits } from "../../domain/orders/dinerText";
import { errorText } from "../../utils/errorText";

const log = createLogger("CustomerModal");

export const MISSING_CUSTOMER_ID = "Invalid response from find-or-create API - missing customer_id";
export const VERIFY_FAILED = "Failed to verify customer.";
export const SAVE_FAILED = "Failed to save customer details. Please try again.";

export interface CustomerModalProps {
  isOpen: boolean;
  onClose: () => void;
  onSave: (customer: CustomerData) => void;
  existingCustomer: CustomerData | null;
}

interface Form {
  phone: string;
  name: string;
  age: string;
  gender: string;
  ltv: number;
  verified: boolean;
  isExisting: boolean;
}

const EMPTY: Form = {
  phone: "",
  name: "",
  age: "",
  gender: "",
  ltv: 0,
  verified: false,
  isExisting: false,
};

function formFor(customer: CustomerData | null): Form {
  if (!customer) return EMPTY;
  const { phone, name, age, gender, ltv, isExisting } = customer;
  return { phone, name, age, gender, ltv, verified: true, isExisting };
}

/** What a verification found is forgotten with it. */
const unverified = (form: Form): Form => ({
  ...form,
  name: "",
  age: "",
  gender: "",
  ltv: 0,
  verified: false,
});

async function verifyPhone(phone: string): Promise<Partial<Form>> {
  const found = await findOrCreateCustomer({ phone, name: "" });
  if (!found?.customer_id) throw new Error(MISSING_CUSTOMER_ID);
  let ltv = 0;
  try {
    ltv = (await getCustomerBalance(phone)).points_balance ?? 0;
  } catch (error) {
    log.warn(
      `Balance not read; lifetime value 0: ${withoutPhone(errorText(error, String(error)))}`,
    );
  }
  return {
    name: found.name ?? "",
    age: found.age == null ? "" : String(found.age),
    gender: found.gender ?? "",
    isExisting: !found.is_new,
    ltv,
    verified: true,
  };
}

function useCustomerForm(isOpen: boolean, existingCustomer: CustomerData | null) {
  const [form, setForm] = useState<Form>(EMPTY);
  const [verifying, setVerifying] = useState(false);
  const [saving, setSaving] = useState(false);
  const [phoneError, setPhoneError] = useState<string | null>(null);
  const [nameError, setNameError] = useState<string | null>(null);
  useEffect(() => {
    if (!isOpen) return;
    setForm(formFor(existingCustomer));
    setPhoneError(null);
    setNameError(null);
    // Filled once per opening; the diner handed over does not change while open.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [isOpen]);
  const reset = () => {
    setForm(EMPTY);
    setPhoneError(null);
    setNameError(null);
  };
  return {
    form,
    setForm,
    verifying,
    setVerifying,
    saving,
    setSaving,
    phoneError,
    setPhoneError,
    nameError,
    setNameError,
    reset,
  };
}

function VerifiedRows({ form }: { form: Form }) {
  const { t } = useLanguage();
  return (
    <>
      <p className="customer-modal__status" role="status">
        {form.isExisting
          ? `✓ ${t("customerModal.customerVerified")}`
          : `👤 ${t("customerModal.newCustomerMessage")}`}
      </p>
      <div className="customer-modal__ltv">
        <span>Lifetime Revenue</span>
        <strong data-testid="customer-ltv">₹{dialogLtv(form.ltv)}</strong>
      </div>
    </>
  );
}

export function CustomerModal({ isOpen, onClose, onSave, existingCustomer }: CustomerModalProps) {
  const { t } = useLanguage();
  const state = useCustomerForm(isOpen, existingCustomer);
  const { form, setForm, verifying, saving, phoneError, nameError } = state;
  // A verification belongs to the number it was asked for: once the number
  // changes or the dialog closes, its answer is dropped.
  const verifyAsk = useLatestAsk();
  if (!isOpen) return null;

  const forgetVerification = () => {
    verifyAsk.drop();
    state.setVerifying(false);
  };

  const typePhone = (typed: string) => {
    const phone = phoneDigits(typed);
    if (phone === undefined || phone === form.phone) return;
    forgetVerification();
    setForm((f) => ({ ...unverified(f), phone }));
    state.setPhoneError(null);
  };

  const verify = async () => {
    if (form.phone.length !== 10) {
      window.alert(t("customerModal.validation.invalidPhone"));
      return;
    }
    const ask = verifyAsk.begin();
    state.setVerifying(true);
    try {
      const found = await verifyPhone(form.phone);
      if (ask.live()) setForm((f) => ({ ...f, ...found }));
    } catch (error) {
      const text = errorText(error, String(error));
      log.warn(`Customer verification failed: ${withoutPhone(text)}`);
      if (!ask.live()) return;
      window.alert(`${VERIFY_FAILED}\n\nError: ${text}`);
      setForm(unverified);
    } finally {
      if (ask.live()) state.setVerifying(false);
    }
  };

  const close = () => {
    forgetVerification();
    state.reset();
    onClose();
  };

  const save = async () => {
    const name = form.name.trim();
    const phoneMissing = form.phone.length !== 10;
    state.setPhoneError(phoneMissing ? t("customerModal.validation.phoneRequired") : null);
    state.setNameError(name ? null : t("customerModal.validation.nameRequired"));
    if (phoneMissing || !name) return;
    const age = form.age.trim();
    state.setSaving(true);
    try {
      if (form.verified) {
        await findOrCreateCustomer({
          phone: form.phone,
          name,
          ...(age ? { age: parseInt(age, 10) } : {}),
          ...(form.gender ? { gender: form.gender } : {}),
        });
      }
      onSave({
        phone: form.phone,
        name,
        age,
        gender: form.gender,
        ltv: form.ltv,
        balance: 0,
        isExisting: form.isExisting,
      });
      close();
    } catch (error) {
      log.warn(`Customer not saved: ${withoutPhone(errorText(error, String(error)))}`);
      window.alert(SAVE_FAILED);
    } finally {
      state.setSaving(false);
    }
  };

  return (
    <Dialog
      backdropClassName="orders-dialog__backdrop"
      label={t("customerModal.title")}
      className="orders-dialog customer-modal"
      holdFrameKeys
    >
      <header className="customer-modal__header">
        <h3>{t("customerModal.title")}</h3>
        <button type="button" aria-label="Close" onClick={close}>
          <X size={16} aria-hidden="true" />
        </button>
      </header>
      <div className="customer-modal__phone">
        <input
          type="tel"
          inputMode="numeric"
          aria-label="Mobile number"
          placeholder={t("customerModal.phonePlaceholder")}
          value={form.phone}
          onChange={(event) => typePhone(event.target.value)}
        />
        <button
          type="button"
          disabled={form.phone.length !== 10 || verifying}
          onClick={() => void verify()}
        >
          {verifying ? t("customerModal.verifyingButton") : t("customerModal.verifyButton")}
        </button>
      </div>
      {phoneError && <p className="orders-dialog__error">{phoneError}</p>}
      {form.verified && <VerifiedRows form={form} />}
      <label>
        {t("customerModal.nameLabel")} <span className="required-mark">*</span>
        <input
          maxLength={50}
          placeholder={t("customerModal.namePlaceholder")}
          value={form.name}
          onChange={(event) => {
            const name = event.target.value.slice(0, 50);
            setForm((f) => ({ ...f, name }));
            state.setNameError(null);
          }}
        />
      </label>
      {nameError && <p className="orders-dialog__error">{nameError}</p>}
      <label>
        {t("customerModal.ageLabel")}
        <input
          inputMode="numeric"
          placeholder={t("customerModal.agePlaceholder")}
          value={form.age}
          onChange={(event) => {
            const age = event.target.value.replace(/\D/g, "").slice(0, 3);
            setForm((f) => ({ ...f, age }));
          }}
        />
      </label>
      <label>
        {t("customerModal.genderLabel")}
        <select
          value={form.gender}
          onChange={(event) => {
            const gender = event.target.value;
            setForm((f) => ({ ...f, gender }));
          }}
        >
          <option value="">{t("customerModal.genderPlaceholder")}</option>
          <option value="male">{t("customerModal.genderMale")}</option>
          <option value="female">{t("customerModal.genderFemale")}</option>
          <option value="other">{t("customerModal.genderOther")}</option>
        </select>
      </label>
      <footer className="customer-modal__actions">
        <button type="button" onClick={close}>
          {t("customerModal.cancelButton")}
        </button>
        <button type="button" disabled={saving} onClick={() => void save()}>
          {t("customerModal.saveButton")}
        </button>
      </footer>
    </Dialog>
  );
}
