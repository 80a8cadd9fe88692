// The floor plan with or without the network. Every change is saved in the
// host's table-layout store first and then pushed to the cloud; a push that
// cannot happen waits in the store's queue as a whole layout and is replayed
// by `syncWithServer`. Since each queued change is a full snapshot, replayed
// pushes overwrite each other in queue order and the newest wins. The same
// holds across the two paths: a layout pushed directly supersedes the
// snapshots queued before it, and a local layout still waiting in the queue
// is newer than the cloud's.
import { invoke } from "../lib/native/commands";
import type {
  BackendLabel,
  BackendTable,
  LayoutPendingChange,
  LayoutSyncStatus,
  TableLayoutResponse,
} from "../types/tableLayout";
import { createLogger } from "../utils/logger";
import { isNetworkOnline } from "../utils/network";
import tableLayoutService from "./tableLayoutService";
import { errorText } from "../utils/errorText";

const log = createLogger("OfflineTableLayoutService");

export interface LayoutSyncResult {
  success: boolean;
  syncedCount: number;
  failedCount: number;
}

const UPDATE_LAYOUT = "update_layout";
/**
 * A change whose retry count had reached this before a replay is dropped
 * when that replay fails it too: six attempts in all.
 */
const LAST_RETRY = 5;

const emptyLayout = (): TableLayoutResponse => ({ tables: [], labels: [] });

export class OfflineTableLayoutService {
  private initialized = false;
  private syncing = false;

  /** Prepares the store once per page life; a failure is passed on and tried again next time. */
  async initialize(): Promise<void> {
    if (this.initialized) return;
    await invoke("init_table_layout_database", {});
    this.initialized = true;
  }

  /**
   * The cloud layout (kept locally) when online; else, or when that fails, the
   * local one. While queued layouts wait for the next replay the local layout
   * is the newest edit, so the cloud's older one must not overwrite it.
   */
  async getTableLayout(): Promise<TableLayoutResponse> {
    await this.initialize();
    if (isNetworkOnline()) {
      try {
        const layout = await tableLayoutService.getTableLayout();
        // Asked after the cloud answered, right before the save, so that an
        // edit queued while the read was under way is seen too.
        if ((await this.queuedLayouts()).length === 0) {
          await invoke("save_table_layout_local", { tables: layout.tables, labels: layout.labels });
          return layout;
        }
      } catch (error) {
        log.warn(`Using the local layout: ${errorText(error, String(error))}`);
      }
    }
    try {
      return await invoke("get_local_table_layout", {});
    } catch (error) {
      log.warn(`Reading the local layout failed: ${errorText(error, String(error))}`);
      return emptyLayout();
    }
  }

  /**
   * Saves the layout locally (the only step that can fail the call), then
   * pushes it when online; a push that cannot happen is queued. A successful
   * push supersedes the layouts queued before it, which are dropped.
   */
  async updateTableLayout(tables: BackendTable[], labels: BackendLabel[]): Promise<void> {
    await this.initialize();
    await invoke("save_table_layout_local", { tables, labels });
    if (isNetworkOnline()) {
      // Taken before the push: a layout queued while it is under way is newer
      // and must stay.
      const older = await this.queuedLayouts().catch((error: unknown) => {
        log.warn(`Reading the queued layouts failed: ${errorText(error, String(error))}`);
        return [];
      });
      try {
        await tableLayoutService.updateTableLayout(tables, labels);
      } catch {
        // Logged by the cloud service; the queue takes it.
        return this.enqueue(tables, labels);
      }
      await this.dropSuperseded(older);
      return;
    }
    await this.enqueue(tables, labels);
  }

  private async enqueue(tables: BackendTable[], labels: BackendLabel[]): Promise<void> {
    try {
      await invoke("add_pending_table_layout_change", {
        changeType: UPDATE_LAYOUT,
        data: JSON.stringify({ tables, labels }),
      });
    } catch (error) {
      // The layout is saved locally; only its upload is lost.
      log.warn(`Queueing the layout change failed: ${errorText(error, String(error))}`);
    }
  }

  /**
   * Pushes the queued layouts oldest first. Refused ({false, 0, 0}) while a
   * replay runs or offline; a store failure outside a single change ends it
   * with the counts so far.
   */
  async syncWithServer(): Promise<LayoutSyncResult> {
    const result: LayoutSyncResult = { success: false, syncedCount: 0, failedCount: 0 };
    if (this.syncing || !isNetworkOnline()) return result;
    this.syncing = true;
    try {
      await this.initialize();
      const changes = await invoke("get_pending_table_layout_changes", {});
      for (const change of changes) {
        // Only whole-layout changes are this page's; others stay as they are.
        if (change.change_type !== UPDATE_LAYOUT) continue;
        if (await this.push(change)) {
          result.syncedCount++;
        } else {
          await this.failed(change);
          result.failedCount++;
        }
      }
      await invoke("update_table_layout_sync_timestamp", {});
      result.success = true;
    } catch (error) {
      log.error(`Syncing the table layout failed: ${errorText(error, String(error))}`);
    } finally {
      this.syncing = false;
    }
    return result;
  }

  async getSyncStatus(): Promise<LayoutSyncStatus> {
    try {
      await this.initialize();
      return await invoke("get_table_layout_sync_status", {});
    } catch (error) {
      log.warn(`Reading the layout sync status failed: ${errorText(error, String(error))}`);
      return { last_sync: null, pending_changes: 0 };
    }
  }

  /** The queued whole layouts, oldest first; changes of other kinds are not this page's. */
  private async queuedLayouts(): Promise<LayoutPendingChange[]> {
    const changes = await invoke("get_pending_table_layout_changes", {});
    return changes.filter((c) => c.change_type === UPDATE_LAYOUT);
  }

  /**
   * Removes the snapshots a direct push has overtaken, so that the next replay
   * cannot put an older layout back over it. The push already succeeded, so
   * a failure here is only logged; the snapshots it leaves stay queued.
   */
  private async dropSuperseded(changes: LayoutPendingChange[]): Promise<void> {
    try {
      for (const change of changes) {
        await invoke("remove_synced_table_layout_change", { changeId: change.id });
      }
    } catch (error) {
      log.warn(`Dropping superseded layout changes failed: ${errorText(error, String(error))}`);
    }
  }

  /** Sends one queued layout and removes it; false when any step fails. */
  private async push(change: LayoutPendingChange): Promise<boolean> {
    try {
      const layout = JSON.parse(change.data) as Partial<TableLayoutResponse>;
      await tableLayoutService.updateTableLayout(layout.tables, layout.labels);
      await invoke("remove_synced_table_layout_change", { changeId: change.id });
      return true;
    } catch (error) {
      log.warn(`Layout change ${change.id} was not synced: ${errorText(error, String(error))}`);
      return false;
    }
  }

  /** Counts the failure; on its sixth failure the change leaves the queue. */
  private async failed(change: LayoutPendingChange): Promise<void> {
    await invoke("increment_table_layout_change_retry_count", { changeId: change.id });
    if (change.retry_count >= LAST_RETRY) {
      log.warn(`Layout change ${change.id} dropped after ${change.retry_count + 1} failures`);
      await invoke("remove_synced_table_layout_change", { changeId: change.id });
    }
  }
}

export const offlineTableLayoutService = new OfflineTableLayoutService();

export default offlineTableLayoutService;
