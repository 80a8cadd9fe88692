// The page "Employee Documents & Reports": the chosen employee's stored
// documents (list, upload, preview, save to a file) and two report cards, of
// which the attendance report shows the sessions of today, a day or a range.
// Nothing is kept in the browser; leaving the page discards its state.
import { isAxiosError } from "axios";
import { useEffect, useRef, useState } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { isTypingTarget, useFrameKeyGuard } from "../../hooks/useFrameKeys";
import { useLatestAsk } from "../../hooks/useLatestAsk";
import { getExtensionFromContentType, staffService } from "../../services/staffService";
import {
  type AttendanceSessionsData,
  type DownloadedStaffDocument,
  type StaffDocumentListItem,
} from "../../types/staff";
import {
  clickRangeDay,
  formatDuration,
  getDocumentTypeLabel,
  previewKind,
  rangeText,
  reportParams,
  safeFileName,
  saveBlobToFile,
  type DateRange,
} from "./employeeDocuments";
import { DocumentTypeDialog } from "./DocumentTypeDialog";
import { MonthPanel } from "./MonthPanel";
import { toYmd } from "../../domain/staff/staffDetailsForm";
import { Dialog } from "../ui/Dialog";
import "./StaffDetails.css";
import "./EmployeeDocuments.css";

export interface EmployeeDocumentsProps {
  onClose: () => void;
  staffName?: string;
  staffId?: number | null;
  staffList?: { id: number; name: string; role: string }[];
  onStaffChange?: (id: number, name: string) => void;
}

/** The picker opens this long after the type is chosen, once its dialog has gone. */
const DOCUMENT_PICKER_DELAY_MS = 100;
const UPLOAD_KINDS = ".pdf,.doc,.docx,.jpg,.jpeg,.png,.txt";

/** The error's text: a text as it is, then the back end's detail or message, then its own. */
function getErrorMessage(error: unknown, fallback: string): string {
  if (typeof error === "string") return error;
  const data: unknown = isAxiosError(error) ? error.response?.data : undefined;
  if (typeof data === "object" && data !== null) {
    const { detail, message } = data as { detail?: unknown; message?: unknown };
    if (typeof detail === "string" && detail) return detail;
    if (typeof message === "string" && message) return message;
  }
  return (error instanceof Error && error.message) || fallback;
}

interface Preview {
  url: string;
  title: string;
  filename: string;
  blob: Blob;
  kind: ReturnType<typeof previewKind>;
}

const sameDay = (a: Date | null, b: Date) => a !== null && a.toDateString() === b.toDateString();

