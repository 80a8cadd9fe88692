// The toasts of the transfers screen and its dialogs: fixed English titles,
// success and warnings for 3 s, errors for 4 s.
import { useCallback, useMemo, useState } from "react";
import { useToastContext } from "../../context/ToastContext";
import { transferErrorText } from "../../domain/inventoryTransfers/transferRules";

export function useTransferToasts() {
  const { addToast } = useToastContext();
  return useMemo(
    () => ({
      success: (message: string) =>
        addToast({ type: "success", title: "Success", message, duration: 3000 }),
      warning: (message: string) =>
        addToast({ type: "warning", title: "Validation", message, duration: 3000 }),
      failure: (error: unknown, fallback: string, onClick?: () => void) =>
        addToast({
          type: "error",
          title: "Error",
          message: transferErrorText(error, fallback),
          duration: 4000,
          onClick,
        }),
      copied: (message: string) =>
        addToast({ type: "success", title: "Copied", message, duration: 2000 }),
    }),
    [addToast],
  );
}

/**
 * One request at a time from a dialog: while it runs `submitting` is on;
 * success toasts, asks the screen to reload and closes; failure toasts and
 * leaves the dialog as the user left it.
 */
export function useDialogSubmit(fallback: string, onSuccess: () => void, onClose: () => void) {
  const toasts = useTransferToasts();
  const [submitting, setSubmitting] = useState(false);
  const submit = useCallback(
    async (request: () => Promise<void>, successText: string) => {
      setSubmitting(true);
      try {
        await request();
        toasts.success(successText);
        onSuccess();
        onClose();
      } catch (error) {
        toasts.failure(error, fallback);
      } finally {
        setSubmitting(false);
      }
    },
    [toasts, fallback, onSuccess, onClose],
  );
  return { submitting, submit, warn: toasts.warning };
}
