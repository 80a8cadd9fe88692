import "./api-client/setup";
// The adapter import above stays first: it routes the page's HTTP client
// through the host before any module that could send a request is loaded.
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "./index.css";
import "./theme/theme.css";
import App from "./App";

const container = document.getElementById("root");
if (container) {
  createRoot(container).render(
    <StrictMode>
      <App />
    </StrictMode>,
  );
}