export function EmployeeDocuments({
  onClose,
  staffName = "Staff Member",
  staffId = null,
  staffList = [],
  onStaffChange,
}: EmployeeDocumentsProps) {
  const { t } = useLanguage();
  const [selected, setSelected] = useState<{ id: number | null; name: string }>({
    id: staffId,
    name: staffName,
  });
  const [documents, setDocuments] = useState<StaffDocumentListItem[]>([]);
  const [documentsLoading, setDocumentsLoading] = useState(false);
  const [documentsError, setDocumentsError] = useState<string | null>(null);
  const [chooserOpen, setChooserOpen] = useState(false);
  const [uploading, setUploading] = useState(false);
  const [typeDialogOpen, setTypeDialogOpen] = useState(false);
  const [preview, setPreview] = useState<Preview | null>(null);
  const [range, setRange] = useState<DateRange>({ start: null, end: null });
  const [confirmed, setConfirmed] = useState<DateRange>({ start: null, end: null });
  const [calendarDate, setCalendarDate] = useState(() => new Date());
  const [calendarOpen, setCalendarOpen] = useState(false);
  const [dateRange, setDateRange] = useState("");
  const [report, setReport] = useState<{
    title: string;
    loading: boolean;
    data: AttendanceSessionsData | null;
    error: string | null;
  } | null>(null);
  const selectedType = useRef("");
  const fileInput = useRef<HTMLInputElement>(null);
  const chosenId = useRef<number | null>(staffId);
  const previewUrl = useRef<string | null>(null);
  const documentCards = useRef<(HTMLElement | null)[]>([]);
  const reportCards = useRef<(HTMLElement | null)[]>([]);
  // The report and the preview show what was asked last, for the employee
  // chosen: an earlier or abandoned reading is dropped when it arrives.
  const reportAsk = useLatestAsk();
  const previewAsk = useLatestAsk();

  const dialogOpen = typeDialogOpen || preview !== null || calendarOpen || report !== null;
  useFrameKeyGuard(dialogOpen || chooserOpen);

  useEffect(() => {
    setSelected({ id: staffId, name: staffName });
  }, [staffId, staffName]);

  const loadDocuments = async (id: number | null) => {
    chosenId.current = id;
    if (id === null) {
      setDocuments([]);
      setDocumentsError(null);
      setDocumentsLoading(false);
      return;
    }
    setDocumentsLoading(true);
    setDocumentsError(null);
    try {
      const answer = await staffService.getStaffDocuments(id);
      if (chosenId.current !== id) return;
      if (answer.success && answer.data) {
        setDocuments(answer.data.documents ?? []);
      } else {
        setDocuments([]);
        setDocumentsError(answer.message || "No documents found");
      }
    } catch (error) {
      if (chosenId.current !== id) return;
      setDocuments([]);
      setDocumentsError(getErrorMessage(error, "Failed to load documents"));
    }
    setDocumentsLoading(false);
  };

  useEffect(() => {
    previewAsk.drop();
    void loadDocuments(selected.id);
  }, [selected.id, previewAsk]);

  const releasePreview = () => {
    if (previewUrl.current) URL.revokeObjectURL(previewUrl.current);
    previewUrl.current = null;
  };
  useEffect(() => releasePreview, []);

  const closePreview = () => {
    previewAsk.drop();
    releasePreview();
    setPreview(null);
  };

  const extensionOf = (read: DownloadedStaffDocument) =>
    getExtensionFromContentType(read.contentType ?? read.blob.type);

  const viewDocument = async (document: StaffDocumentListItem) => {
    const ask = previewAsk.begin();
    try {
      const read = await staffService.viewStaffDocument(document.document_id);
      const contentType = read.contentType ?? read.blob.type;
      const kind = previewKind(contentType);
      // Text is shown as plain text only, whatever it claims to be.
      const shown =
        kind === "text"
          ? new Blob([await read.blob.arrayBuffer()], { type: "text/plain" })
          : read.blob;
      if (!ask.live()) return;
      releasePreview();
      const url = URL.createObjectURL(shown);
      previewUrl.current = url;
      const label = getDocumentTypeLabel(document.doc_type);
      setPreview({
        url,
        title: label || "Document Preview",
        filename: safeFileName(read.filename || label, document.document_id, extensionOf(read)),
        blob: read.blob,
        kind,
      });
    } catch (error) {
      if (!ask.live()) return;
      window.alert(getErrorMessage(error, "Failed to open document. Please try again."));
    }
  };

  const downloadDocument = async (document: StaffDocumentListItem) => {
    let read: DownloadedStaffDocument;
    try {
      read = await staffService.downloadStaffDocument(document.document_id);
    } catch (error) {
      window.alert(getErrorMessage(error, "Failed to download document. Please try again."));
      return;
    }
    const name = read.filename || getDocumentTypeLabel(document.doc_type);
    await saveBlobToFile(read.blob, safeFileName(name, document.document_id, extensionOf(read)));
  };

  const chooseType = (value: string) => {
    selectedType.current = value;
    setTypeDialogOpen(false);
    setTimeout(() => fileInput.current?.click(), DOCUMENT_PICKER_DELAY_MS);
  };

  const upload = async (input: HTMLInputElement) => {
    const file = input.files?.[0];
    if (!file) return;
    const id = selected.id;
    const type = selectedType.current;
    setUploading(true);
    try {
      if (id === null) throw new Error("Please select a staff member first.");
      if (!type) throw new Error("Please select a document type.");
      const answer = await staffService.uploadStaffDocument(id, file, type);
      if (answer.success !== true) throw new Error(answer.message || "Failed to upload document");
      if (chosenId.current === id) await loadDocuments(id);
      window.alert(`Successfully uploaded "${file.name}" as ${getDocumentTypeLabel(type)}`);
    } catch (error) {
      window.alert(getErrorMessage(error, "Failed to upload document. Please try again."));
    } finally {
      setUploading(false);
      input.value = "";
    }
  };

  const openAttendance = async (title: string) => {
    const id = selected.id;
    if (id === null) {
      window.alert("Please select a staff member first to view their attendance report.");
      return;
    }
    const ask = reportAsk.begin();
    setReport({ title, loading: true, data: null, error: null });
    try {
      const answer = await staffService.getAttendanceSessions(
        id,
        reportParams(confirmed, new Date()),
      );
      if (!ask.live()) return;
      setReport(
        (old) =>
          old && {
            ...old,
            loading: false,
            data: answer.success ? answer.data : null,
            error: answer.success ? null : answer.message || "Failed to fetch report",
          },
      );
    } catch {
      if (!ask.live()) return;
      setReport((old) => old && { ...old, loading: false, error: "Failed to load report data" });
    }
  };

  const closeReport = () => {
    reportAsk.drop();
    setReport(null);
  };

  const reportTitles = [
    { title: t("staff.documents.attendanceReport"), desc: t("staff.documents.attendanceDesc") },
    { title: t("staff.documents.shiftHistoryReport"), desc: t("staff.documents.shiftHistoryDesc") },
  ];

  // The cards are told apart by their place, so every language behaves alike.
  const openReport = (index: number) => {
    const { title } = reportTitles[index];
    if (index === 0) void openAttendance(title);
    else window.alert(`Open ${title} - Coming soon`);
  };

  // The page's keys, taken wherever the focus is, the page body included;
  // while one of the page's dialogs is open its keys stay in it.
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.defaultPrevented || dialogOpen || isTypingTarget(event.target)) return;
    if (event.target instanceof Element && event.target.closest('[role="dialog"]')) return;
    const forward = event.key === "ArrowDown" || event.key === "ArrowRight";
    const back = event.key === "ArrowUp" || event.key === "ArrowLeft";
    const act = event.key === "Enter" || event.key === " ";
    if (!forward && !back && !act) return;
    const focused = document.activeElement;
    const documentIndex = documentCards.current.findIndex((card) => card === focused);
    const reportIndex = reportCards.current.findIndex((card) => card === focused);
    const move = (cards: (HTMLElement | null)[], from: number, count: number) => {
      const to = from + (forward ? 1 : -1);
      if (to < 0 || to >= count) return;
      cards[to]?.focus();
      cards[to]?.scrollIntoView?.({ block: "nearest" });
    };
    if (documentIndex >= 0) {
      event.preventDefault();
      if (act) void viewDocument(documents[documentIndex]);
      else move(documentCards.current, documentIndex, documents.length);
    } else if (reportIndex >= 0) {
      event.preventDefault();
      if (act) openReport(reportIndex);
      else move(reportCards.current, reportIndex, reportTitles.length);
    } else if (!act) {
      const listed = documents.length > 0;
      const cards = listed ? documentCards.current : reportCards.current;
      const count = listed ? documents.length : reportTitles.length;
      event.preventDefault();
      const card = cards[forward ? 0 : count - 1];
      card?.focus();
      card?.scrollIntoView?.({ block: "nearest" });
    }
  };
  const latestKeys = useRef(onKeyDown);
  useEffect(() => {
    latestKeys.current = onKeyDown;
  });
  useEffect(() => {
    const listen = (event: KeyboardEvent) => latestKeys.current(event);
    document.addEventListener("keydown", listen);
    return () => document.removeEventListener("keydown", listen);
  }, []);

  let listBody: React.ReactNode;
  if (documentsLoading) listBody = <p>Loading documents...</p>;
  else if (documentsError) listBody = <p role="alert">{documentsError}</p>;
  else if (selected.id === null) listBody = <p>Select a staff member to view documents.</p>;
  else if (documents.length === 0) listBody = <p>No documents uploaded yet.</p>;
  else
    listBody = documents.map((document, index) => (
      <div
        key={document.document_id}
        ref={(element) => {
          documentCards.current[index] = element;
        }}
        tabIndex={0}
        className="employee-documents__card"
        data-testid="document-card"
        onClick={() => void viewDocument(document)}
      >
        <strong>{getDocumentTypeLabel(document.doc_type)}</strong>
        <span>{document.original_filename}</span>
        <button
          type="button"
          title="View document"
          aria-label="View document"
          onClick={(event) => {
            event.stopPropagation();
            void viewDocument(document);
          }}
        >
          👁
        </button>
        <button
          type="button"
          title="Download document"
          aria-label="Download document"
          onClick={(event) => {
            event.stopPropagation();
            void downloadDocument(document);
          }}
        >
          ⬇
        </button>
      </div>
    ));

  const inRange = (day: Date) =>
    range.start !== null && range.end !== null && day > range.start && day < range.end;
  const dayLine = (day: Date) =>
    `${day.toLocaleDateString("en-US", { weekday: "short" })}, ${day.toLocaleDateString("en-US", { month: "short", day: "numeric" })}`;

  return (
    <section className="employee-documents" aria-label="Employee Documents & Reports">
      <header>
        <button type="button" aria-label="Back" onClick={onClose}>
          ←
        </button>
        <h2>{t("staff.documents.pageTitle")}</h2>
      </header>

      <div className="employee-documents__bar">
        <button
          type="button"
          aria-haspopup="listbox"
          aria-expanded={chooserOpen}
          onClick={() => staffList.length > 0 && setChooserOpen((open) => !open)}
        >
          {selected.id === null ? "Select staff" : selected.name}
        </button>
        {chooserOpen && (
          <ul role="listbox" aria-label="Staff">
            {staffList.map((staff) => (
              <li
                key={staff.id}
                role="option"
                aria-selected={staff.id === selected.id}
                onClick={() => {
                  setSelected({ id: staff.id, name: staff.name });
                  setChooserOpen(false);
                  setDocumentsError(null);
                  onStaffChange?.(staff.id, staff.name);
                }}
              >
                {staff.name}
              </li>
            ))}
          </ul>
        )}
        <button
          type="button"
          disabled={uploading || selected.id === null}
          onClick={() => setTypeDialogOpen(true)}
        >
          {uploading ? "Uploading..." : t("staff.documents.addDocument")}
        </button>
        <input
          ref={fileInput}
          data-testid="employee-document-input"
          type="file"
          accept={UPLOAD_KINDS}
          hidden
          onChange={(event) => void upload(event.target)}
        />
      </div>

      <h3>{t("staff.documents.sectionTitle")}</h3>
      <div className="employee-documents__list">{listBody}</div>

      <h3>{t("staff.documents.reportsTitle")}</h3>
      <input
        readOnly
        placeholder={t("staff.documents.dateRange")}
        value={dateRange}
        onClick={() => setCalendarOpen(true)}
      />
      <div className="employee-documents__reports">
        {reportTitles.map((card, index) => (
          <div
            key={index}
            ref={(element) => {
              reportCards.current[index] = element;
            }}
            tabIndex={0}
            role="button"
            className="employee-documents__card"
            onClick={() => openReport(index)}
          >
            <strong>{card.title}</strong>
            <span>{card.desc}</span>
          </div>
        ))}
      </div>

      {typeDialogOpen && (
        <DocumentTypeDialog
          title={t("staff.documents.selectDocumentType")}
          cancelText={t("staff.shifts.cancel")}
          onChoose={chooseType}
          onCancel={() => setTypeDialogOpen(false)}
        />
      )}

      {preview && (
        <Dialog
          backdropClassName="staff-details__backdrop"
          closeOnBackdrop
          onClose={closePreview}
          label={preview.title}
          boxProps={{ onClick: (event) => event.stopPropagation() }}
        >
          <h3>{preview.title}</h3>
          <button type="button" aria-label="Close preview" onClick={closePreview}>
            ×
          </button>
          {preview.kind === "download-only" ? (
            <p>This document can be saved but not shown here: download only.</p>
          ) : (
            // No scripts and no origin of its own: the bytes come from the back end.
            <iframe
              className="employee-documents__preview"
              title={preview.title}
              sandbox=""
              src={preview.url}
            />
          )}
          <button
            type="button"
            onClick={() =>
              void saveBlobToFile(preview.blob, preview.filename || "document").then((saved) => {
                if (saved) closePreview();
              })
            }
          >
            Download
          </button>
          <button type="button" onClick={closePreview}>
            Close
          </button>
        </Dialog>
      )}

      {calendarOpen && (
        <Dialog
          backdropClassName="staff-details__backdrop"
          closeOnBackdrop
          onClose={() => {
            setRange(confirmed);
            setCalendarOpen(false);
          }}
          label="Select date range"
          boxProps={{ onClick: (event) => event.stopPropagation() }}
        >
          <p>Select date</p>
          {range.start ? (
            <p>
              {dayLine(range.start)}
              {range.end ? ` - ${dayLine(range.end)}` : ""}
            </p>
          ) : (
            <p>No date selected</p>
          )}
          <MonthPanel
            shown={calendarDate}
            onShow={setCalendarDate}
            marks={(day) => ({
              chosen: sameDay(range.start, day) || sameDay(range.end, day),
              between: inRange(day),
            })}
            onDay={(day) => setRange((old) => clickRangeDay(old, day))}
          />
          <button
            type="button"
            onClick={() => {
              setRange(confirmed);
              setCalendarOpen(false);
            }}
          >
            {t("staff.shifts.cancel")}
          </button>
          <button
            type="button"
            onClick={() => {
              setDateRange((old) => rangeText(range, old));
              setConfirmed(range);
              setCalendarOpen(false);
            }}
          >
            {t("staff.security.confirm")}
          </button>
        </Dialog>
      )}

      {report && (
        <Dialog
          backdropClassName="staff-details__backdrop"
          closeOnBackdrop
          onClose={closeReport}
          label={report.title}
          className="employee-documents__report"
          boxProps={{ onClick: (event) => event.stopPropagation() }}
        >
          <h3>{report.title}</h3>
          <button type="button" aria-label="Close report" onClick={closeReport}>
            ×
          </button>
          <ReportBody
            report={report}
            employee={selected.name}
            dateRange={dateRange}
            labels={{
              loading: t("staff.documents.reportModal.loading"),
              noData: t("staff.documents.reportModal.noData"),
              employee: t("staff.documents.reportModal.employee"),
              period: t("staff.documents.reportModal.datePeriod"),
              total: t("staff.documents.reportModal.totalSessions"),
              columns: [
                t("staff.documents.reportModal.tableDate"),
                t("staff.documents.reportModal.tableStatus"),
                t("staff.documents.reportModal.tableClockIn"),
                t("staff.documents.reportModal.tableClockOut"),
                t("staff.documents.reportModal.tableDuration"),
              ],
            }}
          />
          <button type="button" onClick={closeReport}>
            {t("staff.documents.reportModal.close")}
          </button>
        </Dialog>
      )}
    </section>
  );
}

