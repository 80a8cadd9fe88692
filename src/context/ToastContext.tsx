// The page-wide toast list. Mounted outermost by App, so a toast outlives
// route changes. State and setters sit in separate contexts: the setters stay
// the same objects for the provider's life and do not re-render their users
// when the list changes.
import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useRef,
  useState,
} from "react";
import type { ReactNode } from "react";
import type { ToastType } from "../types/feedback";

export interface Toast {
  id: string;
  type: ToastType;
  title: string;
  /** May be empty; line breaks show as line breaks. */
  message: string;
  /** Milliseconds before removal; 0 or less keeps the toast until closed. */
  duration: number;
  onClick?: () => void;
}

export type NewToast = Omit<Toast, "id" | "duration"> & { duration?: number };

export interface ToastActions {
  /** Shows the toast at once and answers its id. */
  addToast: (toast: NewToast) => string;
  /** Removing a toast that is already gone does nothing. */
  removeToast: (id: string) => void;
}

const DEFAULT_TOAST_DURATION = 3000;

const ToastListContext = createContext<readonly Toast[] | null>(null);
ToastListContext.displayName = "ToastListContext";
const ToastActionsContext = createContext<ToastActions | null>(null);
ToastActionsContext.displayName = "ToastActionsContext";

const ID_CHARS = "0123456789abcdefghijklmnopqrstuvwxyz";

/** "toast-" + milliseconds + "-" + nine random digits and lower-case letters. */
export function newToastId(now: number = Date.now()): string {
  let suffix = "";
  for (let i = 0; i < 9; i++) suffix += ID_CHARS[Math.floor(Math.random() * ID_CHARS.length)];
  return `toast-${now}-${suffix}`;
}

export function ToastProvider({ children }: { children: ReactNode }) {
  const [toasts, setToasts] = useState<readonly Toast[]>([]);
  const timers = useRef(new Map<string, ReturnType<typeof setTimeout>>());

  const removeToast = useCallback((id: string) => {
    const timer = timers.current.get(id);
    if (timer !== undefined) clearTimeout(timer);
    timers.current.delete(id);
    setToasts((list) => (list.some((t) => t.id === id) ? list.filter((t) => t.id !== id) : list));
  }, []);

  const addToast = useCallback(
    (toast: NewToast) => {
      const id = newToastId();
      const duration = toast.duration ?? DEFAULT_TOAST_DURATION;
      setToasts((list) => [...list, { ...toast, id, duration }]);
      if (duration > 0)
        timers.current.set(
          id,
          setTimeout(() => removeToast(id), duration),
        );
      return id;
    },
    [removeToast],
  );

  useEffect(() => {
    const pending = timers.current;
    return () => {
      for (const timer of pending.values()) clearTimeout(timer);
      pending.clear();
    };
  }, []);

  const actions = useMemo(() => ({ addToast, removeToast }), [addToast, removeToast]);
  return (
    <ToastActionsContext.Provider value={actions}>
      <ToastListContext.Provider value={toasts}>{children}</ToastListContext.Provider>
    </ToastActionsContext.Provider>
  );
}

export function useToastActions(): ToastActions {
  const ctx = useContext(ToastActionsContext);
  if (!ctx) throw new Error("useToast and useToastContext must be used within a ToastProvider");
  return ctx;
}

/** The list and its setters. Re-renders on every change of the list. */
export function useToastContext(): ToastActions & { toasts: readonly Toast[] } {
  const actions = useToastActions();
  const toasts = useContext(ToastListContext);
  if (!toasts) throw new Error("useToastContext must be used within a ToastProvider");
  return useMemo(() => ({ ...actions, toasts }), [actions, toasts]);
}
