// The choice of a staff document's type before its file is picked, one
// button a type. The staff form and the documents screen both ask it; each
// gives the wording it shows (the form's is English only, the documents
// screen's follows the language).
import { Dialog } from "../ui/Dialog";
import { DOCUMENT_TYPES, type DocumentType } from "../../types/staff";

interface DocumentTypeDialogProps {
  title: string;
  cancelText: string;
  onChoose: (type: DocumentType) => void;
  /** Cancel, or a press on the backdrop. */
  onCancel: () => void;
}

export function DocumentTypeDialog({
  title,
  cancelText,
  onChoose,
  onCancel,
}: DocumentTypeDialogProps) {
  return (
    <Dialog
      label={title}
      onClose={onCancel}
      backdropClassName="staff-details__backdrop"
      closeOnBackdrop
      boxProps={{ onClick: (event) => event.stopPropagation() }}
    >
      <h3>{title}</h3>
      {DOCUMENT_TYPES.map((type) => (
        <button key={type.value} type="button" onClick={() => onChoose(type.value)}>
          {type.label}
        </button>
      ))}
      <button type="button" onClick={onCancel}>
        {cancelText}
      </button>
    </Dialog>
  );
}
