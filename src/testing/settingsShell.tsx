// Renders a settings part inside the page's theme, language and platform
// providers, as the dashboard hosts it. The platform switches come from the
// stored profile read, which the test stubs.
import { render } from "@testing-library/react";
import type { ReactElement } from "react";
import { LanguageProvider } from "../context/LanguageContext";
import { OnlinePlatformsProvider } from "../context/OnlinePlatformsContext";
import { ThemeProvider } from "../context/ThemeContext";

export function renderInShell(ui: ReactElement) {
  return render(
    <ThemeProvider>
      <LanguageProvider>
        <OnlinePlatformsProvider>{ui}</OnlinePlatformsProvider>
      </LanguageProvider>
    </ThemeProvider>,
  );
}
