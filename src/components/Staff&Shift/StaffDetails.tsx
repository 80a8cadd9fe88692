// The full-page staff details form. Without a `staffId` it adds an employee:
// the details, a designation (or a new one), permissions in the order they
// were switched on and queued documents, uploaded one after the other once
// the employee exists. With a `staffId` it shows the employee read-only, with
// the ways to shifts, documents and deletion. Nothing is kept between
// showings, and nothing is stored in the browser.
import { useRef, useState, type ChangeEvent } from "react";
import { useLanguage } from "../../context/LanguageContext";
import type { TranslationKey } from "../../utils/translations/types";
import { useFrameKeyGuard } from "../../hooks/useFrameKeys";
import { staffService } from "../../services/staffService";
import { DOCUMENT_TYPES, EMPLOYEE_PERMISSIONS } from "../../types/staff";
import { FuturisticAlert } from "../FuturisticAlert";
import { showDetachedAlert } from "./detachedAlert";
import { DocumentTypeDialog } from "./DocumentTypeDialog";
import { MonthPanel } from "./MonthPanel";
import { Dialog } from "../ui/Dialog";
import {
  ADD_DESIGNATION,
  BASE_DESIGNATIONS,
  DELETE_BUTTONS,
  EMPLOYEE_TYPES,
  VIEW_ROLES,
  addFailureAlert,
  checkForm,
  deleteFailureMessage,
  emptyForm,
  employeeRecord,
  formatLongDate,
  formatViewStamp,
  outcomeAlert,
  toYmd,
  viewEmployeeType,
  viewRole,
  type AlertText,
  type StaffFormData,
  type StaffViewData,
} from "../../domain/staff/staffDetailsForm";
import "./StaffDetails.css";

export interface StaffDetailsProps {
  staffId?: number | null;
  staffData?: StaffViewData | null;
  onClose: () => void;
  onOpenEmployeeDocuments: () => void;
  onOpenAssignShift: () => void;
  onStaffAdded: () => void;
}

interface PendingDocument {
  file: File;
  docType: string;
}

interface AlertState extends AlertText {
  onConfirm?: () => void;
  withCancel?: boolean;
}

/** The picker opens this long after the type is chosen, once its dialog has gone. */
export const PICKER_DELAY_MS = 100;
const DOCUMENT_KINDS = ".pdf,.doc,.docx,.jpg,.jpeg,.png";

export function StaffDetails(props: StaffDetailsProps) {
  const { staffId } = props;
  const [viewMode] = useState(() => staffId !== undefined && staffId !== null);
  return viewMode ? <ViewStaff {...props} /> : <AddStaff {...props} />;
}

