// The toast stack in the top right corner, newest at the bottom. Mounted once
// by App, outside the routes, so toasts stay while the route changes.
import { X } from "lucide-react";
import type { MouseEvent } from "react";
import { useToastContext, type Toast } from "../context/ToastContext";
import { FeedbackIcon } from "./FeedbackIcon";
import "./ToastContainer.css";

function ToastCard({ toast, onRemove }: { toast: Toast; onRemove: (id: string) => void }) {
  const { onClick } = toast;
  const handleClick = onClick
    ? () => {
        onClick();
        onRemove(toast.id);
      }
    : undefined;
  const close = (event: MouseEvent) => {
    // The close button never runs the toast's own action.
    event.stopPropagation();
    onRemove(toast.id);
  };
  return (
    <div
      role="status"
      aria-labelledby={`${toast.id}-title`}
      className={`toast toast--${toast.type}${onClick ? " toast--clickable" : ""}`}
      onClick={handleClick}
    >
      <span className="toast__icon">
        <FeedbackIcon type={toast.type} size={20} />
      </span>
      <div className="toast__body">
        <p id={`${toast.id}-title`} className="toast__title">
          {toast.title}
        </p>
        {toast.message !== "" && <p className="toast__message">{toast.message}</p>}
      </div>
      <button
        type="button"
        className="toast__close"
        aria-label="Close notification"
        onClick={close}
      >
        <X size={16} aria-hidden="true" />
      </button>
    </div>
  );
}

export function ToastContainer() {
  const { toasts, removeToast } = useToastContext();
  return (
    <div className="toast-stack">
      {toasts.map((toast) => (
        <ToastCard key={toast.id} toast={toast} onRemove={removeToast} />
      ))}
    </div>
  );
}
