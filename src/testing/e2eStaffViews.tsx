// The end-to-end page's stand-in route for the staff details form and the
// employee documents page (loaded only through e2eHooks): until the staff
// board shows them in its place, a journey mounts one over the whole window.
// As the board does, the form's "Employee Documents" shows the documents
// page for the form's employee, leaving that page shows the form again
// afresh, and an employee chosen on the page becomes the one it is given.
// Leaving through `onClose` unmounts the route and is counted.
import { useState } from "react";
import { EmployeeDocuments } from "../components/Staff&Shift/EmployeeDocuments";
import { StaffDetails } from "../components/Staff&Shift/StaffDetails";
import type { StaffViewData } from "../components/Staff&Shift/staffDetailsForm";
import { LanguageProvider } from "../context/LanguageContext";
import { overlayRoute } from "./e2eOverlay";

export interface StaffDetailsMount {
  staffId?: number | null;
  staffData?: StaffViewData | null;
}

export interface EmployeeDocumentsMount {
  staffId?: number | null;
  /** The board passes "All Employees" when no employee is chosen. */
  staffName?: string;
  staffList?: { id: number; name: string; role: string }[];
}

const route = overlayRoute("e2e-staff-views");

export const staffViewsRoute = {
  /** `onStaffAdded` calls (an add or a deletion). */
  added: 0,
  /** `onClose` calls of either view. */
  closed: 0,
  /** "Add Shift" presses. */
  shiftOpened: 0,

  showDetails(details: StaffDetailsMount): void {
    route.show(
      <LanguageProvider>
        <StandIn first="details" details={details} documents={documentsOf(details)} />
      </LanguageProvider>,
    );
  },

  showDocuments(documents: EmployeeDocumentsMount): void {
    route.show(
      <LanguageProvider>
        <StandIn first="documents" documents={documents} />
      </LanguageProvider>,
    );
  },

  isShown: route.isShown,
};

const documentsOf = ({ staffId, staffData }: StaffDetailsMount): EmployeeDocumentsMount => ({
  staffId,
  staffName: staffData?.name,
  staffList:
    staffId != null && staffData
      ? [{ id: staffId, name: staffData.name, role: staffData.role }]
      : [],
});

function leave() {
  staffViewsRoute.closed++;
  route.leaveSoon();
}

interface StandInProps {
  first: "details" | "documents";
  details?: StaffDetailsMount;
  documents: EmployeeDocumentsMount;
}

function StandIn({ first, details, documents }: StandInProps) {
  const [view, setView] = useState(first);
  const [chosen, setChosen] = useState({
    id: documents.staffId ?? null,
    name: documents.staffName ?? "All Employees",
  });

  if (view === "details" && details) {
    return (
      <StaffDetails
        {...details}
        onClose={leave}
        onStaffAdded={() => void staffViewsRoute.added++}
        onOpenAssignShift={() => void staffViewsRoute.shiftOpened++}
        onOpenEmployeeDocuments={() => setView("documents")}
      />
    );
  }
  return (
    <EmployeeDocuments
      staffId={chosen.id}
      staffName={chosen.name}
      staffList={documents.staffList}
      onStaffChange={(id, name) => setChosen({ id, name })}
      onClose={details ? () => setView("details") : leave}
    />
  );
}
