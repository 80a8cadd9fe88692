// The two-step dialog that names a new custom menu set and chooses to start
// it empty or to copy another set's items. It only asks: the screen creates
// the set. Every way out (Cancel, "✕", Escape wherever the focus is, a click
// on the backdrop, a creation) resets the four fields, and so does closing
// from outside, so the dialog always opens on an empty step 1.
import { useCallback, useEffect, useId, useRef, useState } from "react";
import {
  customMenuNameError,
  importSources,
  type CustomMenuMode,
} from "../../domain/menu/customMenuName";
import { Dialog } from "../ui/Dialog";
import "./MenuManagement.css";

export interface CreateCustomMenuFlowProps {
  isOpen: boolean;
  onClose: () => void;
  existingMenus: string[];
  onCreateCustomMenu: (menuName: string, mode: CustomMenuMode, importFrom?: string) => void;
}

export function CreateCustomMenuFlow({
  isOpen,
  onClose,
  existingMenus,
  onCreateCustomMenu,
}: CreateCustomMenuFlowProps) {
  const [step, setStep] = useState<1 | 2>(1);
  const [menuName, setMenuName] = useState("");
  const [nameError, setNameError] = useState("");
  const [selectedImportMenu, setSelectedImportMenu] = useState("");
  const nameRef = useRef<HTMLInputElement>(null);
  const fieldId = useId();

  const reset = useCallback(() => {
    setStep(1);
    setMenuName("");
    setNameError("");
    setSelectedImportMenu("");
  }, []);

  const end = useCallback(() => {
    reset();
    onClose();
  }, [reset, onClose]);

  useEffect(() => {
    if (!isOpen) reset();
  }, [isOpen, reset]);

  useEffect(() => {
    if (isOpen && step === 1) nameRef.current?.focus();
  }, [isOpen, step]);

  if (!isOpen) return null;

  const validate = () => {
    const error = customMenuNameError(menuName, existingMenus);
    setNameError(error);
    if (!error) setStep(2);
  };

  const create = (mode: CustomMenuMode, importFrom?: string) => {
    const name = menuName.trim();
    if (mode === "import") onCreateCustomMenu(name, mode, importFrom);
    else onCreateCustomMenu(name, mode);
    end();
  };

  const closeButton = (
    <button type="button" className="mm-dialog__close" aria-label="Close" onClick={end}>
      ✕
    </button>
  );

  return (
    // The dashboard frame's keys stop here while the dialog is open, and
    // Escape, wherever the focus is, closes it (never also leaving the menu
    // screen); the page behind stays still.
    <Dialog
      backdropClassName="mm-dialog-backdrop"
      closeOnBackdrop
      onClose={end}
      className="mm-dialog"
      label="Create custom menu set"
      holdFrameKeys
      closeOnEscape
      lockScroll
    >
      <div className="mm-steps" aria-label={`Step ${step} of 2`}>
        <span className="mm-steps__dot mm-steps__dot--on">1</span>
        <span className={`mm-steps__line${step === 2 ? " mm-steps__line--on" : ""}`} />
        <span className={`mm-steps__dot${step === 2 ? " mm-steps__dot--on" : ""}`}>2</span>
      </div>

      {step === 1 ? (
        <>
          <div className="mm-dialog__head">
            <h2>Enter Menu Set Name</h2>
            {closeButton}
          </div>
          <p className="mm-dialog__text">
            Choose a unique name for your custom menu set. This will help you identify it later.
          </p>
          <label className="mm-dialog__label" htmlFor={fieldId}>
            Menu Set Name <span className="mm-dialog__required">*</span>
          </label>
          <input
            id={fieldId}
            ref={nameRef}
            className={`mm-dialog__input${nameError ? " mm-dialog__input--error" : ""}`}
            placeholder="Enter menu set name"
            value={menuName}
            aria-invalid={nameError !== ""}
            onChange={(event) => {
              setMenuName(event.target.value);
              setNameError("");
            }}
            onKeyDown={(event) => {
              if (event.key === "Enter") validate();
            }}
          />
          {nameError && (
            <p className="mm-dialog__error" role="alert">
              {nameError}
            </p>
          )}
          <div className="mm-dialog__buttons">
            <button type="button" className="mm-button" onClick={end}>
              Cancel
            </button>
            <button
              type="button"
              className="mm-button mm-button--primary"
              disabled={menuName.trim() === ""}
              onClick={validate}
            >
              Continue
            </button>
          </div>
        </>
      ) : (
        <>
          <div className="mm-dialog__head">
            <div>
              <h2>{`Create "${menuName}"`}</h2>
              <p className="mm-dialog__text">Choose how to create your menu set</p>
            </div>
            {closeButton}
          </div>
          {/* Mouse only: the choice takes no keyboard focus. */}
          <div className="mm-choice mm-choice--fresh" onClick={() => create("fresh")}>
            <span className="mm-choice__mark">✨</span>
            <strong>Start Fresh</strong>
            <span>Create a completely empty menu set. Add items manually as needed.</span>
          </div>
          <div className="mm-choice">
            <span className="mm-choice__mark">📋</span>
            <strong>Import from Menu</strong>
            <span>
              Clone items from an existing menu set. Changes won&apos;t affect the original.
            </span>
            <select
              aria-label="Import from Menu"
              value={selectedImportMenu}
              onChange={(event) => setSelectedImportMenu(event.target.value)}
            >
              <option value="">Select a menu to import from</option>
              {importSources(existingMenus).map((name, i) => (
                <option key={i} value={name}>
                  {name}
                </option>
              ))}
            </select>
            <button
              type="button"
              className="mm-button mm-button--primary"
              disabled={selectedImportMenu === ""}
              onClick={() => create("import", selectedImportMenu)}
            >
              {"Import & Create"}
            </button>
          </div>
          <div className="mm-dialog__buttons">
            <button type="button" className="mm-button" onClick={() => setStep(1)}>
              ← Back
            </button>
          </div>
        </>
      )}
    </Dialog>
  );
}
