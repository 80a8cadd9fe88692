// The e-mail dialog of a report: one address field, Send and Cancel. The
// address is the reports view's, shared by every report's dialog.
import type { LanguageContextValue } from "../../context/LanguageContext";
import { DocumentDialog } from "./DocumentDialog";

interface EmailDialogProps {
  /** The report's lookup: the language's, or English for reports that stay English. */
  t: LanguageContextValue["t"];
  address: string;
  sending: boolean;
  onAddressChange: (address: string) => void;
  onSend: () => void;
  onClose: () => void;
}

export function EmailDialog({
  t,
  address,
  sending,
  onAddressChange,
  onSend,
  onClose,
}: EmailDialogProps) {
  return (
    <DocumentDialog title={t("documentsPage.common.sendReportViaEmail")} onClose={onClose}>
      <label className="documents-dialog__field">
        {t("documentsPage.common.emailAddressLabel")}
        <input
          type="text"
          inputMode="email"
          value={address}
          placeholder={t("documentsPage.common.enterEmailAddress")}
          onChange={(event) => onAddressChange(event.target.value)}
        />
      </label>
      <div className="documents-dialog__actions">
        <button type="button" disabled={sending} onClick={onSend}>
          {t(sending ? "documentsPage.common.sending" : "documentsPage.common.send")}
        </button>
        <button type="button" onClick={onClose}>
          {t("documentsPage.common.cancel")}
        </button>
      </div>
    </DocumentDialog>
  );
}