function AddStaff({ onClose, onStaffAdded }: StaffDetailsProps) {
  const { t } = useLanguage();
  const [form, setForm] = useState<StaffFormData>(() => emptyForm());
  const [selectedPermissions, setSelectedPermissions] = useState<string[]>([]);
  const [pendingDocuments, setPendingDocuments] = useState<PendingDocument[]>([]);
  const [uploadingDocuments, setUploadingDocuments] = useState(false);
  const [busy, setBusy] = useState(false);
  const [customDesignations, setCustomDesignations] = useState<string[]>([]);
  const [profileImage, setProfileImage] = useState<string | null>(null);
  const [selectedDate, setSelectedDate] = useState(() => new Date());
  const [calendarOpen, setCalendarOpen] = useState(false);
  const [designationOpen, setDesignationOpen] = useState(false);
  const [newDesignation, setNewDesignation] = useState("");
  const [typeDialogOpen, setTypeDialogOpen] = useState(false);
  const [alert, setAlert] = useState<AlertState | null>(null);
  const docType = useRef<string>("");
  const fileInput = useRef<HTMLInputElement>(null);
  const avatarInput = useRef<HTMLInputElement>(null);

  useFrameKeyGuard(calendarOpen || designationOpen || typeDialogOpen || alert !== null);

  const set = (field: keyof StaffFormData) => (event: ChangeEvent<{ value: string }>) =>
    setForm((old) => ({ ...old, [field]: event.target.value }));

  const add = async () => {
    const failedCheck = checkForm(form);
    if (failedCheck) return setAlert(failedCheck);
    setBusy(true);
    try {
      const created = await staffService.createEmployee(employeeRecord(form, selectedPermissions));
      const id = (created as { id?: unknown } | null)?.id;
      if (typeof id !== "number") throw new Error("Staff created but ID not returned from server");
      let uploaded = 0;
      const failed: string[] = [];
      if (pendingDocuments.length > 0) {
        setUploadingDocuments(true);
        for (const document of pendingDocuments) {
          try {
            await staffService.uploadStaffDocument(id, document.file, document.docType);
            uploaded++;
          } catch {
            failed.push(document.file.name);
          }
        }
        setUploadingDocuments(false);
      }
      showDetachedAlert(outcomeAlert(uploaded, failed));
      onStaffAdded();
      onClose();
    } catch (error) {
      setUploadingDocuments(false);
      setBusy(false);
      setAlert(addFailureAlert(error));
    }
  };

  const chooseDesignation = (value: string) => {
    if (value === ADD_DESIGNATION) return setDesignationOpen(true);
    setForm((old) => ({ ...old, designation: value }));
  };

  const addDesignation = () => {
    const name = newDesignation.trim();
    if (!name || customDesignations.includes(name)) return;
    setCustomDesignations((old) => [...old, name]);
    setForm((old) => ({ ...old, designation: name }));
    setNewDesignation("");
    setDesignationOpen(false);
  };

  const chooseDocumentType = (value: string) => {
    docType.current = value;
    setTypeDialogOpen(false);
    setTimeout(() => fileInput.current?.click(), PICKER_DELAY_MS);
  };

  const documentPicked = (event: ChangeEvent<HTMLInputElement>) => {
    const input = event.target;
    const file = input.files?.[0];
    if (file) {
      const type = DOCUMENT_TYPES.find((kind) => kind.value === docType.current);
      setPendingDocuments((old) => [...old, { file, docType: docType.current }]);
      setAlert({
        type: "success",
        title: "Document Added",
        message: `"${file.name}" will be uploaded as ${type?.label ?? docType.current} when you save the staff member.`,
      });
    }
    // So that the same file can be chosen again.
    input.value = "";
  };

  const avatarPicked = (event: ChangeEvent<HTMLInputElement>) => {
    const file = event.target.files?.[0];
    if (!file) return;
    const reader = new FileReader();
    reader.onload = () => setProfileImage(typeof reader.result === "string" ? reader.result : null);
    reader.readAsDataURL(file);
  };

  const togglePermission = (name: string) =>
    setSelectedPermissions((old) =>
      old.includes(name) ? old.filter((one) => one !== name) : [...old, name],
    );

  const placeholder = (key: TranslationKey) => `${t(key)} *`;

  return (
    <section className="staff-details" aria-label="Add New Staff">
      <header className="staff-details__header">
        <button type="button" aria-label="Close" onClick={onClose}>
          ×
        </button>
        <h2>{t("staff.details.addTitle")}</h2>
      </header>

      <h3>{t("staff.details.personalInfo")}</h3>
      <div className="staff-details__avatar">
        {profileImage ? <img src={profileImage} alt="" /> : null}
        <button
          type="button"
          aria-label="Edit picture"
          onClick={() => avatarInput.current?.click()}
        >
          ✎
        </button>
        <input ref={avatarInput} type="file" accept="image/*" hidden onChange={avatarPicked} />
      </div>
      <input
        type="email"
        placeholder={placeholder("staff.details.email")}
        value={form.email}
        onChange={set("email")}
      />
      <input
        type="password"
        placeholder={placeholder("staff.details.password")}
        value={form.password}
        onChange={set("password")}
      />
      <input
        placeholder={placeholder("staff.details.fullName")}
        value={form.fullName}
        onChange={set("fullName")}
      />
      <input
        placeholder={placeholder("staff.details.mobile")}
        maxLength={10}
        value={form.mobile}
        onChange={set("mobile")}
      />
      <select
        aria-label="Designation"
        value={form.designation}
        onChange={(event) => chooseDesignation(event.target.value)}
      >
        <option value="">{placeholder("staff.details.designation")}</option>
        {[...BASE_DESIGNATIONS, ...customDesignations].map((name) => (
          <option key={name} value={name}>
            {name}
          </option>
        ))}
        <option value={ADD_DESIGNATION}>+ Add New Designation</option>
      </select>
      <textarea
        rows={3}
        placeholder={placeholder("staff.details.commAddress")}
        value={form.commAddress}
        onChange={set("commAddress")}
      />
      <textarea
        rows={3}
        placeholder={placeholder("staff.details.permAddress")}
        value={form.permAddress}
        onChange={set("permAddress")}
      />
      <select aria-label="Gender" value={form.gender} onChange={set("gender")}>
        <option value="">{placeholder("staff.details.selectGender")}</option>
        <option value="Male">{t("staff.details.male")}</option>
        <option value="Female">{t("staff.details.female")}</option>
        <option value="Other">{t("staff.details.other")}</option>
      </select>
      <select aria-label="Employee Type" value={form.employeeType} onChange={set("employeeType")}>
        <option value="">{placeholder("staff.details.selectType")}</option>
        {EMPLOYEE_TYPES.map((type) => (
          <option key={type.value} value={type.value}>
            {type.key ? t(type.key) : type.view}
          </option>
        ))}
      </select>

      <h3>Employment Details</h3>
      <label>
        Joining Date *
        <input
          readOnly
          placeholder="Select Joining Date"
          value={form.joiningDate ? formatLongDate(form.joiningDate) : ""}
          onClick={() => setCalendarOpen(true)}
        />
      </label>
      <label>
        Salary (Fixed Amount) *
        <input value={form.salary} onChange={set("salary")} />
      </label>
      <button type="button" onClick={() => setTypeDialogOpen(true)}>
        Upload Documents
      </button>
      <input
        ref={fileInput}
        data-testid="staff-document-input"
        type="file"
        accept={DOCUMENT_KINDS}
        multiple
        hidden
        onChange={documentPicked}
      />

      <h3>Access Permissions</h3>
      <div className="staff-details__permissions">
        {EMPLOYEE_PERMISSIONS.map((name) => (
          <button
            key={name}
            type="button"
            aria-pressed={selectedPermissions.includes(name)}
            onClick={() => togglePermission(name)}
          >
            {name}
          </button>
        ))}
      </div>

      <footer className="staff-details__footer">
        <button type="button" disabled={busy} onClick={onClose}>
          Cancel
        </button>
        <button type="button" disabled={busy} onClick={() => void add()}>
          {uploadingDocuments ? "Uploading Documents..." : "Add Staff Member"}
        </button>
      </footer>

      {calendarOpen && (
        <JoiningCalendar
          chosen={selectedDate}
          onChoose={setSelectedDate}
          onOk={() => {
            setForm((old) => ({ ...old, joiningDate: toYmd(selectedDate) }));
            setCalendarOpen(false);
          }}
          onCancel={() => setCalendarOpen(false)}
        />
      )}

      {designationOpen && (
        <Dialog
          backdropClassName="staff-details__backdrop"
          closeOnBackdrop
          onClose={() => setDesignationOpen(false)}
          label="Add New Designation"
          boxProps={{ onClick: (event) => event.stopPropagation() }}
        >
          <h3>Add New Designation</h3>
          <button
            type="button"
            aria-label="Close"
            onClick={() => {
              setNewDesignation("");
              setDesignationOpen(false);
            }}
          >
            ×
          </button>
          <input
            autoFocus
            placeholder="Enter designation name"
            value={newDesignation}
            onChange={(event) => setNewDesignation(event.target.value)}
            onKeyDown={(event) => {
              if (event.key === "Enter") addDesignation();
            }}
          />
          <button
            type="button"
            onClick={() => {
              setNewDesignation("");
              setDesignationOpen(false);
            }}
          >
            Cancel
          </button>
          <button type="button" disabled={!newDesignation.trim()} onClick={addDesignation}>
            Add
          </button>
        </Dialog>
      )}

      {typeDialogOpen && (
        <DocumentTypeDialog
          title="Select Document Type"
          cancelText="Cancel"
          onChoose={chooseDocumentType}
          onCancel={() => setTypeDialogOpen(false)}
        />
      )}

      {alert && (
        <FuturisticAlert
          isOpen
          onClose={() => setAlert(null)}
          type={alert.type}
          title={alert.title}
          message={alert.message}
        />
      )}
    </section>
  );
}

