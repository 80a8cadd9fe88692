// The financial section of the documents screen: six report cards, each
// opening its report dialog, from which the report is viewed in its table
// view, saved as an XLSX or PDF file into Downloads, or sent by the back end
// to an e-mail address. The period comes from the screen's four choices,
// read at the moment of each action. Only the last loaded copy of each
// report is kept, in memory.
import { useRef, useState } from "react";
import { englishT, useLanguage } from "../../context/LanguageContext";
import { useDocumentCardKeys } from "../../hooks/documents/useDocumentCardKeys";
import { useFrameKeyGuard } from "../../hooks/useFrameKeys";
import { desktop, fileNameOf } from "../../lib/native/desktop";
import { AuthService } from "../../services/authService";
import type { AlertType } from "../../types/feedback";
import { createLogger } from "../../utils/logger";
import { FuturisticAlert } from "../FuturisticAlert";
import { DocumentDialog } from "./DocumentDialog";
import { EmailDialog } from "./EmailDialog";
import {
  REPORTS,
  type AnyReport,
  type ReportEntry,
  type ReportKey,
} from "../../domain/documents/reportCatalogue";
import { isSendableAddress, type ReportPeriodProps } from "../../domain/documents/reportPeriod";
import { ReportTableView } from "./ReportTableViews";
import { errorText } from "../../utils/errorText";

const log = createLogger("Documents");

interface AlertState {
  type: AlertType;
  title: string;
  message: string;
  onConfirm?: () => void;
}

type Flags = Partial<Record<ReportKey, boolean>>;
type Records = Partial<Record<ReportKey, AnyReport | null>>;

const entryOf = (key: ReportKey) => REPORTS.find((r) => r.key === key) as ReportEntry;

