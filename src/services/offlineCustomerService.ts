// The restaurant profile with or without the network. Online it reads the
// cloud profile and keeps a copy in the host's customer store; offline it
// answers that copy. Preference changes are saved locally first; one that
// cannot reach the cloud waits in the store's queue and is replayed by
// `syncWithServer` when the network is back.
//
// Logged failures carry a message and, for HTTP, a status: never the
// profile, the preferences, a token or headers.
import { isAxiosError } from "axios";
import { isDesktopHost } from "../lib/native/bridge";
import { invoke } from "../lib/native/commands";
import { createLogger } from "../utils/logger";
import { isNetworkOnline } from "../utils/network";
import { logFailure } from "./cloudApiV1";
import customerService, {
  type CustomerDetails,
  type CustomerPreferences,
  type FetchLogoOptions,
} from "./customerService";
import { errorText } from "../utils/errorText";

const log = createLogger("OfflineCustomerService");

/** A queued change of the customer store; `data` is the preferences' JSON text. */
export interface PendingCustomerChange {
  id: number;
  change_type: string;
  data: string;
  created_at: string;
  retry_count: number;
}

export interface CustomerSyncStatus {
  last_synced: string | null;
  pending_changes: number;
  is_syncing: boolean;
}

export interface CustomerSyncResult {
  success: boolean;
  message: string;
}

/** The answer to a preference change made offline. */
export interface SavedLocally {
  success: true;
  message: string;
  preferences: Partial<CustomerPreferences>;
}

const UPDATE_PREFERENCES = "update_preferences";
const SAVED_LOCALLY = "Preferences saved locally. Will sync when online.";
const SYNC_IN_PROGRESS = "Sync already in progress";
export const CANNOT_SYNC_OFFLINE = "Cannot sync while offline";
const SYNC_FAILED = "Sync failed";

/** How often printing refreshes the held profile from the cloud, at most. */
const HELD_REFRESH_MS = 60_000;

const NO_STATUS: CustomerSyncStatus = { last_synced: null, pending_changes: 0, is_syncing: false };

/** The HTTP status behind a failure, also when a service wrapped the transport's error. */
function httpStatus(error: unknown): number | undefined {
  const source = error instanceof Error && isAxiosError(error.cause) ? error.cause : error;
  return isAxiosError(source) ? source.response?.status : undefined;
}

function logFailed(what: string, error: unknown): void {
  logFailure(log, `${what} failed: ${errorText(error, String(error))}`, httpStatus(error));
}

/** A failure's own message, else "Sync failed". */
function syncFailure(error: unknown): CustomerSyncResult {
  const message = errorText(error, "", { strings: true });
  return { success: false, message: message || SYNC_FAILED };
}

/** One action's profile: read at the first ask, the same answer after. */
export type HeldProfileReader = () => Promise<CustomerDetails | null>;

export class OfflineCustomerService {
  private syncing = false;

  /** Creates the store's tables when missing; fails when the store cannot be prepared. */
  async initializeDatabase(): Promise<void> {
    await invoke("init_customer_database", {});
  }

  /** The cloud profile (kept locally) when online, else the stored copy; null when neither. */
  async getCustomerDetails(): Promise<CustomerDetails | null> {
    if (isNetworkOnline()) {
      try {
        return await this.refreshFromCloud();
      } catch (error) {
        logFailed("Reading the profile online", error);
      }
    }
    return this.storedProfile();
  }

  /**
   * The profile as the program holds it, for work that must not wait on the
   * network (a KOT, a bill): the stored copy at once, with edits made
   * offline, and, when online, a refresh from the cloud behind it (at most
   * one a minute). With no stored copy it is the answer of
   * `getCustomerDetails`.
   */
  async getHeldCustomerDetails(): Promise<CustomerDetails | null> {
    const stored = isDesktopHost() ? await this.storedProfile() : null;
    if (stored === null) return this.getCustomerDetails();
    if (isNetworkOnline()) this.refreshBehind();
    return stored;
  }

  /**
   * The held profile for one action (a KOT with its copies, a payment with
   * its bill and its print): the first ask reads it, every later ask of the
   * same reader gets that same answer, a failed read included. A new action
   * takes a new reader.
   */
  heldProfileReader(): HeldProfileReader {
    let read: Promise<CustomerDetails | null> | undefined;
    return () => (read ??= this.getHeldCustomerDetails());
  }

  private refreshing = false;
  private refreshedAt = -Infinity;

