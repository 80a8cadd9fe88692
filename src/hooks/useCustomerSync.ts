import { useCallback, useEffect, useState } from "react";
import {
  CANNOT_SYNC_OFFLINE,
  offlineCustomerService,
  type CustomerSyncResult,
  type CustomerSyncStatus,
} from "../services/offlineCustomerService";
import { createLogger } from "../utils/logger";
import { isNetworkOnline } from "../utils/network";
import { useNetworkReturn } from "./useNetworkReturn";
import { errorText } from "../utils/errorText";

const log = createLogger("useCustomerSync");

/**
 * The profile queue's status for the settings screen, and its replay: on
 * request, and 2000 ms after the network returns. The status is read on
 * mount and after each replay, never on a timer.
 */
export function useCustomerSync() {
  const [syncStatus, setSyncStatus] = useState<CustomerSyncStatus>({
    last_synced: null,
    pending_changes: 0,
    is_syncing: false,
  });

  const updateSyncStatus = useCallback(async () => {
    setSyncStatus(await offlineCustomerService.getSyncStatus());
  }, []);

  const triggerSync = useCallback(async (): Promise<CustomerSyncResult> => {
    if (!isNetworkOnline()) return { success: false, message: CANNOT_SYNC_OFFLINE };
    setSyncStatus((status) => ({ ...status, is_syncing: true }));
    try {
      const result = await offlineCustomerService.syncWithServer();
      await updateSyncStatus();
      return result;
    } catch (error) {
      log.error(`Sync failed: ${errorText(error, String(error))}`);
      return {
        success: false,
        message: (error instanceof Error && error.message) || "Sync failed",
      };
    } finally {
      setSyncStatus((status) => ({ ...status, is_syncing: false }));
    }
  }, [updateSyncStatus]);

  const isOnline = useNetworkReturn(() => void triggerSync());

  useEffect(() => {
    offlineCustomerService
      .initializeDatabase()
      .then(updateSyncStatus)
      .catch((error: unknown) =>
        log.error(`Preparing the profile store failed: ${errorText(error, String(error))}`),
      );
  }, [updateSyncStatus]);

  return { isOnline, syncStatus, triggerSync, updateSyncStatus };
}
