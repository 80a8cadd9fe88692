// The order screen's one alert at a time: a plain alert closes by itself
// after 3000 ms; a confirmation waits for "Cancel" or "Yes, Proceed".
import { useCallback, useState } from "react";
import type { AlertType } from "../../types/feedback";

export const ORDER_ALERT_CLOSE_MS = 3000;

export interface OrderAlertState {
  isOpen: boolean;
  type: AlertType;
  title: string;
  message: string;
  onConfirm?: () => void;
  onCancel?: () => void;
  showCancel: boolean;
}

const CLOSED: OrderAlertState = {
  isOpen: false,
  type: "info",
  title: "",
  message: "",
  showCancel: false,
};

export function useOrderAlert() {
  const [alertState, setAlertState] = useState<OrderAlertState>(CLOSED);

  const showAlert = useCallback(
    (type: AlertType, title: string, message: string) =>
      setAlertState({ isOpen: true, type, title, message, showCancel: false }),
    [],
  );

  /** A "warning" unless told otherwise; the printer alert asks as an "error". */
  const showConfirm = useCallback(
    (
      title: string,
      message: string,
      onConfirm: () => void,
      onCancel?: () => void,
      type: AlertType = "warning",
    ) =>
      setAlertState({
        isOpen: true,
        type,
        title,
        message,
        onConfirm,
        onCancel,
        showCancel: true,
      }),
    [],
  );

  const closeAlert = useCallback(() => setAlertState((state) => ({ ...state, isOpen: false })), []);

  /** Closes `which` only, so an alert that its own confirmed action put up stays open. */
  const closeAlertOf = useCallback(
    (which: OrderAlertState) =>
      setAlertState((state) => (state === which ? { ...state, isOpen: false } : state)),
    [],
  );

  return { alertState, showAlert, showConfirm, closeAlert, closeAlertOf };
}

export type OrderAlerts = ReturnType<typeof useOrderAlert>;