  private refreshBehind(): void {
    const now = Date.now();
    if (this.refreshing || now - this.refreshedAt < HELD_REFRESH_MS) return;
    this.refreshing = true;
    this.refreshedAt = now;
    this.refreshFromCloud()
      .catch((error: unknown) => logFailed("Refreshing the held profile", error))
      .finally(() => {
        this.refreshing = false;
      });
  }

  /**
   * Saves the preferences locally, then sends them when online. A refused
   * change is queued and the cloud's error passed on; offline it is queued
   * and answered as saved locally (`SavedLocally`). Online it answers the cloud's answer.
   */
  async updateCustomerPreferences(preferences: Partial<CustomerPreferences>): Promise<unknown> {
    const data = JSON.stringify(preferences);
    await invoke("save_customer_preferences_local", { preferences: data });

    if (!isNetworkOnline()) {
      await this.queue(data);
      return { success: true, message: SAVED_LOCALLY, preferences };
    }
    try {
      const answer = await customerService.updateCustomerPreferences(preferences);
      // The newest preferences are in the cloud: older queued ones are moot.
      await invoke("mark_customer_synced", {});
      return answer;
    } catch (error) {
      logFailed("Sending the preferences", error);
      await this.queue(data);
      throw error;
    }
  }

  async getSyncStatus(): Promise<CustomerSyncStatus> {
    try {
      return JSON.parse(await invoke("get_customer_sync_status", {})) as CustomerSyncStatus;
    } catch (error) {
      logFailed("Reading the sync status", error);
      return { ...NO_STATUS };
    }
  }

  /**
   * Replays the queue oldest first, then refreshes the local profile from
   * the cloud and records the time. A change that fails stays with its retry
   * count raised; one of another kind leaves unsent. Never throws.
   */
  async syncWithServer(): Promise<CustomerSyncResult> {
    if (this.syncing) return { success: false, message: SYNC_IN_PROGRESS };
    if (!isNetworkOnline()) return { success: false, message: CANNOT_SYNC_OFFLINE };
    this.syncing = true;
    try {
      const changes = JSON.parse(
        await invoke("get_pending_customer_changes", {}),
      ) as PendingCustomerChange[];
      const synced = await this.replay(changes);
      await this.refreshFromCloud();
      await invoke("update_customer_sync_timestamp", {});
      return {
        success: true,
        message:
          changes.length === 0 ? "Already up to date" : `Synced ${synced} change(s) successfully`,
      };
    } catch (error) {
      logFailed("Syncing the profile", error);
      return syncFailure(error);
    } finally {
      this.syncing = false;
    }
  }

  /** The logo as a data URL, exactly as the profile service answers it. */
  fetchLogoImage(logoPath: string, options: FetchLogoOptions = {}): Promise<string> {
    return customerService.fetchLogoImage(logoPath, options);
  }

  /** Sends each change and removes it; answers how many were removed. */
  private async replay(changes: PendingCustomerChange[]): Promise<number> {
    let removed = 0;
    for (const change of changes) {
      try {
        const preferences = JSON.parse(change.data) as Partial<CustomerPreferences>;
        if (change.change_type === UPDATE_PREFERENCES) {
          await customerService.updateCustomerPreferences(preferences);
        }
        await invoke("remove_synced_customer_change", { id: change.id });
        removed++;
      } catch (error) {
        logFailed(`Replaying change ${change.id}`, error);
        // A failure to count the retry ends the replay as a failed sync.
        await invoke("increment_customer_change_retry_count", { id: change.id });
      }
    }
    return removed;
  }

  /** The cloud profile, saved into the customer store. */
  private async refreshFromCloud(): Promise<CustomerDetails> {
    const profile = await customerService.getCustomerDetails();
    await invoke("save_customer_details_local", { details: JSON.stringify(profile) });
    return profile;
  }

  private async queue(data: string): Promise<void> {
    await invoke("add_pending_customer_change", { changeType: UPDATE_PREFERENCES, data });
  }

  private async storedProfile(): Promise<CustomerDetails | null> {
    try {
      const text = await invoke("get_local_customer_details", {});
      return text ? (JSON.parse(text) as CustomerDetails) : null;
    } catch (error) {
      // Nothing stored yet fails too: no profile either way.
      logFailed("Reading the stored profile", error);
      return null;
    }
  }
}

export const offlineCustomerService = new OfflineCustomerService();

export default offlineCustomerService;
