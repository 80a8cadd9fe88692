import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "./theme/fonts.css";
import "./index.css";
import "./components/ui/ui.css";
import "./theme/theme.css";
import App from "./App";

// Only the end-to-end page build has this branch; the release build drops it
// and never emits the hooks module.
if (__E2E_HOOKS__) void import("./testing/e2eHooks").then((hooks) => hooks.installE2eHooks());

const container = document.getElementById("root");
if (container) {
  createRoot(container).render(
    <StrictMode>
      <App />
    </StrictMode>,
  );
}
