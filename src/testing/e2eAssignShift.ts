// The end-to-end page's stand-in route for shift assignment (loaded only
// through e2eHooks): until the staff board shows the page in its place, a
// journey mounts it over the whole window with the staff member it names.
// Leaving through `onBack` unmounts it and is counted.
import { createElement } from "react";
import { createRoot, type Root } from "react-dom/client";
import { LanguageProvider } from "../context/LanguageContext";

const HOST_ID = "e2e-assign-shift";

export interface AssignShiftStaff {
  staffName: string;
  staffRole: string;
  staffId: number | null;
}

let mounted: { root: Root; host: HTMLElement } | undefined;

function unmount(): void {
  mounted?.root.unmount();
  mounted?.host.remove();
  mounted = undefined;
}

export const assignShiftRoute = {
  /** How many times the page was left through `onBack`. */
  closed: 0,

  async mount(staff: AssignShiftStaff): Promise<void> {
    const { AssignShift } = await import("../components/Staff&Shift/AssignShift");
    unmount();
    const host = document.createElement("div");
    host.id = HOST_ID;
    host.style.cssText = "position:fixed;inset:0;z-index:10000;overflow:auto;";
    document.body.append(host);
    const root = createRoot(host);
    mounted = { root, host };
    const onBack = () => {
      assignShiftRoute.closed++;
      // Not while React is still handling the click that called back.
      setTimeout(() => {
        if (mounted?.root === root) unmount();
      }, 0);
    };
    root.render(
      createElement(LanguageProvider, null, createElement(AssignShift, { ...staff, onBack })),
    );
  },

  isShown(): boolean {
    return document.getElementById(HOST_ID) !== null;
  },
};
