// A stand-in route of the end-to-end page: a page that no screen shows yet
// is mounted over the whole window in a root of its own, and leaving it
// unmounts it. Loaded only through e2eHooks.
import type { ReactElement } from "react";
import { createRoot, type Root } from "react-dom/client";

export interface OverlayRoute {
  /** Mounts `element` in place of whatever this route showed before. */
  show(element: ReactElement): void;
  /** Unmounts once React has finished handling the event that asked for it. */
  leaveSoon(): void;
  isShown(): boolean;
}

export function overlayRoute(hostId: string): OverlayRoute {
  let mounted: { root: Root; host: HTMLElement } | undefined;

  const unmount = () => {
    mounted?.root.unmount();
    mounted?.host.remove();
    mounted = undefined;
  };

  return {
    show(element) {
      unmount();
      const host = document.createElement("div");
      host.id = hostId;
      host.style.cssText = "position:fixed;inset:0;z-index:10000;overflow:auto;";
      document.body.append(host);
      const root = createRoot(host);
      mounted = { root, host };
      root.render(element);
    },
    leaveSoon() {
      const root = mounted?.root;
      // Not while React is still handling the click that called back.
      setTimeout(() => {
        if (root && mounted?.root === root) unmount();
      }, 0);
    },
    isShown: () => document.getElementById(hostId) !== null,
  };
}