export function FinancialOperationalDocuments(period: ReportPeriodProps) {
  const { t } = useLanguage();
  const [openReport, setOpenReport] = useState<ReportKey | null>(null);
  const [tables, setTables] = useState<Flags>({});
  const [records, setRecords] = useState<Records>({});
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [emailFor, setEmailFor] = useState<ReportKey | null>(null);
  const [address, setAddress] = useState("");
  const [sending, setSending] = useState(false);
  const [shownAlert, setAlert] = useState<AlertState | null>(null);
  const sectionRef = useRef<HTMLElement>(null);

  const dialogOpen =
    openReport !== null || emailFor !== null || Object.values(tables).some(Boolean);
  useDocumentCardKeys({
    section: sectionRef,
    columns: REPORTS.length,
    dialogOpen,
    onOpen: (index) => setOpenReport(REPORTS[index].key),
    takesUnfocused: true,
  });
  // The frame's keys stay here while a dialog or the alert is open; the
  // alert, listening at the same point, still closes on Escape.
  useFrameKeyGuard(dialogOpen || shownAlert !== null, (event) => event.preventDefault());

  const view = async (entry: ReportEntry) => {
    setLoading(true);
    setError(null);
    try {
      const record = await entry.load(period);
      setRecords((all) => ({ ...all, [entry.key]: record }));
      // A load without a record opens nothing.
      setTables((all) => ({ ...all, [entry.key]: record !== null }));
    } catch (e) {
      const message = errorText(e, "Failed to load report data", { nonEmpty: true });
      setError(message);
    } finally {
      setLoading(false);
    }
  };

  const download = async (entry: ReportEntry, format: "xlsx" | "pdf") => {
    const tr = entry.translated.downloadAlerts ? t : englishT;
    const fileName = `${entry.fileStem(period)}.${format}`;
    try {
      const file = await entry.download(format, period);
      const path = await desktop.saveToDownloads(
        fileName,
        new Uint8Array(await file.arrayBuffer()),
      );
      // Beside an earlier download of the name the host took the next free one.
      const savedName = fileNameOf(path);
      const question =
        entry.key === "dailySales" && format === "xlsx"
          ? `\n\n${tr("documentsPage.common.openFile")}`
          : "";
      setAlert({
        type: "success",
        title: tr("documentsPage.common.downloadComplete"),
        message: `${tr("documentsPage.common.fileSavedTo")}:\n${savedName}${question}`,
        // The file is on disk, so OK opens it however long the alert stood.
        onConfirm: () => {
          desktop.openSavedFile(path).catch((e: unknown) => log.warn("could not open", path, e));
        },
      });
    } catch (e) {
      log.error("download failed", fileName, e);
      setAlert({
        type: "error",
        title: tr("documentsPage.common.downloadFailed"),
        message: tr(
          format === "xlsx"
            ? "documentsPage.common.failedToDownloadXLSX"
            : "documentsPage.common.failedToDownloadPDF",
        ),
      });
    }
  };

  const openEmail = (key: ReportKey) => {
    setAddress(AuthService.getUserEmail() ?? "");
    setEmailFor(key);
  };

  const send = async (entry: ReportEntry) => {
    if (!entry.send) return;
    const tr = entry.translated.emailAlerts ? t : englishT;
    if (!isSendableAddress(address)) {
      setAlert({
        type: "error",
        title: tr("documentsPage.common.invalidEmail"),
        message: tr("documentsPage.common.enterValidEmail"),
      });
      return;
    }
    setSending(true);
    try {
      await entry.send(period, address);
      setAlert({
        type: "success",
        title: tr("documentsPage.common.emailSent"),
        message: tr("documentsPage.common.reportSentTo", { email: address }),
      });
      setEmailFor((open) => (open === entry.key ? null : open));
    } catch (e) {
      log.error("send failed", entry.key, e);
      setAlert({
        type: "error",
        title: tr("documentsPage.common.emailFailed"),
        message: tr("documentsPage.common.failedToSendEmail"),
      });
    } finally {
      setSending(false);
    }
  };

  const title = (key: ReportKey) => t(`documentsPage.financialOperational.${key}.title`);
  const report = openReport && entryOf(openReport);
  const emailEntry = emailFor && entryOf(emailFor);

  return (
    <section
      ref={sectionRef}
      className="documents-section"
      aria-label="Financial & Operational Documents"
    >
      <h2>Financial &amp; Operational Documents</h2>
      <div className="documents-grid documents-grid--reports">
        {REPORTS.map(({ key }) => (
          <div
            key={key}
            role="button"
            tabIndex={0}
            data-document-card=""
            className="document-card"
            onClick={() => setOpenReport(key)}
          >
            <h3>{title(key)}</h3>
            <p>{t(`documentsPage.financialOperational.${key}.description`)}</p>
          </div>
        ))}
      </div>

      {report && (
        <DocumentDialog
          title={title(report.key)}
          subtitle={report.subtitle(period)}
          onClose={() => setOpenReport(null)}
        >
          <div className="documents-dialog__actions">
            <button type="button" disabled={loading} onClick={() => void view(report)}>
              {t(loading ? "documentsPage.common.loading" : "documentsPage.common.viewFile")}
            </button>
            <button type="button" onClick={() => void download(report, "xlsx")}>
              {t("documentsPage.common.downloadXLSX")}
            </button>
            <button type="button" onClick={() => void download(report, "pdf")}>
              {t("documentsPage.common.downloadPDF")}
            </button>
            {report.send && (
              <button type="button" onClick={() => openEmail(report.key)}>
                {t("documentsPage.common.sendEmail")}
              </button>
            )}
          </div>
          {error && (
            <p className="documents-dialog__error" role="alert">
              {error}
            </p>
          )}
        </DocumentDialog>
      )}

      {REPORTS.map(({ key }) => {
        const record = records[key];
        return tables[key] && record ? (
          <ReportTableView
            key={key}
            reportKey={key}
            record={record}
            error={error}
            onClose={() => setTables((all) => ({ ...all, [key]: false }))}
          />
        ) : null;
      })}

      {emailEntry && (
        <EmailDialog
          t={emailEntry.translated.emailDialog ? t : englishT}
          address={address}
          sending={sending}
          onAddressChange={setAddress}
          onSend={() => void send(emailEntry)}
          onClose={() => setEmailFor(null)}
        />
      )}

      <FuturisticAlert
        isOpen={shownAlert !== null}
        onClose={() => setAlert(null)}
        type={shownAlert?.type ?? "info"}
        title={shownAlert?.title ?? ""}
        message={shownAlert?.message ?? ""}
        onConfirm={shownAlert?.onConfirm}
      />
    </section>
  );
}
