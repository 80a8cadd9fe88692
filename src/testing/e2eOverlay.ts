// One React root over the whole window for the end-to-end page's stand-in
// routes (loaded only through e2eHooks): mounting replaces what was shown,
// and a callback may take it down once React has finished the event that
// called it.
import type { ReactElement } from "react";
import { createRoot, type Root } from "react-dom/client";

export function overlay(hostId: string) {
  let mounted: { root: Root; host: HTMLElement } | undefined;
  const unmount = () => {
    mounted?.root.unmount();
    mounted?.host.remove();
    mounted = undefined;
  };
  return {
    /** Shows `element` in place of anything shown; answers a closer for that showing only. */
    show(element: ReactElement): () => void {
      unmount();
      const host = document.createElement("div");
      host.id = hostId;
      host.style.cssText = "position:fixed;inset:0;z-index:10000;overflow:auto;";
      document.body.append(host);
      const root = createRoot(host);
      mounted = { root, host };
      root.render(element);
      return () => {
        setTimeout(() => {
          if (mounted?.root === root) unmount();
        }, 0);
      };
    },
    isShown: () => document.getElementById(hostId) !== null,
  };
}
