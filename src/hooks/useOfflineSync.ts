// The menu queue's status for a screen, read on mount and every 30 s, and its
// replay: when the network comes back with changes waiting, a sync starts
// 2 s later. Several screens may use the hook at once; the service lets one
// replay run and answers the others "Sync already in progress", and every
// screen reads the status again when that replay ends.
import { useCallback, useEffect, useRef, useState } from "react";
import {
  OfflineMenuService,
  type SyncResult,
  type SyncStatus,
} from "../services/offlineMenuService";

const STATUS_READ_MS = 30_000;
const SYNC_AFTER_ONLINE_MS = 2000;

export interface OfflineSync {
  isOnline: boolean;
  syncStatus: SyncStatus;
  lastSyncAttempt: Date | null;
  triggerSync: () => Promise<SyncResult>;
  updateSyncStatus: () => Promise<SyncStatus>;
}

export function useOfflineSync(): OfflineSync {
  const [isOnline, setIsOnline] = useState(() => OfflineMenuService.isOnline());
  const [syncStatus, setSyncStatus] = useState<SyncStatus>({
    pending_changes: 0,
    is_syncing: false,
  });
  const [lastSyncAttempt, setLastSyncAttempt] = useState<Date | null>(null);
  const mounted = useRef(true);

  const updateSyncStatus = useCallback(async () => {
    const status = await OfflineMenuService.getSyncStatus();
    if (mounted.current) setSyncStatus(status);
    return status;
  }, []);

  const triggerSync = useCallback(async () => {
    setLastSyncAttempt(new Date());
    const result = await OfflineMenuService.manualSync();
    // A replay that ran has had the status read by its end; a refused one
    // (another still running, or offline) is read here.
    if (!result.success) await updateSyncStatus();
    return result;
  }, [updateSyncStatus]);

  useEffect(() => {
    mounted.current = true;
    let syncTimer: ReturnType<typeof setTimeout> | undefined;
    const onNetworkChange = (online: boolean) => {
      setIsOnline(online);
      if (!online) return;
      void updateSyncStatus().then((status) => {
        if (!mounted.current || status.pending_changes <= 0) return;
        clearTimeout(syncTimer);
        syncTimer = setTimeout(() => {
          void OfflineMenuService.manualSync();
        }, SYNC_AFTER_ONLINE_MS);
      });
    };
    const onSyncEnd = () => void updateSyncStatus();
    OfflineMenuService.addNetworkListener(onNetworkChange);
    OfflineMenuService.addSyncEndListener(onSyncEnd);
    void updateSyncStatus();
    const statusTimer = setInterval(() => void updateSyncStatus(), STATUS_READ_MS);
    return () => {
      mounted.current = false;
      OfflineMenuService.removeNetworkListener(onNetworkChange);
      OfflineMenuService.removeSyncEndListener(onSyncEnd);
      clearInterval(statusTimer);
      clearTimeout(syncTimer);
    };
  }, [updateSyncStatus]);

  return { isOnline, syncStatus, lastSyncAttempt, triggerSync, updateSyncStatus };
}
