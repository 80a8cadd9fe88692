// The end-to-end page's stand-in route for shift assignment (loaded only
// through e2eHooks): until the staff board shows the page in its place, a
// journey mounts it over the whole window with the staff member it names.
// Leaving through `onBack` unmounts it and is counted.
import { createElement } from "react";
import { LanguageProvider } from "../context/LanguageContext";
import { overlayRoute } from "./e2eOverlay";

export interface AssignShiftStaff {
  staffName: string;
  staffRole: string;
  staffId: number | null;
}

const route = overlayRoute("e2e-assign-shift");

export const assignShiftRoute = {
  /** How many times the page was left through `onBack`. */
  closed: 0,

  async mount(staff: AssignShiftStaff): Promise<void> {
    const { AssignShift } = await import("../components/Staff&Shift/AssignShift");
    const onBack = () => {
      assignShiftRoute.closed++;
      route.leaveSoon();
    };
    route.show(
      createElement(LanguageProvider, null, createElement(AssignShift, { ...staff, onBack })),
    );
  },

  isShown: route.isShown,
};
