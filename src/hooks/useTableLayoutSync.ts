import { useCallback, useEffect, useRef, useState } from "react";
import { offlineTableLayoutService } from "../services/offlineTableLayoutService";
import type { LayoutSyncStatus } from "../types/tableLayout";
import { createLogger } from "../utils/logger";
import { isNetworkOnline } from "../utils/network";
import { useNetworkReturn } from "./useNetworkReturn";
import { errorText } from "../utils/errorText";

const log = createLogger("useTableLayoutSync");

const LAYOUT_STATUS_INTERVAL_MS = 10_000;

/** The store writes UTC without a zone mark ("YYYY-MM-DD HH:MM:SS"); read it as UTC. */
export function storeTimeAsDate(text: string | null): Date | null {
  if (!text) return null;
  const iso = text.includes("T") ? text : text.replace(" ", "T");
  const date = new Date(/(Z|[+-]\d\d:?\d\d)$/.test(iso) ? iso : `${iso}Z`);
  return Number.isNaN(date.getTime()) ? null : date;
}

/**
 * The floor plan's view of the layout queue: the status, read every 10 s,
 * and the replay, on request and 2000 ms after the network returns. A replay
 * started here is never started twice at once.
 */
export function useTableLayoutSync() {
  const [isSyncing, setIsSyncing] = useState(false);
  const [syncStatus, setSyncStatus] = useState<LayoutSyncStatus>({
    last_sync: null,
    pending_changes: 0,
  });
  const running = useRef(false);

  const refreshStatus = useCallback(async () => {
    setSyncStatus(await offlineTableLayoutService.getSyncStatus());
  }, []);

  const syncNow = useCallback(async () => {
    if (!isNetworkOnline() || running.current) return;
    running.current = true;
    setIsSyncing(true);
    try {
      await offlineTableLayoutService.syncWithServer();
      await refreshStatus();
    } catch (error) {
      log.error(`Sync failed: ${errorText(error, String(error))}`);
    } finally {
      running.current = false;
      setIsSyncing(false);
    }
  }, [refreshStatus]);

  const isOnline = useNetworkReturn(() => void syncNow());

  useEffect(() => {
    void refreshStatus();
    const timer = setInterval(() => void refreshStatus(), LAYOUT_STATUS_INTERVAL_MS);
    return () => clearInterval(timer);
  }, [refreshStatus]);

  return {
    isOnline,
    isSyncing,
    syncStatus,
    lastSync: storeTimeAsDate(syncStatus.last_sync),
    pendingChanges: syncStatus.pending_changes,
    syncNow,
    refreshStatus,
  };
}
