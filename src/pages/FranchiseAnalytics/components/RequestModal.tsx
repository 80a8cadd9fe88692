// The franchise request dialog: a request for franchise ownership (without a
// franchise), or with one a new branch or the dissolution of a branch. The
// screen keeps the forms and sends the request; the dialog only shows them.
// While it is open the dashboard's shortcut keys stay out of it.
import { useId } from "react";
import { Dialog } from "../../../components/ui/Dialog";
import type { RequestMode } from "../../../hooks/franchise/useFranchiseRequest";
import type {
  FranchiseBranchAddRequest,
  FranchiseBranchDissolveRequest,
  FranchiseInfo,
  FranchiseOwnershipRequest,
} from "../../../services/franchiseService";

const HEADINGS: Record<RequestMode, { title: string; subtitle: string; submit: string }> = {
  ownership: {
    title: "Request Franchise Ownership",
    subtitle: "Submit your details to start the approval process.",
    submit: "Submit Request",
  },
  add: {
    title: "Request New Branch",
    subtitle: "Provide the new branch details for review.",
    submit: "Submit Add Request",
  },
  dissolve: {
    title: "Request Branch Dissolve",
    subtitle: "Select the branch you want to dissolve.",
    submit: "Submit Dissolve Request",
  },
};

interface FieldSpec<K> {
  key: K;
  label: string;
  placeholder: string;
}

const BRANCH_FIELDS: FieldSpec<keyof FranchiseBranchAddRequest>[] = [
  { key: "branch_name", label: "Branch Name", placeholder: "Enter branch name" },
  { key: "branch_location", label: "Branch Location", placeholder: "Enter branch location" },
  { key: "branch_contact", label: "Branch Contact", placeholder: "Enter contact number" },
];
const OWNERSHIP_FIELDS: FieldSpec<keyof FranchiseOwnershipRequest>[] = [
  {
    key: "proposed_franchise_name",
    label: "Proposed Franchise Name",
    placeholder: "Enter franchise name",
  },
  ...BRANCH_FIELDS,
];

export interface RequestModalProps {
  isOpen: boolean;
  onClose: () => void;
  hasFranchise: boolean;
  franchiseInfo: FranchiseInfo | null;
  requestMode: RequestMode;
  onModeChange: (mode: RequestMode) => void;
  requestForm: FranchiseOwnershipRequest;
  onRequestFieldChange: (key: keyof FranchiseOwnershipRequest, value: string) => void;
  branchAddForm: FranchiseBranchAddRequest;
  onBranchAddFieldChange: (key: keyof FranchiseBranchAddRequest, value: string) => void;
  branchDissolveForm: FranchiseBranchDissolveRequest;
  onBranchDissolveChange: (branchUserId: number) => void;
  requestError: string | null;
  requestSuccess: string | null;
  isSubmitting: boolean;
  onSubmit: () => void;
}

function TextFields<K extends string>(props: {
  fields: FieldSpec<K>[];
  values: Record<K, string>;
  onChange: (key: K, value: string) => void;
}) {
  const id = useId();
  return props.fields.map(({ key, label, placeholder }) => {
    const contact = key === "branch_contact";
    return (
      <div className="franchise-request__field" key={key}>
        <label htmlFor={`${id}-${key}`}>{label}</label>
        <input
          id={`${id}-${key}`}
          type={contact ? "tel" : "text"}
          inputMode={contact ? "numeric" : undefined}
          placeholder={placeholder}
          value={props.values[key]}
          onChange={(event) => props.onChange(key, event.target.value)}
        />
      </div>
    );
  });
}

function DissolveChoice({
  franchiseInfo,
  value,
  onChange,
}: {
  franchiseInfo: FranchiseInfo | null;
  value: number;
  onChange: (branchUserId: number) => void;
}) {
  const id = useId();
  const branches = franchiseInfo?.branches ?? [];
  if (branches.length === 0) return <p>No branches available for dissolve.</p>;
  return (
    <div className="franchise-request__field">
      <label htmlFor={id}>Branch</label>
      <select
        id={id}
        value={value === 0 ? "" : String(value)}
        onChange={(event) => onChange(Number(event.target.value) || 0)}
      >
        <option value="">Select a branch</option>
        {branches.map((b) => (
          <option key={b.user_id} value={b.user_id}>
            {`${b.email || `Branch ${b.user_id}`}${b.status ? ` (${b.status})` : ""}`}
          </option>
        ))}
      </select>
    </div>
  );
}

export function RequestModal(p: RequestModalProps) {
  const titleId = useId();
  if (!p.isOpen) return null;
  const heading = HEADINGS[p.requestMode];
  return (
    <Dialog
      backdropClassName="franchise-request__backdrop"
      closeOnBackdrop
      onClose={p.onClose}
      labelledBy={titleId}
      className="franchise-request"
      holdFrameKeys
    >
      <header className="franchise-request__head">
        <div>
          <h2 id={titleId}>{heading.title}</h2>
          <p>{heading.subtitle}</p>
        </div>
        <button type="button" aria-label="Close" onClick={p.onClose}>
          x
        </button>
      </header>
      {p.hasFranchise && (
        <div className="franchise-request__tabs" role="group">
          {(["add", "dissolve"] as const).map((mode) => (
            <button
              key={mode}
              type="button"
              aria-pressed={p.requestMode === mode}
              className={p.requestMode === mode ? "is-active" : undefined}
              onClick={() => p.onModeChange(mode)}
            >
              {mode === "add" ? "Add Branch" : "Dissolve Branch"}
            </button>
          ))}
        </div>
      )}
      <form
        onSubmit={(event) => {
          event.preventDefault();
          p.onSubmit();
        }}
      >
        {p.requestMode === "ownership" && (
          <TextFields
            fields={OWNERSHIP_FIELDS}
            values={p.requestForm}
            onChange={p.onRequestFieldChange}
          />
        )}
        {p.requestMode === "add" && (
          <TextFields
            fields={BRANCH_FIELDS}
            values={p.branchAddForm}
            onChange={p.onBranchAddFieldChange}
          />
        )}
        {p.requestMode === "dissolve" && (
          <DissolveChoice
            franchiseInfo={p.franchiseInfo}
            value={p.branchDissolveForm.branch_user_id}
            onChange={p.onBranchDissolveChange}
          />
        )}
        {p.requestError && (
          <p className="franchise-request__error" role="alert">
            {p.requestError}
          </p>
        )}
        {p.requestSuccess && (
          <p className="franchise-request__success" role="status">
            {p.requestSuccess}
          </p>
        )}
        <div className="franchise-request__actions">
          <button type="button" onClick={p.onClose}>
            Cancel
          </button>
          <button type="submit" disabled={p.isSubmitting}>
            {p.isSubmitting ? "Submitting..." : heading.submit}
          </button>
        </div>
      </form>
    </Dialog>
  );
}
