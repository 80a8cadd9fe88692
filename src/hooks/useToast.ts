// Screens' way to raise toasts. The returned object stays the same for the
// life of the provider, so it can sit in effect dependencies or be kept.
import { useMemo } from "react";
import { useToastActions } from "../context/ToastContext";
import type { ToastType } from "../types/feedback";

export interface ToastOptions {
  /** Milliseconds; 3000 when not given; 0 or less keeps the toast until closed. */
  duration?: number;
  onClick?: () => void;
}

type Show = (title: string, message?: string, options?: ToastOptions) => string;

export interface ToastApi {
  addToast: (type: ToastType, title: string, message?: string, options?: ToastOptions) => string;
  success: Show;
  error: Show;
  warning: Show;
  info: Show;
}

export function useToast(): ToastApi {
  const { addToast } = useToastActions();
  return useMemo(() => {
    const add: ToastApi["addToast"] = (type, title, message = "", options = {}) =>
      addToast({ type, title, message, duration: options.duration, onClick: options.onClick });
    return {
      addToast: add,
      success: (title, message, options) => add("success", title, message, options),
      error: (title, message, options) => add("error", title, message, options),
      warning: (title, message, options) => add("warning", title, message, options),
      info: (title, message, options) => add("info", title, message, options),
    };
  }, [addToast]);
}