interface CalendarProps {
  chosen: Date;
  onChoose: (day: Date) => void;
  onOk: () => void;
  onCancel: () => void;
}

function JoiningCalendar({ chosen, onChoose, onOk, onCancel }: CalendarProps) {
  return (
    <Dialog
      backdropClassName="staff-details__backdrop"
      closeOnBackdrop
      onClose={onCancel}
      label="Select date"
      boxProps={{ onClick: (event) => event.stopPropagation() }}
    >
      <p>Select date</p>
      <p>
        {chosen.toLocaleDateString("en-US", { weekday: "short" })},
        <br />
        {chosen.toLocaleDateString("en-US", { month: "short", day: "numeric" })}
      </p>
      <MonthPanel
        shown={chosen}
        onShow={onChoose}
        marks={(day) => ({ chosen: day.toDateString() === chosen.toDateString() })}
        onDay={onChoose}
      />
      <button type="button" onClick={onCancel}>
        Cancel
      </button>
      <button type="button" onClick={onOk}>
        OK
      </button>
    </Dialog>
  );
}

function ViewStaff({
  staffId,
  staffData,
  onClose,
  onOpenAssignShift,
  onOpenEmployeeDocuments,
  onStaffAdded,
}: StaffDetailsProps) {
  const [form] = useState(() => emptyForm(staffData));
  const [alert, setAlert] = useState<AlertState | null>(null);
  useFrameKeyGuard(alert !== null);

  const remove = async (button: (typeof DELETE_BUTTONS)[number]) => {
    try {
      await staffService.deleteEmployee(staffId as number);
      showDetachedAlert({ type: "success", title: "Success", message: button.success });
      onStaffAdded();
      onClose();
    } catch (error) {
      setAlert({ type: "error", title: "Error", message: deleteFailureMessage(button, error) });
    }
  };

  const type = viewEmployeeType(form.employeeType);
  const role = viewRole(form.role);

  return (
    <section className="staff-details" aria-label="View Staff Details">
      <header className="staff-details__header">
        <button type="button" aria-label="Back" onClick={onClose}>
          ←
        </button>
        <h2>View Staff Details</h2>
        <span>{formatViewStamp(new Date())}</span>
      </header>

      <h3>Basic Information</h3>
      <input disabled placeholder="Email *" value={form.email} />
      <input disabled placeholder="Full Name *" value={form.fullName} />
      <input disabled placeholder="Mobile Number *" value={form.mobile} />
      <input disabled placeholder="Designation *" value={form.designation} />
      <textarea disabled rows={3} placeholder="Communication Address: *" value={form.commAddress} />
      <textarea disabled rows={3} placeholder="Permanent Address *" value={form.permAddress} />
      <select disabled aria-label="Gender" value={form.gender}>
        <option value="">Gender *</option>
        <option value="Male">Male</option>
        <option value="Female">Female</option>
        <option value="Other">Other</option>
      </select>
      <select disabled aria-label="Employee Type" value={type}>
        <option value="">Employee Type *</option>
        {EMPLOYEE_TYPES.map((one) => (
          <option key={one.value} value={one.view}>
            {one.view}
          </option>
        ))}
      </select>
      <select disabled aria-label="Role" value={role}>
        <option value="">Role *</option>
        {VIEW_ROLES.map((name) => (
          <option key={name} value={name}>
            {name}
          </option>
        ))}
      </select>
      <button type="button" onClick={onOpenAssignShift}>
        Add Shift
      </button>
      <button type="button" onClick={onOpenEmployeeDocuments}>
        Employee Documents
      </button>

      <h3>Employment Details</h3>
      <input
        disabled
        aria-label="Joining Date"
        placeholder="Joining Date *"
        value={form.joiningDate ? formatLongDate(form.joiningDate) : ""}
      />
      <input
        disabled
        aria-label="Salary"
        placeholder="Salary (Fixed/Annual) *"
        value={form.salary}
      />

      <h3>Delete Employee Detail (On Click, Show Warning)</h3>
      <p>Are You Sure You Want To Delete?</p>
      {DELETE_BUTTONS.map((button) => (
        <button
          key={button.label}
          type="button"
          onClick={() =>
            setAlert({
              type: "warning",
              title: button.confirmTitle,
              message: button.confirmText,
              withCancel: true,
              onConfirm: () => void remove(button),
            })
          }
        >
          {button.label}
        </button>
      ))}
      <button type="button" onClick={onClose}>
        Cancel
      </button>

      {alert && (
        <FuturisticAlert
          isOpen
          onClose={() => setAlert(null)}
          type={alert.type}
          title={alert.title}
          message={alert.message}
          onConfirm={alert.onConfirm}
          cancelText={alert.withCancel ? "Cancel" : undefined}
        />
      )}
    </section>
  );
}
