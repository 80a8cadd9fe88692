// The franchise request dialog's state, kept by the analytics screen for as
// long as it is shown: three separate forms (ownership, new branch, branch to
// dissolve) that keep what was typed across closing and opening, and the
// dialog's one error or success line. Texts are checked trimmed; a refused
// request keeps the form for another try.
import { useState } from "react";
import {
  FranchiseService,
  type FranchiseBranchAddRequest,
  type FranchiseOwnershipRequest,
} from "../../services/franchiseService";
import { contactDigits } from "../../domain/franchise/franchiseFigures";
import { errorText } from "../../utils/errorText";

export type RequestMode = "ownership" | "add" | "dissolve";

const EMPTY_OWNERSHIP: FranchiseOwnershipRequest = {
  proposed_franchise_name: "",
  branch_name: "",
  branch_location: "",
  branch_contact: "",
};
const EMPTY_ADD: FranchiseBranchAddRequest = {
  branch_name: "",
  branch_location: "",
  branch_contact: "",
};

/** Every text trimmed, or null when one of them is then empty. */
function trimmedForm<T extends object>(form: T): T | null {
  const entries = Object.entries(form).map(([key, value]) => [key, String(value).trim()]);
  return entries.some(([, value]) => value === "") ? null : (Object.fromEntries(entries) as T);
}

/** Branch Contact keeps its first ten digits; the other fields keep what was typed. */
const fieldValue = (key: string, value: string) =>
  key === "branch_contact" ? contactDigits(value) : value;

const FILL_ALL = "Please fill all fields before submitting.";

export function useFranchiseRequest(hasFranchise: boolean) {
  const [isOpen, setIsOpen] = useState(false);
  const [mode, setMode] = useState<RequestMode>("ownership");
  const [ownershipForm, setOwnershipForm] = useState(EMPTY_OWNERSHIP);
  const [branchAddForm, setBranchAddForm] = useState(EMPTY_ADD);
  const [dissolveBranchId, setDissolveBranchId] = useState(0);
  const [requestError, setRequestError] = useState<string | null>(null);
  const [requestSuccess, setRequestSuccess] = useState<string | null>(null);
  const [isSubmitting, setIsSubmitting] = useState(false);

  const clearMessages = () => {
    setRequestError(null);
    setRequestSuccess(null);
  };

  const handleRequestOpen = () => {
    setMode(hasFranchise ? "add" : "ownership");
    clearMessages();
    setIsOpen(true);
  };

  const handleRequestModeChange = (next: RequestMode) => {
    setMode(next);
    clearMessages();
  };

  /** Sends one request; a refusal's message goes to the error line. */
  async function send(call: () => Promise<void>, success: string, reset: () => void) {
    try {
      await call();
      setRequestSuccess(success);
      reset();
    } catch (failure) {
      setRequestError(errorText(failure, String(failure)));
    }
  }

  const handleRequestSubmit = async () => {
    clearMessages();
    setIsSubmitting(true);
    if (mode === "dissolve") {
      if (dissolveBranchId === 0) {
        setRequestError("Please select a branch to dissolve.");
      } else {
        await send(
          () => FranchiseService.requestBranchDissolve({ branch_user_id: dissolveBranchId }),
          "Branch dissolve request submitted successfully.",
          () => setDissolveBranchId(0),
        );
      }
    } else if (mode === "add") {
      const form = trimmedForm(branchAddForm);
      if (!form) setRequestError(FILL_ALL);
      else
        await send(
          () => FranchiseService.requestBranchAdd(form),
          "Branch add request submitted successfully.",
          () => setBranchAddForm(EMPTY_ADD),
        );
    } else {
      const form = trimmedForm(ownershipForm);
      if (!form) setRequestError(FILL_ALL);
      else
        await send(
          () => FranchiseService.requestFranchiseOwnership(form),
          "Request submitted successfully. Our team will contact you soon.",
          () => setOwnershipForm(EMPTY_OWNERSHIP),
        );
    }
    setIsSubmitting(false);
  };

  return {
    isOpen,
    onClose: () => setIsOpen(false),
    requestMode: mode,
    onModeChange: handleRequestModeChange,
    requestForm: ownershipForm,
    onRequestFieldChange: (key: keyof FranchiseOwnershipRequest, value: string) =>
      setOwnershipForm((form) => ({ ...form, [key]: fieldValue(key, value) })),
    branchAddForm,
    onBranchAddFieldChange: (key: keyof FranchiseBranchAddRequest, value: string) =>
      setBranchAddForm((form) => ({ ...form, [key]: fieldValue(key, value) })),
    branchDissolveForm: { branch_user_id: dissolveBranchId },
    onBranchDissolveChange: setDissolveBranchId,
    requestError,
    requestSuccess,
    isSubmitting,
    onSubmit: handleRequestSubmit,
    handleRequestOpen,
  };
}
