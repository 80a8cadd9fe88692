// The settings page's two ways out. Sign Out ends the session; Switch Account
// first wipes everything this terminal keeps (browser storage and the four
// local stores), so the next account starts from nothing. A store that
// cannot be cleared is logged and skipped: the sign-out happens regardless.
import { useState } from "react";
import { invoke } from "../../lib/native/commands";
import { AuthService } from "../../services/authService";
import { createLogger } from "../../utils/logger";
import { errorText } from "../../utils/errorText";

const log = createLogger("SettingsPage");

/** Orders (with the profile and logo cache), menu, customer and table-layout stores, in order. */
export const STORE_CLEARS = [
  "clear_database",
  "clear_menu_database",
  "clear_customer_database",
  "clear_all_table_layout_data",
] as const;

export const CLEAR_DATA_MESSAGE =
  "This will PERMANENTLY DELETE all offline data (orders, menu, settings) and sign you out. This action cannot be undone.\n\nAre you sure?";

/** Empties browser storage and every local store one after the other, then signs out. */
async function clearDataAndSignOut(): Promise<void> {
  try {
    localStorage.clear();
    sessionStorage.clear();
    for (const command of STORE_CLEARS) {
      try {
        await invoke(command, {});
      } catch (error) {
        log.error(`${command} failed: ${errorText(error, String(error))}`);
      }
    }
  } finally {
    AuthService.logout();
  }
}

export type AccountExit = "signOut" | "switchAccount";

/** Which confirmation is open, and the wipe's progress. */
export function useAccountExit() {
  const [asking, setAsking] = useState<AccountExit | null>(null);
  const [clearing, setClearing] = useState(false);

  const confirm = () => {
    if (asking === "signOut") {
      AuthService.logout();
      return;
    }
    setClearing(true);
    void clearDataAndSignOut();
  };

  return { asking, ask: setAsking, close: () => setAsking(null), confirm, clearing };
}
