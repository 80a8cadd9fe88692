// The end-to-end page's stand-in route for the shift calendar (loaded only
// through e2eHooks): until the staff board shows the page in its place, a
// journey mounts it over the whole window, for every employee or locked to
// one name. The route carries its own toast stack, as the page's toasts
// would otherwise sit under it. Leaving through `onBack` unmounts it.
import { createElement } from "react";
import { ToastContainer } from "../components/ToastContainer";
import { LanguageProvider } from "../context/LanguageContext";
import { ToastProvider } from "../context/ToastContext";
import { overlayRoute } from "./e2eOverlay";

const route = overlayRoute("e2e-view-shift");

export const viewShiftRoute = {
  async mount(selectedStaffName?: string | null): Promise<void> {
    const { ViewShift } = await import("../components/Staff&Shift/ViewShift");
    route.show(
      createElement(
        LanguageProvider,
        null,
        createElement(
          ToastProvider,
          null,
          createElement(ViewShift, { selectedStaffName, onBack: route.leaveSoon }),
          createElement(ToastContainer),
        ),
      ),
    );
  },

  isShown: route.isShown,
};