interface ReportBodyProps {
  report: { loading: boolean; data: AttendanceSessionsData | null; error: string | null };
  employee: string;
  dateRange: string;
  labels: {
    loading: string;
    noData: string;
    employee: string;
    period: string;
    total: string;
    columns: string[];
  };
}

const timeOfDay = (stamp: string) =>
  new Date(stamp).toLocaleTimeString(undefined, { hour: "2-digit", minute: "2-digit" });

function ReportBody({ report, employee, dateRange, labels }: ReportBodyProps) {
  if (report.loading) return <p>{labels.loading}</p>;
  if (report.error) return <p role="alert">{report.error}</p>;
  if (!report.data) return <p>{labels.noData}</p>;
  const { data } = report;
  const sessions = data.sessions ?? [];
  return (
    <>
      <dl>
        <dt>{labels.employee}</dt>
        <dd>{employee}</dd>
        <dt>{labels.period}</dt>
        <dd>{data.date || dateRange || toYmd(new Date())}</dd>
        <dt>{labels.total}</dt>
        <dd>{data.total_sessions ?? 0}</dd>
      </dl>
      {sessions.length === 0 ? (
        <p>No attendance sessions found for this period.</p>
      ) : (
        <table>
          <thead>
            <tr>
              {labels.columns.map((column) => (
                <th key={column}>{column}</th>
              ))}
            </tr>
          </thead>
          <tbody>
            {sessions.map((session, index) => (
              <tr key={index}>
                <td>{session.date}</td>
                <td>
                  <span data-state={session.logout_timestamp ? "finished" : "open"}>
                    {session.status}
                  </span>
                </td>
                <td>{timeOfDay(session.login_timestamp)}</td>
                <td>{session.logout_timestamp ? timeOfDay(session.logout_timestamp) : "-"}</td>
                <td>{formatDuration(session.no_of_minutes_worked)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </>
  );
}
