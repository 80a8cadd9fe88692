// A modal card that the user acknowledges, or that closes by itself after
// `autoClose` ms. It also serves for confirmations (with `cancelText` and
// `onConfirm`). The owner keeps `isOpen` and clears it in `onClose`.
//
// While open it owns the keyboard: its listener sits on the window in the
// capture phase, so it runs before the page's own handlers. Arrow keys never
// reach the page behind, Tab cycles inside the card, Escape closes unless the
// alert closes by itself; every other key passes on.
import { X } from "lucide-react";
import { useEffect, useId, useLayoutEffect, useRef, useState } from "react";
import logoUrl from "../assets/quillmar-logo.svg";
import type { AlertType } from "../types/feedback";
import { FeedbackIcon } from "./FeedbackIcon";
import { Dialog, FOCUSABLE } from "./ui/Dialog";
import "./FuturisticAlert.css";

export interface FuturisticAlertProps {
  isOpen: boolean;
  onClose: () => void;
  type: AlertType;
  title: string;
  message: string;
  showLogo?: boolean;
  /** 0: wait for the user; more: close after that many ms, with no buttons. */
  autoClose?: number;
  confirmText?: string;
  /** Run by the confirm button before `onClose`. */
  onConfirm?: () => void;
  /** When given, a cancel button with this label stands before the confirm button. */
  cancelText?: string;
}

const FOCUS_DELAY_MS = 600;
const FOCUS_RESTORE_DELAY_MS = 100;
const ARROWS = new Set(["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"]);

export function FuturisticAlert({
  isOpen,
  onClose,
  type,
  title,
  message,
  showLogo = true,
  autoClose = 0,
  confirmText = "OK",
  onConfirm,
  cancelText,
}: FuturisticAlertProps) {
  const cardRef = useRef<HTMLElement>(null);
  // Timers and key handlers call the latest onClose without restarting.
  const onCloseRef = useRef(onClose);
  useLayoutEffect(() => {
    onCloseRef.current = onClose;
  });
  const titleId = useId();
  const messageId = useId();
  const [logoFailed, setLogoFailed] = useState(false);
  const waitsForUser = autoClose <= 0;

  useEffect(() => {
    if (!isOpen || waitsForUser) return;
    const timer = setTimeout(() => onCloseRef.current(), autoClose);
    return () => clearTimeout(timer);
  }, [isOpen, waitsForUser, autoClose]);

  // Arrow keys never reach the page; Tab cycles inside the card; Escape
  // closes unless the alert closes by itself.
  const onKey = (event: KeyboardEvent) => {
    if (ARROWS.has(event.key)) {
      event.preventDefault();
      event.stopImmediatePropagation();
    } else if (event.key === "Tab") {
      event.preventDefault();
      event.stopImmediatePropagation();
      cycleFocus(cardRef.current, event.shiftKey);
    } else if (event.key === "Escape") {
      event.preventDefault();
      event.stopImmediatePropagation();
      if (waitsForUser) onCloseRef.current();
    }
  };

  if (!isOpen) return null;

  const confirm = () => {
    onConfirm?.();
    onClose();
  };

  return (
    <Dialog
      backdropClassName="futuristic-alert__backdrop"
      closeOnBackdrop
      onClose={onClose}
      boxRef={cardRef}
      role="alertdialog"
      labelledBy={titleId}
      describedBy={messageId}
      className={`futuristic-alert futuristic-alert--${type}`}
      // The page behind stays still, without shifting as its scroll bar goes;
      // the focus moves into the card once it has appeared, and back when it closes.
      lockScroll
      initialFocus="button"
      initialFocusDelay={FOCUS_DELAY_MS}
      returnFocus
      returnFocusDelay={FOCUS_RESTORE_DELAY_MS}
      onKey={onKey}
    >
      {waitsForUser && (
        <button
          type="button"
          className="futuristic-alert__close"
          aria-label="Close"
          onClick={onClose}
        >
          <X size={18} aria-hidden="true" />
        </button>
      )}
      {showLogo && !logoFailed && (
        <div className="futuristic-alert__logo">
          <img src={logoUrl} alt="Quillmar" onError={() => setLogoFailed(true)} />
        </div>
      )}
      <div className="futuristic-alert__icon">
        <FeedbackIcon type={type} size={44} />
      </div>
      <h2 id={titleId} className="futuristic-alert__title">
        {title}
      </h2>
      <p id={messageId} className="futuristic-alert__message">
        {message}
      </p>
      {waitsForUser && (
        <div className="futuristic-alert__actions">
          {cancelText !== undefined && (
            <button
              type="button"
              className="futuristic-alert__button futuristic-alert__button--cancel"
              onClick={onClose}
            >
              {cancelText}
            </button>
          )}
          <button
            type="button"
            className="futuristic-alert__button futuristic-alert__button--confirm"
            onClick={confirm}
          >
            {confirmText}
          </button>
        </div>
      )}
    </Dialog>
  );
}

/** Moves the focus to the next (or previous) focusable element of `card`, wrapping. */
function cycleFocus(card: HTMLElement | null, backwards: boolean) {
  if (!card) return;
  const items = Array.from(card.querySelectorAll<HTMLElement>(FOCUSABLE));
  if (items.length <= 1) return;
  const at = items.indexOf(document.activeElement as HTMLElement);
  const last = items.length - 1;
  const next = backwards ? (at <= 0 ? last : at - 1) : at === -1 || at === last ? 0 : at + 1;
  items[next].focus();
}
